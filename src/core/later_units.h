#pragma once
// Routines of the units that the start-up, the menu and the shutdown call, with their final
// names and signatures. Each unit replaces its part of this file when it is built.
#include "core/benutzer.h"

#include <QString>

// Grid layouts
void Read_Grid();
// Selection matrices and characteristic values
void Init_AuswahlMatrixSpaltenSet();
void Init_AuswahlMatrixKopfSet();
void Init_AuspraegungSet();
void Init_VArtNrArr();
void Read_Auspraegung();
void Del_AuswahlMatrixSpalten_All(); // deletes the head of the column list until it is empty
void Del_AuswahlMatrix();
void Del_Auspraegung_All();
// Bill-of-materials definitions
void Init_StuecklistenDefinitionSet();
void Read_StuecklistenDefinitionSet();
void Del_StuecklistenDefinition_All();
// Light bands of the open project
void Init_ProjektLichtbandSet();
void Del_ProjektLichtband_All();
// Formulas
void Init_Unit100();
// Message parameters
void Init_MeldungsParameterSet();
// The configurator's list-box name table
void Init_LBName();
void Init_LBNameItem();
// Users and rights
bool Read_BenutzerByBenutzerNrStr(const QString& rsBEID, TBenutzerSet& BenutzerSet);
void Init_BenutzerRechteTabelleSet();
// Navigation
void Init_FromMask();
void Init_SaveData();
void Init_HoldMask();
// Yes when the choice was handed to the wait dialog (the data are still loading).
bool Meldung(int FormNr, const QString& TextTyp, const bool* Flag, int Intervall);
void Activate_Form(int FormNr, int VonFormNr);
