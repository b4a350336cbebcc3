#pragma once
// Start and end of the utility unit: its globals (core/base/globals.h) to their start values and
// the item sets emptied. The other units' state is reset by their own Init_ routines, which the
// start-up calls (core::startBaseUnits, core::startCoreUnits).
void Init_Unit098_Global_Variables();
void Init_Unit098_Global();
void Exit_Unit098_Global();
