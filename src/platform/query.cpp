#include "platform/query.h"

#include "platform/sqlite_statement.h"
#include "platform/whole_number.h"

#include <QStringEncoder>

#include <cmath>
#include <cstring>
#include <new>

namespace platform {

// ---------------------------------------------------------------------------------------------
// Values

Stored Stored::stored(sqlite3_value* v)
{
    Stored r;
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER) {
        r.kind_ = Kind::Integer;
        r.i_ = sqlite3_value_int64(v);
    } else if (type != SQLITE_NULL) {
        r.kind_ = Kind::Stored;
        r.type_ = type;
        r.v_ = v;
    }
    return r;
}

namespace {

// Blanks as the system trims them: codes up to 32.
bool blankOnly(const unsigned char* p, int n)
{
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
    if (d != std::floor(d))
        return std::nullopt;
    return truncatedTo<std::int64_t>(d);
}

} // namespace

bool Stored::usable() const
{
    switch (kind_) {
    case Kind::Null: return false;
    case Kind::Text: return !blankOnly(t_);
    case Kind::Stored:
        if (type_ == SQLITE_TEXT)
            return !blankOnly(sqlite3_value_text(v_), sqlite3_value_bytes(v_));
        return true;
    default: return true;
    }
}

std::optional<double> Stored::number() const
{
    switch (kind_) {
    case Kind::Integer: return double(i_);
    case Kind::Real: return d_;
    case Kind::Text: {
        bool ok = false;
        const double d = t_.trimmed().toDouble(&ok);
        return ok ? std::optional<double>(d) : std::nullopt;
    }
    case Kind::Stored:
        switch (type_) {
        case SQLITE_FLOAT: return sqlite3_value_double(v_);
        case SQLITE_TEXT: return Stored(text()).number();
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

std::optional<std::int64_t> Stored::wholeOfOther() const
{
    if (auto d = number())
        return wholeOf(*d);
    return std::nullopt;
}

QString Stored::text() const
{
    switch (kind_) {
    case Kind::Integer: return QString::number(i_);
    case Kind::Real: return QString::number(d_, 'g', 15);
    case Kind::Text: return t_;
    case Kind::Stored:
        // Numbers are read as numbers: reading them as text would change the stored value.
        if (type_ == SQLITE_FLOAT)
            return QString::number(sqlite3_value_double(v_), 'g', 15);
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v_)), sqlite3_value_bytes(v_));
    default: return QString();
    }
}

Value Stored::value() const
{
    switch (kind_) {
    case Kind::Integer: return Value(i_);
    case Kind::Real: return Value(d_);
    case Kind::Text: return Value(t_);
    case Kind::Stored:
        switch (type_) {
        case SQLITE_FLOAT: return Value(sqlite3_value_double(v_));
        case SQLITE_TEXT: return Value(text());
        default: return Value(); // the system stores no binary values
        }
    default: return Value();
    }
}

Stored Stored::owned() const
{
    if (kind_ != Kind::Stored)
        return *this;
    switch (type_) {
    case SQLITE_FLOAT: return Stored(sqlite3_value_double(v_));
    case SQLITE_TEXT: return Stored(text());
    default: return Stored(); // the system stores no binary values
    }
}

Stored Stored::kept() const
{
    if (kind_ != Kind::Stored || keep_)
        return *this;
    // Numbers are held as such; a text is copied with its bytes.
    if (type_ == SQLITE_FLOAT)
        return owned();
    Stored r;
    r.kind_ = Kind::Stored;
    r.type_ = type_;
    r.keep_.reset(sqlite3_value_dup(v_), sqlite3_value_free);
    if (!r.keep_)
        throw std::bad_alloc();
    r.v_ = r.keep_.get();
    return r;
}

