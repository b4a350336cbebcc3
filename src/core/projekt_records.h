#pragma once
// The open project, its customer, the own company, the edited defaults and the printed page:
// single records shared by the forms (the printout's readers of company and customer: party_records.h).
#include "core/base/database.h"
#include "platform/value.h"

#include <QString>

// A bounded text field keeps at most this many characters.
struct TProjektSet {
    int VPID = 0;
    QString VPIDStr; // 11
    QString VPNr; // 30
    QString VPName1; // 60
    QString VPName2; // 60
    QString VPName3; // 60
    QString VPBearbeiter; // 60
    QString VPStrasse; // 60
    QString VPPLZ; // 20
    QString VPPostfach; // 60
    QString VPPFPLZ; // 20
    QString VPLand; // 30
    QString VPOrt; // 60
    platform::SerialDate VPDatum; // 0 = 30.12.1899
    QString VPDatumStr; // 20
    platform::SerialDate VPWVorDatum;
    QString VPBemerk;
    int VKomID = 0;
    QString VKomIDStr; // 11
    int VFID = 0;
    QString VFIDStr; // 11
    int VKDID = 0;
    QString VKDIDStr; // 11
};

struct TKundeSet {
    int VKDTyp = 0;
    QString VKDTypStr; // 11
    QString VKDNr; // 30
    QString VKDName1; // 60
    QString VKDName2; // 60
    QString VKDName3; // 60
    QString VKDName4; // 60
    QString VKDStrasse; // 60
    QString VKDPLZ; // 20
    QString VKDPostfach; // 60
    QString VKDPFPLZ; // 20
    QString VKDLand; // 30
    QString VKDOrt; // 60
    QString VKDBem;
    int VKomID = 0;
    QString VKomIDStr; // 11
    QString VTelefon; // 255
    QString VFax; // 255
    QString VeMail; // 255
};

// A company; the company form keeps its key apart.
struct TFirmaSet {
    QString VFName1; // 60
    QString VFName2; // 60
    QString VFName3; // 60
    QString VFName4; // 60
    QString VFStrasse; // 60
    QString VFPLZ; // 20
    QString VFPostfach; // 60
    QString VFPFPLZ; // 20
    QString VFLand; // 30
    QString VFOrt; // 60
    int VKomID = 0;
    QString VKomIDStr; // 11
    QString VTelefon; // 255
    QString VFax; // 255
    QString VeMail; // 255
};

// What the settings form shows and compares for unsaved changes; 255 characters each.
struct TVorgabeSet {
    QString VVersion;
    QString VLogo;
    QString VPreisart;
    QString VRabatt;
    QString VMWST;
    QString VRandOben;
    QString VRandLinks;
    QString VRandUnten;
    QString VRandRechts;
    QString VSprache;
    QString VStdWaehrung;
};

// The printed page, in millimetres.
struct TSeiteSet {
    int RandOben = 0;
    int RandLinks = 0;
    int RandUnten = 0;
    int RandRechts = 0;
    int DruckHoehe = 0;
    int DruckBreite = 0;
    int AktDruPos = 0;
    QString LogoDef; // 255
};

inline TProjektSet VProjekt;
inline TKundeSet VKunde;
inline TFirmaSet VFirma;
inline TVorgabeSet VVorgabe;
inline TSeiteSet VSeite;

void Init_TProjekt(TProjektSet& WProjekt);
void Init_TKundeSet(TKundeSet& WDaten);
void Init_TFirmaSet(TFirmaSet& WDaten);
void Init_TVorgabeSet(TVorgabeSet& WDaten);
void Init_TSeite(TSeiteSet& WDaten);
