#pragma once
// Statements run many thousand times, for bulk work such as merging one file into another:
// each is prepared once and kept by its Database (Database::query), and values pass from a
// row read to a row written exactly as they are stored, kind and bytes, without becoming a
// Value on the way. Every value goes in as a bound parameter, never as SQL text.
#include "platform/checked_build.h"
#include "platform/connection.h"
#include "platform/currency.h"
#include "platform/query_statement.h"
#include "platform/value.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

namespace platform {

class Stored;
namespace detail {
class PreparedQuery;
}

// A value of the current row, where the engine holds it: valid until its statement moves on, so
// it can be neither copied nor kept. A query hands it out by reference only, so that a variable
// of this type cannot hold one: whatever keeps a value turns it into a Stored, which owns its
// bytes (and a RowValue converts to one on its own). Reading it copies nothing: a whole
// number is taken at once, a real or a text stays where the engine holds it until it is asked for.
// A reference kept over the next step is a fault; the checked builds (platform/checked_build.h)
// check on every read that the value is still its query's current row's and throw DbError when
// it is not, instead of reading whatever the statement holds by then.
class RowValue {
public:
    RowValue(const RowValue&) = delete;
    RowValue& operator=(const RowValue&) = delete;

    bool isNull() const
    {
        current();
        return kind_ == Kind::Null;
    }
    // A whole number as stored (not a real or a text).
    bool isInteger() const
    {
        current();
        return kind_ == Kind::Integer;
    }
    // Not Null and, as text, not empty after trimming blanks.
    bool usable() const;
    // Whole numbers only (also a real without fraction).
    std::optional<std::int64_t> integer() const
    {
        current();
        return kind_ == Kind::Integer ? std::optional(i_) : wholeOfOther();
    }
    std::optional<double> number() const; // integers and reals; texts that are numbers
    QString text() const; // "" for Null
    // The value as a record set hands out a column declared a number or a text (neither money
    // nor date): whole numbers, reals and texts as stored, Null as Null.
    Value value() const;
    // A copy that lives on, decoded: a text as a QString, a number as a number.
    Stored decoded() const;
    // A copy that lives on verbatim: the stored kind and bytes, for writing them as they are.
    Stored verbatim() const;
    operator Stored() const;
    // The same kind and, a text, byte for byte.
    bool sameBytes(const Stored& other) const;

private:
    friend class Query;
    friend class Stored;
    friend class StoredRows;
    friend class detail::PreparedQuery;
    RowValue() = default;
    explicit RowValue(sqlite3_value* v) { read(v); }
    RowValue(sqlite3_value* v, int type);
    // Takes the value `v` holds now.
    void read(sqlite3_value* v);
    std::optional<std::int64_t> wholeOfOther() const;
    // Checked builds: throws DbError when the value's row is no longer its query's current one.
    void current() const
    {
#if VANTIKO_CHECKED_BUILD
        if (from_)
            checkRow();
#endif
    }
#if VANTIKO_CHECKED_BUILD
    void checkRow() const;
    const detail::PreparedQuery* from_ = nullptr; // the statement whose row this is, if any
    std::uint64_t step_ = 0; // its step count when the value was read
#endif
    enum class Kind { Null, Integer, Engine };
    Kind kind_ = Kind::Null;
    // Kind::Engine: the engine's type of the value as it was read, asked once. (Asked again after
    // the value has been read as another type, the engine's answer would be undefined.)
    int type_ = 0;
    std::int64_t i_ = 0;
    sqlite3_value* v_ = nullptr;
};

// A value on its way from a row read to a row written, owning what it holds. One taken from a
// row (RowValue::verbatim(), or the conversion) keeps the stored kind and bytes until it is bound.
class Stored {
public:
    Stored() = default;
    Stored(std::nullptr_t) { }
    Stored(std::int64_t v)
        : kind_(Kind::Integer)
        , i_(v)
    {
    }
    Stored(int v)
        : kind_(Kind::Integer)
        , i_(v)
    {
    }
    Stored(double v)
        : kind_(Kind::Real)
        , d_(v)
    {
    }
    Stored(const QString& v)
        : kind_(Kind::Text)
        , t_(v)
    {
    }

