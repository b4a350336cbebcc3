#pragma once
// A connection to one data file: the engine's handle with the system's text rules installed, the
// statements kept for it, statements that return no rows, and transactions. What a record set or
// a kept query may do on it is checked while it is prepared and while it runs
// (platform/sqlite_statement.h). The record sets (platform/recordset.h) and kept queries
// (platform/query.h) read through it and keep it open; a Database (platform/database.h) is the
// connection that opens them.
#include "platform/db_error.h"
#include "platform/value.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;

namespace platform {

using Params = std::vector<Value>;

// A table or column name as SQL text: in double quotes, square brackets around it dropped.
QString quoteIdentifier(QString name);

class DataFileLock;

namespace detail {
class StatementCache;
}

// Shared by its owners and by every record set and query on it: one that outlives the other
// owners keeps the connection open.
class SqliteConnection : public std::enable_shared_from_this<SqliteConnection> {
public:
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }
    // Whether a transaction is open. After some faults (a full disk, for instance) the engine
    // rolls a transaction back on its own: a caller that goes on after an error asks this first.
    bool inTransaction() const;

    // Runs one statement that returns no rows; returns the number of changed rows.
    int execute(const QString& sql, const Params& params = {});
    // Runs a script of several statements (schema texts only; takes no parameters).
    void executeScript(const QString& sql);

    // Milliseconds a statement waits when another program holds the file.
    void setBusyTimeout(int milliseconds);
    // The row key the last insert on this connection gave.
    std::int64_t lastInsertRowid() const;
    // The most parameters one statement may take.
    int parameterLimit() const;

    // The statements kept for this connection: the record sets' and queries' own business.
    detail::StatementCache& statements() const { return *prepared_; }

    // Holds the lock of the file (platform/data_file_lock.h) until the connection has closed:
    // as long as a record set or query keeps the connection, the file stays locked.
    void holdLock(std::shared_ptr<DataFileLock> lock) { lock_ = std::move(lock); }

    // Closes the file now, however many record sets, queries and statements still hold the
    // connection, and then lets go of its lock: for a process that ends by exit() from inside
    // its run, whose frames are never unwound. What still holds the connection then never runs
    // again; its statements are finalised here, an open transaction is rolled back. Nothing may
    // use the connection afterwards.
    void closeAtExit();

protected:
    // Takes over an open handle, which it closes when it ends.
    SqliteConnection(sqlite3* db, QString path);

private:
    // Ends the kept statements and the rules they were prepared under.
    void endKeptStatements();
    sqlite3* db_ = nullptr; // null once closed at the process's exit
    QString path_;
    int transactionDepth_ = 0;
    std::unique_ptr<detail::StatementCache> prepared_; // of the sources read, of execute() and query()
    std::shared_ptr<DataFileLock> lock_;
    friend class Transaction;
    friend class ReadTransaction;
};

// Reads under one lock: the statements inside see one state of the file, and the file's lock is
// taken and its change counter checked once instead of once per statement. Inside a transaction
// it does nothing. For reading only: a Transaction cannot begin inside it.
class ReadTransaction {
public:
    explicit ReadTransaction(SqliteConnection& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    SqliteConnection& db_;
    bool begun_ = false;
};

// All of a multi-row save lands or none of it: rolled back unless commit() was called.
// Nested guards use savepoints.
class Transaction {
public:
    explicit Transaction(SqliteConnection& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    SqliteConnection& db_;
    QString savepoint_;
    bool done_ = false;
};

} // namespace platform
