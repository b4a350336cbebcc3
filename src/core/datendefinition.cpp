/*
 * Reads the first data-definition text of a type name in one language, and builds those type names
 * from series short names and band choices. The reader trims its inputs and refuses empty or
 * non-numeric language keys before it queries. It returns the first row's text without trailing
 * blanks.
 */
#include "core/datendefinition.h"

#include "core/base/database.h"
#include "core/base/strings.h"

using platform::Params;
using platform::Recordset;
using platform::Value;

bool Lese_DatenDefinitionByDDTypBez(core::Connection db, const QString& WDDTypBez, const QString& WSpracheID, QString& WResult)
{
    WResult.clear();
    // The type name loses only its trailing blanks; the language key loses blanks at both ends.
    const QString typBez = core::trimRightBlanks(WDDTypBez);
    const QString spracheID = core::trimBlanks(WSpracheID);
    if (typBez.isEmpty() || spracheID.isEmpty())
        return false;
    // The language key is bound as a number; a text that is none finds nothing.
    if (!core::isKeyText(spracheID))
        return false;
    Recordset rs = core::openShown(db,
                                   QStringLiteral("SELECT TXTBez FROM ATDatenDefinitionen WHERE DDTypBez = ? AND SPID = ? "
                                                  "ORDER BY TXTBez, DDKurzBez, DDTypID, DDLfdNr, TXTID"),
                                   Params{Value(typBez), Value(spracheID.toLongLong())});
    // With no row, WResult stays empty and the result is false.
    if (!RMoveFirst(rs))
        return false;
    WResult = core::trimRightBlanks(GetFieldData(rs, QStringLiteral("TXTBez")));
    return true;
}

bool Lese_DatenDefinitionByDDTypBez(const QString& WDDTypBez, const QString& WSpracheID, QString& WResult)
{
    return Lese_DatenDefinitionByDDTypBez(core::programConnection(), WDDTypBez, WSpracheID, WResult);
}

namespace core {

namespace {

// First word and rest of the series name, joined by "-".
QString seriesWithDash(const QString& VLBSerie)
{
    // "VOMAR 1500" gives "VOMAR" and "1500", so "VOMAR-1500". A name without a blank gives the
    // whole name followed by a dash and nothing else.
    const QString first = Get_bis_Zeichen(VLBSerie, QStringLiteral(" "), 1);
    const QString rest = Get_ab_Zeichen(VLBSerie, QStringLiteral(" "), 1);
    return first + u'-' + rest;
}

} // namespace

QString ddTypVerdrahtung(const QString& VLBSerieKurz)
{
    return QStringLiteral("Verdrahtung ") + VLBSerieKurz;
}

QString ddTypSchutzarten(const QString& VLBSerieKurz, const QString& VVDKurzBez)
{
    // Short name "VM" with "24V" gives "Schutzarten VM|24V".
    return QStringLiteral("Schutzarten ") + VLBSerieKurz + u'|' + VVDKurzBez;
}

QString ddTypWattage(const QString& VLBSerieKurz, const QString& VVDKurzBez, const QString& VSAKurzStr)
{
    return QStringLiteral("Wattage ") + VLBSerieKurz + u'|' + VVDKurzBez + u'|' + VSAKurzStr;
}

QString ddTypFarbeTragschiene(const QString& VLBSerie)
{
    return seriesWithDash(VLBSerie) + QStringLiteral(" Farbe Tragschiene");
}

QString ddTypLaengeVariableTragschiene(const QString& VLBSerie)
{
    return seriesWithDash(VLBSerie) + QStringLiteral("; Länge variable Tragschiene");
}

} // namespace core
