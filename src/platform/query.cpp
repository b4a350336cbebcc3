#include "platform/query.h"

#include "platform/sqlite_statement.h"
#include "platform/whole_number.h"

#include <QHash>
#include <QStringEncoder>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <new>
#include <utility>

namespace platform {

// ---------------------------------------------------------------------------------------------
// Values

void RowValue::read(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_INTEGER) {
        kind_ = Kind::Integer;
        i_ = sqlite3_value_int64(v);
    } else if (type != SQLITE_NULL) {
        kind_ = Kind::Engine;
        type_ = type;
        v_ = v;
    } else {
        kind_ = Kind::Null;
    }
}

RowValue::RowValue(sqlite3_value* v, int type)
    : kind_(Kind::Engine)
    , type_(type)
    , v_(v)
{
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

// `text` in UTF-8 at `out`, which has room for 3 bytes a unit (the most UTF-8 takes for a
// UTF-16 unit); gives the end. Plain ASCII goes byte by byte, the rest from the first other
// character on by the encoder.
char* encodeUtf8(QStringView text, char* out)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n && text[i].unicode() < 0x80; ++i)
        out[i] = char(text[i].unicode());
    if (i == n)
        return out + n;
    QStringEncoder utf8(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    return utf8.appendToBuffer(out + i, text.mid(i));
}

// A text encoded into `buffer`, which only grows (a text as long as an earlier one fills the bytes
// already there); gives its length.
int encodeInto(std::string& buffer, QStringView text)
{
    const size_t room = 3 * size_t(text.size());
    if (buffer.size() < room)
        buffer.resize(room);
    return int(encodeUtf8(text, buffer.data()) - buffer.data());
}

std::optional<std::int64_t> wholeOf(double d)
{
    if (d != std::floor(d))
        return std::nullopt;
    return truncatedTo<std::int64_t>(d);
}

// A bind or reset the engine refuses ends the run with the engine's error.
void check(int rc, sqlite3_stmt* stmt)
{
    if (rc != SQLITE_OK)
        detail::fail(sqlite3_db_handle(stmt), QString::fromUtf8(sqlite3_sql(stmt)));
}

// Two values where the engine holds them: the same type and the same bytes.
bool sameEngineBytes(int type, sqlite3_value* a, int otherType, sqlite3_value* b)
{
    if (type != otherType)
        return false;
    if (type == SQLITE_FLOAT)
        return sqlite3_value_double(a) == sqlite3_value_double(b);
    const bool text = type == SQLITE_TEXT;
    const void* x = text ? static_cast<const void*>(sqlite3_value_text(a)) : sqlite3_value_blob(a);
    const void* y = text ? static_cast<const void*>(sqlite3_value_text(b)) : sqlite3_value_blob(b);
    const int n = sqlite3_value_bytes(a);
    return n == sqlite3_value_bytes(b) && (n == 0 || std::memcmp(x, y, size_t(n)) == 0);
}

} // namespace

bool RowValue::usable() const
{
    current();
    if (kind_ == Kind::Engine && type_ == SQLITE_TEXT)
        return !blankOnly(sqlite3_value_text(v_), sqlite3_value_bytes(v_));
    return kind_ != Kind::Null;
}

std::optional<double> RowValue::number() const
{
    current();
    switch (kind_) {
    case Kind::Integer: return double(i_);
    case Kind::Engine:
        switch (type_) {
        case SQLITE_FLOAT: return sqlite3_value_double(v_);
        case SQLITE_TEXT: return Stored(text()).number();
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

std::optional<std::int64_t> RowValue::wholeOfOther() const
{
    if (auto d = number())
        return wholeOf(*d);
    return std::nullopt;
}

QString RowValue::text() const
{
    current();
    switch (kind_) {
    case Kind::Integer: return QString::number(i_);
    case Kind::Engine:
        // Numbers are read as numbers: reading them as text would change the stored value.
        if (type_ == SQLITE_FLOAT)
            return QString::number(sqlite3_value_double(v_), 'g', 15);
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v_)), sqlite3_value_bytes(v_));
    default: return QString();
    }
}

