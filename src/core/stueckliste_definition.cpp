/*
 * Holds the bill-of-materials definitions in memory. Read_StuecklistenDefinitionSet creates one
 * record per table row at the tail of the all-rows chain kept by bomDefinitions, and links the
 * first row of each run of equal VLSBez into a second chain, the series chain. Chk_SLDSItem walks
 * the series chain to the series, then follows the all-rows chain while VLSBez stays equal,
 * testing each row with Chk_SLDSItem_Data. Both chains run through the same records, so clearing
 * or freeing rows must also reset ActSLDLSS, FirstSLDLSS and LastSLDLSS, as the init and delete
 * routines do.
 */
#include "core/stueckliste_definition.h"

#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"

using platform::Recordset;

namespace {

// A number column and its text: Null gives 0 and the empty text.
void readNumber(const Recordset& rs, const QString& name, int& value, QString& text)
{
    core::fieldKey(rs, name, value, text, core::KeyText::EmptyForNull);
}

// Links rec at the tail of the series chain only; Crt_SLDSItem has already set its all-rows links.
// When the chain is empty, rec becomes both its first and its last entry.
void appendToSeriesChain(TStuecklistenDefinitionSet* rec)
{
    rec->VorSLDLSS = LastSLDLSS;
    rec->NachSLDLSS = nullptr;
    if (LastSLDLSS)
        LastSLDLSS->NachSLDLSS = rec;
    else
        FirstSLDLSS = rec;
    LastSLDLSS = rec;
}

bool Chk_SLDSItem_Data(const TStuecklistenDefinitionSet& d, const QString& WGName, int WSLLfdNr,
                       const QString& WStuecklisten_Teile, int WArtID, const QString& WSLFunktion1, const QString& aufbau)
{
    // The row number first: it rules out nearly every definition without comparing a text.
    return WSLLfdNr != 0 && d.VSLLfdNr == WSLLfdNr && (WGName.isEmpty() || d.VGName == WGName)
           && (WStuecklisten_Teile.isEmpty() || d.VSLTBez == WStuecklisten_Teile)
           && (WArtID == 0 || d.VArtID == 0 || d.VArtID == WArtID)
           && (WSLFunktion1.isEmpty() || d.VSLFunktion1 == WSLFunktion1)
           && (aufbau.isEmpty() || d.VSLDPAufbau.contains(aufbau));
}

} // namespace

void Init_SLDSItem(TStuecklistenDefinitionSet& WSLDS)
{
    // The assignment goes through the base type, so only the data members are reset and the four
    // chain pointers keep their values.
    static_cast<TStuecklistenDefinitionDaten&>(WSLDS) = TStuecklistenDefinitionDaten{};
}

bool Crt_SLDSItem(bool AddAtLast)
{
    return core::bomDefinitions().create(AddAtLast);
}

void Del_SLDSItem(TStuecklistenDefinitionSet* WSLDS)
{
    core::bomDefinitions().remove(WSLDS);
}

void Init_StuecklistenDefinitionSet()
{
    core::bomDefinitions().init();
    ActSLDLSS = FirstSLDLSS = LastSLDLSS = nullptr;
}

