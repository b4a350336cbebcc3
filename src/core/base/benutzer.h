#pragma once
// The current user and that user's rights. There is no login: the program always works as
// user number 1, whose number goes into the change stamps. The rights are read but nothing
// checks them; the database file's permissions are the only protection. The password column
// of TBenutzer is never read.
#include "core/base/database.h"
#include "core/base/record_list.h"

#include <QString>

struct TBenutzerSet {
    int rliBEID = 0; // user number, 0 = no user
    QString rsBEID; // the same as text
    QString rsBEKennung; // Benutzer, up to 30 characters
    bool rbKennwortOK = false; // cleared and never set
    QString rsBEName; // BenutzerBeschreib, up to 255 characters
    int rliBEADRID = 0; // AdrNr, 0 when none
    QString rsBEADRID; // empty when none
    QString rasBEBemerkung; // BBemerk
};

inline TBenutzerSet BenutzerSet;

// One right assigned to the current user.
struct TBenutzerRechteTabelleSet {
    int rliBRZID = 0;
    QString rsBRZID;
    int rliBEID = 0;
    QString rsBEID;
    QString rsBEKennung; // up to 30 characters
    QString rsBEName; // up to 255
    int rliBRID = 0;
    QString rsBRID;
    QString rsBRTitel; // up to 100
    QString rsBRZAuswahl; // up to 255
    TBenutzerRechteTabelleSet* NachBRZS = nullptr;
    TBenutzerRechteTabelleSet* VorBRZS = nullptr;
};

inline TBenutzerRechteTabelleSet* ActBRZS = nullptr;
inline TBenutzerRechteTabelleSet* FirstBRZS = nullptr;
inline TBenutzerRechteTabelleSet* LastBRZS = nullptr;

namespace core {
using RightsList =
    RecordList<TBenutzerRechteTabelleSet, &TBenutzerRechteTabelleSet::NachBRZS, &TBenutzerRechteTabelleSet::VorBRZS>;
inline RightsList userRights()
{
    return RightsList(ActBRZS, FirstBRZS, LastBRZS);
}
} // namespace core

inline void Init_BenutzerSet(TBenutzerSet& set)
{
    set = TBenutzerSet();
}

// Reads one active user into `set` and then the rights of the current user BenutzerSet; Yes
// when a user was read. Every failure is silent and leaves `set` cleared.
bool Read_BenutzerByBenutzerNrStr(core::Connection db, const QString& rsBEID, TBenutzerSet& set);
bool Read_BenutzerByBenutzerNrStr(const QString& rsBEID, TBenutzerSet& set);
// Replaces the rights list with the rights of BenutzerSet.
void Read_BenutzerRechteZuordnungSet(core::Connection db);
void Read_BenutzerRechteZuordnungSet();

void Init_BRZSItem(TBenutzerRechteTabelleSet* WActBRZS);
bool Crt_BRZSItem(bool AddAtLast);
void Del_BRZSItem(TBenutzerRechteTabelleSet* WActBRZS);
void Init_BenutzerRechteTabelleSet();
