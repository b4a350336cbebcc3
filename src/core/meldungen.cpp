#include "core/meldungen.h"

// Not built yet: these steps do nothing until this unit is there.
void Init_MeldungsParameterSet() {}