void Read_StuecklistenDefinitionSet(core::Connection db)
{
    QString series;
    bool first = true;
    Recordset rs = core::openSilent(db, QStringLiteral("SELECT * FROM ATStuecklistenDefinitionen "));
    using core::fieldText;
    using core::fieldTextTrimmed;
    core::loadRows(rs, [&](const Recordset& row) {
        if (!Crt_SLDSItem(true))
            return false;
        TStuecklistenDefinitionSet& d = *ActSLDS;
        d.VLSBez = fieldText(row, QStringLiteral("LSBez"), 50);
        // first is needed because series starts empty: without it, a first row whose LSBez is
        // empty would never be chained. Rows A, A, B, A give series-chain entries at rows 1, 3 and
        // 4.
        if (first || d.VLSBez != series) {
            appendToSeriesChain(&d);
            series = d.VLSBez;
            first = false;
        }
        d.VLSKurzBez = fieldText(row, QStringLiteral("LSKurzBez"), 20);
        d.VGName = fieldText(row, QStringLiteral("GName"), 50);
        readNumber(row, QStringLiteral("GID"), d.VGID, d.VGIDStr);
        readNumber(row, QStringLiteral("LSID"), d.VLSID, d.VLSIDStr);
        d.VLSKKBez = fieldText(row, QStringLiteral("LSKKBez"), 60);
        d.VLSKKKurzBez = fieldText(row, QStringLiteral("LSKKKurzBez"), 30);
        readNumber(row, QStringLiteral("LSKKID"), d.VLSKKID, d.VLSKKIDStr);
        readNumber(row, QStringLiteral("LSKPLfdNr"), d.VLSKPLfdNr, d.VLSKPLfdNrStr);
        readNumber(row, QStringLiteral("LSKPID"), d.VLSKPID, d.VLSKPIDStr);
        readNumber(row, QStringLiteral("SLLfdNr"), d.VSLLfdNr, d.VSLLfdNrStr);
        d.VSLTBez = fieldText(row, QStringLiteral("SLTBez"), 50);
        readNumber(row, QStringLiteral("SLTID"), d.VSLTID, d.VSLTIDStr);
        d.VSLDKBez = fieldText(row, QStringLiteral("SLDKBez"), 50);
        // Upper-cased before the cut to 10 characters, and Chk_SLDSItem upper-cases its search
        // text too, so the containment test does not depend on case.
        d.VSLDPAufbau = Grossbuchstaben(fieldText(row, QStringLiteral("SLDPAufbau"))).left(10);
        readNumber(row, QStringLiteral("SLDPLfdNr"), d.VSLDPLfdNr, d.VSLDPLfdNrStr);
        d.VArtName1 = fieldTextTrimmed(row, QStringLiteral("ArtName1"), 70);
        d.VArtNr = fieldTextTrimmed(row, QStringLiteral("ArtNr"), 30);
        readNumber(row, QStringLiteral("ArtID"), d.VArtID, d.VArtIDStr);
        d.VSLFunktion1 = fieldText(row, QStringLiteral("SLFunktion1"), 5);
        readNumber(row, QStringLiteral("SLDPID"), d.VSLDPID, d.VSLDPIDStr);
        return true;
    });
}

void Read_StuecklistenDefinitionSet()
{
    Read_StuecklistenDefinitionSet(core::programConnection());
}

void deleteAllPartsListDefinitions()
{
    core::bomDefinitions().clear();
    // The series chain ran through the freed rows.
    ActSLDLSS = FirstSLDLSS = LastSLDLSS = nullptr;
}

bool Chk_SLDSItem(const QString& WLSBez, const QString& WGName, int WSLLfdNr, const QString& WStuecklisten_Teile, int WArtID,
                  const QString& WSLFunktion1, const QString& WAufbauKurzBezStr)
{
    const QString aufbau = Grossbuchstaben(core::trimRightBlanks(WAufbauKurzBezStr));
    if (WLSBez.isEmpty())
        return false;
    // ActSLDLSS is left on the found series entry or null, and ActSLDS on the match or past the
    // run. With rows A, A, B, A a search for A tests rows 1 and 2 only.
    ActSLDLSS = FirstSLDLSS;
    while (ActSLDLSS && ActSLDLSS->VLSBez != WLSBez)
        ActSLDLSS = ActSLDLSS->NachSLDLSS;
    if (!ActSLDLSS)
        return false;
    // Only the series' first run is searched.
    for (ActSLDS = ActSLDLSS; ActSLDS && ActSLDS->VLSBez == WLSBez; ActSLDS = ActSLDS->NachSLDS) {
        if (Chk_SLDSItem_Data(*ActSLDS, WGName, WSLLfdNr, WStuecklisten_Teile, WArtID, WSLFunktion1, aufbau))
            return true;
    }
    return false;
}