void Stored::bind(sqlite3_stmt* stmt, int index) const
{
    switch (kind_) {
    case Kind::Null: sqlite3_bind_null(stmt, index); break;
    case Kind::Integer: sqlite3_bind_int64(stmt, index, i_); break;
    case Kind::Real: sqlite3_bind_double(stmt, index, d_); break;
    case Kind::Text: {
        const QByteArray u = t_.toUtf8();
        sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    case Kind::Stored:
        sqlite3_bind_value(stmt, index, v_); // kind and bytes as stored
        break;
    }
}

bool operator==(const Stored& a, const Stored& b)
{
    const Stored x = a.owned();
    const Stored y = b.owned();
    if (x.kind_ != y.kind_)
        return false;
    switch (x.kind_) {
    case Stored::Kind::Integer: return x.i_ == y.i_;
    case Stored::Kind::Real: return x.d_ == y.d_;
    case Stored::Kind::Text: return x.t_ == y.t_;
    default: return true;
    }
}

bool Stored::sameBytes(const Stored& other) const
{
    if (kind_ == Kind::Integer && other.kind_ == Kind::Integer)
        return i_ == other.i_;
    if (kind_ != Kind::Stored || other.kind_ != Kind::Stored)
        return *this == other;
    if (type_ != other.type_)
        return false;
    if (type_ == SQLITE_FLOAT)
        return sqlite3_value_double(v_) == sqlite3_value_double(other.v_);
    const bool text = type_ == SQLITE_TEXT;
    const void* a = text ? static_cast<const void*>(sqlite3_value_text(v_)) : sqlite3_value_blob(v_);
    const void* b = text ? static_cast<const void*>(sqlite3_value_text(other.v_)) : sqlite3_value_blob(other.v_);
    const int n = sqlite3_value_bytes(v_);
    return n == sqlite3_value_bytes(other.v_) && (n == 0 || std::memcmp(a, b, size_t(n)) == 0);
}

// ---------------------------------------------------------------------------------------------
// Rows written together

void StoredRows::addBytes(Cell& c, const void* p, int n)
{
    c.offset = buffer_.size();
    c.bytes = n;
    if (n > 0)
        buffer_.append(static_cast<const char*>(p), size_t(n));
}

void StoredRows::addStored(sqlite3_value* v)
{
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
    default: break;
    }
}

void StoredRows::add(const Query& row, int column)
{
    addStored(sqlite3_column_value(row.stmt_, column));
}

void StoredRows::add(const Stored& v)
{
    switch (v.kind_) {
    case Stored::Kind::Null: cells_.emplace_back(); break;
    case Stored::Kind::Integer: {
        Cell& c = cells_.emplace_back();
        c.type = SQLITE_INTEGER;
        c.i = v.i_;
        break;
    }
    case Stored::Kind::Real: {
        Cell& c = cells_.emplace_back();
        c.type = SQLITE_FLOAT;
        c.d = v.d_;
        break;
    }
    case Stored::Kind::Text: addText(v.t_); break;
    case Stored::Kind::Stored: addStored(v.v_); break;
    }
}

void StoredRows::add(const Value& v)
{
    if (const QString* t = v.text()) {
        addText(*t);
        return;
    }
    Cell& c = cells_.emplace_back();
    if (const std::int64_t* i = v.integer()) {
        c.type = SQLITE_INTEGER;
        c.i = *i;
    } else if (const double* r = v.real()) {
        c.type = SQLITE_FLOAT;
        c.d = *r;
    } else if (const Currency* m = v.money()) {
        c.type = SQLITE_FLOAT;
        c.d = detail::storedMoney(*m, QString());
    } else if (const SerialDate* d = v.date()) {
        c.type = SQLITE_FLOAT;
        c.d = d->days;
    } // else Null (the system stores no binary values)
}

// Encoded straight into the buffer, without a byte array of its own.
void StoredRows::addText(QStringView text)
{
    Cell& c = cells_.emplace_back();
    c.type = SQLITE_TEXT;
    c.offset = buffer_.size();
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    buffer_.resize(c.offset + size_t(utf8.requiredSpace(text.size())));
    char* end = utf8.appendToBuffer(buffer_.data() + c.offset, text);
    buffer_.resize(size_t(end - buffer_.data()));
    c.bytes = int(buffer_.size() - c.offset);
}

