#include "core/lichtband.h"

// Not built yet: these steps do nothing until this unit is there.
void Init_ProjektLichtbandSet() {}
void Del_ProjektLichtband_All() {}
