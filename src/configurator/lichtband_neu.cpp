// Defining a new band with its empty bill-of-materials lines.
#include "configurator/konfigurator.h"

#include "core/band_columns.h"
#include "core/base/globals.h"
#include "core/grid.h"
#include "core/masks.h"
#include "core/preise.h"

namespace configurator {

// Passes no following band to defineBandBefore, unlike Button02Click, which passes the band that
// the new one must precede in number order.
bool Konfigurator::Neues_Lichtband_definieren()
{
    return defineBandBefore(nullptr);
}

// Relies on createBefore leaving the new band in ActPLB, since it is dereferenced straight after.
// Init_PLBItem runs first so that the fields set here override its defaults. VLBNr takes LBNr as
// the caller left it; Button02Click sets LBNr to n-1 before the call and writes n into the band
// only on success. A false result comes either from a failed creation or from the line setup
// below, and Button02Click then deletes the band again.
bool Konfigurator::defineBandBefore(TProjektLichtbandSet* next)
{
    // Cleared so that no blind-unit minimum from the previous band carries over;
    // showDefinitionValues(true) sets it again from the band.
    view.blindUnitsMin = 0;
    if (!core::bands().createBefore(next))
        return false;
    Init_PLBItem(*ActPLB);
    TProjektLichtbandSet& b = *ActPLB;
    b.VKDIDStr = KDIDStr_Halvex.left(core::bandTextCapacity(&TProjektLichtbandSet::VKDIDStr));
    setStage(b, Stage::None);
    b.VLBNr = LBNr;
    takeRememberedSeries(b);
    takeCurrentPrices(b);
    b.VAbschlag = true;
    b.VAnzLB = 1;
    b.VEinheiten = defaultUnits();
    b.VMaxLBEinheiten = 0;
    b.VMeldungMaxLBEinheiten = false;
    return Neue_Lichtband_Tabelle_definieren();
}

// Rebuilds the band's lines from scratch, one per Y cell of the grid named by the band's VGName,
// skipping cells whose field text holds "[leer". Returns false when no band, no mask or no grid is
// found, or when a cell has no field or a line cannot be created. The walk goes on after such a
// failure, so the lines that can be made are still made.
bool Konfigurator::Neue_Lichtband_Tabelle_definieren()
{
    if (!ActPLB || !ActMS)
        return false;
    TProjektLichtbandSet& band = *ActPLB;
    // Loops until the head is null, so Del_PLBSLItem must unlink the line it deletes.
    while (band.FirstPLBSL)
        Del_PLBSLItem(&band, band.FirstPLBSL);
    TGridSet* gs = nullptr;
    TGridInhaltSet *first = nullptr, *last = nullptr, *firstX = nullptr, *lastX = nullptr, *firstY = nullptr, *lastY = nullptr;
    if (!Get_GridSetAddrXYByGName(ActMS, band.VGName, gs, first, last, firstX, lastX, firstY, lastY))
        return false;
    bool ok = true;
    // The walk stops at lastY even when NachGISY goes further, so only this grid's rows are used.
    for (TGridInhaltSet* y = firstY; y; y = y->NachGISY) {
        if (!y->RefMFS) {
            ok = false;
        } else if (y->WRichtung == QStringLiteral("Y") && !y->RefMFS->WMFBez.contains(QStringLiteral("[leer"))) {
            if (Crt_PLBSLItem(&band, true)) {
                auto& line = *band.ActPLBSL;
                line.VZeilenNr = y->WPosNr;
                line.VUsed = false;
                line.VUpdated = true;
                // Each new line starts at the band's price level, which defineBandBefore took from
                // the current prices.
                line.VLPPAID = band.VPAID;
                line.VLPPAIDStr = band.VPAIDStr;
                line.VLPPABez = band.VPABez;
            } else {
                ok = false;
            }
        }
        if (y == lastY)
            break;
    }
    return ok;
}

} // namespace configurator
