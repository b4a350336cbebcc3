#include "formulas/formeln.h"

// Not built yet: no formulas are read.
void Init_Unit100() {}