    bool isNull() const { return kind_ == Kind::Null; }
    bool isInteger() const { return kind_ == Kind::Integer; }
    bool usable() const;
    std::optional<std::int64_t> integer() const { return kind_ == Kind::Integer ? std::optional(i_) : wholeOfOther(); }
    std::optional<double> number() const;
    QString text() const;
    Value value() const;
    Stored decoded() const;
    const Stored& verbatim() const { return *this; }

    friend bool operator==(const Stored& a, const Stored& b); // same kind and same stored content
    bool sameBytes(const Stored& other) const; // the same, and a text byte for byte

private:
    friend class RowValue;
    friend class StoredRows;
    friend class Query;
    std::optional<std::int64_t> wholeOfOther() const;
    void bind(sqlite3_stmt* stmt, int index) const;
    // A text encoded into `utf8` and bound where it lies: `utf8` must outlive the binding.
    void bind(sqlite3_stmt* stmt, int index, std::string& utf8) const;
    // The copy a kept value holds, read as a value of a row.
    RowValue row() const { return RowValue(keep_.get(), type_); }
    enum class Kind { Null, Integer, Real, Text, Kept };
    Kind kind_ = Kind::Null;
    int type_ = 0; // Kind::Kept: the engine's type of the value
    std::int64_t i_ = 0;
    double d_ = 0;
    QString t_;
    std::shared_ptr<sqlite3_value> keep_; // Kind::Kept: the engine's copy of the value
};

using StoredList = std::vector<Stored>;

class Query;

// Rows waiting to be written together. Each value is copied at once, with its stored kind and
// bytes, into one buffer for all rows: the source row it came from may move on, and writing
// binds the bytes where they lie instead of copying each value again.
class StoredRows {
public:
    void startRow() { starts_.push_back(cells_.size()); }
    void clear()
    {
        cells_.clear();
        starts_.clear();
        used_ = 0;
    }
    void add(const Stored& v);
    void add(const RowValue& v);
    // A value as a record set writes it: money as its stored real (refused when that would not
    // read back exactly), a date as its days.
    void add(const Value& v);
    void add(const StoredList& vals)
    {
        for (const Stored& v : vals)
            add(v);
    }
    // The value of the current row of `row` in `column`, as stored.
    void add(const Query& row, int column);
    void add(const Query& row, const std::vector<int>& columns)
    {
        for (int c : columns)
            add(row, c);
    }
    size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    // The number of values of rows[first] .. rows[first + count - 1].
    size_t values(size_t first, size_t count) const { return end(first + count) - starts_[first]; }

private:
    friend class Query;
    // Binds those values to parameters 1, 2, ... of `stmt`, a Null too. The bytes stay where
    // they are (no copy), so the rows must outlive the statement's run.
    void bind(sqlite3_stmt* stmt, size_t first, size_t count) const { bind(stmt, 1, first, count); }
    // The same from parameter `index` on; gives the index after the last one bound.
    int bind(sqlite3_stmt* stmt, int index, size_t first, size_t count) const;
    struct Cell {
        int type = 0; // SQLITE_INTEGER etc.; 0 for Null
        int bytes = 0;
        union {
            std::int64_t i = 0;
            double d;
            size_t offset;
        };
    };
    static constexpr int kInteger = 1; // SQLITE_INTEGER
    static constexpr int kReal = 2; // SQLITE_FLOAT
    void addNull() { cells_.emplace_back(); }
    void addInteger(std::int64_t v)
    {
        Cell& c = cells_.emplace_back();
        c.type = kInteger;
        c.i = v;
    }
    void addReal(double v)
    {
        Cell& c = cells_.emplace_back();
        c.type = kReal;
        c.d = v;
    }
    void addText(QStringView text);
    void addMoney(Currency v);
    void addStored(sqlite3_value* v, int type);
    void addBytes(Cell& c, const void* p, int n);
    // Room for `n` more bytes after the used ones; the buffer only grows, so that a row written
    // after clear() fills the bytes already there.
    char* room(size_t n);
    size_t end(size_t row) const { return row < starts_.size() ? starts_[row] : cells_.size(); }
    std::vector<Cell> cells_;
    std::vector<size_t> starts_; // the first cell of each row
    std::string buffer_;
    size_t used_ = 0; // the bytes of buffer_ that hold values
};

// A prepared statement, run() binds and starts it, next() steps to the following row. The
// statements of Database::query() are kept by their Database and lent: each Query has its
// statement to itself until it ends, and the same text asked for meanwhile (an inner loop over
// it, say) gets a statement of its own. A Query keeps its Database open.
class Query {
public:
    // A statement of its own, not kept by the connection: it ends with the query.
    Query(SqliteConnection& db, const QString& sql);
    ~Query();
    Query(Query&& other) noexcept;
    Query& operator=(Query&& other) noexcept;

