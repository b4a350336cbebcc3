#pragma once
// Grid layouts of the masks.
#include <QString>

void Read_Grid();
