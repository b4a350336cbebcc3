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
#include "platform/connection.h"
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
    friend class Database;
    // Reads `source` on `db` (Database::openRecordset).
    static Recordset open(const std::shared_ptr<SqliteConnection>& db, const QString& source, const Params& params);
    // The first column of the first row of `sql`; Null when there is none (Database::scalar).
    static Value scalar(const std::shared_ptr<SqliteConnection>& db, const QString& sql, const Params& params = {});
    Value fieldAt(int index) const;
    std::unique_ptr<Impl> d_;
};

} // namespace platform
