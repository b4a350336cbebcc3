/*
 * Manages the project's light bands held in memory, each with its chain of bill-of-materials
 * lines, and a few length rules on a band. New bands get their field count and discount through
 * bandDefaults, which reads the settings on each call to the overloads without defaults; the
 * overloads taking BandDefaults let a caller read them once for several bands. Deleting a band
 * first clears its line chain, and a line takes the current band's price type when it is
 * initialised.
 */
#include "core/lichtband.h"

#include "core/base/definitionen.h"
#include "core/base/strings.h"
#include "platform/decimal.h"

#include <cmath>

namespace {

// "Maximale Anzahl Felder in TLichtbandFelder" from the settings held in memory; 0 when missing
// or not a whole number. Not limited to the 30 fields here: the value is stored as it is.
int defaultAnzFelder()
{
    TDefinitionSet setting;
    if (!Get_DefinitionSetWertByBez(QStringLiteral("Maximale Anzahl Felder in TLichtbandFelder"), setting))
        return 0;
    bool ok = false;
    // Blanks around the value are removed before the whole-number parse: "12 " gives 12, "12.5"
    // gives 0.
    const int n = core::trimBlanks(setting.WDWert).toInt(&ok);
    return ok ? n : 0;
}

// "Rabatt" (sequence number 1) read from the table; a value that is not an amount counts as
// a missing one.
platform::Currency defaultRabatt()
{
    QString wert;
    // Reads the table directly, unlike the field count, which comes from the list in memory.
    if (!Get_Definition(QStringLiteral("Rabatt"), 1, wert))
        return {};
    // The locale's form first, then the point form.
    return platform::Currency::parse(core::trimBlanks(wert)).value_or(platform::Currency());
}

} // namespace

// Destroying a band frees its line chain with it.
TProjektLichtbandSet::~TProjektLichtbandSet()
{
    core::lines(*this).clear();
}

void Init_ProjektLichtbandSet()
{
    core::bands().init();
}

void deleteAllBands()
{
    // Removes the head until none is left; each removal also clears that band's lines.
    while (FirstPLB)
        Del_PLBItem(FirstPLB);
    ActPLB = nullptr;
}

BandDefaults bandDefaults()
{
    return {defaultAnzFelder(), defaultRabatt()};
}

void Init_PLBItem(TProjektLichtbandSet& WPLB)
{
    Init_PLBItem(WPLB, bandDefaults());
}

void Init_PLBItem(TProjektLichtbandSet& WPLB, const BandDefaults& defaults)
{
    // Only the TProjektLichtbandDaten part is reset; members of the set outside it stay as they
    // are.
    static_cast<TProjektLichtbandDaten&>(WPLB) = TProjektLichtbandDaten{};
    WPLB.VAnzFelder = defaults.anzFelder;
    WPLB.VRabatt = defaults.rabatt;
}

bool Crt_PLBItem(bool AddAtLast)
{
    return Crt_PLBItem(AddAtLast, bandDefaults());
}

bool Crt_PLBItem(bool AddAtLast, const BandDefaults& defaults)
{
    // create leaves the new band in ActPLB, which is then filled with the defaults.
    if (!core::bands().create(AddAtLast))
        return false;
    Init_PLBItem(*ActPLB, defaults);
    return true;
}

void Del_PLBItem(PProjektLichtbandSet WActPLB)
{
    if (!WActPLB)
        return;
    // The lines are cleared before the band leaves the list.
    core::lines(*WActPLB).clear();
    core::bands().remove(WActPLB);
}

void Init_PLBSLItem(TProjektLichtbandStuecklistenSet& WPLBSL, bool Gesamtloeschung)
{
    auto& w = WPLBSL;
    w.VUsed = w.VUpdated = w.VSonder = false;
    w.VSLTBez.clear();
    // Only a full clear drops the line's identity, its ID and line number; otherwise they stay and
    // the line is emptied in place.
    if (Gesamtloeschung) {
        w.VPLBSLID = 0;
        w.VPLBSLIDStr.clear();
        w.VZeilenNr = 0;
    }
    w.VArtID = 0;
    w.VArtIDStr.clear();
    w.VArtNr.clear();
    w.VArtName1.clear();
    w.VAFID = 0;
    w.VAFIDStr.clear();
    w.VKDID = 0;
    w.VKDIDStr.clear();
    w.VAFVariantNr = 0;
    w.VAFNr.clear();
    w.VAFName1.clear();
    w.VSLFunktion1.clear();
    w.VSLFunktionsTyp1 = 0;
    w.VSLFunktion2.clear();
    w.VSLFunktionsTyp2 = 0;
    w.VSLFormelErgebnis.clear();
    w.VMengeEinzeln = w.VMengejeLichtband = w.VMengePosition = w.VMengePositionErmittelt = 0;
    // The price type of the current band, whichever band the line belongs to.
    if (ActPLB) {
        w.VLPPAID = ActPLB->VPAID;
        w.VLPPAIDStr = ActPLB->VPAIDStr;
        w.VLPPABez = ActPLB->VPABez;
    } else {
        w.VLPPAID = 0;
        w.VLPPAIDStr.clear();
        w.VLPPABez.clear();
    }
    w.VListenpreis = w.VVKPreis = w.VSumme = {};
}

