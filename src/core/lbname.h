#pragma once
// The configurator's table of option-list names, in the order of its option chain.
#include <QString>

#include <array>

inline std::array<QString, 100> ListBoxName{}; // positions 1..99; 0 is unused
inline int MaxLBNameNr = 0;

// Empties all 99 entries (start of the unit).
void Init_LBName();
// Empties the entries in use (closing the configurator, end of the unit).
void Init_LBNameItem();
// The index of the first entry in use that equals the name exactly (letter case counts);
// false and -1 when there is none.
bool Get_LBNameItemArr(const QString& WLBName, int& WLBArrNr);
