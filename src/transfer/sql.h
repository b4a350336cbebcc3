#pragma once
// The transfer's own access to its two files: prepared statements kept for the whole run and
// values handed from a source row to the target exactly as they are stored.
//
// The merge runs the same few statements hundreds of thousands of times; preparing each once
// and binding its values keeps a large merge within a few seconds. Every value goes in as a
// bound parameter, never as SQL text.
#include "platform/recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;
struct sqlite3_value;

namespace transfer {

// A value on its way from one file to the other. A value read from a row is kept as it is
// stored (its kind and bytes) until it is bound; it is valid until its statement moves on.
// owned() makes a copy that lives on; kept() one that still holds the stored kind and bytes.
class Val {
public:
    Val() = default;
    Val(std::nullptr_t) {}
    Val(std::int64_t v) : kind_(Kind::Integer), i_(v) {}
    Val(int v) : kind_(Kind::Integer), i_(v) {}
    Val(double v) : kind_(Kind::Real), d_(v) {}
    Val(const QString& v) : kind_(Kind::Text), t_(v) {}
    static Val stored(sqlite3_value* v);

    bool isNull() const;
    bool isInteger() const; // a whole number as stored (not a real or a text)
    // Not Null and, as text, not empty after trimming blanks.
    bool usable() const;
    std::optional<std::int64_t> integer() const; // whole numbers only (also a real without fraction)
    std::optional<double> number() const;        // integers and reals; texts that are numbers
    QString text() const;                        // "" for Null
    Val owned() const;
    Val kept() const;
    platform::Value toValue() const;
    void bind(sqlite3_stmt* stmt, int index) const;

