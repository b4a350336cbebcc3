/*
 * Carries values between the transfer's two SQLite files and runs its prepared statements. A Val
 * either holds a plain integer, real or text, or points at a value in a statement's current result
 * row; such a pointer is valid only until that statement steps or resets. Rows copies many rows'
 * values into one byte buffer, so that one multi-row INSERT can bind them all. Query wraps one
 * prepared statement through the cycle run(), next() until it returns false, then finish();
 * Connection keeps each Query by its SQL text for the whole run. TargetTable builds the SELECT,
 * INSERT and UPDATE statements for one table through the Connection, and Criterion builds their
 * WHERE clauses with bound parameters.
 */
#include "transfer/sql.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace transfer {

// ---------------------------------------------------------------------------------------------
// Values

Val Val::stored(sqlite3_value* v)
{
    // A stored SQL NULL becomes Kind::Null, so isNull(), usable() and binding treat it like any
    // other Null; every other value keeps only the pointer into the row.
    Val r;
    if (sqlite3_value_type(v) != SQLITE_NULL) {
        r.kind_ = Kind::Stored;
        r.v_ = v;
    }
    return r;
}

bool Val::isNull() const { return kind_ == Kind::Null; }

bool Val::isInteger() const
{
    // Only the stored type counts: a stored real 5.0 or a text "5" is not an integer here,
    // although integer() would give 5 for both.
    return kind_ == Kind::Integer || (kind_ == Kind::Stored && sqlite3_value_type(v_) == SQLITE_INTEGER);
}

namespace {

// Blanks as the system trims them: codes up to 32.
bool blankOnly(const unsigned char* p, int n)
{
    // Works on UTF-8 bytes: every byte of a multi-byte character is 128 or above, so such a
    // character always counts as content. An empty text (n == 0) counts as blank.
    for (int i = 0; i < n; ++i)
        if (p[i] > 32)
            return false;
    return true;
}

bool blankOnly(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 32)
            return false;
    return true;
}

std::optional<std::int64_t> wholeOf(double d)
{
    // Rejects NaN, infinities and fractions, and keeps the cast within the int64 range: 3.0 gives
    // 3, 3.5 and 1e19 give nullopt.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18)
        return std::nullopt;
    return std::int64_t(d);
}

} // namespace

// Numbers are always usable, even 0; a text is usable once any character lies above code 32, so "
// \t" is not usable and " x " is. Stored text is checked on its bytes, without building a QString.
bool Val::usable() const
{
    switch (kind_) {
    case Kind::Null:
        return false;
    case Kind::Text:
        return !blankOnly(t_);
    case Kind::Stored:
        if (sqlite3_value_type(v_) == SQLITE_TEXT)
            return !blankOnly(sqlite3_value_text(v_), sqlite3_value_bytes(v_));
        return true;
    default:
        return true;
    }
}

