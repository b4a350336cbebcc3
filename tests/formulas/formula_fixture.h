#pragma once
// Formulas written as tables of lines straight into the formula list, and the one fixture band
// the evaluation tests and the benchmark run them over.
#include "core/lichtband.h"
#include "formulas/formeln.h"

#include <QString>

#include <vector>

namespace formulafixture {

// One formula line as the tables hold it. Operand types: 1 a literal or register ("ERG3"),
// 2 a band variable (else a register), 3 a band variable only.
struct Zeile {
    const char* verb;
    int typ1 = 0;
    const char* feld1 = "";
    const char* op = "";
    int typ2 = 0;
    const char* feld2 = "";
    const char* erg = "";
    int neg = 0;
    char rund = 0;
};

// Appends a formula of these lines to the list; false when a record could not be made.
inline bool formel(const QString& name, const std::vector<Zeile>& zeilen)
{
    if (!Crt_FSItem(true))
        return false;
    TFormelSet* fs = ActFS;
    fs->VFKBez = name;
    int seq = 0;
    for (const Zeile& z : zeilen) {
        if (!Crt_FDSItem(fs, true))
            return false;
        TFormelDefinitionSet& fd = *fs->ActFDS;
        fd.VFDSeqNr = seq += 10;
        fd.VFVTBez = QString::fromUtf8(z.verb);
        fd.VFDFeldTyp1 = std::uint8_t(z.typ1);
        fd.VFDFeld1 = QString::fromUtf8(z.feld1);
        fd.VFOBez = QString::fromUtf8(z.op);
        fd.VFDFeldTyp2 = std::uint8_t(z.typ2);
        fd.VFDFeld2 = QString::fromUtf8(z.feld2);
        fd.VFDErgFeld = QString::fromUtf8(z.erg);
        fd.VFDNegErgebnis = std::uint8_t(z.neg);
        fd.VFDRundRegel = z.rund ? QChar(z.rund) : QChar();
    }
    return true;
}

// 6 units of 1500 mm, 2 blind units with reflector, series "VOMAR 1500" with the short name
// "prux " (PRUX once trimmed and upper-cased), structure "AB  "; no lines. The word for none
// is "kein".
inline void fixtureBand(TProjektLichtbandSet& band)
{
    band.VEinheiten = 6;
    band.VBlindeinheiten = 2;
    band.VArtLaenge = 1500;
    band.VBlindEhtStr = QStringLiteral("Blindeinheit 1500  ");
    band.VBlindEht_mit_Reflektor = true;
    band.VAufbauKurzBezStr = QStringLiteral("AB  ");
    band.VLBSerie = QStringLiteral("VOMAR 1500");
    band.VLBSerieKurz = QStringLiteral("prux ");
    VMerkDaten.DKein = QStringLiteral("kein");
}

} // namespace formulafixture