    friend bool operator==(const Val& a, const Val& b); // same kind and same stored content
    bool sameBytes(const Val& other) const;              // the same, and a text byte for byte

private:
    friend class Rows;
    enum class Kind { Null, Integer, Real, Text, Stored };
    Kind kind_ = Kind::Null;
    std::int64_t i_ = 0;
    double d_ = 0;
    QString t_;
    sqlite3_value* v_ = nullptr;
    std::shared_ptr<sqlite3_value> keep_; // the copy v_ points at, for a kept value
};

using Vals = std::vector<Val>;

class Query;

// Rows waiting to be written together. Each value is copied at once, with its stored kind and
// bytes, into one buffer for all rows: the source row it came from may move on, and writing
// binds the bytes where they lie instead of copying each value again.
class Rows {
public:
    void startRow() { starts_.push_back(cells_.size()); }
    void clear()
    {
        cells_.clear();
        starts_.clear();
        buffer_.clear();
    }
    void add(const Val& v);
    void add(const Vals& vals)
    {
        for (const Val& v : vals)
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
    // Binds those values to parameters 1, 2, ... of `stmt`, whose Null parameters are unset.
    // The bytes stay where they are (no copy), so the rows must outlive the statement's run.
    void bind(sqlite3_stmt* stmt, size_t first, size_t count) const;

private:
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
    size_t end(size_t row) const { return row < starts_.size() ? starts_[row] : cells_.size(); }
    std::vector<Cell> cells_;
    std::vector<size_t> starts_; // the first cell of each row
    std::string buffer_;
};

// One prepared statement. run() binds and starts it, next() steps to the following row.
class Query {
public:
    Query(platform::Database& db, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& run(const Vals& params = {});
    // run() with the values of rows[first] .. rows[first + count - 1] one after the other.
    Query& run(const Rows& rows, size_t first, size_t count);
    bool next();
    // Steps once and then lets go of the statement (for inserts and updates).
    void exec(const Vals& params = {});
    void finish();

    // Column position by name: a plain name, or "alias.column" where a join repeats a name.
    // A plain name that the result holds twice fails rather than picking one of them.
    int column(const QString& name) const;
    Val value(int index) const;
    Val operator[](const QString& name) const { return value(column(name)); }
    // The positions of `names`, each read under `prefix` ("a." or empty), resolved once per
    // statement: a step reads them on every row without looking a name up again.
    const std::vector<int>& columns(const QString& prefix, const QStringList& names) const;
    const QString& sql() const { return sql_; }

private:
    friend class Rows;
    [[noreturn]] void fail() const;
    void start(size_t params);
    platform::Database& db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    bool started_ = false;
    bool bound_ = false; // parameters may hold values of an earlier run
    struct ColumnInfo {
        QString name;
        QString table;
        QString origin;
    };
    std::vector<ColumnInfo> columns_;
    QHash<QString, int> byName_; // lower-case name -> index, -2 when the name repeats
    mutable QHash<QString, int> resolved_; // "alias.column" as asked -> index
    mutable QHash<QString, QString> aliasTables_; // alias -> table in the FROM part
    struct Layout {
        QString prefix;
        QStringList names;
        std::vector<int> positions;
    };
    mutable std::deque<Layout> layouts_; // a deque: positions handed out stay where they are
};

// A connection with the statements it has prepared. A statement is prepared the first time
// its text is asked for and kept until the connection's end.
class Connection {
public:
    explicit Connection(platform::Database& db) : db_(db) {}
    Query& query(const QString& sql);
    // "INSERT INTO table (columns) VALUES (...)" with `rows` rows of marks, prepared once.
    Query& insert(const QString& table, const QStringList& columns, int rows);
    platform::Database& db() const { return db_; }
    std::int64_t lastInsertRowid() const;

private:
    platform::Database& db_;
    std::unordered_map<QString, std::unique_ptr<Query>> cache_;
    struct Insert {
        QString table;
        QStringList columns;
        int rows;
        Query* query;
    };
    std::vector<Insert> inserts_;
};

class Criterion;

// A table of the target that a step writes. Opening fails with TableMissing-style false when
// the table cannot be opened.
class TargetTable {
public:
    // Nullopt when the table cannot be opened in the target.
    static std::optional<TargetTable> open(Connection& c, const QString& table);
    // The key of the first row (in key order) meeting the criterion. Rows added during the
    // run count, as they belong to the open table.
    std::optional<std::int64_t> find(const Criterion& criterion);
    // Adds a row with these columns; returns its new key.
    std::int64_t insert(const QStringList& columns, const Vals& values);
    // Adds rows with these columns in their order, many to a statement (each statement
    // carries a fixed cost: the key counter and the undo record of the statement).
    void insert(const QStringList& columns, const Rows& rows);
    // Sets columns of one row.
    void update(std::int64_t key, const QStringList& columns, const Vals& values);
    const QString& name() const { return table_; }

private:
    TargetTable(Connection& c, QString table) : c_(&c), table_(std::move(table)) {}
    Connection* c_;
    QString table_;
};

// A WHERE condition built clause by clause. A clause is added only for a usable value, so an
// empty condition means that nothing could be compared.
class Criterion {
public:
    // "(column = ?)" with the untrimmed text, when the value is usable.
    Criterion& text(const QString& column, const Val& value);
    // "(column = ?)" with a number, when the value is not Null.
    Criterion& number(const QString& column, const Val& value);
    // "(column IS NULL)"
    Criterion& isNull(const QString& column);
    bool empty() const { return sql_.isEmpty(); }
    const QString& sql() const { return sql_; }
    const Vals& params() const { return params_; }

private:
    void add(const QString& column, QLatin1StringView test); // "(column<test>)"
    QString sql_;
    Vals params_;
};

// A number brought to the nearest whole number (halves away from zero), as numbers go into
// criteria and key texts; nullopt for a value too large for a key.
std::optional<std::int64_t> roundWhole(double value);
// The key text of a number: its nearest whole number in decimal digits, without blanks.
QString keyText(double value);
// A key text that is a whole number and nothing else (blanks around it allowed).
std::optional<std::int64_t> parseKeyText(const QString& text);

} // namespace transfer