    Query& run(const StoredList& params = {});
    // run() with the values of rows[first] .. rows[first + count - 1] one after the other.
    Query& run(const StoredRows& rows, size_t first, size_t count);
    // A run bound value by value, straight from where the values lie: begin() resets the
    // statement, each bind call sets the next parameter (a text encoded into a buffer the
    // statement keeps for that parameter), go() starts the run once every parameter is set. A
    // bind call without begin() fails, and so does go(): a query handed out, finished or given
    // back runs no value bound before, and a run bound by run() binds every value itself.
    Query& begin();
    void bindNull();
    void bindInteger(std::int64_t v);
    void bindReal(double v);
    void bindText(QStringView text);
    // An amount as its stored real (refused when that would not read back exactly).
    void bindMoney(Currency v);
    // Every value of the first row of `values`, bound where it lies: the rows must outlive the run.
    void bindAll(const StoredRows& values);
    Query& go();
    bool next();
    // Steps once and then lets go of the statement (for inserts and updates).
    void exec(const StoredList& params = {});
    void finish();

    // Column position by name: a plain name, or "alias.column" where a join repeats a name.
    // A plain name that the result holds twice fails rather than picking one of them.
    int column(const QString& name) const;
    // The value in column `index` of the current row, valid until the query moves on. Throws
    // DbError when there is no current row or no such column. Runs for every value the loaders
    // read: the check is a compare here, the read and the throw are out of line.
    const RowValue& value(int index) const
    {
        if (unsigned(index) >= unsigned(readable_)) [[unlikely]]
            noValue(index);
        return readAt(index);
    }
    const RowValue& operator[](const QString& name) const { return value(column(name)); }
    // The positions of `names`, each read under `prefix` ("a." or empty), resolved once per
    // statement: a step reads them on every row without looking a name up again.
    const std::vector<int>& columns(const QString& prefix, const QStringList& names) const;
    const QString& sql() const;

private:
    friend class Database;
    friend class StoredRows;
    // The kept statement of `sql` (Database::query()), and of an insert (Database::insertQuery()).
    static Query lent(std::shared_ptr<SqliteConnection> db, const QString& sql);
    static Query lentInsert(std::shared_ptr<SqliteConnection> db, const QString& table, const QStringList& columns, int rows);
    Query(std::shared_ptr<SqliteConnection> db, detail::QueryStatement statement, detail::KeptQuery* home);
    // The statement; throws DbError when the query has been moved away. Inline, as place() and
    // leaveRow(): they run for every row and every value bound (query.cpp alone calls them).
    inline detail::PreparedQuery& statement() const;
    // Off any row, reset and ready to be bound.
    void rewind();
    void start(size_t params);
    // The parameter the next bind call sets; throws DbError before begin().
    inline int place();
    inline void leaveRow();
    void giveBack();
    const RowValue& readAt(int index) const;
    [[noreturn]] void noValue(int index) const;
    std::shared_ptr<SqliteConnection> db_; // ends after the statement
    detail::QueryStatement p_;
    sqlite3_stmt* stmt_ = nullptr; // p_'s, for the readers of a row
    detail::KeptQuery* home_ = nullptr; // where a kept statement goes back to
    int readable_ = 0; // on a row: the number of columns; else 0
};

} // namespace platform
