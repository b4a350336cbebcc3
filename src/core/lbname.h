#pragma once
// The configurator's table of option-list names.
#include <QString>

void Init_LBName();
void Init_LBNameItem();