void StoredRows::bind(sqlite3_stmt* stmt, size_t first, size_t count) const
{
    int index = 1;
    for (size_t i = starts_[first]; i < end(first + count); ++i, ++index) {
        const Cell& c = cells_[i];
        switch (c.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(stmt, index, c.i); break;
        case SQLITE_FLOAT: sqlite3_bind_double(stmt, index, c.d); break;
        case SQLITE_TEXT: sqlite3_bind_text(stmt, index, buffer_.data() + c.offset, c.bytes, SQLITE_STATIC); break;
        case SQLITE_BLOB: sqlite3_bind_blob(stmt, index, buffer_.data() + c.offset, c.bytes, SQLITE_STATIC); break;
        default: break; // Null: the parameter is unset
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Statements

Query::Query(Database& db, const QString& sql)
    : db_(db)
    , stmt_(detail::Stmt(db.handle(), sql, SQLITE_PREPARE_PERSISTENT).release())
    , sql_(sql)
    , aliases_(std::make_unique<detail::TableAliases>())
{
    const int n = sqlite3_column_count(stmt_);
    columns_.reserve(size_t(n));
    for (int c = 0; c < n; ++c) {
        detail::ResultColumn info = detail::resultColumn(stmt_, c);
        const QString key = info.name.toLower();
        byName_.insert(key, byName_.contains(key) ? -2 : c);
        columns_.push_back(std::move(info));
    }
}

Query::~Query()
{
    sqlite3_finalize(stmt_);
}

void Query::start(size_t params)
{
    sqlite3_reset(stmt_);
    if (params != size_t(sqlite3_bind_parameter_count(stmt_)))
        throw DbError(SQLITE_RANGE, QStringLiteral("Parameterzahl stimmt nicht"), sql_);
    // Every parameter starts as Null, so that a Null value needs no call of its own.
    if (bound_)
        sqlite3_clear_bindings(stmt_);
    bound_ = true;
    started_ = true;
}

Query& Query::run(const StoredList& params)
{
    start(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        if (!params[i].isNull())
            params[i].bind(stmt_, int(i) + 1);
    return *this;
}

Query& Query::run(const StoredRows& rows, size_t first, size_t count)
{
    start(rows.values(first, count));
    rows.bind(stmt_, first, count);
    return *this;
}

bool Query::next()
{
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
    const int code = sqlite3_extended_errcode(db_.handle());
    const QString message = QString::fromUtf8(sqlite3_errmsg(db_.handle()));
    sqlite3_reset(stmt_);
    throw DbError(code, message, sql_);
}

void Query::exec(const StoredList& params)
{
    run(params);
    while (next()) { }
}

void Query::finish()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    bound_ = false;
    started_ = false;
}

int Query::column(const QString& name) const
{
    const auto it = byName_.constFind(name.toLower());
    if (it != byName_.constEnd()) {
        if (it.value() >= 0)
            return it.value();
        throw DbError(SQLITE_ERROR, QStringLiteral("Feld %1 ist mehrdeutig").arg(name), sql_);
    }
    const auto known = resolved_.constFind(name);
    if (known != resolved_.constEnd())
        return known.value();
    const int c = aliases_->find(sql_, columns_, name);
    if (c >= 0) {
        resolved_.insert(name, c);
        return c;
    }
    throw DbError(SQLITE_ERROR, QStringLiteral("Element %1 nicht gefunden").arg(name), sql_);
}

const std::vector<int>& Query::columns(const QString& prefix, const QStringList& names) const
{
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

Stored Query::value(int index) const
{
    return Stored::stored(sqlite3_column_value(stmt_, index));
}

// ---------------------------------------------------------------------------------------------
// Kept by the database

void detail::QueryEnd::operator()(Query* query) const
{
    delete query;
}

Query& Database::query(const QString& sql)
{
    auto it = prepared_->queries.find(sql);
    if (it == prepared_->queries.end())
        it = prepared_->queries.emplace(sql, std::unique_ptr<Query, detail::QueryEnd>(new Query(*this, sql))).first;
    return *it->second;
}

Query& Database::insertQuery(const QString& table, const QStringList& columns, int rows)
{
    // Column lists are mostly one shared list, which compares at once.
    for (const detail::StatementCache::Insert& i : prepared_->inserts)
        if (i.rows == rows && i.columns == columns && i.table == table)
            return *i.query;
    QStringList names;
    for (const QString& c : columns)
        names << quoteIdentifier(c);
    const QString marks = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    Query& q = query(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                         .arg(quoteIdentifier(table), names.join(QStringLiteral(", ")),
                              QStringList(rows, marks).join(QStringLiteral(", "))));
    prepared_->inserts.push_back({table, columns, rows, &q});
    return q;
}

std::int64_t Database::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(db_);
}

int Database::parameterLimit() const
{
    return sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
}

} // namespace platform
