#include "platform/connection.h"

#include "platform/checked_build.h"
#include "platform/data_file_lock.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/sqlite_statement.h"

#include <QScopeGuard>
#include <sqlite3.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {

using detail::fail;
using detail::refuseNul;
using detail::Stmt;

QString quoteIdentifier(QString name)
{
    name.remove(u'[').remove(u']');
    return u'"' + name.replace(u'"', QLatin1String("\"\"")).trimmed() + u'"';
}

SqliteConnection::SqliteConnection(sqlite3* db, QString path)
    : db_(db)
    , path_(std::move(path))
    , prepared_(std::make_unique<detail::StatementCache>())
{
    detail::installStatementRules(db_, &prepared_->rules);
}

namespace {

// A connection whose file stays open past its end: a statement of it was not finalised, a fault
// of the program. The checked builds stop here; otherwise the fault is told on stderr, the file
// stays open until the last statement of it is finalised, and the lock is kept with it until
// the process ends (its lock file stays behind, as after a crash, and the next start takes it
// over): a lock file removed while the file is still open would let a second writer in.
void leftOpen(sqlite3* db, const QString& path, std::shared_ptr<DataFileLock> lock)
{
    const char* left = sqlite3_sql(sqlite3_next_stmt(db, nullptr));
    const QString message =
        inProgramLanguage(QStringLiteral("Programmfehler: %1 wird nicht geschlossen, eine SQL-Anweisung ist noch offen: %2"),
                          QStringLiteral("Program fault: %1 is not closed, a statement is still open: %2"));
    writeLineToStderr(message.arg(path, QString::fromUtf8(left ? left : "")));
#if VANTIKO_CHECKED_BUILD
    std::abort();
#endif
    sqlite3_close_v2(db); // closes the file once the statement is finalised
    if (lock) {
        static auto* const kept = new std::vector<std::shared_ptr<DataFileLock>>;
        kept->push_back(std::move(lock));
    }
}

} // namespace

SqliteConnection::~SqliteConnection()
{
    if (!db_)
        return; // closed at the process's exit
    endKeptStatements();
    // Every statement has ended with its owner by now: the file closes here, and only then the
    // lock is let go.
    if (sqlite3_close(db_) != SQLITE_OK)
        leftOpen(db_, path_, std::move(lock_));
    lock_.reset();
}

void SqliteConnection::endKeptStatements()
{
    detail::installStatementRules(db_, nullptr); // the rules end with the statements
    prepared_.reset();
}

void SqliteConnection::closeAtExit()
{
    if (!db_)
        return;
    endKeptStatements();
    while (sqlite3_stmt* held = sqlite3_next_stmt(db_, nullptr))
        sqlite3_finalize(held);
    // A file that stays open keeps its lock until the process has ended (its lock file stays
    // behind, as after a crash).
    if (sqlite3_close(db_) != SQLITE_OK)
        return;
    db_ = nullptr;
    lock_.reset();
}

int SqliteConnection::execute(const QString& sql, const Params& params)
{
    // A writer that runs one text row after row parses it once.
    detail::BoundTexts texts; // outlives the statement's steps
    detail::StatementPool::Entry* slot = nullptr;
    sqlite3_stmt* s = prepared_->statements.take(sql, slot);
    const auto giveBack = qScopeGuard([&] { prepared_->statements.giveBack(*slot, s, nullptr); });
    if (!s) {
        Stmt fresh(db_, sql);
        s = fresh.release();
    }
    detail::bindAll(db_, s, params, sql, texts);
    for (;;) {
        const int rc = sqlite3_step(s);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            fail(db_, sql);
    }
    return sqlite3_changes(db_);
}

void SqliteConnection::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(db_, milliseconds);
}

void SqliteConnection::executeScript(const QString& sql)
{
    refuseNul(sql);
    const QByteArray utf8 = sql.toUtf8();
    char* err = nullptr;
    if (sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        throw DbError(sqlite3_extended_errcode(db_), msg, sql.left(200));
    }
}

std::int64_t SqliteConnection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(db_);
}

int SqliteConnection::parameterLimit() const
{
    return sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
}

// ---------------------------------------------------------------------------------------------
// Transactions

bool SqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(db_) == 0;
}

Transaction::Transaction(SqliteConnection& db)
    : db_(db)
{
    if (db_.transactionDepth_ == 0) {
        db_.execute(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        savepoint_ = QStringLiteral("sp%1").arg(db_.transactionDepth_);
        db_.execute(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    ++db_.transactionDepth_;
}

void Transaction::commit()
{
    if (done_)
        return;
    if (savepoint_.isEmpty())
        db_.execute(QStringLiteral("COMMIT"));
    else
        db_.execute(QStringLiteral("RELEASE ") + savepoint_);
    done_ = true;
    --db_.transactionDepth_;
}

Transaction::~Transaction()
{
    if (done_)
        return;
    --db_.transactionDepth_;
    try {
        if (savepoint_.isEmpty()) {
            db_.execute(QStringLiteral("ROLLBACK"));
        } else {
            db_.execute(QStringLiteral("ROLLBACK TO ") + savepoint_);
            db_.execute(QStringLiteral("RELEASE ") + savepoint_);
        }
    } catch (const DbError&) {
        // SQLite may have rolled back on its own already (after a full disk, for instance).
    }
}

ReadTransaction::ReadTransaction(SqliteConnection& db)
    : db_(db)
{
    if (db_.transactionDepth_ == 0 && sqlite3_get_autocommit(db_.db_)) {
        db_.execute(QStringLiteral("BEGIN DEFERRED"));
        begun_ = true;
    }
}

ReadTransaction::~ReadTransaction()
{
    if (!begun_ || sqlite3_get_autocommit(db_.db_))
        return;
    try {
        db_.execute(QStringLiteral("COMMIT"));
    } catch (const DbError&) {
        try {
            db_.execute(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
    }
}

} // namespace platform
