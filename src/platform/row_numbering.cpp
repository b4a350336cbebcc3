/*
 * Registers an SQL function on the connection that gives each distinct tuple of argument values a
 * sequential number, starting at 1. The first time a tuple is seen, numberRow writes the number
 * and the arguments through a lazily prepared insert, calls the `first` callback with the number,
 * and only then remembers it; later calls with an equal tuple return the remembered number.
 * Failures are reported to SQLite as a function error, while the C++ exception is kept in the
 * shared state for failure(). The engine owns that state and frees it through dropState.
 */
#include "platform/row_numbering.h"

#include "platform/database.h"
#include "platform/db_error.h"

#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <unordered_map>

namespace platform {

// Shared between the RowNumbering object and the callback through the function's user data; a null
// `first` means numbering has ended.
struct RowNumbering::State {
    sqlite3* db = nullptr;
    QByteArray insertSql;
    sqlite3_stmt* insert = nullptr;
    std::function<void(std::int64_t)> first;
    std::unordered_map<std::string, std::int64_t> numbers;
    std::string key; // the row being looked up, kept to reuse its memory
    std::exception_ptr failure;
};

namespace {

// A value's kind and its bytes, in one piece.
void appendValue(std::string& key, char kind, const void* bytes, std::size_t size)
{
    // Room for the kind byte plus at most eight value bytes; callers pass either an 8-byte integer
    // or double, or an int length.
    char head[1 + sizeof(std::int64_t)];
    head[0] = kind;
    std::memcpy(head + 1, bytes, size);
    key.append(head, 1 + size);
}

// The row's values as one text, equal for values the engine takes as equal.
void encode(std::string& key, int argc, sqlite3_value** argv)
{
    key.clear();
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        const int type = sqlite3_value_type(v);
        if (type == SQLITE_NULL) {
            key += 'n';
        } else if (type == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_value_int64(v);
            appendValue(key, 'i', &n, sizeof n);
        } else if (type == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(v);
            // A real that is a whole number within range equals that integer.
            if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && std::trunc(d) == d) {
                const sqlite3_int64 n = static_cast<sqlite3_int64>(d);
                appendValue(key, 'i', &n, sizeof n);
            } else {
                appendValue(key, 'r', &d, sizeof d);
            }
        } else {
            const bool text = type == SQLITE_TEXT;
            const void* bytes = text ? static_cast<const void*>(sqlite3_value_text(v)) : sqlite3_value_blob(v);
            const int size = sqlite3_value_bytes(v);
            // The length prefix keeps neighbouring values apart ("ab","c" differs from "a","bc"),
            // and the kind byte keeps text apart from a blob with the same bytes.
            appendValue(key, text ? 't' : 'b', &size, sizeof size);
            if (size > 0)
                key.append(static_cast<const char*>(bytes), std::size_t(size));
        }
    }
}

void fail(sqlite3_context* ctx, RowNumbering::State& s, std::exception_ptr e, const char* text, int code)
{
    s.failure = std::move(e);
    sqlite3_result_error(ctx, text, -1);
    sqlite3_result_error_code(ctx, code);
}

void numberRow(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto& s = *static_cast<RowNumbering::State*>(sqlite3_user_data(ctx));
    encode(s.key, argc, argv);
    if (const auto it = s.numbers.find(s.key); it != s.numbers.end()) {
        sqlite3_result_int64(ctx, it->second);
        return;
    }
    // Set by the destructor: tuples already numbered still answer, new ones fail.
    if (!s.first) {
        fail(ctx, s, nullptr, "row numbering ended", SQLITE_MISUSE);
        return;
    }
    // Only successful tuples are stored, so a number whose insert or callback failed is handed to
    // the next new tuple: with two stored, the next is 3.
    const std::int64_t number = std::int64_t(s.numbers.size()) + 1;
    if (!s.insert && sqlite3_prepare_v2(s.db, s.insertSql.constData(), -1, &s.insert, nullptr) != SQLITE_OK) {
        fail(ctx, s, nullptr, sqlite3_errmsg(s.db), sqlite3_extended_errcode(s.db));
        return;
    }
    sqlite3_bind_int64(s.insert, 1, number);
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(s.insert, i + 2, argv[i]);
    const int rc = sqlite3_step(s.insert);
    // Reset and unbind before looking at the result so the statement can be reused whatever
    // happened.
    sqlite3_reset(s.insert);
    sqlite3_clear_bindings(s.insert);
    if (rc != SQLITE_DONE) {
        // The DbError carries the insert text for the caller, while SQLite gets the message and
        // step code.
        fail(ctx, s,
             std::make_exception_ptr(DbError(sqlite3_extended_errcode(s.db), QString::fromUtf8(sqlite3_errmsg(s.db)),
                                             QString::fromUtf8(s.insertSql))),
             sqlite3_errmsg(s.db), rc);
        return;
    }
    try {
        s.first(number);
    } catch (const DbError& e) {
        fail(ctx, s, std::current_exception(), e.what(), e.code());
        return;
    } catch (const std::exception& e) {
        fail(ctx, s, std::current_exception(), e.what(), SQLITE_ERROR);
        return;
    }
    // Stored last, so a tuple whose insert or callback failed is tried again on its next call.
    s.numbers.emplace(s.key, number);
    sqlite3_result_int64(ctx, number);
}

void dropState(void* p)
{
    delete static_cast<RowNumbering::State*>(p);
}

} // namespace

RowNumbering::RowNumbering(Database& db, const QString& name, int arguments, const QString& insert,
                           std::function<void(std::int64_t)> first)
    : db_(db)
    , name_(name)
    , arguments_(arguments)
    , state_(new State)
{
    state_->db = db.handle();
    state_->insertSql = insert.toUtf8();
    state_->first = std::move(first);
    // Passing dropState hands ownership of the state to the engine.
    const int rc = sqlite3_create_function_v2(db.handle(), name.toUtf8().constData(), arguments, SQLITE_UTF8, state_,
                                              numberRow, nullptr, nullptr, dropState);
    // On failure the engine has freed the state already.
    if (rc != SQLITE_OK)
        throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(db.handle())));
}

RowNumbering::~RowNumbering()
{
    // The function stays until the engine lets it go (not while a statement runs); until then
    // it numbers no new row.
    sqlite3_finalize(state_->insert);
    // Cleared so that calls still running through the engine number no new rows and do not touch
    // the finalized statement.
    state_->insert = nullptr;
    state_->first = nullptr;
    // Registering the name with no function removes it; the engine then frees the state through
    // dropState.
    sqlite3_create_function_v2(db_.handle(), name_.toUtf8().constData(), arguments_, SQLITE_UTF8, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
}

std::exception_ptr RowNumbering::failure() const
{
    return state_->failure;
}

} // namespace platform
