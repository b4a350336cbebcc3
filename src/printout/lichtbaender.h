#pragma once
// Reading the project's light bands with their bill-of-materials lines for the printout.
#include "platform/database.h"

#include <QString>

namespace printout {

// Empties the core's band list, then fills it with every active band of the project (in PLBNr
// order, bands without an article number left out) and its active lines (in row order), read
// by the core's band reader with the build-up texts and one unit for a Null unit count, and
// the band totals and the count of lines with a quantity. Keys read from the bands are used
// only when they are whole numbers. A statement that cannot be opened is shown as its error
// code and counts as no rows.
void Lese_Lichtbaender(platform::Database& db, const QString& VPIDStr);

// Empties the core's band list.
void freeBands();

} // namespace printout
