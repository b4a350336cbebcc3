#include "core/base/key_generators.h"

#include "core/base/database.h"

using platform::Recordset;
using platform::Value;

namespace {

// No row or Null: "1"; a value that is not a whole number: ""; n: n + 1.
QString nextFromMaximum(Recordset& rs)
{
    if (!RMoveFirst(rs))
        return QStringLiteral("1");
    const Value max = rs.field(0);
    if (max.isNull())
        return QStringLiteral("1");
    const auto n = max.toInteger();
    if (!n)
        return QString();
    return QString::number(*n + 1);
}

} // namespace

QString Get_Next_KomIDStr()
{
    // A group key already handed to a party that has no entries yet must not be handed out
    // again, so the parties' own KomID columns count too.
    Recordset rs = core::openShown(QStringLiteral(
        "SELECT MAX(m) FROM (SELECT MAX(KomID) AS m FROM TKommunikation"
        " UNION ALL SELECT MAX(KomID) FROM TKunden UNION ALL SELECT MAX(KomID) FROM TFirma"
        " UNION ALL SELECT MAX(KomID) FROM TProjekt UNION ALL SELECT MAX(KomID) FROM TBenutzer)"));
    return nextFromMaximum(rs);
}

QString Get_Next_KomID_LfdNrByStr(const QString& WKomID)
{
    if (!core::isKeyText(WKomID))
        return QString();
    Recordset rs = core::openShown(QStringLiteral("SELECT MAX(KomLfdnr) FROM TKommunikation WHERE KomID = ?"),
                                   {Value(WKomID.trimmed().toLongLong())});
    return nextFromMaximum(rs);
}
