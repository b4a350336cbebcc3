// Start-up and shutdown steps of the units that are not part of this build yet: each does
// nothing until its unit is there (see the README for what the program does not do yet).
#include "core/later_units.h"

void Read_Grid() {}
void Init_AuswahlMatrixSpaltenSet() {}
void Init_AuswahlMatrixKopfSet() {}
void Init_AuspraegungSet() {}
void Init_VArtNrArr() {}
void Read_Auspraegung() {}
void Del_AuswahlMatrixSpalten_All() {}
void Del_AuswahlMatrix() {}
void Del_Auspraegung_All() {}
void Init_StuecklistenDefinitionSet() {}
void Read_StuecklistenDefinitionSet() {}
void Del_StuecklistenDefinition_All() {}
void Init_ProjektLichtbandSet() {}
void Del_ProjektLichtband_All() {}
void Init_Unit100() {}
void Init_MeldungsParameterSet() {}
void Init_LBName() {}
void Init_LBNameItem() {}
bool Read_BenutzerByBenutzerNrStr(const QString&, TBenutzerSet& set)
{
    Init_BenutzerSet(set);
    return false;
}
void Init_BenutzerRechteTabelleSet() {}
void Init_FromMask() {}
void Init_SaveData() {}
void Init_HoldMask() {}
bool Meldung(int, const QString&, const bool* Flag, int)
{
    // Without the wait dialog a choice made while loading is not held.
    return Flag && !*Flag;
}
void Activate_Form(int, int) {}
