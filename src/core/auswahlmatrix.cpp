#include "core/auswahlmatrix.h"

// Not built yet: these steps do nothing until this unit is there.
void Init_AuswahlMatrixSpaltenSet() {}
void Init_AuswahlMatrixKopfSet() {}
void Init_AuspraegungSet() {}
void Init_VArtNrArr() {}
void Read_Auspraegung() {}
void Del_AuswahlMatrixSpalten_All() {}
void Del_AuswahlMatrix() {}
void Del_Auspraegung_All() {}
