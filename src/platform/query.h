#pragma once
// Statements run many thousand times, for bulk work such as merging one file into another:
// each is prepared once and kept by its Database (Database::query), and values pass from a
// row read to a row written exactly as they are stored, kind and bytes, without becoming a
// Value on the way. Every value goes in as a bound parameter, never as SQL text.
#include "platform/recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

namespace platform {

namespace detail {
class TableAliases;
struct ResultColumn;
} // namespace detail

// A value on its way from a row read to a row written. A value read from a row is kept as it is
// stored (its kind and bytes) until it is bound; it is valid until its statement moves on.
// owned() makes a copy that lives on; kept() one that still holds the stored kind and bytes.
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
    // A whole number as stored (not a real or a text).
    bool isInteger() const { return kind_ == Kind::Integer; }
    // Not Null and, as text, not empty after trimming blanks.
    bool usable() const;
    // Whole numbers only (also a real without fraction).
    std::optional<std::int64_t> integer() const { return kind_ == Kind::Integer ? std::optional(i_) : wholeOfOther(); }
    std::optional<double> number() const; // integers and reals; texts that are numbers
    QString text() const; // "" for Null
    // The value as a record set hands out a column declared a number or a text (neither money
    // nor date): whole numbers, reals and texts as stored, Null as Null.
    Value value() const;
    Stored owned() const;
    Stored kept() const;

    friend bool operator==(const Stored& a, const Stored& b); // same kind and same stored content
    bool sameBytes(const Stored& other) const; // the same, and a text byte for byte

private:
    friend class StoredRows;
    friend class Query;
    static Stored stored(sqlite3_value* v);
    std::optional<std::int64_t> wholeOfOther() const;
    void bind(sqlite3_stmt* stmt, int index) const;
    // A whole number read from a row is taken as it is (Kind::Integer); a real or a text stays
    // where the engine holds it (Kind::Stored) until it is asked for.
    enum class Kind { Null, Integer, Real, Text, Stored };
    Kind kind_ = Kind::Null;
    // Kind::Stored: the engine's type of the value as it was read, asked once. (Asked again after
    // the value has been read as another type, the engine's answer would be undefined.)
    int type_ = 0;
    std::int64_t i_ = 0;
    double d_ = 0;
    QString t_;
    sqlite3_value* v_ = nullptr;
    std::shared_ptr<sqlite3_value> keep_; // the copy v_ points at, for a kept value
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
        buffer_.clear();
    }
    void add(const Stored& v);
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
    // Binds those values to parameters 1, 2, ... of `stmt`, whose Null parameters are unset.
    // The bytes stay where they are (no copy), so the rows must outlive the statement's run.
    void bind(sqlite3_stmt* stmt, size_t first, size_t count) const;
    struct Cell {
        int type = 0; // SQLITE_INTEGER etc.; 0 for Null
        int bytes = 0;
        union {
            std::int64_t i = 0;
            double d;
            size_t offset;
        };
    };
    void addStored(sqlite3_value* v);
    void addBytes(Cell& c, const void* p, int n);
    void addText(QStringView text);
    size_t end(size_t row) const { return row < starts_.size() ? starts_[row] : cells_.size(); }
    std::vector<Cell> cells_;
    std::vector<size_t> starts_; // the first cell of each row
    std::string buffer_;
};

// One prepared statement, kept by its Database (Database::query). run() binds and starts it,
// next() steps to the following row.
class Query {
public:
    Query(Database& db, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& run(const StoredList& params = {});
    // run() with the values of rows[first] .. rows[first + count - 1] one after the other.
    Query& run(const StoredRows& rows, size_t first, size_t count);
    bool next();
    // Steps once and then lets go of the statement (for inserts and updates).
    void exec(const StoredList& params = {});
    void finish();

    // Column position by name: a plain name, or "alias.column" where a join repeats a name.
    // A plain name that the result holds twice fails rather than picking one of them.
    int column(const QString& name) const;
    Stored value(int index) const;
    Stored operator[](const QString& name) const { return value(column(name)); }
    // The positions of `names`, each read under `prefix` ("a." or empty), resolved once per
    // statement: a step reads them on every row without looking a name up again.
    const std::vector<int>& columns(const QString& prefix, const QStringList& names) const;
    const QString& sql() const { return sql_; }

private:
    friend class StoredRows;
    void start(size_t params);
    Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    bool started_ = false;
    bool bound_ = false; // parameters may hold values of an earlier run
    std::vector<detail::ResultColumn> columns_;
    QHash<QString, int> byName_; // lower-case name -> index, -2 when the name repeats
    mutable QHash<QString, int> resolved_; // "alias.column" as asked -> index
    std::unique_ptr<detail::TableAliases> aliases_;
    struct Layout {
        QString prefix;
        QStringList names;
        std::vector<int> positions;
    };
    mutable std::deque<Layout> layouts_; // a deque: positions handed out stay where they are
};

} // namespace platform
