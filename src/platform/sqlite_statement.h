#pragma once
// Inside the platform layer only: what the record sets and the kept queries share - preparing a
// statement safely, reporting the engine's error, finding the column of "alias.column" through
// the aliases the statement's text gives its tables, and the cache of a Database's statements.
#include "platform/currency.h"
#include "platform/db_error.h"
#include "platform/query_statement.h"
#include "platform/value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <sqlite3.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {
namespace detail {

// A column of a statement's result: its name, and the table and column its value comes from
// when it is a plain column.
struct ResultColumn {
    QString name;
    QString table;
    QString origin;
};

struct Shape; // what a record set's source gives (its columns), read with its statement

// The engine's last error on `db`; a refusal of the connection's rules (SQLITE_AUTH) says so.
DbError failure(sqlite3* db, const QString& sql);
[[noreturn]] void fail(sqlite3* db, const QString& sql);

// A money column stores a REAL: an amount that would not read back exactly is refused rather
// than stored rounded.
double storedMoney(Currency amount, const QString& where);

// Column `c` of a prepared statement's result.
ResultColumn resultColumn(sqlite3_stmt* stmt, int c);

// SQLite reads a statement only up to a NUL; what follows would be dropped without a word.
void refuseNul(const QString& sql);

// The texts of a statement's parameters in UTF-8, where the engine reads them without a copy of
// its own: it must outlive every step of the statement (a kept statement given back holds on to
// them, but is bound afresh before it runs again). Sized once per binding, so no text moves.
using BoundTexts = QVarLengthArray<char, 512>;

// Binds one value to parameter `index`. `room`, when given, has space for a text's UTF-8 and is
// moved past it. Throws DbError when the engine refuses the value.
void bindValue(sqlite3* db, sqlite3_stmt* stmt, int index, const Value& v, const QString& sql, char** room = nullptr);
// Binds every parameter, Null ones included, so that nothing of an earlier run is left bound;
// the texts are encoded into `texts`. Throws DbError when the number of values is not the
// statement's.
void bindAll(sqlite3* db, sqlite3_stmt* stmt, const std::vector<Value>& params, const QString& sql, BoundTexts& texts);

// What a statement is prepared and run for, and so what it may do. SQLite acts on some statements
// while it prepares them (a pragma that sets a flag of the connection, case_sensitive_like
// replacing the program's LIKE), before any check of the prepared statement could refuse them, and
// a statement's run prepares statements of its own (a pragma's table-valued function prepares its
// pragma only when it is read; SQLite prepares a statement again after a change of the schema).
// The connection's authorizer, which SQLite asks whenever it prepares, refuses them: its rules are
// in force while a statement is prepared and while it steps.
enum class StatementUse {
    Any, // the layer's own statements, Database::execute() and scripts
    // A record set, a scalar or a find criterion reads rows and tells, and nothing else: no row
    // written, no schema statement, ANALYZE or REINDEX, no pragma that sets something or acts,
    // no ATTACH, DETACH or transaction control.
    Reading,
    // A kept query reads or writes rows, and nothing else: no schema statement, ANALYZE, REINDEX
    // or VACUUM, no pragma, no ATTACH or DETACH, and no transaction control (a Transaction begins
    // and ends one).
    Rows,
};

// What the authorizer of a connection answers to.
struct StatementRules {
    StatementUse use = StatementUse::Any;
    bool namedRows = false; // the statement prepared last reads or writes rows
};

// Makes `rules` the authorizer's for `db`. Once, before the first statement is prepared: SQLite
// marks every statement prepared before as to be prepared again.
void installStatementRules(sqlite3* db, StatementRules* rules);

// The rules of `use` in force while it lives: around a statement's prepare and around each of its
// steps. The rules in force before come back at its end, so that a statement run from within
// another's step (by a function of the program) leaves the outer run under its own rules.
class RulesInForce {
public:
    RulesInForce(StatementRules& rules, StatementUse use)
        : rules_(rules)
        , before_(std::exchange(rules.use, use))
    {
    }
    ~RulesInForce() { rules_.use = before_; }
    RulesInForce(const RulesInForce&) = delete;
    RulesInForce& operator=(const RulesInForce&) = delete;

private:
    StatementRules& rules_;
    StatementUse before_;
};

// A prepared statement that is finalised on every path. One statement only: a text that goes
// on after it is refused rather than run in part.
class Stmt {
public:
    // `flags` as sqlite3_prepare_v3 takes them (SQLITE_PREPARE_PERSISTENT for a statement kept
    // for the whole connection).
    Stmt(sqlite3* db, const QString& sql, unsigned flags = 0);
    // Prepared for `use` under the connection's `rules`: a text that would do what `use` does not
    // allow throws DbError (SQLITE_AUTH) before it has done anything. Its steps are the caller's
    // to run under the same rules (RulesInForce).
    Stmt(sqlite3* db, StatementRules& rules, StatementUse use, const QString& sql, unsigned flags = 0);
    ~Stmt() { sqlite3_finalize(stmt_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    const QString& sql() const { return sql_; }
    // Hands the statement over; it is no longer finalised here.
    sqlite3_stmt* release() { return std::exchange(stmt_, nullptr); }

    // Steps once; true when a row is there.
    bool step();

private:
    void prepare(const QString& sql, unsigned flags);
    void finalize() { sqlite3_finalize(std::exchange(stmt_, nullptr)); }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

// The tables a statement's text names and the aliases it gives them ("Table alias" and
// "Table AS alias" after FROM, JOIN or a comma, also inside parenthesised joins), read from
// the text the first time an alias is asked for.
class TableAliases {
public:
    // The position of "alias.column" among `columns` (each with the `table` its value comes
    // from and its `origin` name there); -1 when `name` has no alias or no column matches. An
    // alias the text does not give is taken as a table name.
    template <class Columns> int find(const QString& sql, const Columns& columns, const QString& name) const
    {
        const qsizetype dot = name.indexOf(u'.');
        if (dot <= 0)
            return -1;
        const QString table = tableOf(sql, name.left(dot));
        const QString column = name.mid(dot + 1);
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns[size_t(i)].table.compare(table, Qt::CaseInsensitive) == 0
                && columns[size_t(i)].origin.compare(column, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

private:
    QString tableOf(const QString& sql, const QString& alias) const;
    mutable QHash<QString, QString> aliases_; // alias (lower case) -> table name
    mutable bool read_ = false;
};

// Qt's hash of a text, seeded once: without a seed it takes its slow path.
struct TextHash {
    TextHash()
        : seed(QHashSeed::globalSeed() | 1)
    {
    }
    size_t operator()(const QString& text) const noexcept { return qHash(text, seed); }
    size_t seed;
};

// Statements kept by their text for the next run of the same text: preparing costs far more than
// stepping, and lookups run again and again with new parameters.
class StatementPool {
public:
    struct Entry {
        sqlite3_stmt* stmt = nullptr; // null while a run has it
        std::shared_ptr<const Shape> shape; // a record set's source: its columns
        int takers = 0; // runs of the text under way: the entry stays while there are any
    };
    static constexpr size_t kLimit = 500; // sources that paste values into their text

    StatementPool() = default;
    StatementPool(const StatementPool&) = delete;
    StatementPool& operator=(const StatementPool&) = delete;
    ~StatementPool()
    {
        for (const auto& e : bySource_)
            sqlite3_finalize(e.second.stmt);
    }

    // The kept statement of a text, taken out while it is in use, so that the same text run
    // meanwhile (by a trigger, say) prepares its own; null when none. `slot` is what giveBack()
    // takes, whatever the run's outcome.
    sqlite3_stmt* take(const QString& source, Entry*& slot, std::shared_ptr<const Shape>* shape = nullptr)
    {
        auto it = bySource_.find(source);
        if (it == bySource_.end()) {
            if (bySource_.size() >= kLimit) { // the idle ones go
                for (auto e = bySource_.begin(); e != bySource_.end();) {
                    if (e->second.takers == 0) {
                        sqlite3_finalize(e->second.stmt);
                        e = bySource_.erase(e);
                    } else {
                        ++e;
                    }
                }
            }
            it = bySource_.try_emplace(source).first;
        }
        slot = &it->second;
        ++slot->takers;
        if (!slot->stmt)
            return nullptr;
        if (shape)
            *shape = slot->shape;
        return std::exchange(slot->stmt, nullptr);
    }

    // Keeps a statement (null when the run has none left) for the next run of its text, reset.
    // Its parameters are left as they are (texts bound where the caller kept them, gone by now):
    // whoever takes it binds every one of them before it steps. When the text got another
    // statement meanwhile, this one goes.
    void giveBack(Entry& slot, sqlite3_stmt* stmt, std::shared_ptr<const Shape> shape)
    {
        --slot.takers;
        if (!stmt)
            return;
        sqlite3_reset(stmt);
        if (slot.stmt) {
            sqlite3_finalize(stmt);
        } else {
            slot.stmt = stmt;
            slot.shape = std::move(shape);
        }
    }

private:
    // Node-based, so that an entry taken stays where it is while others come and go: the text
    // is hashed once per run, not again when its statement is given back.
    std::unordered_map<QString, Entry, TextHash> bySource_;
};

// The statements a Database keeps. Those of the record sets' sources and those run by
// Database::execute() are kept apart: a record set's statement is prepared for reading (with its
// columns, and for a table with the hidden row key) and checked to write nothing, a statement of
// execute() is not, so one text run both ways gets a statement of each kind. Those of query() are
// kept for the connection's life.
class StatementCache {
public:
    StatementRules rules; // the connection's authorizer's
    StatementPool sources; // of record sets
    StatementPool statements; // of execute()

    // Database::query(): one statement of each text waits for the next query of it. The entries
    // stay for the connection's life, so that a lent statement finds its way back.
    std::unordered_map<QString, KeptQuery, TextHash> queries;
    struct Insert {
        QString table;
        QStringList columns;
        int rows;
        const QString* sql; // the key of `kept`
        KeptQuery* kept;
    };
    std::vector<Insert> inserts;
};

} // namespace detail
} // namespace platform