std::optional<double> Val::number() const
{
    switch (kind_) {
    case Kind::Integer:
        return double(i_);
    case Kind::Real:
        return d_;
    case Kind::Text: {
        bool ok = false;
        // Blanks around the number are dropped first: " 12 " gives 12, "12 kg" gives nullopt.
        const double d = t_.trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    case Kind::Stored:
        switch (sqlite3_value_type(v_)) {
        case SQLITE_INTEGER:
            return double(sqlite3_value_int64(v_));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v_);
        case SQLITE_TEXT:
            // A stored text goes through a Text Val so that it follows the same trimming and
            // parsing rules as a plain text.
            return Val(text()).number();
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

std::optional<std::int64_t> Val::integer() const
{
    // Integers are returned directly rather than through number(): a double holds whole numbers
    // exactly only up to 2^53, so a large key would change on the way.
    if (kind_ == Kind::Integer)
        return i_;
    if (kind_ == Kind::Stored && sqlite3_value_type(v_) == SQLITE_INTEGER)
        return sqlite3_value_int64(v_);
    // Any other value must be a whole number: 7.0 and "7" give 7, "7.5" and "abc" give nullopt.
    if (auto d = number())
        return wholeOf(*d);
    return std::nullopt;
}

QString Val::text() const
{
    switch (kind_) {
    case Kind::Integer:
        return QString::number(i_);
    case Kind::Real:
        // Up to 15 significant digits: 0.1 is written "0.1" rather than with the double's rounding
        // tail.
        return QString::number(d_, 'g', 15);
    case Kind::Text:
        return t_;
    case Kind::Stored:
        // Numbers are read as numbers: reading them as text would change the stored value.
        if (sqlite3_value_type(v_) == SQLITE_INTEGER)
            return QString::number(sqlite3_value_int64(v_));
        if (sqlite3_value_type(v_) == SQLITE_FLOAT)
            return QString::number(sqlite3_value_double(v_), 'g', 15);
        // Decoded with the byte count SQLite reports, so the text needs no terminating zero.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v_)), sqlite3_value_bytes(v_));
    default:
        return QString();
    }
}

Val Val::owned() const
{
    // Plain values already own their data, so only a stored value needs converting.
    if (kind_ != Kind::Stored)
        return *this;
    switch (sqlite3_value_type(v_)) {
    case SQLITE_INTEGER:
        return Val(std::int64_t(sqlite3_value_int64(v_)));
    case SQLITE_FLOAT:
        return Val(sqlite3_value_double(v_));
    case SQLITE_TEXT:
        return Val(text());
    default:
        return Val(); // the system stores no binary values
    }
}

Val Val::kept() const
{
    // A value that is already kept shares its copy through keep_ instead of duplicating it again.
    if (kind_ != Kind::Stored || keep_)
        return *this;
    // Numbers are held as such; a text is copied with its bytes.
    const int type = sqlite3_value_type(v_);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return owned();
    Val r;
    r.kind_ = Kind::Stored;
    // sqlite3_value_dup copies the value with its type and bytes; the shared_ptr frees it with
    // sqlite3_value_free when the last copy of this Val goes, and a failed copy (null) becomes
    // bad_alloc.
    r.keep_.reset(sqlite3_value_dup(v_), sqlite3_value_free);
    if (!r.keep_)
        throw std::bad_alloc();
    r.v_ = r.keep_.get();
    return r;
}

platform::Value Val::toValue() const
{
    // Goes through owned(), so a stored integer, real or text arrives as its plain kind and
    // anything else as an empty Value.
    const Val o = owned();
    switch (o.kind_) {
    case Kind::Integer:
        return platform::Value(static_cast<long long>(o.i_));
    case Kind::Real:
        return platform::Value(o.d_);
    case Kind::Text:
        return platform::Value(o.t_);
    default:
        return platform::Value();
    }
}

void Val::bind(sqlite3_stmt* stmt, int index) const
{
    switch (kind_) {
    case Kind::Null:
        sqlite3_bind_null(stmt, index);
        break;
    case Kind::Integer:
        sqlite3_bind_int64(stmt, index, i_);
        break;
    case Kind::Real:
        sqlite3_bind_double(stmt, index, d_);
        break;
    case Kind::Text: {
        const QByteArray u = t_.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because u ends with this block.
        sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    case Kind::Stored:
        // SQLite binds its own copy of the value, so the row it came from may move on afterwards.
        sqlite3_bind_value(stmt, index, v_); // kind and bytes as stored
        break;
    }
}

bool operator==(const Val& a, const Val& b)
{
    // Comparing owned forms makes a stored integer 5 equal Val(5); kinds must still match, so 5,
    // 5.0 and "5" are three different values.
    const Val x = a.owned();
    const Val y = b.owned();
    if (x.kind_ != y.kind_)
        return false;
    switch (x.kind_) {
    case Val::Kind::Integer:
        return x.i_ == y.i_;
    case Val::Kind::Real:
        return x.d_ == y.d_;
    case Val::Kind::Text:
        return x.t_ == y.t_;
    default:
        return true;
    }
}

bool Val::sameBytes(const Val& other) const
{
    // Only two stored values are compared on their raw storage; any other pair falls back to ==.
    if (kind_ != Kind::Stored || other.kind_ != Kind::Stored)
        return *this == other;
    const int type = sqlite3_value_type(v_);
    if (type != sqlite3_value_type(other.v_))
        return false;
    switch (type) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v_) == sqlite3_value_int64(other.v_);
    case SQLITE_FLOAT:
        return sqlite3_value_double(v_) == sqlite3_value_double(other.v_);
    default: {
        const void* a = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(v_)) : sqlite3_value_blob(v_);
        const void* b = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(other.v_))
                                            : sqlite3_value_blob(other.v_);
        const int n = sqlite3_value_bytes(v_);
        // With n == 0 the pointers may be null, so memcmp is only called for at least one byte.
        return n == sqlite3_value_bytes(other.v_) && (n == 0 || std::memcmp(a, b, size_t(n)) == 0);
    }
    }
}