bool Crt_PLBSLItem(PProjektLichtbandSet WActPLB, bool AddAtLast)
{
    if (!WActPLB)
        return false;
    if (!core::lines(*WActPLB).create(AddAtLast))
        return false;
    // A new line is always cleared fully, identity included.
    Init_PLBSLItem(*WActPLB->ActPLBSL, true);
    return true;
}

void Del_PLBSLItem(PProjektLichtbandSet WActPLB, PProjektLichtbandStuecklistenSet WActPLBSL)
{
    if (!WActPLB || !WActPLBSL)
        return;
    core::lines(*WActPLB).remove(WActPLBSL);
}

bool Find_PLBSLItemByZeilenNr(int WZeilenNr)
{
    // After a search over a non-empty chain finds nothing, ActPLBSL is null, so the cursor never
    // points at a line of another number.
    if (!ActPLB || !ActPLB->FirstPLBSL)
        return false;
    for (auto* line = ActPLB->FirstPLBSL; line; line = line->Nach) {
        if (line->VZeilenNr == WZeilenNr) {
            ActPLB->ActPLBSL = line;
            return true;
        }
    }
    ActPLB->ActPLBSL = nullptr;
    return false;
}

bool Is_PLBSL_Active(PProjektLichtbandSet WActPLB, int WZeilenNr)
{
    if (!WActPLB || WZeilenNr <= 0)
        return false;
    // The line under the cursor is tried first to spare the walk; line numbers 0 and below are
    // never active.
    if (WActPLB->ActPLBSL && WActPLB->ActPLBSL->VZeilenNr == WZeilenNr)
        return WActPLB->ActPLBSL->VUsed;
    for (auto* line = WActPLB->FirstPLBSL; line; line = line->Nach) {
        if (line->VZeilenNr == WZeilenNr)
            return line->VUsed;
    }
    return false;
}

void Init_TMerkDaten(TMerkDatenSet& WDaten)
{
    WDaten = TMerkDatenSet{};
}

namespace core {

int railUnits(const TProjektLichtbandSet& b)
{
    // With both a maximum length and a maximum unit count set, the maximum count is used;
    // otherwise the band's own units.
    return b.VMaxLBLaenge > 0 && b.VMaxLBEinheiten > 0 ? b.VMaxLBEinheiten : b.VEinheiten;
}

double unitsLength(const TProjektLichtbandSet& b, int units, int unitLength)
{
    // Blind units are added only when a maximum length is set; for example 4 units, 2 blind and a
    // unit length of 500 give 3000.
    return double(b.VMaxLBLaenge > 0 ? units + b.VBlindeinheiten : units) * unitLength;
}

bool overMaximumLength(const TProjektLichtbandSet& b, double lengthMm, int toleranceMm)
{
    // No positive maximum means no limit; a NaN maximum also fails this test.
    if (!(b.VMaxLBLaenge > 0))
        return false;
    if (!std::isfinite(b.VMaxLBLaenge) || !std::isfinite(lengthMm)) // no decimal form
        return lengthMm - b.VMaxLBLaenge * 1000.0 > toleranceMm;
    // Both as their 15-digit decimal texts, as the general number format shows them.
    using platform::Decimal;
    // The maximum is in metres, the length in millimetres: a maximum of 2.5 with tolerance 4
    // allows up to 2504 mm, and 2504.5 is over.
    const Decimal maximumMm = Decimal::fromDouble(b.VMaxLBLaenge, 15).times(Decimal::fromInteger(1000));
    return Decimal::fromDouble(lengthMm, 15) > maximumMm.plus(Decimal::fromInteger(toleranceMm));
}

bool needsBlindUnit(const TProjektLichtbandSet& b)
{
    // A band needs a blind unit when its length exceeds the maximum by more than 4 mm.
    return overMaximumLength(b, b.VLBLaenge, 4);
}

} // namespace core
