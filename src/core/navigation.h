#pragma once
// Form navigation and the wait dialog.
#include <QString>

void Init_FromMask();
void Init_SaveData();
void Init_HoldMask();
// Yes when the choice was handed to the wait dialog (the data are still loading).
bool Meldung(int FormNr, const QString& TextTyp, const bool* Flag, int Intervall);
void Activate_Form(int FormNr, int VonFormNr);
