/*
 * Creates, looks up and deletes item sets and their texts through RecordList views over the global
 * set pointers and each set's own text pointers. Crt_SISItem cuts a text to 255 characters. In a
 * sorted set it inserts the text in character-code order at the place Find_StringItemSet gives;
 * otherwise it adds the text at the head or the tail. When duplicates are refused, it skips a text
 * already present.
 */
#include "core/base/item_sets.h"

bool Crt_ISItem(bool AddAtLast)
{
    return core::itemSets().create(AddAtLast);
}

void Del_ISItem(TItemSet* WActIS)
{
    if (!WActIS)
        return;
    // The texts go first: remove frees only the set record, and without this its texts would be
    // left with nothing pointing at them.
    core::stringItems(*WActIS).clear();
    core::itemSets().remove(WActIS);
}

void Init_ISItem(TItemSet* WActIS)
{
    core::ItemSetList::initItem(WActIS);
}

void Init_ItemSet()
{
    core::itemSets().init();
}

bool Find_StringItemSet(TItemSet* WActIS, const QString& WDaten, bool gleiche_Daten_erlaubt, TStringItemSet*& WActSIS)
{
    WActSIS = nullptr;
    if (!WActIS || WDaten.isEmpty())
        return false;
    for (TStringItemSet* rec = WActIS->FirstSIS; rec; rec = rec->NachSIS) {
        const int cmp = QString::compare(rec->VDaten, WDaten, Qt::CaseSensitive);
        // With duplicates allowed, equal texts are passed over, so a new duplicate goes after
        // them. Example: for texts a and c, searching c without duplicates stops on c and answers
        // false.
        if (cmp > 0 || (cmp == 0 && !gleiche_Daten_erlaubt)) {
            WActSIS = rec;
            break;
        }
    }
    return gleiche_Daten_erlaubt || !WActSIS || WActSIS->VDaten != WDaten;
}

bool Crt_SISItem(TItemSet* WActIS, const QString& WDaten, bool gleiche_Daten_erlaubt, bool AddAtLast)
{
    if (!WActIS)
        return false;
    // Compared as stored, so a long text is found again.
    const QString text = WDaten.left(255);
    const core::StringItemList texts = core::stringItems(*WActIS);
    const bool search = !texts.empty() && (WActIS->VSorted || !gleiche_Daten_erlaubt);

    TStringItemSet* place = nullptr;
    if (search) {
        if (WActIS->VSorted) {
            // An existing text counts as success, and the cursor stays where it was.
            if (!Find_StringItemSet(WActIS, text, gleiche_Daten_erlaubt, place) && place)
                return true; // already there
        } else {
            // The sorted walk stops at the first greater text; an unsorted set has to be
            // looked at in full.
            for (const TStringItemSet& rec : texts)
                if (rec.VDaten == text)
                    return true;
        }
    }

    const bool created = (search && WActIS->VSorted) ? texts.createBefore(place) : texts.create(AddAtLast);
    if (created)
        WActIS->ActSIS->VDaten = text;
    return created;
}

void Del_SISItem(TItemSet* WActIS, TStringItemSet* WActSIS)
{
    if (!WActIS || !WActSIS)
        return;
    core::stringItems(*WActIS).remove(WActSIS);
}

void Init_SISItem(TStringItemSet* WActSIS)
{
    core::StringItemList::initItem(WActSIS);
}
