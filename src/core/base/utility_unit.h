#pragma once
// Start and end of the utility unit: its globals (core/base/globals.h) to their start values,
// the current user and the item sets emptied. The navigation's state is reset by the start-up
// (core::startCoreUnits), so a program without forms starts here alone.
void Init_Unit098_Global_Variables();
void Init_Unit098_Global();
void Exit_Unit098_Global();
