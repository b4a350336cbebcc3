#pragma once
// Bill-of-materials definitions: which lines a band of a series and grid may have, read once
// from ATStuecklistenDefinitionen into one list with two chains.
#include "core/base/database.h"
#include "core/base/record_list.h"

#include <QString>

// One definition row.
struct TStuecklistenDefinitionDaten {
    QString VLSBez; // up to 50, as stored: the lookup key
    QString VLSKurzBez; // up to 20
    QString VGName; // up to 50
    int VGID = 0;
    QString VGIDStr;
    int VLSID = 0;
    QString VLSIDStr;
    QString VLSKKBez; // up to 60
    QString VLSKKKurzBez; // up to 30
    int VLSKKID = 0;
    QString VLSKKIDStr;
    int VLSKPLfdNr = 0;
    QString VLSKPLfdNrStr;
    int VLSKPID = 0;
    QString VLSKPIDStr;
    int VSLLfdNr = 0;
    QString VSLLfdNrStr;
    QString VSLTBez; // up to 50: line type
    int VSLTID = 0;
    QString VSLTIDStr;
    QString VSLDKBez; // up to 50: the grid row the line is shown in
    QString VSLDPAufbau; // up to 10, upper case
    int VSLDPLfdNr = 0;
    QString VSLDPLfdNrStr;
    QString VArtName1; // up to 70
    QString VArtNr; // up to 30
    int VArtID = 0; // 0: no fixed article
    QString VArtIDStr;
    QString VSLFunktion1; // up to 5
    int VSLDPID = 0;
    QString VSLDPIDStr;
};

struct TStuecklistenDefinitionSet : TStuecklistenDefinitionDaten {
    // series chain: only the first row of each run of equal VLSBez
    TStuecklistenDefinitionSet* VorSLDLSS = nullptr;
    TStuecklistenDefinitionSet* NachSLDLSS = nullptr;
    // all rows
    TStuecklistenDefinitionSet* VorSLDS = nullptr;
    TStuecklistenDefinitionSet* NachSLDS = nullptr;
};

inline TStuecklistenDefinitionSet* ActSLDS = nullptr;
inline TStuecklistenDefinitionSet* FirstSLDS = nullptr;
inline TStuecklistenDefinitionSet* LastSLDS = nullptr;
inline TStuecklistenDefinitionSet* ActSLDLSS = nullptr;
inline TStuecklistenDefinitionSet* FirstSLDLSS = nullptr;
inline TStuecklistenDefinitionSet* LastSLDLSS = nullptr;

namespace core {
using StuecklistenDefinitionList =
    RecordList<TStuecklistenDefinitionSet, &TStuecklistenDefinitionSet::NachSLDS, &TStuecklistenDefinitionSet::VorSLDS>;
inline StuecklistenDefinitionList bomDefinitions()
{
    return StuecklistenDefinitionList(ActSLDS, FirstSLDS, LastSLDS);
}
} // namespace core

// Clears the record's data; its links stay.
void Init_SLDSItem(TStuecklistenDefinitionSet& WSLDS);
// A new cleared row becomes ActSLDS, at the tail or the head of the all-rows chain.
bool Crt_SLDSItem(bool AddAtLast);
// Unlinks the row from the all-rows chain and frees it.
void Del_SLDSItem(TStuecklistenDefinitionSet* WSLDS);
// Both chains empty, nothing freed.
void Init_StuecklistenDefinitionSet();
// Reads every row of ATStuecklistenDefinitionen; an error leaves the chains empty, silently.
void Read_StuecklistenDefinitionSet(core::Connection db);
void Read_StuecklistenDefinitionSet();
// Frees every row (program end); both chains are empty afterwards.
void deleteAllPartsListDefinitions();

// The first definition row of the series' first run that matches; left in ActSLDS. Empty
// filters match anything, article 0 on either side matches any article, a line number of 0
// never matches, the structure text is looked for within SLDPAufbau.
bool Chk_SLDSItem(const QString& WLSBez, const QString& WGName, int WSLLfdNr, const QString& WStuecklisten_Teile, int WArtID,
                  const QString& WSLFunktion1, const QString& WAufbauKurzBezStr);
