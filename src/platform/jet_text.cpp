#include "platform/jet_text.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace platform {
namespace {

bool likeAt(const QString& t, qsizetype ti, const QString& p, qsizetype pi)
{
    while (pi < p.size()) {
        const QChar pc = p.at(pi);
        if (pc == u'*') {
            while (pi < p.size() && p.at(pi) == u'*')
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = ti; k <= t.size(); ++k)
                if (likeAt(t, k, p, pi))
                    return true;
            return false;
        }
        if (ti >= t.size())
            return false;
        const QChar tc = t.at(ti);
        if (pc == u'?') {
            // any one character
        } else if (pc == u'#') {
            if (!tc.isDigit())
                return false;
        } else if (pc == u'[') {
            const qsizetype close = p.indexOf(u']', pi + 1);
            if (close < 0) { // an unclosed bracket stands for itself
                if (tc != pc)
                    return false;
            } else {
                qsizetype k = pi + 1;
                bool negate = false;
                if (k < close && p.at(k) == u'!') {
                    negate = true;
                    ++k;
                }
                bool hit = false;
                const QChar tf = tc.toCaseFolded();
                for (; k < close; ++k) {
                    const QChar lo = p.at(k).toCaseFolded();
                    if (k + 2 < close && p.at(k + 1) == u'-') {
                        const QChar hi = p.at(k + 2).toCaseFolded();
                        if (tf >= lo && tf <= hi)
                            hit = true;
                        k += 2;
                    } else if (tf == lo) {
                        hit = true;
                    }
                }
                if (hit == negate)
                    return false;
                pi = close;
            }
        } else if (pc.toCaseFolded() != tc.toCaseFolded()) {
            return false;
        }
        ++ti;
        ++pi;
    }
    return ti == t.size();
}

QString argText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(p, sqlite3_value_bytes(v));
}

// SQL's "x LIKE y" calls like(y, x).
void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    (void)argc;
    sqlite3_result_int(ctx, jetLike(argText(argv[1]), argText(argv[0])) ? 1 : 0);
}

void intFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        // A text that is no whole number gives Null, so a row whose key text is broken drops
        // out of a join instead of failing the whole query.
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                            sqlite3_value_bytes(v)).trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            sqlite3_result_int64(ctx, n);
        else
            sqlite3_result_null(ctx);
        return;
    }
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(ctx, sqlite3_value_int64(v));
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(ctx, std::floor(sqlite3_value_double(v)));
        return;
    case SQLITE_NULL:
        sqlite3_result_null(ctx);
        return;
    default:
        sqlite3_result_error(ctx, "Datentypen in Kriterienausdruck unverträglich.", -1);
        sqlite3_result_error_code(ctx, SQLITE_MISMATCH);
    }
}

} // namespace

bool jetLike(const QString& text, const QString& pattern)
{
    return likeAt(text, 0, pattern, 0);
}

void installJetText(sqlite3* db)
{
    sqlite3_create_collation_v2(db, kNocaseDe, SQLITE_UTF8, nullptr, nocaseDeCompare, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "int", 1, flags, nullptr, intFunction, nullptr, nullptr, nullptr);
}

} // namespace platform
