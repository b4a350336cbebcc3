#include "core/navigation.h"

// Not built yet: these steps do nothing until this unit is there.
void Init_FromMask() {}
void Init_SaveData() {}
void Init_HoldMask() {}
bool Meldung(int, const QString&, const bool* Flag, int)
{
    // Without the wait dialog a choice made while loading is not held.
    return Flag && !*Flag;
}
void Activate_Form(int, int) {}
