#pragma once
// The target file as the merge writes it: a table opened once, rows found by a condition built
// clause by clause, and rows added many to a statement. The statements are the target's kept
// queries (platform/query.h); every value goes in as a bound parameter, never as SQL text.
#include "core/base/database.h"
#include "platform/database.h"
#include "platform/query.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace transfer {

using platform::Query;
using platform::Stored;
using platform::StoredList;
using platform::StoredRows;

class Criterion;

// A table of the target that a step writes. Opening fails with TableMissing-style false when
// the table cannot be opened.
class TargetTable {
public:
    // Nullopt when the table cannot be opened in the target.
    static std::optional<TargetTable> open(platform::Database& db, const QString& table);
    // The key of the first row (in key order) meeting the criterion. Rows added during the
    // run count, as they belong to the open table.
    std::optional<std::int64_t> find(const Criterion& criterion);
    // Adds a row with these columns; returns its new key.
    std::int64_t insert(const QStringList& columns, const StoredList& values);
    // Adds rows with these columns in their order, many to a statement (each statement
    // carries a fixed cost: the key counter and the undo record of the statement). Returns the
    // new key of the last row.
    std::int64_t insert(const QStringList& columns, const StoredRows& rows);
    // Sets columns of one row.
    void update(std::int64_t key, const QStringList& columns, const StoredList& values);
    const QString& name() const { return table_; }

private:
    TargetTable(platform::Database& db, QString table)
        : db_(&db)
        , table_(std::move(table))
    {
    }
    platform::Database* db_;
    QString table_;
};

// A WHERE condition built clause by clause. A clause is added only for a usable value, so an
// empty condition means that nothing could be compared.
class Criterion {
public:
    // "(column = ?)" with the untrimmed text, when the value is usable.
    Criterion& text(const QString& column, const Stored& value);
    // "(column = ?)" with a number, when the value is not Null.
    Criterion& number(const QString& column, const Stored& value);
    // "(column IS NULL)"
    Criterion& isNull(const QString& column);
    bool empty() const { return sql_.isEmpty(); }
    const QString& sql() const { return sql_; }
    const StoredList& params() const { return params_; }

private:
    void add(const QString& column, QLatin1StringView test); // "(column<test>)"
    QString sql_;
    StoredList params_;
};

// A number brought to the nearest whole number (halves away from zero), as numbers go into
// criteria and key texts; nullopt for a value too large for a key.
std::optional<std::int64_t> roundWhole(double value);
// The key text of a number: its nearest whole number in decimal digits, without blanks.
QString keyText(double value);
// A key text is read by the program's one rule.
using core::parseKeyText;

} // namespace transfer
