#pragma once
// Reading rows into records: the loop every list loader follows, and the column readers of
// bounded record fields (a Null number gives 0, a Null text the empty text, a text is cut to
// its field's capacity).
#include "platform/database.h"
#include "platform/query.h"

#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace core {

// The column as a whole number; Null or anything that is not a whole number gives 0.
int fieldInt(const platform::Recordset& rs, const QString& name);
// The column as text, cut to `capacity` characters (no cut for 0); Null gives "".
QString fieldText(const platform::Recordset& rs, const QString& name, int capacity = 0);
// The same without trailing blanks.
QString fieldTextTrimmed(const platform::Recordset& rs, const QString& name, int capacity = 0);
// Yes exactly when the column holds -1 (platform::Value::isYes, the one Yes/No rule).
bool fieldYes(const platform::Recordset& rs, const QString& name);
// The text twin of a key held by a record: its decimal text, empty for 0.
QString keyText(int key);

// How a record's text twin of a number reads.
enum class KeyText {
    EmptyForZero, // empty for 0
    Always, // the decimal text, "0" for Null
    EmptyForNull, // empty for Null only
};
// A number column into a record's number and its text twin; Null counts as 0.
void fieldKey(const platform::Recordset& rs, const QString& name, int& value, QString& text,
              KeyText how = KeyText::EmptyForZero);

// Numbers read through the value's text form, trimmed, so that a number column may hold a
// number or numeric text; anything else counts as "not a number".
// A whole number; nullopt for Null, decimals, blanks inside or any other text.
std::optional<qint64> wholeNumber(const platform::Value& value);

// A whole number of at least 1 that fits an int (keys, sequence numbers).
std::optional<int> positiveNumber(const platform::Value& value);

// A whole number that fits an int, of any sign.
std::optional<int> intNumber(const platform::Value& value);

namespace detail {
// A whole number as an int of at least 1, or of any sign; nothing where it does not fit.
inline std::optional<int> positiveInt(std::optional<qint64> n)
{
    if (!n || *n < 1 || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}
inline std::optional<int> anyInt(std::optional<qint64> n)
{
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}
} // namespace detail

// The same for a value read straight from a row: a stored whole number is taken as it is, any
// other value as a record set would hand it out. (Loaders read these for most columns of
// every row, so the common case is decided here.)
inline std::optional<qint64> wholeNumber(const platform::RowValue& value)
{
    if (value.isInteger())
        return value.integer();
    return wholeNumber(value.value());
}
inline std::optional<int> positiveNumber(const platform::RowValue& value)
{
    return detail::positiveInt(wholeNumber(value));
}
inline std::optional<int> intNumber(const platform::RowValue& value)
{
    return detail::anyInt(wholeNumber(value));
}

// A key's text as the readers keep it beside the number: trimmed.
QString keyText(const platform::Value& value);

// The value's text cut to `length` characters; Null gives the empty text.
QString cutText(const platform::Value& value, qsizetype length);

// The rule every list loader follows, row by row from the set's current row to its end:
// `read(rs)` checks a row (keys that are whole numbers, no Null where the record needs a value)
// and gives what the record takes, or nothing (std::nullopt) to skip the row; `store(row)`
// creates a record from it and answers false when none could be created, which ends the loading.
// A database error ends it too. Either way the records stored so far stay. A closed set has no
// rows.
template <typename Read, typename Store> void loadRows(platform::Recordset& rs, Read read, Store store)
{
    try {
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            auto row = read(std::as_const(rs));
            if (!row)
                continue;
            if (!store(std::move(*row)))
                return;
        }
    } catch (const platform::DbError&) {
    }
}

// The same for a loader that takes every row: `store(rs)` creates and fills the record.
template <typename Store> void loadRows(platform::Recordset& rs, Store store)
{
    loadRows(
        rs, [](const platform::Recordset& row) { return std::optional<const platform::Recordset*>(&row); },
        [&](const platform::Recordset* row) { return store(*row); });
}

// Rows read forward straight from their statement, for a loader that builds its records as it
// steps: nothing is copied into a record set first, and a loader finds each column by its name
// once. The statement is prepared for this reading only (its text may name values that change
// from load to load) and holds the database open while it runs, as a loader lets the event loop
// run between rows. A failing statement throws platform::DbError, at the start or at a step.
class SteppedRows {
public:
    SteppedRows(platform::Database& db, const QString& sql, const platform::StoredList& params = {})
        : db_(db.shared_from_this())
        , query_(std::make_unique<platform::Query>(db, sql))
    {
        query_->run(params);
    }

    bool next() { return query_->next(); }
    int column(const QString& name) const { return query_->column(name); }
    const platform::RowValue& stored(int column) const { return query_->value(column); }
    // As a record set hands out a column declared a number or a text.
    platform::Value value(int column) const { return stored(column).value(); }

private:
    std::shared_ptr<platform::Database> db_;
    std::unique_ptr<platform::Query> query_; // ends before the database it runs on
};

// A column whose rows mostly repeat the value of the row before (a font, a code, a name): its
// conversion runs again only when the stored value changes, byte for byte.
template <typename T> class RepeatedValue {
public:
    template <typename Convert> const T& read(const platform::RowValue& stored, Convert convert)
    {
        if (!set_ || !stored.sameBytes(last_)) {
            value_ = convert(stored.value());
            last_ = stored.verbatim();
            set_ = true;
        }
        return value_;
    }

private:
    platform::Stored last_;
    T value_{};
    bool set_ = false;
};

} // namespace core
