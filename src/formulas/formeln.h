#pragma once
// The formula evaluator: named formulas read once, evaluated over the current light band.

// Clears the result registers and reads all formulas.
void Init_Unit100();