// ---------------------------------------------------------------------------------------------
// Rows written together

void Rows::addBytes(Cell& c, const void* p, int n)
{
    // An offset into buffer_ is kept instead of a pointer: appending later values may move the
    // buffer, and pointers are only formed in bind().
    c.offset = buffer_.size();
    c.bytes = n;
    if (n > 0)
        buffer_.append(static_cast<const char*>(p), size_t(n));
}

void Rows::addStored(sqlite3_value* v)
{
    // A new Cell has type 0, which is Null, so a stored NULL needs no case of its own.
    Cell& c = cells_.emplace_back();
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        c.type = SQLITE_INTEGER;
        c.i = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        c.type = SQLITE_FLOAT;
        c.d = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        c.type = SQLITE_TEXT;
        const unsigned char* t = sqlite3_value_text(v);
        addBytes(c, t, sqlite3_value_bytes(v));
        break;
    }
    case SQLITE_BLOB: {
        c.type = SQLITE_BLOB;
        const void* b = sqlite3_value_blob(v);
        addBytes(c, b, sqlite3_value_bytes(v));
        break;
    }
    default:
        break;
    }
}

// Copies at once, so the source statement may step on after this call.
void Rows::add(const Query& row, int column) { addStored(sqlite3_column_value(row.stmt_, column)); }

void Rows::add(const Val& v)
{
    switch (v.kind_) {
    case Val::Kind::Null:
        cells_.emplace_back();
        break;
    case Val::Kind::Integer: {
        Cell& c = cells_.emplace_back();
        c.type = SQLITE_INTEGER;
        c.i = v.i_;
        break;
    }
    case Val::Kind::Real: {
        Cell& c = cells_.emplace_back();
        c.type = SQLITE_FLOAT;
        c.d = v.d_;
        break;
    }
    case Val::Kind::Text: {
        Cell& c = cells_.emplace_back();
        // addBytes copies the UTF-8 bytes into buffer_, so the temporary u may go right after.
        const QByteArray u = v.t_.toUtf8();
        c.type = SQLITE_TEXT;
        addBytes(c, u.constData(), int(u.size()));
        break;
    }
    case Val::Kind::Stored:
        addStored(v.v_);
        break;
    }
}

