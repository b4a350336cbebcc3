#include "platform/database.h"

#include "platform/jet_text.h"
#include "platform/paths.h"

#include <sqlite3.h>

namespace platform {

std::shared_ptr<Database> Database::openFile(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    QByteArray p = nativeFileName(path); // the engine takes the name's bytes as they are
    // Names may be URIs only so that ATTACH can take one (a file attached read-only); a file
    // whose own name starts that way is named through its folder instead.
    if (p.startsWith("file:"))
        p.prepend("./");
    int rc = sqlite3_open_v2(p.constData(), &db, flags | SQLITE_OPEN_URI, nullptr);
    // No SQL text replaces a tokenizer of the connection (fts3_tokenizer with two arguments, which
    // Debian's SQLite allows by default), and none writes the file around the engine (the schema
    // as text, the pages themselves, the tables behind an index of a virtual table).
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    if (rc != SQLITE_OK) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DbError(code, msg);
    }
    sqlite3_extended_result_codes(db, 1);
    installJetText(db);
    sqlite3_busy_timeout(db, 5000);
    return std::shared_ptr<Database>(new Database(db, path));
}

std::shared_ptr<Database> Database::open(const QString& path)
{
    switch (fileKind(path)) {
    case FileKind::Missing: throw DbError(SQLITE_CANTOPEN, QStringLiteral("Die Datei ist nicht vorhanden"));
    case FileKind::Other: throw DbError(SQLITE_CANTOPEN, QStringLiteral("Das ist keine Datei"));
    case FileKind::File: break;
    }
    auto db = openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    // The open itself is lazy: read the schema now so that a file that is no database fails here.
    db->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    return db;
}

std::shared_ptr<Database> Database::create(const QString& path)
{
    return openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
}

void Database::requireTables(const QStringList& tables)
{
    const QString present = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'");
    if (scalar(present).toInteger().value_or(0) == 0)
        throw DbError(SQLITE_NOTADB, QStringLiteral("Die Datei ist leer oder enthält keine Tabellen"));
    for (const QString& table : tables)
        if (scalar(present + QStringLiteral(" AND name = ? COLLATE NOCASE"), {Value(table)}).toInteger().value_or(0) == 0)
            throw DbError(SQLITE_NOTADB,
                          QStringLiteral("Die Datei ist keine Datenbank dieses Systems: die Tabelle %1 fehlt").arg(table));
}

Value Database::scalar(const QString& sql, const Params& params)
{
    return Recordset::scalar(shared_from_this(), sql, params);
}

Recordset Database::openRecordset(const QString& source, const Params& params)
{
    return Recordset::open(shared_from_this(), source, params);
}

Query Database::query(const QString& sql)
{
    return Query::lent(shared_from_this(), sql);
}

Query Database::insertQuery(const QString& table, const QStringList& columns, int rows)
{
    return Query::lentInsert(shared_from_this(), table, columns, rows);
}

} // namespace platform
