/*
 * Handles the database side of the project unit: the database file's path in the data folder,
 * opening recordsets with or without an error message, stamping creation and change columns, and
 * handing out the next free group key and running number. Create_Master sets DBK; until then, or
 * when a query throws DbError, the open helpers return an empty Recordset. The next-number
 * routines query a maximum through openShown and let nextFromMaximum turn it into the next value
 * as text.
 */
#include "core/unit098_projekt.h"

#include "core/benutzer.h"
#include "core/unit098_global.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/paths.h"

#include <QDate>
#include <QTime>

using platform::DbError;
using platform::Params;
using platform::Recordset;
using platform::Value;

namespace core {

QString databasePath() { return platform::joinPath(DatenPfad, kDatabaseFileName); }

void showDbError(const DbError& error)
{
    // Only the error's numeric code is shown; its text is not passed to the message.
    platform::dialogs().message(QStringLiteral("Vantiko"), QString::number(error.code()));
}

Recordset openShown(const QString& source, const Params& params)
{
    if (!DBK) {
        showDbError(DbError(21 /* SQLITE_MISUSE */, QStringLiteral("Keine Datenbank")));
        return Recordset();
    }
    try {
        return DBK->openRecordset(source, params);
    } catch (const DbError& e) {
        showDbError(e);
        return Recordset();
    }
}

// Same as openShown, but a missing database or a failing query gives an empty Recordset with no
// message.
Recordset openSilent(const QString& source, const Params& params)
{
    if (!DBK)
        return Recordset();
    try {
        return DBK->openRecordset(source, params);
    } catch (const DbError&) {
        return Recordset();
    }
}

bool isKeyText(const QString& text)
{
    const QString t = text.trimmed();
    // Eighteen digits always fit a 64-bit integer, so the later toLongLong cannot overflow.
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only ASCII digits are accepted, plus one leading minus that must be followed by a digit:
        // " 12 " and "-5" pass; "-", "1-2" and "1.0" fail.
        if (!(c.isDigit() && c.unicode() < 0x80) && !(i == 0 && c == u'-' && t.size() > 1))
            return false;
    }
    return true;
}

QString stampDateText() { return QDate::currentDate().toString(platform::shortDateFormat()); }

QString stampTimeText()
{
    return CVT_DateStrToLocalDateStr(QStringLiteral("30.12.1899"), QStringLiteral("DD.MM.YYYY")) + u' '
           + platform::formatTime(QTime::currentTime());
}

// An empty activeColumn means the active flag is the column prefix + "AktKZ". It is set to -1, and
// the change columns are cleared to Null.
void stampNewRow(Recordset& rs, const QString& prefix, const QString& activeColumn)
{
    rs.setField(prefix + QStringLiteral("ErfDatum"), Value(stampDateText()));
    rs.setField(prefix + QStringLiteral("ErfZeit"), Value(stampTimeText()));
    rs.setField(prefix + QStringLiteral("ErfUser"), Value(BenutzerSet.rliBEID));
    rs.setField(prefix + QStringLiteral("AendDatum"), Value());
    rs.setField(prefix + QStringLiteral("AendZeit"), Value());
    rs.setField(prefix + QStringLiteral("AendUser"), Value());
    rs.setField(activeColumn.isEmpty() ? prefix + QStringLiteral("AktKZ") : activeColumn, Value(-1));
}

void stampChangedRow(Recordset& rs, const QString& prefix)
{
    rs.setField(prefix + QStringLiteral("AendDatum"), Value(stampDateText()));
    rs.setField(prefix + QStringLiteral("AendZeit"), Value(stampTimeText()));
    rs.setField(prefix + QStringLiteral("AendUser"), Value(BenutzerSet.rliBEID));
}

Value inputValue(const QString& text) { return Value::textOrNull(text.trimmed()); }

namespace {

// No row or Null: "1"; a value that is not a whole number: ""; n: n + 1.
QString nextFromMaximum(Recordset& rs)
{
    if (!RMoveFirst(rs))
        return QStringLiteral("1");
    const Value max = rs.field(0);
    if (max.isNull())
        return QStringLiteral("1");
    // toInteger gives an empty optional when the value is not a whole number, so the caller gets
    // "" instead of a guessed key.
    const auto n = max.toInteger();
    if (!n)
        return QString();
    return QString::number(*n + 1);
}

} // namespace
} // namespace core

void Create_Master()
{
    auto db = platform::Database::open(core::databasePath());
    // An empty or foreign file would open as a database and then fail on every read.
    db->requireTables({QStringLiteral("TDefinitionsArt"), QStringLiteral("TDefinition"), QStringLiteral("TSprachen"),
                       QStringLiteral("TMasken"), QStringLiteral("TKunden"), QStringLiteral("TProjekt")});
    // DBK is replaced only after requireTables has returned.
    DBK = std::move(db);
}

bool RMoveFirst(Recordset& RS)
{
    // The row count is checked before moveFirst, so an empty recordset is never moved. The result
    // is true only when a current row exists.
    if (RS.recordCount() > 0) {
        RS.moveFirst();
        return !RS.eof();
    }
    return false;
}

bool RFindFirst(Recordset& RS, const QString& WDaten, const Params& params)
{
    if (!RS.isOpen())
        return false;
    RS.findFirst(WDaten, params);
    // Success needs both a match and a current row.
    return !RS.noMatch() && !RS.eof();
}

QString GetFieldData(const Recordset& WRS, const QString& WFieldName)
{
    return WRS.field(WFieldName).toText();
}

QString Get_Next_KomIDStr()
{
    // A group key already handed to a party that has no entries yet must not be handed out
    // again, so the parties' own KomID columns count too.
    Recordset rs = core::openShown(QStringLiteral(
        "SELECT MAX(m) FROM (SELECT MAX(KomID) AS m FROM TKommunikation"
        " UNION ALL SELECT MAX(KomID) FROM TKunden UNION ALL SELECT MAX(KomID) FROM TFirma"
        " UNION ALL SELECT MAX(KomID) FROM TProjekt UNION ALL SELECT MAX(KomID) FROM TBenutzer)"));
    // The outer MAX skips the Null maxima of empty tables. If TKommunikation's maximum is 7 and
    // TKunden's is 9, the result is "10".
    return core::nextFromMaximum(rs);
}

QString Get_Next_KomID_LfdNrByStr(const QString& WKomID)
{
    // An invalid key returns "" without querying.
    if (!core::isKeyText(WKomID))
        return QString();
    Recordset rs = core::openShown(QStringLiteral("SELECT MAX(KomLfdnr) FROM TKommunikation WHERE KomID = ?"),
                                   {Value(WKomID.trimmed().toLongLong())});
    // For key "42" with a highest KomLfdnr of 3, the result is "4". With no entries, it is "1".
    return core::nextFromMaximum(rs);
}