void Rows::bind(sqlite3_stmt* stmt, size_t first, size_t count) const
{
    int index = 1;
    // Binds the cells of rows first to first + count - 1 in order: two rows of three values fill
    // parameters 1 to 6, and a Null cell leaves its parameter as start() cleared it.
    for (size_t i = starts_[first]; i < end(first + count); ++i, ++index) {
        const Cell& c = cells_[i];
        switch (c.type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(stmt, index, c.i);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(stmt, index, c.d);
            break;
        case SQLITE_TEXT:
            // SQLITE_STATIC binds the bytes in place, so no row may be added to these Rows until
            // the statement has been finished.
            sqlite3_bind_text(stmt, index, buffer_.data() + c.offset, c.bytes, SQLITE_STATIC);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(stmt, index, buffer_.data() + c.offset, c.bytes, SQLITE_STATIC);
            break;
        default:
            break; // Null: the parameter is unset
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Statements

Query::Query(platform::Database& db, const QString& sql) : db_(db), sql_(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be kept and run many times.
    if (sqlite3_prepare_v3(db.handle(), utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt_, &tail) != SQLITE_OK)
        fail();
    const int n = sqlite3_column_count(stmt_);
    columns_.reserve(size_t(n));
    for (int c = 0; c < n; ++c) {
        ColumnInfo info;
        info.name = QString::fromUtf8(sqlite3_column_name(stmt_, c));
        // Table and origin column are null for a computed column, which then never matches an
        // "alias.column" lookup.
        if (const char* t = sqlite3_column_table_name(stmt_, c))
            info.table = QString::fromUtf8(t);
        if (const char* o = sqlite3_column_origin_name(stmt_, c))
            info.origin = QString::fromUtf8(o);
        const QString key = info.name.toLower();
        // A lower-case name seen before is marked -2: for "SELECT a.Nr, b.Nr" the name "nr" maps
        // to -2, so column("Nr") fails and only "a.Nr" or "b.Nr" resolve.
        byName_.insert(key, byName_.contains(key) ? -2 : c);
        columns_.push_back(std::move(info));
    }
}

Query::~Query() { sqlite3_finalize(stmt_); }

void Query::fail() const
{
    // Takes the connection's latest error code and message, with the statement's SQL added for the
    // report.
    throw platform::DbError(sqlite3_extended_errcode(db_.handle()), QString::fromUtf8(sqlite3_errmsg(db_.handle())),
                            sql_);
}

void Query::start(size_t params)
{
    // Resetting first lets a statement whose earlier run was not stepped to its end be bound
    // again.
    sqlite3_reset(stmt_);
    // The count must match exactly, so a wrong number of values fails before anything is bound or
    // written.
    if (params != size_t(sqlite3_bind_parameter_count(stmt_)))
        throw platform::DbError(SQLITE_RANGE, QStringLiteral("Parameterzahl stimmt nicht"), sql_);
    // Every parameter starts as Null, so that a Null value needs no call of its own.
    if (bound_)
        sqlite3_clear_bindings(stmt_);
    bound_ = true;
    started_ = true;
}

Query& Query::run(const Vals& params)
{
    start(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        if (!params[i].isNull())
            params[i].bind(stmt_, int(i) + 1);
    return *this;
}

Query& Query::run(const Rows& rows, size_t first, size_t count)
{
    start(rows.values(first, count));
    rows.bind(stmt_, first, count);
    return *this;
}

bool Query::next()
{
    // After the last row, an error or finish(), next() returns false without stepping, so calling
    // it again does not run the statement a second time.
    if (!started_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    started_ = false;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt_);
        return false;
    }
    // Code and message are taken before the reset, so the error reports the failed step.
    const int code = sqlite3_extended_errcode(db_.handle());
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_.handle()));
    sqlite3_reset(stmt_);
    throw platform::DbError(code, message, sql_);
}

void Query::exec(const Vals& params)
{
    run(params);
    // Steps until SQLITE_DONE; any rows the statement yields are passed over.
    while (next()) {
    }
}

void Query::finish()
{
    // Clearing the bindings here means no parameter still points into a Rows buffer after the run,
    // and bound_ = false lets the next start() skip the clearing.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    bound_ = false;
    started_ = false;
}

int Query::column(const QString& name) const
{
    // Lookups go in order: a plain name without letter case, then a cached "alias.column", then
    // the alias resolved from the SQL. For "FROM Kunden k JOIN Firmen AS f", "f.Nr" finds the
    // table Firmen and then the result column whose origin is Nr in that table.
    const auto it = byName_.constFind(name.toLower());
    if (it != byName_.constEnd()) {
        if (it.value() >= 0)
            return it.value();
        throw platform::DbError(SQLITE_ERROR, QStringLiteral("Feld %1 ist mehrdeutig").arg(name), sql_);
    }
    const auto known = resolved_.constFind(name);
    if (known != resolved_.constEnd())
        return known.value();
    const qsizetype dot = name.indexOf(u'.');
    if (dot > 0) {
        // The table behind the alias: "Table alias" or "Table AS alias" in the FROM part.
        const QString alias = name.left(dot);
        auto aliasTable = aliasTables_.constFind(alias);
        if (aliasTable == aliasTables_.constEnd()) {
            const QRegularExpression re(QStringLiteral("(?:FROM|JOIN|\\(|,)\\s*([A-Za-z_][A-Za-z0-9_]*)\\s+(?:AS\\s+)?%1\\b")
                                            .arg(QRegularExpression::escape(alias)),
                                        QRegularExpression::CaseInsensitiveOption);
            // A miss is cached too, as an empty table name that no column matches, so the
            // expression is built and run once per alias.
            aliasTable = aliasTables_.insert(alias, re.match(sql_).captured(1));
        }
        const QString& table = aliasTable.value();
        const QString col = name.mid(dot + 1);
        for (int c = 0; c < int(columns_.size()); ++c)
            if (columns_[size_t(c)].origin.compare(col, Qt::CaseInsensitive) == 0
                && columns_[size_t(c)].table.compare(table, Qt::CaseInsensitive) == 0) {
                resolved_.insert(name, c);
                return c;
            }
    }
    throw platform::DbError(SQLITE_ERROR, QStringLiteral("Element %1 nicht gefunden").arg(name), sql_);
}

const std::vector<int>& Query::columns(const QString& prefix, const QStringList& names) const
{
    // A linear search over a few layouts; the deque keeps every returned vector in place when a
    // new layout is added.
    for (const Layout& l : layouts_)
        if (l.prefix == prefix && l.names == names)
            return l.positions;
    Layout l{prefix, names, {}};
    l.positions.reserve(size_t(names.size()));
    for (const QString& n : names)
        l.positions.push_back(column(prefix + n));
    layouts_.push_back(std::move(l));
    return layouts_.back().positions;
}

Val Query::value(int index) const { return Val::stored(sqlite3_column_value(stmt_, index)); }

Query& Connection::query(const QString& sql)
{
    // Keyed by the exact SQL text: the same statement spelled differently is prepared again. A
    // failed prepare throws inside make_unique, so nothing is cached for it.
    auto it = cache_.find(sql);
    if (it == cache_.end())
        it = cache_.emplace(sql, std::make_unique<Query>(db_, sql)).first;
    return *it->second;
}

namespace {

QString quoted(const QString& identifier)
{
    // Inner quotes are doubled: a"b becomes "a""b".
    return u'"' + QString(identifier).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

Query& Connection::insert(const QString& table, const QStringList& columns, int rows)
{
    // Column lists are mostly one shared list, which compares at once.
    for (const Insert& i : inserts_)
        if (i.rows == rows && i.columns == columns && i.table == table)
            return *i.query;
    QStringList names;
    for (const QString& c : columns)
        names << quoted(c);
    // For the columns Nr and Name with rows = 2 this builds INSERT INTO "T" ("Nr", "Name") VALUES
    // (?, ?), (?, ?).
    const QString marks = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    Query& q = query(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                         .arg(quoted(table), names.join(QStringLiteral(", ")),
                              QStringList(rows, marks).join(QStringLiteral(", "))));
    inserts_.push_back({table, columns, rows, &q});
    return q;
}

std::int64_t Connection::lastInsertRowid() const { return sqlite3_last_insert_rowid(db_.handle()); }

// ---------------------------------------------------------------------------------------------
// Target tables

std::optional<TargetTable> TargetTable::open(Connection& c, const QString& table)
{
    try {
        // The zero-row SELECT is only prepared: preparing fails when the table cannot be read, and
        // the statement stays cached in the connection.
        c.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(table)));
    } catch (const platform::DbError&) {
        return std::nullopt;
    }
    return TargetTable(c, table);
}

std::optional<std::int64_t> TargetTable::find(const Criterion& criterion)
{
    // The criterion's SQL becomes part of the statement text, so each shape of criterion is
    // prepared once and only its values change between calls.
    Query& q = c_->query(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid LIMIT 1")
                             .arg(quoted(table_), criterion.sql()));
    q.run(criterion.params());
    std::optional<std::int64_t> key;
    if (q.next())
        key = q.value(0).integer();
    // Finishing releases the statement even when more rows would have matched.
    q.finish();
    return key;
}

std::int64_t TargetTable::insert(const QStringList& columns, const Vals& values)
{
    Query& q = c_->insert(table_, columns, 1);
    q.exec(values);
    q.finish();
    // Read right after the insert, before any other statement on the connection can add a row.
    return c_->lastInsertRowid();
}

void TargetTable::insert(const QStringList& columns, const Rows& rows)
{
    // As many rows to a statement as its parameters allow, at most kRows.
    constexpr int kRows = 50;
    // A zero-column insert still counts one value per row so the division is safe.
    const int perRow = std::max(1, int(columns.size()));
    const int limit = sqlite3_limit(c_->db().handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    // Rows per statement are the parameter limit over the values per row, between 1 and 50: 32766
    // parameters and 12 columns give 50, 999 parameters and 30 columns give 33.
    const int chunk = std::clamp(limit / perRow, 1, kRows);
    for (size_t first = 0; first < rows.size(); first += size_t(chunk)) {
        const size_t n = std::min(rows.size() - first, size_t(chunk));
        // A shorter last chunk gets its own statement, prepared once for that row count.
        Query& q = c_->insert(table_, columns, int(n));
        q.run(rows, first, n);
        while (q.next()) {
        }
        q.finish();
    }
}

void TargetTable::update(std::int64_t key, const QStringList& columns, const Vals& values)
{
    QStringList sets;
    for (const QString& c : columns)
        sets << quoted(c) + QStringLiteral(" = ?");
    Vals params = values;
    // The key is the last parameter, matching the trailing "rowid = ?"; the statement is cached
    // per column list.
    params.push_back(Val(key));
    Query& q = c_->query(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(table_), sets.join(QStringLiteral(", "))));
    q.exec(params);
    q.finish();
}

// ---------------------------------------------------------------------------------------------
// Criteria

void Criterion::add(const QString& column, QLatin1StringView test)
{
    // Clauses are joined with " and ": text("Name", v).isNull("Ort") gives "(Name = ?) and (Ort IS
    // NULL)" with one parameter.
    if (!sql_.isEmpty())
        sql_ += QLatin1StringView(" and ");
    sql_ += u'(';
    sql_ += column;
    sql_ += test;
    sql_ += u')';
}

Criterion& Criterion::text(const QString& column, const Val& value)
{
    // A Null or blank-only value adds no clause; a usable one is bound untrimmed, so " Meier"
    // matches only " Meier".
    if (value.usable()) {
        add(column, QLatin1StringView(" = ?"));
        params_.push_back(value);
    }
    return *this;
}

Criterion& Criterion::number(const QString& column, const Val& value)
{
    // Any non-Null value is bound as it is; a text here is compared as text by SQLite's rules.
    if (!value.isNull()) {
        add(column, QLatin1StringView(" = ?"));
        params_.push_back(value);
    }
    return *this;
}

Criterion& Criterion::isNull(const QString& column)
{
    add(column, QLatin1StringView(" IS NULL"));
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Numbers

std::optional<std::int64_t> roundWhole(double value)
{
    // std::round takes halves away from zero: 2.5 gives 3 and -2.5 gives -3; the same 9.0e18 bound
    // keeps the cast in range.
    if (!std::isfinite(value) || std::fabs(value) > 9.0e18)
        return std::nullopt;
    return std::int64_t(std::round(value));
}

QString keyText(double value)
{
    // NaN, infinities and numbers too large give an empty key text.
    if (auto w = roundWhole(value))
        return QString::number(*w);
    return QString();
}

std::optional<std::int64_t> parseKeyText(const QString& text)
{
    const QString t = text.trimmed();
    // At most 18 digits stay below the int64 limit, so toLongLong cannot overflow: " 0042 " gives
    // 42, "+5" gives 5, while "1.0", "1e3" and "" give nullopt.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

} // namespace transfer
