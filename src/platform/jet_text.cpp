#include "platform/jet_text.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

namespace platform {
namespace {

// The letter without its accent, case folded; ß counts as "ss" for the order.
void appendPrimary(QString& out, QChar c)
{
    const QChar folded = c.toCaseFolded();
    if (folded.unicode() < 0x80) {
        out.append(folded);
        return;
    }
    if (folded.unicode() == 0x00DF) { // ß
        out.append(QLatin1String("ss"));
        return;
    }
    if (folded.decompositionTag() == QChar::Canonical) {
        const QString dec = folded.decomposition();
        if (!dec.isEmpty()) {
            out.append(dec.at(0).toCaseFolded());
            return;
        }
    }
    out.append(folded);
}

QString primaryKey(const QString& s)
{
    QString key;
    key.reserve(s.size());
    for (QChar c : s)
        appendPrimary(key, c);
    return key;
}

int sign(int v) { return (v > 0) - (v < 0); }

inline unsigned char asciiFold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

bool isAscii(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] & 0x80)
            return false;
    return true;
}

int collate(void*, int na, const void* pa, int nb, const void* pb)
{
    auto a = static_cast<const unsigned char*>(pa);
    auto b = static_cast<const unsigned char*>(pb);
    if (isAscii(a, na) && isAscii(b, nb)) {
        const int n = na < nb ? na : nb;
        for (int i = 0; i < n; ++i) {
            const unsigned char ca = asciiFold(a[i]), cb = asciiFold(b[i]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return na == nb ? 0 : (na < nb ? -1 : 1);
    }
    return jetCompare(QString::fromUtf8(reinterpret_cast<const char*>(a), na),
                      QString::fromUtf8(reinterpret_cast<const char*>(b), nb));
}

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

int jetCompare(const QString& a, const QString& b)
{
    const int primary = QString::compare(primaryKey(a), primaryKey(b), Qt::CaseSensitive);
    if (primary != 0)
        return sign(primary);
    return sign(QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive));
}

bool jetLike(const QString& text, const QString& pattern)
{
    return likeAt(text, 0, pattern, 0);
}

void installJetText(sqlite3* db)
{
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, collate, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "int", 1, flags, nullptr, intFunction, nullptr, nullptr, nullptr);
}

} // namespace platform
