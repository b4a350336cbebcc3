#pragma once
// The light bands of the open project and their bill-of-materials lines, and the
// configurator's remembered selection.
//
// Records live on the heap and are linked by Vor/Nach; ActPLB and each band's ActPLBSL are
// plain cursors into those lists, moved by whoever works on them. "Nothing" (nullptr) is a valid
// cursor. A record stays where it is while others are added or removed, so a cursor held
// elsewhere stays valid until its own record is deleted.
#include "core/base/record_list.h"
#include "platform/currency.h"

#include <QString>

#include <array>
#include <cstdint>

struct TProjektLichtbandStuecklistenSet;
struct TProjektLichtbandSet;

using PProjektLichtbandSet = TProjektLichtbandSet*;
using PProjektLichtbandStuecklistenSet = TProjektLichtbandStuecklistenSet*;

// 30 type-code fields of up to 30 characters, and the 29 one-character separators between them.
using TArr_030_030 = std::array<QString, 30>;
using TArr_029_001 = std::array<QString, 29>;

// One bill-of-materials line of a band.
struct TProjektLichtbandStuecklistenSet {
    bool VUsed = false; // in use for the band; unused lines are removed from the table on save
    bool VUpdated = false; // to be drawn when only changed lines are redrawn
    bool VSonder = false;
    QString VSLTBez; // up to 50: line type
    int VPLBSLID = 0;
    QString VPLBSLIDStr; // up to 11
    int VZeilenNr = 0; // row in the band's grid
    int VArtID = 0;
    QString VArtIDStr; // up to 11
    QString VArtNr; // up to 30
    QString VArtName1; // up to 70
    int VAFID = 0;
    QString VAFIDStr; // up to 11
    int VKDID = 0;
    QString VKDIDStr; // up to 11
    int VAFVariantNr = 0;
    QString VAFNr; // up to 50
    QString VAFName1; // up to 70
    QString VSLFunktion1; // up to 5
    std::uint8_t VSLFunktionsTyp1 = 0;
    QString VSLFunktion2; // up to 5
    std::uint8_t VSLFunktionsTyp2 = 0;
    QString VSLFormelErgebnis; // up to 5: formula result register giving the quantity
    double VMengeEinzeln = 0;
    double VMengejeLichtband = 0;
    double VMengePosition = 0;
    double VMengePositionErmittelt = 0;
    int VLPPAID = 0;
    QString VLPPAIDStr; // up to 11
    QString VLPPABez; // up to 30
    platform::Currency VListenpreis;
    platform::Currency VVKPreis;
    platform::Currency VSumme; // VMengePosition x VVKPreis, to the cent

    TProjektLichtbandStuecklistenSet* Vor = nullptr;
    TProjektLichtbandStuecklistenSet* Nach = nullptr;
};

