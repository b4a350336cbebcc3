/*
 * Gives every reader one way to reach the database: the file's path, record sets opened with the
 * error shown or swallowed, a lookup of active rows by key, key-text parsing, and the start-up
 * that fills DBK. Each routine takes a Connection by value, and each form without one passes
 * programConnection(), so reads go to DBK unless a caller hands over a database of its own.
 * Create_Master opens the file, checks its tables, and only then takes the write lock.
 */
#include "core/base/database.h"

#include "core/base/globals.h"
#include "platform/data_file_lock.h"
#include "platform/dialogs.h"
#include "platform/paths.h"

using platform::DbError;
using platform::Params;
using platform::Recordset;
using platform::Value;

namespace core {

QString databasePath()
{
    return platform::joinPath(DatenPfad, kDatabaseFileName);
}

void showDbError(const DbError& error)
{
    platform::dialogs().message(QStringLiteral("Vantiko"), QString::number(error.code()));
}

bool isOpenShown(Connection db)
{
    if (db.isOpen())
        return true;
    // The text given here never reaches the user, since showDbError displays only the code.
    showDbError(DbError(21 /* SQLITE_MISUSE */, QStringLiteral("Keine Datenbank")));
    return false;
}

Recordset openShown(Connection db, const QString& source, const Params& params)
{
    if (!isOpenShown(db))
        return Recordset();
    // Only DbError is caught; any other exception from openRecordset reaches the caller.
    try {
        return db->openRecordset(source, params);
    } catch (const DbError& e) {
        showDbError(e);
        return Recordset();
    }
}

Recordset openShown(const QString& source, const Params& params)
{
    return openShown(programConnection(), source, params);
}

Recordset openSilent(Connection db, const QString& source, const Params& params)
{
    if (!db.isOpen())
        return Recordset();
    try {
        return db->openRecordset(source, params);
    } catch (const DbError&) {
        return Recordset();
    }
}

Recordset openSilent(const QString& source, const Params& params)
{
    return openSilent(programConnection(), source, params);
}

bool lookUpActive(Connection db, qint64 key, const char* table, const char* keyColumn, const char* activeColumn,
                  const std::function<void(const Recordset&)>& fill)
{
    if (key == 0)
        return false;
    // Put together without arg(): an article read asks this of up to ten tables.
    QString sql;
    sql.reserve(64);
    sql += QLatin1StringView("SELECT * FROM ");
    sql += QLatin1StringView(table);
    sql += QLatin1StringView(" WHERE ");
    sql += QLatin1StringView(keyColumn);
    sql += QLatin1StringView(" = ? AND ");
    sql += QLatin1StringView(activeColumn);
    sql += QLatin1StringView(" = -1");
    // Key 0 has already ended the lookup without a query. The key goes in as a bound parameter
    // while the three names are pasted in, so with names T, K and A the text reads "SELECT * FROM
    // T WHERE K = ? AND A = -1".
    Recordset rs = openShown(db, sql, Params{Value(key)});
    // When several rows match, only the first is handed to fill.
    if (!RMoveFirst(rs))
        return false;
    fill(rs);
    return true;
}

std::optional<std::int64_t> parseKeyText(const QString& text)
{
    // No "+": the program writes its keys without one, and a key text is compared as it is
    // written as well as read as a number.
    const QString t = text.trimmed();
    // Eighteen digits stay below the int64 limit, so toLongLong cannot overflow on an accepted
    // text.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Digits outside ASCII fail here even though isDigit accepts them, and a lone "-" fails
        // too. Example: " -42 " trims to "-42" and gives -42, while "+5" gives nullopt.
        if (!(c.isDigit() && c.unicode() < 0x80) && !(i == 0 && c == u'-' && t.size() > 1))
            return std::nullopt;
    }
    return std::int64_t(t.toLongLong());
}

bool isKeyText(const QString& text)
{
    return parseKeyText(text).has_value();
}

qint64 keyNumber(const QString& text)
{
    // There is no length or character check here: a text toLongLong cannot read gives 0, the same
    // as the key text "0".
    return text.trimmed().toLongLong();
}

std::shared_ptr<platform::Database> holdingWriteLock(std::shared_ptr<platform::Database> db)
{
    db->holdLock(platform::DataFileLock::take(db->path()));
    return db;
}

void requireSystemDatabase(platform::Database& db, const QStringList& alsoRequired)
{
    db.requireTables(alsoRequired + QStringList{QStringLiteral("TSprachen"), QStringLiteral("TMasken")});
}

void requireProgramDatabase(platform::Database& db)
{
    requireSystemDatabase(db, {QStringLiteral("TDefinitionsArt"), QStringLiteral("TDefinition"), QStringLiteral("TKunden"),
                               QStringLiteral("TProjekt")});
}

} // namespace core

void Create_Master()
{
    auto db = platform::Database::open(core::databasePath());
    // An empty or foreign file would open as a database and then fail on every read.
    core::requireProgramDatabase(*db);
    // DBK is assigned only after both the table check and the lock succeed, so a throw from either
    // leaves DBK as it was.
    DBK = core::holdingWriteLock(std::move(db));
}

bool RMoveFirst(Recordset& RS)
{
    // The count is checked first, so moveFirst is never called on a set without rows.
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
    return !RS.noMatch() && !RS.eof();
}

QString GetFieldData(const Recordset& WRS, const QString& WFieldName)
{
    return WRS.field(WFieldName).toText();
}
