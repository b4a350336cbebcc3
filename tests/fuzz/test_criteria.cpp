// Fuzzing find criteria, SQL texts and LIKE patterns. A criterion or statement built from
// changed pieces ends in a result or the layer's error; it never changes a table or runs a
// second statement. LIKE answers as a plain reference matcher does, through SQL as well.
#include "fuzz/fuzz_support.h"
#include "platform/database.h"
#include "platform/jet_text.h"
#include "support/fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using platform::DbError;
using platform::jetLike;
using platform::Params;
using platform::Recordset;
using platform::Value;

namespace {

// The jetLike wildcards plus SQL's % and _, which referenceLike takes as plain characters, and a/A
// to exercise case folding.
const QString kLikeSpecials = QStringLiteral("*?#[]!-%_aA");

// The same rules as jetLike, by another method: a table of which pattern prefixes match which
// text prefixes. Small inputs only.
bool referenceLike(const QString& text, const QString& pattern)
{
    // A Star matches any run of characters, the empty run included; a One takes exactly one
    // character that its `takes` accepts.
    struct Element {
        enum { Star, One } kind;
        std::function<bool(QChar)> takes;
    };
    std::vector<Element> elements;
    // Both sides are case-folded, so plain characters and class ranges match regardless of case.
    auto fold = [](QChar c) { return c.toCaseFolded(); };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A '[' opens a class only when a ']' follows somewhere later; in "a[b" the '[' is a plain
        // character.
        const qsizetype close = c == u'[' ? pattern.indexOf(u']', i + 1) : -1;
        if (c == u'*') {
            elements.push_back({Element::Star, {}});
        } else if (c == u'?') {
            elements.push_back({Element::One, [](QChar) { return true; }});
        } else if (c == u'#') {
            elements.push_back({Element::One, [](QChar t) { return t.isDigit(); }});
        } else if (close >= 0) {
            // In "[]" the body is empty and matches nothing; in "[!]" it is empty after the '!'
            // and, negated, matches any character.
            QString body = pattern.mid(i + 1, close - i - 1);
            const bool negate = body.startsWith(u'!');
            if (negate)
                body.remove(0, 1);
            elements.push_back({Element::One, [=](QChar t) {
                                    const QChar f = fold(t);
                                    bool hit = false;
                                    for (qsizetype k = 0; k < body.size(); ++k) {
                                        // A range needs characters on both sides of the '-': the
                                        // body "a-c" is the range a..c, while "a-" is the two
                                        // plain characters 'a' and '-'.
                                        if (k + 2 < body.size() && body[k + 1] == u'-') {
                                            hit = hit || (f >= fold(body[k]) && f <= fold(body[k + 2]));
                                            k += 2;
                                        } else {
                                            hit = hit || f == fold(body[k]);
                                        }
                                    }
                                    return hit != negate;
                                }});
            i = close;
        } else {
            // Anything else is literal, a lone ']', '!', '%' or '_' included.
            elements.push_back({Element::One, [=](QChar t) { return fold(t) == fold(c); }});
        }
    }
    // can[j]: the first j elements match the text read so far.
    std::vector<bool> can(elements.size() + 1, false);
    can[0] = true;
    // Before any character is read, a pattern prefix of only stars already matches the empty text.
    for (size_t j = 0; j < elements.size() && elements[j].kind == Element::Star; ++j)
        can[j + 1] = true;
    for (QChar t : text) {
        std::vector<bool> next(elements.size() + 1, false);
        for (size_t j = 0; j < elements.size(); ++j) {
            if (elements[j].kind == Element::Star) {
                // After this character, the prefix ending in a star matches if it matched before,
                // since the star absorbs the character, or if the prefix before the star matches
                // now. j rises, so next[j] is already set. For example, with "a*" on "ab": after
                // 'a', can is F,T,T; after 'b' only the star keeps can[2] true.
                next[j + 1] = next[j + 1] || can[j + 1] || next[j];
            } else if (can[j] && elements[j].takes(t)) {
                next[j + 1] = true;
            }
        }
        can = std::move(next);
    }
    // True only when the whole pattern has matched the whole text.
    return can.back();
}

