#include "core/grid.h"

// Not built yet: these steps do nothing until this unit is there.
void Read_Grid() {}
