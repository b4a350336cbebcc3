#pragma once
// The current user. There is no login: the program always works as user number 1.
#include <QString>

struct TBenutzerSet {
    int rliBEID = 0;          // user number, 0 = no user
    QString rsBEID;           // the same as text
    QString rsBEKennung;      // Benutzer
    bool rbKennwortOK = false; // cleared and never set
    QString rsBEName;         // BenutzerBeschreib
    int rliBEADRID = 0;       // AdrNr
    QString rsBEADRID;
    QString rasBEBemerkung;   // BBemerk
};

inline TBenutzerSet BenutzerSet;

inline void Init_BenutzerSet(TBenutzerSet& set) { set = TBenutzerSet(); }

// Reads one active user and that user's rights; No when there is none.
bool Read_BenutzerByBenutzerNrStr(const QString& rsBEID, TBenutzerSet& BenutzerSet);
void Init_BenutzerRechteTabelleSet();
