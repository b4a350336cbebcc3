#pragma once
// Numbers: rounding by the system's three rules, halves to even, and fitting a picture into a
// box.
#include <QtGlobal>

enum TRundungsRegeln { kaufmaennisch_Runden = 0, immer_Abrunden = 1, immer_Aufrunden = 2 };

// Rounds to AnzNachkomma decimals looking at the next decimal only. Works on the value's
// decimal text (15 significant digits), so 1.001 is 1.001 and not 1.000999...; a negative value
// is rounded by its magnitude and keeps its sign.
double Runden(double Wert, int AnzNachkomma, TRundungsRegeln RundungsRegel);

// Fits a picture of Breite x Hoehe millimetres into a box of AreaX x AreaY millimetres.
void Ermittle_Faktoren(double Breite, double Hoehe, double AreaX, double AreaY, double& Faktor, int& XLen, int& YLen);

namespace core {

// A whole number from a value with halves going to the even neighbour (window margins, the
// centring of labels).
int roundHalfEven(double value);

} // namespace core
