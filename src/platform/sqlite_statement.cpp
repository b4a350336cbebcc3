#include "platform/sqlite_statement.h"

#include <QRegularExpression>
#include <QStringEncoder>

#include <cctype>
#include <cstring>

namespace platform::detail {

namespace {

QString refused()
{
    return QStringLiteral("Ungültige Operation: die Anweisung würde die Verbindung oder die Datei ändern");
}

} // namespace

DbError failure(sqlite3* db, const QString& sql)
{
    const int code = sqlite3_extended_errcode(db);
    // Only the connection's rules refuse so: while a statement is prepared, or while its run
    // prepares one of its own.
    if ((code & 0xff) == SQLITE_AUTH)
        return DbError(SQLITE_AUTH, refused(), sql);
    return DbError(code, QString::fromUtf8(sqlite3_errmsg(db)), sql);
}

void fail(sqlite3* db, const QString& sql)
{
    throw failure(db, sql);
}

double storedMoney(Currency amount, const QString& where)
{
    if (auto stored = amount.toStoredReal())
        return *stored;
    throw DbError(SQLITE_MISMATCH, QStringLiteral("Der Betrag %1 kann nicht genau gespeichert werden").arg(amount.toText()),
                  where);
}

void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const Value& v, const QString& sql, char** room)
{
    int rc = SQLITE_OK;
    if (v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else if (auto i = v.integer()) {
        rc = sqlite3_bind_int64(stmt, index, *i);
    } else if (auto r = v.real()) {
        rc = sqlite3_bind_double(stmt, index, *r);
    } else if (auto t = v.text()) {
        if (room) {
            char* begin = *room;
            *room = QStringEncoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless).appendToBuffer(begin, *t);
            rc = sqlite3_bind_text(stmt, index, begin, int(*room - begin), SQLITE_STATIC);
        } else {
            const QByteArray u = t->toUtf8();
            rc = sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
    } else if (auto m = v.money()) {
        rc = sqlite3_bind_double(stmt, index, storedMoney(*m, sql));
    } else if (auto d = v.date()) {
        rc = sqlite3_bind_double(stmt, index, d->days);
    } else {
        rc = sqlite3_bind_null(stmt, index);
    }
    if (rc != SQLITE_OK)
        fail(db, sql);
}

void bindAll(sqlite3* db, sqlite3_stmt* stmt, const std::vector<Value>& params, const QString& sql, BoundTexts& texts)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (int(params.size()) != expected)
        throw DbError(SQLITE_RANGE, QStringLiteral("%1 Parameter erwartet, %2 übergeben").arg(expected).arg(params.size()),
                      sql);
    qsizetype space = 0;
    for (const Value& v : params)
        if (const QString* t = v.text())
            space += QStringEncoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless).requiredSpace(t->size());
    texts.resize(space);
    char* room = texts.data();
    for (size_t i = 0; i < params.size(); ++i)
        bindValue(db, stmt, 1 + int(i), params[i], sql, &room);
}