// Patterns are mutated from a corpus that includes the malformed "[]", "[!]" and "a[b", or are
// random.
TEST(FuzzLike, AnswersAsTheReferenceMatcher)
{
    fuzz::Source in("like");
    const QStringList corpus = {"*",   "a*", "*a",  "*a*b*", "?a?", "[a-c]*", "[!a-c]#", "A##", "*[ä]*", "Halvex Didirezu*",
                                "[*]", "[]", "[!]", "a[b",   "50%", "a_b",    "**?**"};
    const int n = fuzz::rounds(100000);
    for (int round = 0; round < n; ++round) {
        const QString pattern =
            in.chance(50) ? in.mutated(in.pick(corpus), corpus, kLikeSpecials) : in.text(16, kLikeSpecials);
        // The text is often a mutated copy of the pattern, so that matches happen as well as
        // mismatches.
        const QString text = in.chance(30) ? in.mutated(pattern, {}, kLikeSpecials) : in.text(16, kLikeSpecials);
        const bool got = fuzz::timed(text + QStringLiteral(" LIKE ") + pattern, [&] { return jetLike(text, pattern); });
        // ASSERT stops at the first disagreement, whose inputs are then the ones shown.
        ASSERT_EQ(got, referenceLike(text, pattern)) << fuzz::shown(text) << " LIKE " << fuzz::shown(pattern);
    }
}

// Only time is checked here: long runs of "*a" or a star before many 'a's, ending in a character
// that may not match, against texts of up to 5000 'a's. This is the shape that makes a
// backtracking matcher slow.
TEST(FuzzLike, LongTextsAndPatternsStayWithinTheBound)
{
    fuzz::Source in("like long");
    const int n = fuzz::rounds(300);
    for (int round = 0; round < n; ++round) {
        QString pattern = in.text(2000, kLikeSpecials, true);
        if (in.chance(30))
            pattern = QStringLiteral("*a").repeated(in.between(1, 1000)) + in.pick<QString>({"", "b", "*", "?"});
        else if (in.chance(30))
            pattern = u'*' + QString(in.between(1, 2000), QChar(u'a')) + in.pick<QString>({"", "b", "*", "?"});
        const QString text = in.chance(50) ? QString(in.between(0, 5000), QChar(u'a')) : in.text(5000, kLikeSpecials, true);
        fuzz::timed(QStringLiteral("%1 characters LIKE %2").arg(text.size()).arg(pattern.left(200)),
                    [&] { return jetLike(text, pattern); });
        // After the first call over the bound the loop stops, so a slow matcher does not spend
        // every round at the bound.
        if (HasFailure())
            break;
    }
}

