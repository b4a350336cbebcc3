#pragma once
// Item sets: named lists of texts, kept in character-code order on request, in one list of
// sets (cursor ActIS).
#include "core/base/record_list.h"

#include <QString>

struct TStringItemSet {
    QString VDaten; // up to 255 characters
    TStringItemSet* NachSIS = nullptr;
    TStringItemSet* VorSIS = nullptr;
};

struct TItemSet {
    bool VSorted = false; // keep the texts in character-code order (set after Crt_ISItem)
    TStringItemSet* ActSIS = nullptr;
    TStringItemSet* FirstSIS = nullptr;
    TStringItemSet* LastSIS = nullptr;
    int MaxSearchItem = 0; // cleared, never used
    void* SearchItemArr = nullptr; // cleared, never used
    TItemSet* NachIS = nullptr;
    TItemSet* VorIS = nullptr;
};

// The item sets of the program (one list, cursor ActIS).
inline TItemSet* ActIS = nullptr;
inline TItemSet* FirstIS = nullptr;
inline TItemSet* LastIS = nullptr;

namespace core {

using ItemSetList = RecordList<TItemSet, &TItemSet::NachIS, &TItemSet::VorIS>;
using StringItemList = RecordList<TStringItemSet, &TStringItemSet::NachSIS, &TStringItemSet::VorSIS>;

inline ItemSetList itemSets()
{
    return ItemSetList(ActIS, FirstIS, LastIS);
}
inline StringItemList stringItems(TItemSet& set)
{
    return StringItemList(set.ActSIS, set.FirstSIS, set.LastSIS);
}

} // namespace core

bool Crt_ISItem(bool AddAtLast);
void Del_ISItem(TItemSet* WActIS);
void Init_ISItem(TItemSet* WActIS);
void Init_ItemSet();
bool Crt_SISItem(TItemSet* WActIS, const QString& WDaten, bool gleiche_Daten_erlaubt, bool AddAtLast);
bool Find_StringItemSet(TItemSet* WActIS, const QString& WDaten, bool gleiche_Daten_erlaubt, TStringItemSet*& WActSIS);
void Del_SISItem(TItemSet* WActIS, TStringItemSet* WActSIS);
void Init_SISItem(TStringItemSet* WActSIS);