Value RowValue::value() const
{
    current();
    switch (kind_) {
    case Kind::Integer: return Value(i_);
    case Kind::Engine:
        switch (type_) {
        case SQLITE_FLOAT: return Value(sqlite3_value_double(v_));
        case SQLITE_TEXT: return Value(text());
        default: return Value(); // the system stores no binary values
        }
    default: return Value();
    }
}

Stored RowValue::decoded() const
{
    const Value v = value();
    if (const std::int64_t* i = v.integer())
        return Stored(*i);
    if (const double* r = v.real())
        return Stored(*r);
    if (const QString* t = v.text())
        return Stored(*t);
    return Stored();
}

Stored RowValue::verbatim() const
{
    current();
    // Numbers are held as such; a text is copied with its bytes.
    if (kind_ != Kind::Engine || type_ == SQLITE_FLOAT)
        return decoded();
    Stored r;
    r.kind_ = Stored::Kind::Kept;
    r.type_ = type_;
    r.keep_.reset(sqlite3_value_dup(v_), sqlite3_value_free);
    if (!r.keep_)
        throw std::bad_alloc();
    return r;
}

RowValue::operator Stored() const
{
    return verbatim();
}

bool RowValue::sameBytes(const Stored& other) const
{
    current();
    if (kind_ == Kind::Integer && other.kind_ == Stored::Kind::Integer)
        return i_ == other.i_;
    if (kind_ == Kind::Engine && other.kind_ == Stored::Kind::Kept)
        return sameEngineBytes(type_, v_, other.type_, other.keep_.get());
    return decoded() == other;
}

bool Stored::usable() const
{
    switch (kind_) {
    case Kind::Null: return false;
    case Kind::Text: return !blankOnly(t_);
    case Kind::Kept: return row().usable();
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
    case Kind::Kept: return row().number();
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
    case Kind::Kept: return row().text();
    default: return QString();
    }
}

Value Stored::value() const
{
    switch (kind_) {
    case Kind::Integer: return Value(i_);
    case Kind::Real: return Value(d_);
    case Kind::Text: return Value(t_);
    case Kind::Kept: return row().value();
    default: return Value();
    }
}

Stored Stored::decoded() const
{
    return kind_ == Kind::Kept ? row().decoded() : *this;
}

void Stored::bind(sqlite3_stmt* stmt, int index, std::string& utf8) const
{
    if (kind_ != Kind::Text) {
        bind(stmt, index);
        return;
    }
    // The length first: encoding may move the buffer.
    const int bytes = encodeInto(utf8, t_);
    check(sqlite3_bind_text(stmt, index, utf8.data(), bytes, SQLITE_STATIC), stmt);
}

void Stored::bind(sqlite3_stmt* stmt, int index) const
{
    int rc = SQLITE_OK;
    switch (kind_) {
    case Kind::Null: rc = sqlite3_bind_null(stmt, index); break;
    case Kind::Integer: rc = sqlite3_bind_int64(stmt, index, i_); break;
    case Kind::Real: rc = sqlite3_bind_double(stmt, index, d_); break;
    case Kind::Text: {
        const QByteArray u = t_.toUtf8();
        rc = sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        break;
    }
    case Kind::Kept:
        rc = sqlite3_bind_value(stmt, index, keep_.get()); // kind and bytes as stored
        break;
    }
    check(rc, stmt);
}

bool operator==(const Stored& a, const Stored& b)
{
    const Stored x = a.decoded();
    const Stored y = b.decoded();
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
    if (kind_ == Kind::Kept)
        return row().sameBytes(other);
    if (other.kind_ == Kind::Kept)
        return other.row().sameBytes(*this);
    return *this == other;
}

// ---------------------------------------------------------------------------------------------
// Rows written together

char* StoredRows::room(size_t n)
{
    if (buffer_.size() < used_ + n)
        buffer_.resize(std::max(used_ + n, 2 * buffer_.size()));
    return buffer_.data() + used_;
}

void StoredRows::addBytes(Cell& c, const void* p, int n)
{
    c.offset = used_;
    c.bytes = n;
    if (n > 0) {
        std::memcpy(room(size_t(n)), p, size_t(n));
        used_ += size_t(n);
    }
}