// The data of one light band; what Init_PLBItem resets.
struct TProjektLichtbandDaten {
    bool VModified = false;
    int VPLBID = 0;
    QString VPLBIDStr; // up to 11
    int VWndPos = 0; // current stage of the option chain; 0 = none
    int VLBNr = 0; // the band's number within the project
    int VLSID = 0;
    QString VLSIDStr; // up to 11
    int VLSKKID = 0;
    QString VLSKKIDStr; // up to 11
    QString VLBSerie; // up to 50
    QString VLBSerieKurz; // up to 20
    int VGID = 0;
    QString VGIDStr; // up to 11
    QString VGName; // up to 50
    int VArtID = 0;
    QString VArtIDStr; // up to 11
    QString VArtNr; // up to 30
    int VArtLaenge = 0; // mm, one unit
    int VArtBreite = 0;
    int VArtHoehe = 0;
    QString VArtEANNr; // up to 13
    bool VArtKBEE = false;
    bool VArtAktKZ = false;
    QString VKDIDStr; // up to 11: customer of the customer article
    int VAFID = 0;
    QString VAFIDStr; // up to 11
    int VAFVariantNr = 0;
    QString VAFVariantNrStr; // up to 11
    QString VAFNr; // up to 50
    QString VAFEANNr; // up to 13
    int VFeldID = 0;
    QString VFeldIDStr; // up to 11
    int VAnzFelder = 0;
    TArr_030_030 VFelder;
    TArr_029_001 VFeldTrennzeichen;
    QString VAufbauStr; // up to 60
    QString VAufbauKurzBezStr; // up to 10
    QString VAufbauKurzStr; // up to 20
    QString VSAIDStr; // up to 11: protection class
    QString VSABez; // up to 50
    QString VSABezTitel; // up to 50
    QString VSAKurzStr; // up to 20
    QString VSALIDStr; // up to 11
    QString VSALTIDStr; // up to 11
    QString VSALTBez; // up to 50
    QString VWatIDStr; // up to 11: wattage
    QString VWatBez; // up to 50
    QString VWatLMP; // up to 10
    QString VWatWatt; // up to 10
    QString VWatKurzStr; // up to 20
    QString VVGIDStr; // up to 11: ballast
    QString VVGStr; // up to 50
    QString VVGAuspraegBez; // up to 30
    QString VLBReiheStr; // up to 60: gear-tray row
    int VFarbTragID = 0;
    QString VFarbTragIDStr; // up to 11: mounting-rail colour
    QString VFarbTragBez; // up to 50
    QString VFarbTragKurzBez; // up to 20
    int VFarbTragArrNr = -1; // -1 = none chosen
    QString VVDBez; // up to 50: wiring
    QString VVDKurzBez; // up to 20
    QString VVDKurzBez2; // up to 20
    QString VAufhAFIDStr; // up to 11: suspension
    QString VAufhKDIDStr; // up to 11
    QString VAufhArtIDStr; // up to 11
    QString VAufhAFVariantNrStr; // up to 11
    QString VAufhBez; // up to 60
    int VAufhArrNr = -1; // -1 = none chosen
    QString VEnddeckelFarbBez; // up to 60
    QString VEnddeckelFarbKurzBez; // up to 30
    int VEnddeckelFarbArrNr = 0;
    // reflector
    QString VRefStr; // up to 60
    QString VRefTabStr; // up to 10
    int VRefFarbID = 0;
    QString VRefFarbIDStr; // up to 11
    QString VRefFarbBez; // up to 50
    QString VRefFarbKurzBez; // up to 20
    int VRefArrNr = 0;
    QString VRefWatLMP; // up to 10
    QString VRefWatWatt; // up to 10
    // inner reflector
    QString VIRefStr;
    QString VIRefTabStr;
    int VIRefFarbID = 0;
    QString VIRefFarbIDStr;
    QString VIRefFarbBez;
    QString VIRefFarbKurzBez;
    int VIRefArrNr = 0;
    QString VIRefWatLMP;
    QString VIRefWatWatt;
    // louvre
    QString VRastStr;
    QString VRastTabStr;
    int VRastFarbID = 0;
    QString VRastFarbIDStr;
    QString VRastFarbBez;
    QString VRastFarbKurzBez;
    int VRastArrNr = 0;
    QString VRastWatLMP;
    QString VRastWatWatt;
    // blind unit and power feed
    QString VBlindEhtStr; // up to 60
    bool VBlindEht_mit_Reflektor = false;
    QString VNESTStr; // up to 50
    int VNESTArtID = 0;
    QString VNESTArtIDStr; // up to 11
    int VNESTArrNr = 0;
    int VNESTArtLaenge = 0; // mm
    QString VLBStr; // up to 70: the composite name under which the band's article is found
    bool VAbschlag = true; // True: VRabatt is deducted from the list price; False: added
    int VPAID = 0;
    QString VPAIDStr; // up to 11
    QString VPABez; // up to 30
    platform::Currency VRabatt; // percent
    int VPWID = 0;
    QString VPWIDStr; // up to 11
    double VLBLaenge = 0; // mm
    int VAnzLB = 1; // identical bands of this definition
    double VMaxLBLaenge = 0; // m; 0 = not given
    int VMaxLBEinheiten = 0;
    bool VMeldungMaxLBEinheiten = false;
    int VEinheiten = 1;
    int VBlindeinheiten = 0;
    platform::Currency VGesamtSumme;
    int VAnzPLBSLSaetze = 0;
};

// One light band of the open project: its data, its line list and its place in the band list.
struct TProjektLichtbandSet : TProjektLichtbandDaten {
    PProjektLichtbandStuecklistenSet ActPLBSL = nullptr;
    PProjektLichtbandStuecklistenSet FirstPLBSL = nullptr;
    PProjektLichtbandStuecklistenSet LastPLBSL = nullptr;
    PProjektLichtbandSet Vor = nullptr;
    PProjektLichtbandSet Nach = nullptr;

    TProjektLichtbandSet() = default;
    // A band owns its lines; copying one would share them.
    TProjektLichtbandSet(const TProjektLichtbandSet&) = delete;
    TProjektLichtbandSet& operator=(const TProjektLichtbandSet&) = delete;
    ~TProjektLichtbandSet();
};

