/*
 * Fills the core's band list for the printout. Bands are read with their lines, and each line's
 * sum is added to its band's total. The create calls make the new entry current, so the reads that
 * follow go into ActPLB and ActPLBSL.
 */
#include "printout/lichtbaender.h"

#include "core/band_rows.h"
#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/lichtband.h"

namespace printout {

using platform::Recordset;

namespace {

void readLines(platform::Database& db, TProjektLichtbandSet& b)
{
    Recordset rs = core::openActiveLines(db, b.VPLBID);
    if (!RMoveFirst(rs))
        return;
    for (; !rs.eof(); rs.moveNext()) {
        if (!Crt_PLBSLItem(&b, true))
            continue;
        TProjektLichtbandStuecklistenSet& l = *b.ActPLBSL;
        core::readBandLineRow(rs, l);
        b.VGesamtSumme += l.VSumme;
        // A line counts when either quantity is positive.
        if (l.VMengePosition > 0 || l.VMengePositionErmittelt > 0)
            ++b.VAnzPLBSLSaetze;
    }
}

} // namespace

void freeBands()
{
    // Del_PLBItem must advance FirstPLB, or this loop would never end.
    while (FirstPLB)
        Del_PLBItem(FirstPLB);
}

void Lese_Lichtbaender(platform::Database& db, const QString& VPIDStr)
{
    freeBands();
    if (!core::isKeyText(VPIDStr))
        return;
    Recordset rs = core::openActiveBands(db, VPIDStr.trimmed().toLongLong());
    if (!RMoveFirst(rs))
        return;
    const BandDefaults defaults = bandDefaults();
    for (; !rs.eof(); rs.moveNext()) {
        if (core::fieldTextTrimmed(rs, QStringLiteral("ArtNr")).isEmpty())
            continue;
        if (!Crt_PLBItem(true, defaults))
            continue;
        TProjektLichtbandSet& b = *ActPLB;
        core::readBandRow(db, rs, b, {.unitsWhenNull = 1, .buildUpTexts = true});
        b.VAnzPLBSLSaetze = 0;
        readLines(db, b);
    }
}

} // namespace printout
