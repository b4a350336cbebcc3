/*
 * Keeps the option-list names in positions 1 to MaxLBNameNr and finds a name's position by a
 * linear scan.
 */
#include "core/lbname.h"

void Init_LBName()
{
    ListBoxName.fill(QString());
    MaxLBNameNr = 0;
}

void Init_LBNameItem()
{
    // Bounded by the array too, so a count above 99 stays inside it.
    for (int i = 1; i <= MaxLBNameNr && i < int(ListBoxName.size()); ++i)
        ListBoxName[std::size_t(i)].clear();
    MaxLBNameNr = 0;
}

bool Get_LBNameItemArr(const QString& WLBName, int& WLBArrNr)
{
    for (int i = 1; i <= MaxLBNameNr && i < int(ListBoxName.size()); ++i) {
        if (ListBoxName[std::size_t(i)] == WLBName) {
            WLBArrNr = i;
            return true;
        }
    }
    WLBArrNr = -1;
    return false;
}
