#include "core/benutzer.h"

// Not built yet: the user stays cleared and there are no rights.
bool Read_BenutzerByBenutzerNrStr(const QString&, TBenutzerSet& set)
{
    Init_BenutzerSet(set);
    return false;
}
void Init_BenutzerRechteTabelleSet() {}
