#pragma once
// The light bands of the open project and their bill-of-materials lines.
#include <QString>

void Init_ProjektLichtbandSet();
void Del_ProjektLichtband_All();