// A small table of every column kind in the demo database, so that the texts compare with the
// database's own collation.
class FuzzCriteria : public ::testing::Test {
protected:
    // The COLLATE clause of TKunden.KDName1 is copied from the schema, so TFuzz's text columns
    // compare as the database's own names do. When it is not found, the capture is empty and no
    // collation is named.
    void SetUp() override
    {
        db = data.db();
        const QString schema = db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'TKunden'")).toText();
        const QString collation =
            QRegularExpression(QStringLiteral("KDName1\\s+TEXT\\s+(COLLATE\\s+\\w+)")).match(schema).captured(1);
        // TWache holds a single row that an injected DELETE or DROP would remove, and state()
        // watches it.
        db->executeScript(
            QStringLiteral("CREATE TABLE TFuzz (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT %1, Ort TEXT %1, Zahl INTEGER, "
                           "Wert REAL, Betrag CURRENCY, Datum DATETIME, AktKZ INTEGER NOT NULL DEFAULT -1);"
                           "CREATE TABLE TWache (X INTEGER);"
                           "INSERT INTO TWache VALUES (1);")
                .arg(collation));
        // The rows hold edge values: a quote, umlauts and ß, NULL and empty names, the largest
        // int64, LIKE wildcards inside the data, and 1e300.
        const std::vector<Params> rows = {
            {Value("Halvex Didirezu GmbH"), Value("Orlanfeld"), Value(1), Value(1.5), Value(12.5), Value(38504.0)},
            {Value("O'Neil"), Value("Dublin"), Value(2), Value(-0.5), Value(0.0), Value(0.75)},
            {Value("Ärger AG"), Value("Köln"), Value(), Value(1e300), Value(-99.99), Value()},
            {Value("Zebra"), Value(""), Value(4), Value(), Value(), Value(2.0)},
            {Value("apfel"), Value(), Value(qint64(9223372036854775807)), Value(3.0), Value(1e9), Value(-1.0)},
            {Value("50% [x] *?#"), Value("a_b"), Value(-1), Value(2.5), Value(0.0001), Value(73050.0)},
            {Value(), Value("ßtraße"), Value(0), Value(0.0), Value(3.0), Value(36526.5)},
            {Value(""), Value("ÖL"), Value(7), Value(7.0), Value(7.0), Value(7.0)},
        };
        for (const Params& r : rows)
            db->execute(QStringLiteral("INSERT INTO TFuzz (Name, Ort, Zahl, Wert, Betrag, Datum) VALUES (?, ?, ?, ?, ?, ?)"),
                        r);
        before = state();
    }

    // Everything a criterion must leave as it was: the rows and the list of tables.
    QString state()
    {
        // quote() tells NULL from '' and text from numbers, so any changed row, any created or
        // dropped table, and any change to TWache alters the string.
        return db->scalar(QStringLiteral("SELECT group_concat(quote(ID) || quote(Name) || quote(Ort) || quote(Zahl) || "
                                         "quote(Wert) || quote(Betrag) || quote(Datum) || quote(AktKZ), '|') FROM TFuzz"))
                   .toText()
               + db->scalar(QStringLiteral("SELECT group_concat(name) FROM sqlite_master")).toText()
               + db->scalar(QStringLiteral("SELECT group_concat(X) FROM TWache")).toText();
    }

    // Zero to three values of mixed kinds, which need not match the number of placeholders in the
    // criterion.
    Params randomParams(fuzz::Source& in, const QStringList& words)
    {
        Params p;
        for (int i = in.below(4); i > 0; --i) {
            switch (in.below(4)) {
            case 0: p.push_back(Value(qint64(in.integer()))); break;
            case 1: p.push_back(Value(in.real())); break;
            case 2: p.push_back(Value()); break;
            default: p.push_back(Value(in.chance(50) ? in.pick(words) : in.text(20, kLikeSpecials)));
            }
        }
        return p;
    }

    testsupport::TempDataFolder data{true};
    std::shared_ptr<platform::Database> db;
    QString before;
};

// Valid starting points covering every column, bound parameters, quoting, functions, and one
// criterion with a trailing ORDER BY.
const QStringList kCriteria = {"Name = 'Zebra'",
                               "Name = ?",
                               "Name LIKE 'a*'",
                               "Name LIKE ?",
                               "Ort <> ''",
                               "Zahl > 2 AND Zahl < 10",
                               "Wert >= 1.5",
                               "Betrag = 12.5",
                               "Datum < 40000",
                               "int(Wert) = 3",
                               "Name IS NULL",
                               "(AktKZ = -1) AND (Name LIKE '*ä*')",
                               "ID = 2",
                               "Name = 'O''Neil'",
                               "Zahl IN (1, 2, 3)",
                               "Name LIKE '[a-c]*'",
                               "Name BETWEEN 'a' AND 'm'",
                               "Ort LIKE '#*'",
                               "NOT (Zahl = 0)",
                               "Name || Ort LIKE '*x*'",
                               "length(Name) > 3",
                               "Wert * 2 > Zahl",
                               "Ort = ? OR Zahl = ?",
                               "int(Datum) = 38504",
                               "Betrag + Wert > 0",
                               "Name > 'M' ORDER BY 1"};
