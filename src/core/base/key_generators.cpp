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

// A group key already handed to a party that has no entries yet must not be handed out again,
// so the parties' own KomID columns count too.
const QString kMaxKomID =
    QStringLiteral("SELECT MAX(m) FROM (SELECT MAX(KomID) AS m FROM TKommunikation"
                   " UNION ALL SELECT MAX(KomID) FROM TKunden UNION ALL SELECT MAX(KomID) FROM TFirma"
                   " UNION ALL SELECT MAX(KomID) FROM TProjekt UNION ALL SELECT MAX(KomID) FROM TBenutzer)");
const QString kMaxKomLfdnr = QStringLiteral("SELECT MAX(KomLfdnr) FROM TKommunikation WHERE KomID = ?");

} // namespace

QString Get_Next_KomIDStr(core::Connection db)
{
    Recordset rs = core::openShown(db, kMaxKomID);
    return nextFromMaximum(rs);
}

QString Get_Next_KomIDStr()
{
    return Get_Next_KomIDStr(core::programConnection());
}

QString Get_Next_KomID_LfdNrByStr(core::Connection db, const QString& WKomID)
{
    if (!core::isKeyText(WKomID))
        return QString();
    Recordset rs = core::openShown(db, kMaxKomLfdnr, {Value(WKomID.trimmed().toLongLong())});
    return nextFromMaximum(rs);
}

QString Get_Next_KomID_LfdNrByStr(const QString& WKomID)
{
    return Get_Next_KomID_LfdNrByStr(core::programConnection(), WKomID);
}

QString Get_Next_KomIDStr(platform::Database& db)
{
    Recordset rs = db.openRecordset(kMaxKomID);
    return nextFromMaximum(rs);
}

QString Get_Next_KomID_LfdNrByStr(platform::Database& db, const QString& WKomID)
{
    if (!core::isKeyText(WKomID))
        return QString();
    Recordset rs = db.openRecordset(kMaxKomLfdnr, {Value(WKomID.trimmed().toLongLong())});
    return nextFromMaximum(rs);
}
