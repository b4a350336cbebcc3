#pragma once
// Reading the project's light bands with their bill-of-materials lines for the printout.
#include "platform/recordset.h"

#include <QString>

namespace printout {

// Empties the core's band list, then fills it with every active band of the project (in PLBNr
// order, bands without an article number left out) and its active lines (in row order), with
// the catalogue texts looked up, the band length and the line and band totals computed.
// Keys read from the bands are used only when they are whole numbers. A statement that cannot
// be opened is shown as its error code and counts as no rows.
void Lese_Lichtbaender(platform::Database& db, const QString& VPIDStr);

// The code before the first blank without a leading "VL"; the lamp count (first character)
// and wattage (second and third) from the digits and points after the first blank.
struct Codes {
    QString tab;
    QString lmp;
    QString watt;
};
Codes deriveCodes(const QString& text);

// Empties the core's band list.
void freeBands();

} // namespace printout