// The configurator's remembered selection.
struct TMerkDatenSet {
    int VLichtbandTypID = 0;
    QString VLichtbandTypIDStr; // up to 11
    QString VLichtbandTypName1; // up to 50
    int VLeuchtenserieID = 0;
    QString VLeuchtenserieIDStr; // up to 11
    QString VLeuchtenserieBez; // up to 50
    QString VLeuchtenserieKurzBez; // up to 20
    int VGID = 0;
    QString VGIDStr; // up to 11
    QString VGName; // up to 50
    QString DKein; // the word for "none" in the current language
    QString DLichtband; // setting "Lichtband"
    QString DDefaultBlindeinheit; // setting "Default Blindeinheit"
};

// ---------------------------------------------------------------------------------------------
// Module-level state

inline PProjektLichtbandSet ActPLB = nullptr;
inline PProjektLichtbandSet FirstPLB = nullptr;
inline PProjektLichtbandSet LastPLB = nullptr;
inline TMerkDatenSet VMerkDaten;

namespace core {

using LichtbandList = RecordList<TProjektLichtbandSet, &TProjektLichtbandSet::Nach, &TProjektLichtbandSet::Vor>;
using StuecklistenList =
    RecordList<TProjektLichtbandStuecklistenSet, &TProjektLichtbandStuecklistenSet::Nach, &TProjektLichtbandStuecklistenSet::Vor>;

inline LichtbandList bands()
{
    return LichtbandList(ActPLB, FirstPLB, LastPLB);
}
inline StuecklistenList lines(TProjektLichtbandSet& band)
{
    return StuecklistenList(band.ActPLBSL, band.FirstPLBSL, band.LastPLBSL);
}

// Sets a field of the band; a change marks the band as modified. True when it changed.
template <typename T> bool assign(TProjektLichtbandSet& b, T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    b.VModified = true;
    return true;
}

// The units the band's rail holds: those of its maximum length when it has one, else its units.
int railUnits(const TProjektLichtbandSet& b);
// The length in millimetres of `units` units of `unitLength` each; with a maximum length the
// band's blind units come on top.
double unitsLength(const TProjektLichtbandSet& b, int units, int unitLength);
// Whether `lengthMm` millimetres are more than `toleranceMm` millimetres over the band's maximum
// length (none when it is 0 or less), on the decimal values as the program shows them: a
// maximum of 2,01 m is 2010 mm, not its binary neighbour 2009,9999999999998.
bool overMaximumLength(const TProjektLichtbandSet& b, double lengthMm, int toleranceMm);
// A band more than 4 mm longer than its maximum length cannot do without a blind unit.
bool needsBlindUnit(const TProjektLichtbandSet& b);

} // namespace core

// ---------------------------------------------------------------------------------------------
// Routines

// Forgets the list without freeing it (start of the unit).
void Init_ProjektLichtbandSet();
// Deletes every band left, head first (end of the program).
void deleteAllBands();

// The defaults a new band takes from the settings: the field count and the discount. Reading
// many bands reads them once.
struct BandDefaults {
    int anzFelder = 0;
    platform::Currency rabatt;
};
BandDefaults bandDefaults();

// Every data field to its default; the list links and the line list stay untouched.
void Init_PLBItem(TProjektLichtbandSet& WPLB);
void Init_PLBItem(TProjektLichtbandSet& WPLB, const BandDefaults& defaults);
// A new initialised band becomes ActPLB, appended after the tail or put before the head.
bool Crt_PLBItem(bool AddAtLast);
bool Crt_PLBItem(bool AddAtLast, const BandDefaults& defaults);
// Deletes the band with all its lines; a deleted ActPLB moves to the successor, else the
// predecessor. Nothing for no band.
void Del_PLBItem(PProjektLichtbandSet WActPLB);

// The line's data fields to their defaults; with Gesamtloeschung also key and row number.
// The list-price type comes from ActPLB.
void Init_PLBSLItem(TProjektLichtbandStuecklistenSet& WPLBSL, bool Gesamtloeschung);
bool Crt_PLBSLItem(PProjektLichtbandSet WActPLB, bool AddAtLast);
void Del_PLBSLItem(PProjektLichtbandSet WActPLB, PProjektLichtbandStuecklistenSet WActPLBSL);

// Leaves ActPLB's line cursor on the first line with the row number, or on nothing.
bool Find_PLBSLItemByZeilenNr(int WZeilenNr);
// Whether the band's line with the row number is in use; the line under the cursor first.
bool Is_PLBSL_Active(PProjektLichtbandSet WActPLB, int WZeilenNr);

void Init_TMerkDaten(TMerkDatenSet& WDaten);
