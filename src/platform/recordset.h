#pragma once
// The record-set layer: dynasets over SQLite with the text semantics the data were written for.
//
// A record set is opened from a table name, a view name or a SELECT text and is positioned on
// its first row. It reads all its rows at open (a keyset snapshot: deleting the current row and
// moving on reaches the next row). Sources over one table can be edited; joins, views and
// aggregates are read-only. Every value from outside goes in as a bound parameter.
//
// Text comparison follows the system's database rules: `=`, `<>` and ORDER BY on text columns ignore
// letter case, umlauts included, and order as a German reader expects; LIKE understands `*`
// and `?`. Both are installed on every connection, so the file itself stays plain SQLite.
#include "platform/db_error.h"
#include "platform/value.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

using Params = std::vector<Value>;

// A table or column name as SQL text: in double quotes, square brackets around it dropped.
QString quoteIdentifier(QString name);

class Recordset;
class Query;
namespace detail {
class StatementCache;
}

// Shared by its owners and by every record set opened on it: a set that outlives the other
// owners keeps the connection open.
class Database : public std::enable_shared_from_this<Database> {
public:
    // Opens an existing file for reading and writing; never creates one. Throws DbError.
    static std::shared_ptr<Database> open(const QString& path);
    // Creates (or opens) a file; for the data tool and test fixtures only.
    static std::shared_ptr<Database> create(const QString& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }
    // Whether a transaction is open. After some faults (a full disk, for instance) the engine
    // rolls a transaction back on its own: a caller that goes on after an error asks this first.
    bool inTransaction() const;

    // Opens a dynaset. `source` is a table or view name, or a SELECT text with `?` placeholders.
    Recordset openRecordset(const QString& source, const Params& params = {});
    // Runs one statement that returns no rows; returns the number of changed rows.
    int execute(const QString& sql, const Params& params = {});
    // Runs a script of several statements (schema texts only; takes no parameters).
    void executeScript(const QString& sql);
    // The first column of the first row; Null when there is no row.
    Value scalar(const QString& sql, const Params& params = {});

    // Throws DbError (SQLITE_NOTADB) naming the reason when the file has no tables at all or
    // lacks one of `tables`: a file that is no database of this system.
    void requireTables(const QStringList& tables);

    // Milliseconds a statement waits when another program holds the file.
    void setBusyTimeout(int milliseconds);

    // For statements run many thousand times (platform/query.h): the statement of this text,
    // prepared the first time it is asked for, lent to the query and kept again when the query
    // ends, until the connection's end. The same text asked for while its statement is out gets
    // a statement of its own.
    Query query(const QString& sql);
    // "INSERT INTO table (columns) VALUES (...), ..." with `rows` rows of parameters, kept the
    // same way.
    Query insertQuery(const QString& table, const QStringList& columns, int rows);
    // The row key the last insert on this connection gave.
    std::int64_t lastInsertRowid() const;
    // The most parameters one statement may take.
    int parameterLimit() const;

private:
    explicit Database(sqlite3* db, QString path);
    static std::shared_ptr<Database> openFile(const QString& path, int flags);
    sqlite3* db_ = nullptr;
    QString path_;
    int transactionDepth_ = 0;
    std::unique_ptr<detail::StatementCache> prepared_; // of the sources read and of query()
    friend class Transaction;
    friend class ReadTransaction;
    friend class Recordset;
};

// Reads under one lock: the statements inside see one state of the file, and the file's lock is
// taken and its change counter checked once instead of once per statement. Inside a transaction
// it does nothing. For reading only: a Transaction cannot begin inside it.
class ReadTransaction {
public:
    explicit ReadTransaction(Database& db);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    Database& db_;
    bool begun_ = false;
};

// All of a multi-row save lands or none of it: rolled back unless commit() was called.
// Nested guards use savepoints.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    QString savepoint_;
    bool done_ = false;
};

class Recordset {
public:
    Recordset(); // a closed set: counts as having no rows
    Recordset(Recordset&&) noexcept;
    Recordset& operator=(Recordset&&) noexcept;
    ~Recordset();

    bool isOpen() const;
    // Greater than 0 exactly when the set has rows (here: the number of rows).
    int recordCount() const;
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void moveLast();
    void movePrevious();
    int position() const; // 0-based; == recordCount() at EOF

    int fieldCount() const;
    QString fieldName(int index) const;
    // Values of the current row: by name (case-insensitive; "alias.column" picks the column of
    // that table alias where a join repeats a name) or by position. Throws DbError for an
    // unknown name or when there is no current row.
    Value field(const QString& name) const;
    Value field(int index) const;
    bool hasField(const QString& name) const;

    // Moves to the first (next) row matching a WHERE-style criterion, evaluated by SQLite over
    // this set's own values with the same text rules. Returns false and stays where it was when
    // nothing matches (noMatch() is then true).
    bool findFirst(const QString& criterion, const Params& params = {});
    bool findNext(const QString& criterion, const Params& params = {});
    bool noMatch() const;

    bool editable() const;
    // Starts a new row; the new automatic key can be read with field() before update(). The
    // key is reserved in the file at once, so no other set or program is given it; a row
    // abandoned without update() leaves its number unused.
    void addNew();
    // Starts changing the current row.
    void edit();
    void setField(const QString& name, const Value& value);
    // Writes the edit buffer. After adding, the current row stays the one before addNew().
    // Throws DbError when the edited row no longer exists (another program deleted it).
    void update();
    void cancelUpdate();
    // Deletes the current row; moveNext() then reaches the row after it. Throws DbError when
    // the row no longer exists.
    void remove();
    void close();

    struct Impl; // internal; public only so that the layer's helpers can reach it

private:
    Value fieldAt(int index) const;
    std::unique_ptr<Impl> d_;
    friend class Database;
};

} // namespace platform
