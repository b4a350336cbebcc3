#include "platform/jet_text.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {
namespace {

// One element of a LIKE pattern. Every element but `*` stands for exactly one character, so
// the matcher only ever needs to return to the last `*`.
struct LikeToken {
    enum Kind : std::uint8_t { Star, Any, Digit, Char, Set };
    Kind kind = Char;
    bool negate = false; // Set: [!...]
    char16_t ch = 0; // Char: the character, case folded
    std::uint32_t first = 0; // Set: its ranges in LikePattern::ranges
    std::uint32_t count = 0;
};

struct LikePattern {
    std::vector<LikeToken> tokens;
    std::vector<std::pair<char16_t, char16_t>> ranges; // case folded, both ends included
};

char16_t folded(QChar c)
{
    return c.toCaseFolded().unicode();
}

LikePattern compileLike(const QString& p)
{
    const qsizetype n = p.size();
    // The next ']' from each position on, so that unclosed brackets cost no search each.
    std::vector<qsizetype> nextClose(size_t(n) + 1, -1);
    for (qsizetype i = n - 1; i >= 0; --i)
        nextClose[size_t(i)] = p.at(i) == u']' ? i : nextClose[size_t(i) + 1];

    LikePattern out;
    out.tokens.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = p.at(i);
        LikeToken t;
        if (c == u'*') {
            if (!out.tokens.empty() && out.tokens.back().kind == LikeToken::Star)
                continue; // a run of stars is one
            t.kind = LikeToken::Star;
        } else if (c == u'?') {
            t.kind = LikeToken::Any;
        } else if (c == u'#') {
            t.kind = LikeToken::Digit;
        } else if (c == u'[' && nextClose[size_t(i) + 1] >= 0) {
            const qsizetype close = nextClose[size_t(i) + 1];
            qsizetype k = i + 1;
            t.kind = LikeToken::Set;
            if (k < close && p.at(k) == u'!') {
                t.negate = true;
                ++k;
            }
            t.first = std::uint32_t(out.ranges.size());
            for (; k < close; ++k) {
                const char16_t lo = folded(p.at(k));
                if (k + 2 < close && p.at(k + 1) == u'-') {
                    out.ranges.emplace_back(lo, folded(p.at(k + 2)));
                    k += 2;
                } else {
                    out.ranges.emplace_back(lo, lo);
                }
            }
            t.count = std::uint32_t(out.ranges.size()) - t.first;
            i = close;
        } else {
            t.ch = folded(c); // an unclosed bracket stands for itself
        }
        out.tokens.push_back(t);
    }
    return out;
}

// Whether one element takes the character `c` (`f`: the character case folded).
bool takes(const LikePattern& p, const LikeToken& t, QChar c, char16_t f)
{
    switch (t.kind) {
    case LikeToken::Any: return true;
    case LikeToken::Digit: return c.isDigit();
    case LikeToken::Char: return f == t.ch;
    case LikeToken::Set: {
        bool hit = false;
        for (std::uint32_t r = t.first; r < t.first + t.count && !hit; ++r)
            hit = f >= p.ranges[r].first && f <= p.ranges[r].second;
        return hit != t.negate;
    }
    case LikeToken::Star: break;
    }
    return false;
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
    // The connection's bound on pattern length, as SQLite's own LIKE keeps it: the matcher's
    // work grows with text times pattern.
    if (sqlite3_value_bytes(argv[0]) > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
        return;
    }
    sqlite3_result_int(ctx, jetLike(argText(argv[1]), argText(argv[0])) ? 1 : 0);
}

void intFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        // A text that is no whole number gives Null, so a row whose key text is broken drops
        // out of a join instead of failing the whole query.
        const QString t =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)).trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (ok)
            sqlite3_result_int64(ctx, n);
        else
            sqlite3_result_null(ctx);
        return;
    }
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(v)); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, std::floor(sqlite3_value_double(v))); return;
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    default:
        sqlite3_result_error(ctx, "Datentypen in Kriterienausdruck unverträglich.", -1);
        sqlite3_result_error_code(ctx, SQLITE_MISMATCH);
    }
}

} // namespace

bool jetLike(const QString& text, const QString& pattern)
{
    // Iterative, with the last `*` remembered: when the elements after it fail, that star takes
    // one character more and they are tried again from there. At most text x pattern steps,
    // and no depth that grows with the input.
    const LikePattern p = compileLike(pattern);
    const std::vector<LikeToken>& tokens = p.tokens;
    const size_t m = tokens.size();
    const size_t n = size_t(text.size());
    std::vector<char16_t> foldedText(n);
    for (size_t i = 0; i < n; ++i)
        foldedText[i] = folded(text.at(qsizetype(i)));

    constexpr size_t none = size_t(-1);
    size_t ti = 0, pi = 0;
    size_t afterStar = none, starText = 0;
    while (ti < n) {
        if (pi < m && tokens[pi].kind == LikeToken::Star) {
            afterStar = ++pi;
            if (afterStar == m)
                return true; // a trailing star takes the rest
            starText = ti;
            continue;
        }
        if (pi < m && takes(p, tokens[pi], text.at(qsizetype(ti)), foldedText[ti])) {
            ++pi;
            ++ti;
            continue;
        }
        if (afterStar == none)
            return false;
        pi = afterStar;
        ti = ++starText;
    }
    while (pi < m && tokens[pi].kind == LikeToken::Star)
        ++pi;
    return pi == m;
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
