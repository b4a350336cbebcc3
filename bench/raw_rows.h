#pragma once
// The floor the benchmarks compare against: a statement stepped with the raw SQLite API, each
// column converted into what a reader keeps (QString for texts, numbers as they are).
#include <QString>
#include <sqlite3.h>

#include <cstdint>

namespace benchsupport {

// Steps the prepared statement to its end; the sum only keeps the work from being optimised away.
// Each column is fetched once, as the record set and the loaders read it, and its type, bytes
// and value are taken from that one value.
inline std::int64_t stepAll(sqlite3_stmt* stmt)
{
    std::int64_t sum = 0;
    const int n = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            sqlite3_value* v = sqlite3_column_value(stmt, c);
            switch (sqlite3_value_type(v)) {
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
                sum += QString::fromUtf8(text, sqlite3_value_bytes(v)).size();
                break;
            }
            case SQLITE_INTEGER: sum += sqlite3_value_int64(v) != 0; break;
            case SQLITE_FLOAT: sum += sqlite3_value_double(v) != 0; break;
            default: sum += 1;
            }
        }
    }
    return sum;
}

// The earlier floor: the same work with three calls of the statement per column (its type, then
// its text and bytes or its number).
inline std::int64_t stepAllThreeCalls(sqlite3_stmt* stmt)
{
    std::int64_t sum = 0;
    const int n = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_TEXT:
                sum += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                         sqlite3_column_bytes(stmt, c))
                           .size();
                break;
            case SQLITE_INTEGER: sum += sqlite3_column_int64(stmt, c) != 0; break;
            case SQLITE_FLOAT: sum += sqlite3_column_double(stmt, c) != 0; break;
            default: sum += 1;
            }
        }
    }
    return sum;
}

// Prepares, steps (with `step`, stepAll unless told) and finalises one statement.
inline std::int64_t readAll(sqlite3* db, const char* sql, std::int64_t (*step)(sqlite3_stmt*) = stepAll)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    const std::int64_t sum = step(stmt);
    sqlite3_finalize(stmt);
    return sum;
}

} // namespace benchsupport
