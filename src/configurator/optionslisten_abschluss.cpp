// The last stages: blind units, power-feed part and the band definition.
#include "configurator/optionslisten.h"

#include "core/artikel.h"
#include "core/auswahlmatrix.h"
#include "core/grid.h"
#include "core/masks.h"
#include "core/meldungen.h"
#include "core/preise.h"

using platform::Currency;
using platform::Recordset;
using platform::Value;

namespace configurator {

using namespace lists;

namespace {

// The name a blind-unit article is offered under: its second name up to the first blank, and
// of that the part before the first "-".
QString blindUnitName(const QString& afName2)
{
    // For a second name such as "BE-120 X", the first word "BE-120" is cut at its first "-" to
    // give "BE"; a name without a blank or "-" comes back whole.
    return firstWord(afName2).section(QLatin1Char('-'), 0, 0);
}

// The item's with-reflector flag, from its key part.
bool withReflector(const QString& item)
{
    // Only items built with the key "mit" (in any case, blanks around it ignored) count as with
    // reflector; "ohne" and any other key count as without.
    return Grossbuchstaben(core::trimBlanks(keyPart(item))) == QStringLiteral("MIT");
}

} // namespace

// Unsorted texts come first in their text order, then every sorted text and every matrix article,
// merged and deduplicated by the side list.
void Konfigurator::Lese_Blindeinheiten()
{
    OptionList& list = startList(QStringLiteral("BlindeinheitListBox"), true);
    // The list is already started, so a band without a protection key, or a side list that cannot
    // be made, leaves it without any items from here.
    if (!ActPLB || ActPLB->VSAIDStr.isEmpty())
        return;
    TProjektLichtbandSet& b = *ActPLB;
    SortedTexts sorted;
    if (!sorted.valid())
        return;

    Recordset rs = textRows(db_,
                            QStringLiteral("Lichtband konfigurieren; ") + core::trimBlanks(VMerkDaten.VLeuchtenserieBez)
                                + QStringLiteral("; BlindeinheitListBox"),
                            QStringLiteral("x.TXTLfdNr"));
    eachRow(rs, [&](const Recordset& row) {
        const QString item = listItem(text(row, "TXTBez"), core::trimRightBlanks(text(row, "TXTUmsetzung")));
        // A text flagged for sorting is kept back and joins the matrix items at the end, so its
        // position comes from the sort and not from TXTLfdNr.
        if (yes(row, "TXTSortieren")) {
            sorted.add(item);
            return;
        }
        const int index = list.add(item);
        // With no blind unit every such text is selected in turn: the last one stays.
        if (VChkItemSelected
            && (b.VBlindEhtStr.isEmpty() || b.VBlindEhtStr == firstWord(core::trimBlanks(displayPart(item)))
                || b.VBlindEhtStr == core::trimBlanks(keyPart(item)))) {
            list.itemIndex = index;
            VItemSelected = true;
        }
    });

    // The articles the matrix names for the band, looked up without the band's own blind unit.
    const QString kept = b.VBlindEhtStr;
    // Restored at the end of the matrix lookup, before the sorted items are matched against it.
    b.VBlindEhtStr.clear();
    if (Ermittle_Artikel_aus_AuswahlMatrix(db_, QStringLiteral("B..1"), core::trimRightBlanks(b.VRefFarbKurzBez))) {
        std::optional<QString> plusReflector;
        bool plusRead = false;
        const int found = VArtNrAnz;
        // The loop works on its own copy of the numbers found, positions 1 to VArtNrAnz of the
        // matrix result.
        std::vector<QString> numbers;
        for (int n = 1; n <= found; ++n)
            numbers.push_back(VArtNrArr[n]);
        for (const QString& number : numbers) {
            if (!Lese_ArtikelByNr(db_, number, 0, 0, false))
                continue;
            const QString name = blindUnitName(VArtikel.VAFName2);
            // Every article found gives an item without reflector; two articles with the same name
            // give that item once, since the side list keeps each text once.
            sorted.add(listItem(name, QStringLiteral("ohne")));
            // A variable type, or a reflector list with at most one item, gets no with-reflector
            // item.
            if (Grossbuchstaben(VArtikel.VTypName1).contains(QStringLiteral("VARIABEL")) || chain.ReflektorListBox.count() <= 1)
                continue;
            // The "+ Reflektor" text is read once, at the first article that needs it; without an
            // active row or with a null text, no "mit" items are added at all.
            if (!plusRead) {
                plusRead = true;
                Recordset plus = textRows(db_, QStringLiteral("+ Reflektor"), QStringLiteral("x.TXTLfdNr, x.TXTID"));
                if (RMoveFirst(plus) && !isNull(plus, "TXTBez"))
                    plusReflector = text(plus, "TXTBez");
            }
            if (plusReflector)
                sorted.add(listItem(name + QLatin1Char(' ') + *plusReflector, QStringLiteral("mit")));
        }
    }
    b.VBlindEhtStr = kept;

    for (const QString& item : sorted.texts()) {
        const int index = list.add(item);
        // A sorted item is selected only when the name matches and its reflector flag equals the
        // band's: for band "BE" with reflector, "BE + reflector"/"mit" matches and "BE"/"ohne"
        // does not.
        if (VChkItemSelected
            && (b.VBlindEhtStr == firstWord(core::trimRightBlanks(displayPart(item)))
                || b.VBlindEhtStr == core::trimBlanks(keyPart(item)))
            && withReflector(item) == b.VBlindEht_mit_Reflektor) {
            list.itemIndex = index;
            VItemSelected = true;
        }
    }
}

void Konfigurator::Lese_Netzeinspeisteil()
{
    OptionList& list = startList(QStringLiteral("NetzeinspeisteilListBox"), true);
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    const int nestCapacity = core::bandTextCapacity(&TProjektLichtbandSet::VNESTStr);
    // The special series takes no automatic choice and stops before the band is marked or the
    // article is taken.
    const bool prux = b.VLBSerie == QStringLiteral("VOMAR PRUX"); // exactly, as the band holds it
    const QString partName = QStringLiteral("Netzeinspeisteil-") + b.VVDKurzBez2;

    if (!b.VSAIDStr.isEmpty()) {
        // A protection key that is not a number finds nothing, and the list stays empty.
        if (const auto protection = key(b.VSAIDStr)) {
            Recordset rs =
                open(QStringLiteral("SELECT f.AFName2 FROM TArtikelFremd f INNER JOIN TArtikel a ON (a.ArtID = f.ArtID) "
                                    "INNER JOIN TArtikelArten t ON (t.TypID = a.TypID) "
                                    "INNER JOIN TSchutzartenListenTitel lt ON (lt.SALTID = a.SALTID) "
                                    "INNER JOIN TSchutzartenListen l ON (l.SALID = lt.SALID) "
                                    "INNER JOIN TLeuchtenserieKombPos kp ON (kp.LSKKID = a.LSKKID) "
                                    "INNER JOIN TLeuchtenserie s ON (s.LSID = kp.LSID) "
                                    "WHERE (f.AFName1=?) AND (t.TypName1=?) AND (l.SAID=?) AND (s.LSBez=?) AND (f.AFAktKZ=-1) "
                                    "AND (a.ArtAktKZ=-1) AND (t.TypAktKZ=-1) AND (lt.SALTAktKZ=-1) AND (l.SALAktKZ=-1) "
                                    "AND (kp.LSKPAktKZ=-1) AND (s.LSAktKZ=-1) GROUP BY f.AFName2 ORDER BY f.AFName2"),
                     {Value(partName), Value(QStringLiteral("Netzeinspeisteil")), *protection,
                      Value(core::trimRightBlanks(b.VLBSerie))});
            int position = 0;
            eachRow(rs, [&](const Recordset& row) {
                const QString item = listItem(firstWord(text(row, "AFName2")), QString());
                list.add(item);
                const QString name = core::trimRightBlanks(item);
                const bool endsInS = name.endsWith(u'S') || name.endsWith(u's');
                // With nothing stored, the first name ending in S or s becomes the choice; later
                // ones then match only if equal to it. For rows "A", "B3S", "C4S" this gives "B3S"
                // at position 1.
                if (name == b.VNESTStr || (!prux && b.VNESTStr.isEmpty() && endsInS)) {
                    b.VNESTArrNr = position;
                    if (!prux && b.VNESTStr.isEmpty())
                        b.VNESTStr = name.left(nestCapacity); // the first such part becomes the choice
                    if (VChkItemSelected)
                        VItemSelected = true;
                }
                ++position;
            });
        }
    }
    // A remembered position beyond the list falls back to 0; position 0 then rewrites the choice
    // from the first item and zeroes its length, to be set again by takePowerFeedArticle.
    if (selectRemembered(list, b.VNESTArrNr)) {
        if (b.VNESTArrNr == 0) {
            b.VNESTStr = core::trimRightBlanks(list.items.front()).left(nestCapacity);
            b.VNESTArtLaenge = 0;
        }
    }
    if (prux)
        return;
    b.VModified = true;

    // The part's article goes into the band's power-feed line with its price.
    takePowerFeedArticle(b);
    showBandTotal();
    remindPowerFeeds(b, false);
}

// Takes the active part whose two names match; false when there is none, its article id is null or
// the article cannot be read, leaving the band's length untouched.
bool Konfigurator::takePowerFeedArticle(TProjektLichtbandSet& b)
{
    Recordset part = open(QStringLiteral("SELECT * FROM TArtikelFremd WHERE (AFName2=?) AND (AFName1=?) AND (AFAktKZ=-1)"),
                          {Value(b.VNESTStr), Value(QStringLiteral("Netzeinspeisteil-") + b.VVDKurzBez2)});
    if (!RMoveFirst(part) || isNull(part, "ArtID")
        || !Lese_ArtikelByID(db_, core::fieldInt(part, QStringLiteral("ArtID")), 0, 0, true))
        return false;
    assign(b, b.VNESTArtLaenge, VArtikel.VArtLaenge);
    // Without a "Netzeinspeisteil1" row only the length is taken and the table is not updated.
    if (TProjektLichtbandStuecklistenSet* line = lineOfRow(QStringLiteral("Netzeinspeisteil1"))) {
        setArticleLine(*line, QStringLiteral("Netzeinspeisteil"), 1);
        Update_Tabelle(true);
    }
    return true;
}

void Konfigurator::remindPowerFeeds(const TProjektLichtbandSet& b, bool evenWithoutLength)
{
    Del_All_Meldung_Set();
    // The messages are cleared even when nothing follows, so an empty or none choice removes an
    // earlier reminder.
    if (b.VNESTStr.isEmpty() || isNoneWord(b.VNESTStr))
        return;
    if (b.VNESTArtLaenge > 0) {
        const QString length = QString::number(b.VNESTArtLaenge);
        notice(QStringLiteral("Anzahl Netzeinspeisteile und Baulänge berücksichtigen"), &length);
    } else if (evenWithoutLength) {
        notice(QStringLiteral("Anzahl Netzeinspeisteile berücksichtigen"));
    }
}

void Konfigurator::Lese_Lichtbanddefinition()
{
    Handle_ListBox(QStringLiteral("Lichtbanddefinition"), true);
    // Focus moves to the count edit only on a checked selection, and the flag is reset so later
    // lists do not act on it.
    if (VChkItemSelected) {
        chain.focus = chain.AnzLBEdit.control;
        VChkItemSelected = false;
    }
}

} // namespace configurator