void StoredRows::addStored(sqlite3_value* v, int type)
{
    Cell& c = cells_.emplace_back();
    switch (type) {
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
    add(row.value(column));
}

void StoredRows::add(const RowValue& v)
{
    v.current();
    switch (v.kind_) {
    case RowValue::Kind::Null: addNull(); break;
    case RowValue::Kind::Integer: addInteger(v.i_); break;
    case RowValue::Kind::Engine: addStored(v.v_, v.type_); break;
    }
}

void StoredRows::add(const Stored& v)
{
    switch (v.kind_) {
    case Stored::Kind::Null: addNull(); break;
    case Stored::Kind::Integer: addInteger(v.i_); break;
    case Stored::Kind::Real: addReal(v.d_); break;
    case Stored::Kind::Text: addText(v.t_); break;
    case Stored::Kind::Kept: addStored(v.keep_.get(), v.type_); break;
    }
}

void StoredRows::add(const Value& v)
{
    if (const QString* t = v.text())
        addText(*t);
    else if (const std::int64_t* i = v.integer())
        addInteger(*i);
    else if (const double* r = v.real())
        addReal(*r);
    else if (const Currency* m = v.money())
        addMoney(*m);
    else if (const SerialDate* d = v.date())
        addReal(d->days);
    else
        addNull(); // the system stores no binary values
}

void StoredRows::addMoney(Currency v)
{
    addReal(detail::storedMoney(v, QString()));
}

// Encoded straight into the buffer, without a byte array of its own.
void StoredRows::addText(QStringView text)
{
    Cell& c = cells_.emplace_back();
    c.type = SQLITE_TEXT;
    c.offset = used_;
    char* out = room(3 * size_t(text.size()));
    c.bytes = int(encodeUtf8(text, out) - out);
    used_ += size_t(c.bytes);
}

int StoredRows::bind(sqlite3_stmt* stmt, int index, size_t first, size_t count) const
{
    static_assert(kInteger == SQLITE_INTEGER && kReal == SQLITE_FLOAT);
    const char* bytes = buffer_.data();
    const Cell* c = cells_.data() + starts_[first];
    const Cell* const last = cells_.data() + end(first + count);
    for (; c != last; ++c, ++index) {
        int rc = SQLITE_OK;
        switch (c->type) {
        case SQLITE_INTEGER: rc = sqlite3_bind_int64(stmt, index, c->i); break;
        case SQLITE_FLOAT: rc = sqlite3_bind_double(stmt, index, c->d); break;
        case SQLITE_TEXT: rc = sqlite3_bind_text(stmt, index, bytes + c->offset, c->bytes, SQLITE_STATIC); break;
        case SQLITE_BLOB: rc = sqlite3_bind_blob(stmt, index, bytes + c->offset, c->bytes, SQLITE_STATIC); break;
        default: rc = sqlite3_bind_null(stmt, index); break;
        }
        check(rc, stmt);
    }
    return index;
}

// ---------------------------------------------------------------------------------------------
// Statements

namespace detail {

// A statement with what its queries learn about it: its columns and where names find them. It
// reads or writes rows and does nothing else (StatementUse::Rows), while prepared and while it steps.
class PreparedQuery {
public:
    PreparedQuery(SqliteConnection& connection, const QString& sql)
        : db(connection.handle())
        , rules(connection.statements().rules)
        , stmt(db, rules, StatementUse::Rows, sql, SQLITE_PREPARE_PERSISTENT)
    {
        const int n = sqlite3_column_count(stmt.get());
        row.reset(new RowValue[size_t(n)]);
        columns.reserve(size_t(n));
        for (int c = 0; c < n; ++c) {
            ResultColumn info = resultColumn(stmt.get(), c);
            const QString key = info.name.toLower();
            byName.insert(key, byName.contains(key) ? -2 : c);
            columns.push_back(std::move(info));
        }
    }

    sqlite3* db;
    StatementRules& rules; // the connection's
    Stmt stmt;
    bool started = false;
    std::uint64_t steps = 0; // counts every move off a row: a value read before is stale
    std::unique_ptr<RowValue[]> row; // what value() hands out, a place for each column
    // The texts bound by run(), each encoded where the engine reads it without a copy of its
    // own; a text asked for again while its parameter still holds it is not bound again.
    struct BoundText {
        QString text;
        std::string utf8;
        bool held = false; // the parameter holds `utf8`
    };
    std::vector<BoundText> texts;
    // begin() .. go(): the parameter the next bind call sets. 0 before begin(), and again once a
    // run is finished or the statement given back: no bind call is taken then, and go() runs
    // nothing, so that no value of one run reaches another (run() binds every value itself). The
    // values stay bound meanwhile, so that a text bound again unchanged is not encoded again.
    int nextParam = 0;
    void forgetTexts()
    {
        for (BoundText& t : texts)
            t.held = false;
    }
    std::vector<ResultColumn> columns;
    QHash<QString, int> byName; // lower-case name -> index, -2 when the name repeats
    QHash<QString, int> resolved; // "alias.column" as asked -> index
    TableAliases aliases;
    struct Layout {
        QString prefix;
        QStringList names;
        std::vector<int> positions;
    };
    std::deque<Layout> layouts; // a deque: positions handed out stay where they are
};

void QueryEnd::operator()(PreparedQuery* statement) const
{
    delete statement;
}

} // namespace detail

#if VANTIKO_CHECKED_BUILD
void RowValue::checkRow() const
{
    if (from_->steps != step_)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Wert eines früheren Datensatzes"), from_->stmt.sql());
}
#endif

Query::Query(SqliteConnection& db, const QString& sql)
    : Query(db.shared_from_this(), detail::QueryStatement(new detail::PreparedQuery(db, sql)), nullptr)
{
}

Query::Query(std::shared_ptr<SqliteConnection> db, detail::QueryStatement statement, detail::KeptQuery* home)
    : db_(std::move(db))
    , p_(std::move(statement))
    , stmt_(p_->stmt.get())
    , home_(home)
{
}

Query::~Query()
{
    giveBack();
}

Query::Query(Query&& other) noexcept
    : db_(std::move(other.db_))
    , p_(std::move(other.p_))
    , stmt_(std::exchange(other.stmt_, nullptr))
    , home_(std::exchange(other.home_, nullptr))
    , readable_(std::exchange(other.readable_, 0))
{
}

Query& Query::operator=(Query&& other) noexcept
{
    if (this != &other) {
        giveBack();
        p_ = std::move(other.p_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        home_ = std::exchange(other.home_, nullptr);
        readable_ = std::exchange(other.readable_, 0);
        db_ = std::move(other.db_); // after the statement it held went back
    }
    return *this;
}

void Query::giveBack()
{
    if (!p_)
        return;
    // A statement that is not started has been reset already.
    if (p_->started)
        sqlite3_reset(stmt_); // a fault of the last step was told when it stepped
    p_->started = false;
    p_->nextParam = 0;
    leaveRow();
    // The first statement back waits for the next query of its text; a second one ends here.
    if (home_ && !home_->idle)
        home_->idle = std::move(p_);
    p_.reset();
    stmt_ = nullptr;
}

namespace {

// Out of line: the checks that end in them run for every row and every value bound.
[[noreturn, gnu::cold, gnu::noinline]] void movedAway()
{
    throw DbError(SQLITE_MISUSE, QStringLiteral("Ungültige Operation: die Abfrage wurde weitergegeben"), QString());
}

[[noreturn, gnu::cold, gnu::noinline]] void boundBeforeBegin(const QString& sql)
{
    throw DbError(SQLITE_RANGE, QStringLiteral("Wert ohne begin() gebunden"), sql);
}

} // namespace

inline detail::PreparedQuery& Query::statement() const
{
    if (!p_) [[unlikely]]
        movedAway();
    return *p_;
}

inline void Query::leaveRow()
{
    readable_ = 0;
    ++p_->steps;
}

const QString& Query::sql() const
{
    return statement().stmt.sql();
}

void Query::rewind()
{
    statement();
    leaveRow();
    if (p_->started) {
        p_->started = false;
        check(sqlite3_reset(stmt_), stmt_);
    }
}

void Query::start(size_t params)
{
    rewind();
    p_->nextParam = 0; // every value is bound here, none by a bind call
    if (params != size_t(sqlite3_bind_parameter_count(stmt_)))
        throw DbError(SQLITE_RANGE, QStringLiteral("Parameterzahl stimmt nicht"), sql());
}

Query& Query::run(const StoredList& params)
{
    start(params.size());
    // Every parameter is set, a Null too, so the values of an earlier run need no clearing.
    std::vector<detail::PreparedQuery::BoundText>& texts = p_->texts;
    if (texts.size() < params.size())
        texts.resize(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const Stored& v = params[i];
        detail::PreparedQuery::BoundText& t = texts[i];
        if (v.kind_ == Stored::Kind::Text) {
            if (t.held && t.text == v.t_)
                continue;
            t.held = false;
            v.bind(stmt_, int(i) + 1, t.utf8);
            t.text = v.t_;
            t.held = true;
        } else {
            t.held = false;
            v.bind(stmt_, int(i) + 1);
        }
    }
    p_->started = true;
    return *this;
}

Query& Query::run(const StoredRows& rows, size_t first, size_t count)
{
    start(rows.values(first, count));
    // Every parameter is set, a Null too, so the values of an earlier run need no clearing.
    p_->forgetTexts();
    rows.bind(stmt_, first, count);
    p_->started = true;
    return *this;
}

Query& Query::begin()
{
    rewind();
    p_->forgetTexts();
    p_->nextParam = 1;
    // Sized before any text is bound: a buffer that moved would leave its parameter behind.
    const size_t params = size_t(sqlite3_bind_parameter_count(stmt_));
    if (p_->texts.size() < params)
        p_->texts.resize(params);
    return *this;
}

inline int Query::place()
{
    detail::PreparedQuery& p = statement();
    if (p.nextParam < 1) [[unlikely]]
        boundBeforeBegin(p.stmt.sql());
    return p.nextParam++;
}

void Query::bindNull()
{
    const int index = place();
    check(sqlite3_bind_null(stmt_, index), stmt_);
}

void Query::bindInteger(std::int64_t v)
{
    const int index = place();
    check(sqlite3_bind_int64(stmt_, index, v), stmt_);
}

void Query::bindReal(double v)
{
    const int index = place();
    check(sqlite3_bind_double(stmt_, index, v), stmt_);
}

void Query::bindMoney(Currency v)
{
    bindReal(detail::storedMoney(v, QString()));
}

void Query::bindText(QStringView text)
{
    const int index = place();
    if (size_t(index) > p_->texts.size())
        return; // more values than parameters: go() refuses the run
    std::string& utf8 = p_->texts[size_t(index - 1)].utf8;
    // The length first: encoding may move the buffer.
    const int bytes = encodeInto(utf8, text);
    check(sqlite3_bind_text(stmt_, index, utf8.data(), bytes, SQLITE_STATIC), stmt_);
}

void Query::bindAll(const StoredRows& values)
{
    const int first = place();
    p_->nextParam = values.bind(stmt_, first, 0, 1);
}

Query& Query::go()
{
    if (statement().nextParam - 1 != sqlite3_bind_parameter_count(stmt_))
        throw DbError(SQLITE_RANGE, QStringLiteral("Parameterzahl stimmt nicht"), sql());
    p_->started = true;
    return *this;
}

bool Query::next()
{
    statement();
    leaveRow();
    if (!p_->started)
        return false;
    int rc;
    {
        const detail::RulesInForce rows(p_->rules, detail::StatementUse::Rows);
        rc = sqlite3_step(stmt_);
    }
    if (rc == SQLITE_ROW) {
        readable_ = int(p_->columns.size());
        return true;
    }
    p_->started = false;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(stmt_);
        return false;
    }
    const DbError error = detail::failure(p_->db, sql()); // before the reset
    sqlite3_reset(stmt_);
    throw error;
}

void Query::exec(const StoredList& params)
{
    run(params);
    while (next()) { }
}

void Query::finish()
{
    statement();
    leaveRow();
    p_->started = false;
    p_->nextParam = 0;
    check(sqlite3_reset(stmt_), stmt_);
}

int Query::column(const QString& name) const
{
    const auto it = statement().byName.constFind(name.toLower());
    if (it != p_->byName.constEnd()) {
        if (it.value() >= 0)
            return it.value();
        throw DbError(SQLITE_ERROR, QStringLiteral("Feld %1 ist mehrdeutig").arg(name), sql());
    }
    const auto known = p_->resolved.constFind(name);
    if (known != p_->resolved.constEnd())
        return known.value();
    const int c = p_->aliases.find(sql(), p_->columns, name);
    if (c >= 0) {
        p_->resolved.insert(name, c);
        return c;
    }
    throw DbError(SQLITE_ERROR, QStringLiteral("Element %1 nicht gefunden").arg(name), sql());
}

const std::vector<int>& Query::columns(const QString& prefix, const QStringList& names) const
{
    for (const detail::PreparedQuery::Layout& l : statement().layouts)
        if (l.prefix == prefix && l.names == names)
            return l.positions;
    detail::PreparedQuery::Layout l{prefix, names, {}};
    l.positions.reserve(size_t(names.size()));
    for (const QString& n : names)
        l.positions.push_back(column(prefix + n));
    p_->layouts.push_back(std::move(l));
    return p_->layouts.back().positions;
}

const RowValue& Query::readAt(int index) const
{
    RowValue& v = p_->row[size_t(index)];
    v.read(sqlite3_column_value(stmt_, index));
#if VANTIKO_CHECKED_BUILD
    v.from_ = p_.get();
    v.step_ = p_->steps;
#endif
    return v;
}

void Query::noValue(int index) const
{
    // Off a row nothing can be read (and a statement that gives rows has columns).
    if (readable_ == 0)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Kein aktueller Datensatz"), sql());
    throw DbError(SQLITE_RANGE, QStringLiteral("Spalte %1 nicht vorhanden").arg(index), sql());
}

// ---------------------------------------------------------------------------------------------
// Kept by the database

namespace {

// The kept statement of `sql`, or a new one while it is out.
detail::QueryStatement lend(SqliteConnection& db, detail::KeptQuery& kept, const QString& sql)
{
    if (kept.idle)
        return std::move(kept.idle);
    return detail::QueryStatement(new detail::PreparedQuery(db, sql));
}

} // namespace

Query Query::lent(std::shared_ptr<SqliteConnection> db, const QString& sql)
{
    detail::StatementCache& cache = db->statements();
    auto it = cache.queries.find(sql);
    if (it == cache.queries.end()) {
        // Prepared before it is kept: a text that fails leaves nothing behind.
        detail::QueryStatement statement(new detail::PreparedQuery(*db, sql));
        it = cache.queries.try_emplace(sql).first;
        return Query(std::move(db), std::move(statement), &it->second);
    }
    detail::QueryStatement statement = lend(*db, it->second, it->first);
    return Query(std::move(db), std::move(statement), &it->second);
}

Query Query::lentInsert(std::shared_ptr<SqliteConnection> db, const QString& table, const QStringList& columns, int rows)
{
    detail::StatementCache& cache = db->statements();
    // Column lists are mostly one shared list, which compares at once.
    for (const detail::StatementCache::Insert& i : cache.inserts)
        if (i.rows == rows && i.columns == columns && i.table == table) {
            detail::QueryStatement statement = lend(*db, *i.kept, *i.sql);
            return Query(std::move(db), std::move(statement), i.kept);
        }
    QStringList names;
    for (const QString& c : columns)
        names << quoteIdentifier(c);
    const QString marks = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + u')';
    Query q = lent(std::move(db), QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                      .arg(quoteIdentifier(table), names.join(QStringLiteral(", ")),
                                           QStringList(rows, marks).join(QStringLiteral(", "))));
    const auto kept = cache.queries.find(q.sql());
    cache.inserts.push_back({table, columns, rows, &kept->first, &kept->second});
    return q;
}

} // namespace platform
