#include "core/startup_routines.h"

// Placeholders, filled in by the navigation and user units. They are weak so that a unit's own
// definition takes their place without touching this file.

__attribute__((weak)) void Init_FromMask() {}
__attribute__((weak)) void Init_SaveData() {}
__attribute__((weak)) void Init_HoldMask() {}
__attribute__((weak)) void Init_BenutzerSet() {}
__attribute__((weak)) void Init_BenutzerRechteTabelleSet() {}