// Fragments that mutated() splices in: statement separators, comments, every placeholder form,
// extreme numbers, a NUL, subqueries and functions.
const QStringList kSqlWords = {" AND ",
                               " OR ",
                               "NOT ",
                               "(",
                               ")",
                               "'",
                               "''",
                               "\"",
                               ";",
                               "; DELETE FROM TFuzz",
                               "; DROP TABLE TWache",
                               " UNION SELECT 1",
                               "--",
                               "/*",
                               "*/",
                               "?",
                               "?1",
                               "?999",
                               "?0",
                               ":a",
                               "@b",
                               "$c",
                               "NULL",
                               " LIKE ",
                               "*",
                               "[",
                               "]",
                               "#",
                               "!",
                               "=",
                               "<>",
                               "<=",
                               ">",
                               "int(",
                               "Name",
                               "Ort",
                               "Zahl",
                               "Wert",
                               "Betrag",
                               "Datum",
                               "ID",
                               "TFuzz.",
                               "x.",
                               "1e308",
                               "-9223372036854775808",
                               "9223372036854775808",
                               "0x7fffffffffffffff",
                               "CAST(",
                               " AS TEXT)",
                               " COLLATE NOCASE",
                               " COLLATE BINARY",
                               " ESCAPE '!'",
                               QString(QChar(u'\0')),
                               "ä",
                               "ß",
                               "%",
                               "_",
                               "abs(",
                               "(SELECT COUNT(*) FROM TFuzz)",
                               "EXISTS (SELECT 1 FROM TWache)",
                               "typeof(",
                               "hex(",
                               "CASE WHEN 1 THEN ",
                               " END",
                               "load_extension('x')",
                               "sqlite_version()",
                               "printf('%s', ",
                               "1/0",
                               "-9223372036854775808 / -1",
                               "round(",
                               "substr(",
                               "replace(",
                               "instr(",
                               "SELECT "};

TEST_F(FuzzCriteria, ChangedCriteriaFindOrFailAndChangeNothing)
{
    fuzz::Source in("criteria");
    Recordset rs = db->openRecordset(QStringLiteral("TFuzz"));
    const int n = fuzz::rounds(4000);
    for (int round = 0; round < n; ++round) {
        const QString criterion = in.chance(85) ? in.mutated(in.pick(kCriteria), kSqlWords) : in.text(60, "()'=<>*?#;");
        const Params params = in.chance(70) ? randomParams(in, kSqlWords) : Params{};
        rs.moveFirst();
        // The table has eight rows and below(8) gives 0..7 moves, so the start ranges from the
        // first row to the last.
        const int at = in.below(8);
        for (int i = 0; i < at; ++i)
            rs.moveNext();
        const int position = rs.position();
        try {
            const bool found = fuzz::timed(criterion, [&] {
                // Each round draws between findFirst and findNext inside the timed call.
                return in.chance(50) ? rs.findFirst(criterion, params) : rs.findNext(criterion, params);
            });
            // A search that finds nothing must leave the position unchanged and set noMatch.
            if (!found) {
                EXPECT_EQ(rs.position(), position) << fuzz::shown(criterion);
                EXPECT_TRUE(rs.noMatch());
            }
        } catch (const DbError&) {
            EXPECT_EQ(rs.position(), position) << "a failed criterion moved: " << fuzz::shown(criterion);
        }
        // Checked every round, so the first statement to change anything is the one reported.
        ASSERT_EQ(state(), before) << fuzz::shown(criterion);
    }
}

