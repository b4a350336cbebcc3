#include "core/lbname.h"

// Not built yet: these steps do nothing until this unit is there.
void Init_LBName() {}
void Init_LBNameItem() {}