namespace {

bool onlyBlanksAndSemicolons(const char* p)
{
    // What follows the first statement may be white space, semicolons and comments only.
    while (*p) {
        if (std::isspace(static_cast<unsigned char>(*p)) || *p == ';') {
            ++p;
        } else if (p[0] == '-' && p[1] == '-') {
            while (*p && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            const char* end = std::strstr(p + 2, "*/");
            if (!end)
                return true;
            p = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

void refuseNul(const QString& sql)
{
    if (sql.contains(QChar(u'\0')))
        throw DbError(SQLITE_ERROR, QStringLiteral("Nullzeichen im SQL-Text"), sql);
}

namespace {

[[noreturn]] void refuseChange(const QString& sql)
{
    throw DbError(SQLITE_AUTH, refused(), sql);
}

// A pragma that tells about the table or index its value names, and changes nothing.
bool tellsAbout(const char* pragma)
{
    static const char* const telling[] = {"table_info",      "table_xinfo", "table_list",       "index_info",
                                          "index_xinfo",     "index_list",  "foreign_key_list", "foreign_key_check",
                                          "integrity_check", "quick_check"};
    for (const char* t : telling)
        if (sqlite3_stricmp(pragma, t) == 0)
            return true;
    return false;
}

// Asked by SQLite for each thing a statement does, whenever it prepares one: the statement itself,
// the same again after a change of the schema, or one that a statement's run prepares. What a
// read path or a kept query may do is named; everything else is refused.
int authorize(void* arg, int action, const char* first, const char* second, const char*, const char*)
{
    StatementRules& rules = *static_cast<StatementRules*>(arg);
    if (rules.use == StatementUse::Any)
        return SQLITE_OK;
    switch (action) {
    // Rows written are allowed to reading too: SQLite asks about an update of the schema table
    // whenever a read declares the columns of a virtual table. A record set's text that writes is
    // refused once prepared (sqlite3_stmt_readonly).
    case SQLITE_SELECT:
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: rules.namedRows = true; return SQLITE_OK;
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_PRAGMA:
        // Reading takes a pragma that only tells: one without a value (but optimize, which writes
        // the statistics), or one whose value names what it tells about. A value sets the rest.
        if (rules.use == StatementUse::Reading && first
            && (second ? tellsAbout(first) : sqlite3_stricmp(first, "optimize") != 0))
            return SQLITE_OK;
        return SQLITE_DENY;
    default: // schema statements, ANALYZE, REINDEX, ATTACH, DETACH, transaction control
        return SQLITE_DENY;
    }
}

} // namespace

void installStatementRules(sqlite3* db, StatementRules* rules)
{
    sqlite3_set_authorizer(db, rules ? authorize : nullptr, rules);
}

Stmt::Stmt(sqlite3* db, const QString& sql, unsigned flags)
    : db_(db)
{
    prepare(sql, flags);
}

Stmt::Stmt(sqlite3* db, StatementRules& rules, StatementUse use, const QString& sql, unsigned flags)
    : db_(db)
{
    const RulesInForce inForce(rules, use);
    rules.namedRows = false;
    prepare(sql, flags);
    // VACUUM, and REINDEX on a file without indexes, tell the authorizer nothing: refused here,
    // before they run.
    if (use == StatementUse::Rows && !rules.namedRows) {
        finalize();
        refuseChange(sql);
    }
}

void Stmt::prepare(const QString& sql, unsigned flags)
{
    refuseNul(sql);
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db_, utf8.constData(), int(utf8.size()), flags, &stmt_, &tail) != SQLITE_OK)
        fail(db_, sql);
    if (!stmt_)
        throw DbError(SQLITE_ERROR, QStringLiteral("Leere SQL-Anweisung"), sql);
    if (tail && !onlyBlanksAndSemicolons(tail)) {
        finalize();
        throw DbError(SQLITE_ERROR, QStringLiteral("Mehr als eine SQL-Anweisung"), sql);
    }
    sql_ = sql;
}

bool Stmt::step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(db_, sql_);
}

ResultColumn resultColumn(sqlite3_stmt* stmt, int c)
{
    ResultColumn r;
    r.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
    if (const char* t = sqlite3_column_table_name(stmt, c))
        r.table = QString::fromUtf8(t);
    if (const char* o = sqlite3_column_origin_name(stmt, c))
        r.origin = QString::fromUtf8(o);
    return r;
}

QString TableAliases::tableOf(const QString& sql, const QString& alias) const
{
    if (!read_) {
        // An opening parenthesis may stand before the table (a parenthesised join). A table
        // named without an alias maps to itself, but never over an alias given elsewhere: a
        // select list or an ORDER BY ("a.X, a.Y") names aliases, too.
        static const QRegularExpression re(
            QStringLiteral(
                "(?:\\bFROM|\\bJOIN|,)[\\s(]+\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?(?:\\s+(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_]*))?"),
            QRegularExpression::CaseInsensitiveOption);
        static const QStringList keywords = {QStringLiteral("where"),  QStringLiteral("on"),    QStringLiteral("inner"),
                                             QStringLiteral("left"),   QStringLiteral("right"), QStringLiteral("outer"),
                                             QStringLiteral("join"),   QStringLiteral("order"), QStringLiteral("group"),
                                             QStringLiteral("having"), QStringLiteral("cross"), QStringLiteral("natural"),
                                             QStringLiteral("union"),  QStringLiteral("limit"), QStringLiteral("using"),
                                             QStringLiteral("from")};
        for (auto it = re.globalMatch(sql); it.hasNext();) {
            const auto m = it.next();
            const QString table = m.captured(1);
            if (!aliases_.contains(table.toLower()))
                aliases_.insert(table.toLower(), table);
            const QString given = m.captured(2);
            if (!given.isEmpty() && !keywords.contains(given.toLower()))
                aliases_.insert(given.toLower(), table);
        }
        read_ = true;
    }
    return aliases_.value(alias.toLower(), alias);
}

} // namespace platform::detail