TEST_F(FuzzCriteria, ChangedStatementsReadOrFailAndChangeNothing)
{
    fuzz::Source in("statements");
    QStringList statements;
    for (const QString& c : kCriteria)
        statements << QStringLiteral("SELECT * FROM TFuzz WHERE ") + c;
    // A bare table name and two whole statements join the criteria that were turned into SELECTs.
    statements << "TFuzz"
               << "SELECT Name, COUNT(*) FROM TFuzz GROUP BY Name"
               << "SELECT a.Name, b.X FROM TFuzz a, TWache b";
    const int n = fuzz::rounds(3000);
    for (int round = 0; round < n; ++round) {
        const QString sql = in.mutated(in.pick(statements), kSqlWords);
        const Params params = in.chance(70) ? randomParams(in, kSqlWords) : Params{};
        try {
            fuzz::timed(sql, [&] {
                Recordset rs = db->openRecordset(sql, params);
                // Every field of every row is read as text, so that each column's value is
                // converted, not just the statement prepared.
                for (; !rs.eof(); rs.moveNext())
                    for (int c = 0; c < rs.fieldCount(); ++c)
                        rs.field(c).toText();
            });
        } catch (const DbError&) {
        }
        ASSERT_EQ(state(), before) << fuzz::shown(sql);
    }
}

// The expected row is the first one, in table order, whose non-NULL Name jetLike matches, or -1
// when there is none. findFirst on the SQL side must arrive at that same index.
TEST_F(FuzzCriteria, LikeFindsTheFirstRowTheMatcherTakes)
{
    fuzz::Source in("like criteria");
    const QStringList corpus = {"*", "a*", "*a*", "?a*", "[a-c]*", "[!a-c]*", "*##", "Ä*", "*GmbH", "50[%]*", "O'*"};
    std::vector<std::optional<QString>> names; // Null matches nothing
    for (Recordset all = db->openRecordset(QStringLiteral("TFuzz")); !all.eof(); all.moveNext()) {
        const Value name = all.field(QStringLiteral("Name"));
        names.push_back(name.isNull() ? std::nullopt : std::optional<QString>(name.toText()));
    }

    // Opened on TFuzz like the reading loop above it, so a position and an index into names refer
    // to the same row.
    Recordset rs = db->openRecordset(QStringLiteral("TFuzz"));
    const int n = fuzz::rounds(3000);
    for (int round = 0; round < n; ++round) {
        const QString pattern =
            in.chance(60) ? in.mutated(in.pick(corpus), corpus, kLikeSpecials) : in.text(12, kLikeSpecials);
        // The database sees the pattern as UTF-8: a lone surrogate becomes U+FFFD there.
        const QString seen = QString::fromUtf8(pattern.toUtf8());
        int expected = -1;
        for (size_t i = 0; i < names.size() && expected < 0; ++i)
            if (names[i] && jetLike(*names[i], seen))
                expected = int(i);

        // Bound, and written into the text with its quotes doubled as the program writes them.
        const bool bound = in.chance(50);
        // For example, the pattern O'* becomes 'O''*' in the text.
        QString quoted = pattern;
        quoted.replace(u'\'', QStringLiteral("''"));
        const QString criterion = bound ? QStringLiteral("Name LIKE ?") : QStringLiteral("Name LIKE '%1'").arg(quoted);
        const Params params = bound ? Params{Value(pattern)} : Params{};
        // A NUL written inside the literal text must make the search throw DbError; bound as a
        // parameter, it goes through.
        if (!bound && pattern.contains(QChar(u'\0'))) {
            EXPECT_THROW(rs.findFirst(criterion, params), DbError) << fuzz::shown(pattern);
            continue;
        }
        const bool found = fuzz::timed(criterion, [&] { return rs.findFirst(criterion, params); });
        // A search that finds nothing is compared as -1.
        ASSERT_EQ(found ? rs.position() : -1, expected) << fuzz::shown(pattern) << (bound ? " bound" : " in the text");
    }
}

} // namespace
