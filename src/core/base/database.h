#pragma once
// The database connection and the small record-set routines every reader uses.
//
// Every routine that reads or writes the database has a form that takes the connection it works
// on as its first argument (core::Connection; a platform::Database converts to one). The form
// with the system's own signature works on the program's connection DBK. Code that holds
// connections of its own, such as Datrano with a source and a target, passes them.
#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// The open database, from start-up to the end of the program.
inline std::shared_ptr<platform::Database> DBK;

namespace core {

// The connection holding the lock of its file (platform/data_file_lock.h) for as long as it
// lives, record sets and queries on it included; the lock goes after the connection has closed.
// Taken before the first write of a program that writes the file. Throws
// platform::DataFileInUse when another process holds it.
std::shared_ptr<platform::Database> holdingWriteLock(std::shared_ptr<platform::Database> db);

// Refuses a file that is no database of this system (DbError, SQLITE_NOTADB, naming the reason):
// one without tables, or without the mask and language tables every file of the system holds,
// or without one of `alsoRequired`.
void requireSystemDatabase(platform::Database& db, const QStringList& alsoRequired = {});
// The same for Vantiko's start, which reads the settings, customers and projects as well.
void requireProgramDatabase(platform::Database& db);

// The database a routine works on; none while no database is open, and then the readers find
// nothing (those that show errors show that there is none). A small value: pass it by value.
class Connection {
public:
    Connection(platform::Database& db)
        : db_(&db)
    {
    }
    Connection(const std::shared_ptr<platform::Database>& db)
        : db_(db.get())
    {
    }
    static Connection none() { return Connection(); }

    bool isOpen() const { return db_ != nullptr; }
    platform::Database& operator*() const { return *db_; }
    platform::Database* operator->() const { return db_; }

private:
    Connection() = default;
    platform::Database* db_ = nullptr;
};

// The program's connection, DBK.
inline Connection programConnection()
{
    return Connection(DBK);
}

} // namespace core

// Opens DatenPfad/Didirezu.MDB into DBK and takes the file's lock for the program's run (DBK
// holds it). Throws platform::DbError (naming the reason; nothing is created) also for a file
// that is no database of this system (empty, or without its tables), and
// platform::DataFileInUse when another running program holds the file.
void Create_Master();

// The set has rows: moves to the first one. No (and no move) for an empty or unopened set.
bool RMoveFirst(platform::Recordset& RS);
// The criterion found a row; the set stays on it.
bool RFindFirst(platform::Recordset& RS, const QString& WDaten, const platform::Params& params = {});
// The column's value as text; Null gives the empty text. Not trimmed.
QString GetFieldData(const platform::Recordset& WRS, const QString& WFieldName);

namespace core {

inline const QString kDatabaseFileName = QStringLiteral("Didirezu.MDB");
QString databasePath();

// Shows a database error the way the readers report it: the code as a signed decimal number
// and nothing else, in a plain message box.
void showDbError(const platform::DbError& error);

// True when `db` is open; without a database the error SQLITE_MISUSE (21) is shown as a
// reader's error.
bool isOpenShown(Connection db);

// Opens a reader's record set; an error is shown as its code and gives a closed set, which
// counts as having no rows. Without a database the error shown is SQLITE_MISUSE (21).
platform::Recordset openShown(Connection db, const QString& source, const platform::Params& params = {});
platform::Recordset openShown(const QString& source, const platform::Params& params = {});
// The same without a message (the settings, language and user readers fail silently).
platform::Recordset openSilent(Connection db, const QString& source, const platform::Params& params = {});
platform::Recordset openSilent(const QString& source, const platform::Params& params = {});

// Reads the active row of a table behind a key into `fill`: "SELECT * FROM table WHERE keyColumn
// = key AND activeColumn = -1" (the names are the caller's, never input). Nothing for key 0 or
// no row; an error is shown as for openShown. True when a row was found.
bool lookUpActive(Connection db, qint64 key, const char* table, const char* keyColumn, const char* activeColumn,
                  const std::function<void(const platform::Recordset&)>& fill);

// A key text is used only when it is a whole number; anything else counts as "not found".
bool isKeyText(const QString& text);
// The number of a key text: an optional "-" and up to 18 characters in all, blanks around it
// ignored; nullopt for anything else.
std::optional<std::int64_t> parseKeyText(const QString& text);
// The number a key text holds, blanks around it ignored; 0 where it holds none.
qint64 keyNumber(const QString& text);

} // namespace core
