#pragma once
// Selection matrices and characteristic values.
#include <QString>

void Init_AuswahlMatrixSpaltenSet();
void Init_AuswahlMatrixKopfSet();
void Init_AuspraegungSet();
void Init_VArtNrArr();
void Read_Auspraegung();
void Del_AuswahlMatrixSpalten_All(); // deletes the head of the column list until it is empty
void Del_AuswahlMatrix();
void Del_Auspraegung_All();
