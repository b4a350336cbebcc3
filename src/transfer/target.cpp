/*
 * Backs the merge's target tables with SQL run through the database's kept queries.
 * TargetTable::open checks a table with a zero-row SELECT, then find, both inserts and update
 * build their statements around the quoted table name and bind every value. Criterion collects
 * parenthesised clauses joined by " and ", pushing one parameter for each "= ?" clause so that
 * sql() and params() stay in step for find. The rounding helpers turn doubles into whole numbers
 * for criteria and key texts.
 */
#include "transfer/target.h"

#include "platform/whole_number.h"

#include <algorithm>
#include <cmath>

namespace transfer {

// ---------------------------------------------------------------------------------------------
// Target tables

std::optional<TargetTable> TargetTable::open(platform::Database& db, const QString& table)
{
    // The SELECT returns no rows and serves only as a check; any DbError makes open return
    // nullopt.
    try {
        db.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(platform::quoteIdentifier(table)));
    } catch (const platform::DbError&) {
        return std::nullopt;
    }
    return TargetTable(db, table);
}

std::optional<std::int64_t> TargetTable::find(const Criterion& criterion)
{
    // Ordering by rowid with LIMIT 1 makes repeated lookups return the earliest matching row.
    Query q = db_->query(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1")
                             .arg(platform::quoteIdentifier(table_), criterion.sql()));
    q.run(criterion.params());
    std::optional<std::int64_t> key;
    if (q.next())
        key = q.value(0).integer();
    q.finish();
    return key;
}

std::int64_t TargetTable::insert(const QStringList& columns, const StoredList& values)
{
    Query q = db_->insertQuery(table_, columns, 1);
    q.exec(values);
    q.finish();
    return db_->lastInsertRowid();
}

std::int64_t TargetTable::insert(const QStringList& columns, const StoredRows& rows)
{
    // As many rows to a statement as its parameters allow, at most kRows.
    constexpr int kRows = 50;
    // The floor of 1 keeps the division below defined when no columns are given.
    const int perRow = std::max(1, int(columns.size()));
    const int limit = db_->parameterLimit();
    // With a limit of 999 and 7 columns, 999 / 7 = 142 is clamped to 50 rows a statement; with 400
    // columns it falls to 2.
    const int chunk = std::clamp(limit / perRow, 1, kRows);
    for (size_t first = 0; first < rows.size(); first += size_t(chunk)) {
        // The last chunk takes the remainder: 120 rows go as 50, 50 and 20.
        const size_t n = std::min(rows.size() - first, size_t(chunk));
        Query q = db_->insertQuery(table_, columns, int(n));
        q.run(rows, first, n);
        // Stepping through to the end runs the statement before finish.
        while (q.next()) { }
        q.finish();
    }
    return db_->lastInsertRowid();
}

void TargetTable::update(std::int64_t key, const QStringList& columns, const StoredList& values)
{
    QStringList sets;
    for (const QString& c : columns)
        sets << platform::quoteIdentifier(c) + QStringLiteral(" = ?");
    StoredList params = values;
    // The key goes last because the "rowid = ?" placeholder follows every SET placeholder.
    params.push_back(Stored(key));
    Query q = db_->query(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                             .arg(platform::quoteIdentifier(table_), sets.join(QStringLiteral(", "))));
    q.exec(params);
    q.finish();
}

// ---------------------------------------------------------------------------------------------
// Criteria

void Criterion::add(const QString& column, QLatin1StringView test)
{
    if (!sql_.isEmpty())
        sql_ += QLatin1StringView(" and ");
    sql_ += u'(';
    sql_ += column;
    sql_ += test;
    sql_ += u')';
}

Criterion& Criterion::text(const QString& column, const Stored& value)
{
    // Text needs a usable value, while number below accepts anything that is not Null.
    if (value.usable()) {
        add(column, QLatin1StringView(" = ?"));
        params_.push_back(value);
    }
    return *this;
}

Criterion& Criterion::number(const QString& column, const Stored& value)
{
    if (!value.isNull()) {
        add(column, QLatin1StringView(" = ?"));
        params_.push_back(value);
    }
    return *this;
}

Criterion& Criterion::isNull(const QString& column)
{
    // IS NULL binds nothing, so params_ gains no entry.
    add(column, QLatin1StringView(" IS NULL"));
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Numbers

std::optional<std::int64_t> roundWhole(double value)
{
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
    return platform::truncatedTo<std::int64_t>(std::round(value));
}

QString keyText(double value)
{
    if (auto w = roundWhole(value))
        return QString::number(*w);
    // A value with no whole-number key yields an empty text.
    return QString();
}

} // namespace transfer
