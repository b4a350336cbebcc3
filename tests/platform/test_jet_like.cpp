// Jet's LIKE on hostile patterns: long runs of `*` neither exhaust the stack nor take time that
// grows faster than text times pattern; the meaning of every wildcard stays.
#include "platform/database.h"
#include "platform/jet_text.h"
#include "support/thread_time.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(JetLike, WildcardsKeepTheirMeaning)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool expected;
    };
    const Case cases[] = {
        {"", "", true},           {"a", "", false},         {"", "*", true},
        {"", "?", false},         {"abc", "a*", true},      {"abc", "*c", true},
        {"abc", "*b*", true},     {"abc", "*d*", false},    {"abc", "a**c", true},
        {"abc", "??", false},     {"abc", "???", true},     {"abc", "a?c*", true},
        {"aXbXc", "*X*X*", true}, {"aXb", "*X*X*", false},  {"mississippi", "*ss*ss*p?", true},
        {"ÄRGER", "är*", true},   {"öl", "ÖL", true},       {"Ärger", "Ar*", false}, // case, not accents
        {"B7", "[a-c]#", true},   {"b7", "[!a-c]#", false}, {"x", "[!a-c]", true},
        {"b", "[abc]", true},     {"-", "[a-]", true},      {"]", "]", true},
        {"[", "[", true},         {"[ab", "[ab", true},     {"a", "[]", false},
        {"q", "[!]", true},       {"*", "[*]", true},       {"x", "[*]", false},
        {"50%", "50%", true},     {"500", "50%", false},    {"a_b", "a_b", true},
        {"axb", "a_b", false},    {"a1b2", "*#*#", true},   {"ab", "*#", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(jetLike(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.expected)
            << c.text << " LIKE " << c.pattern;
}

TEST(JetLike, ALongRunOfStarsNeedsNoDeepStack)
{
    // One level per star would need far more stack than a thread has.
    const QString text(200000, u'a');
    QString pattern;
    for (int i = 0; i < 200000; ++i)
        pattern += QStringLiteral("*a");
    EXPECT_TRUE(jetLike(text, pattern));
    EXPECT_FALSE(jetLike(text, pattern + u'b'));
}

TEST(JetLike, StarsDoNotBacktrackWithoutBound)
{
    struct Case {
        QString text;
        QString pattern;
    };
    const Case cases[] = {
        // Each further star multiplied the work before: seconds for 80 characters.
        {QString(80, u'a'), QStringLiteral("*a*a*a*a*a*a*a*a*a*a*b")},
        {QString(2000, u'a'), QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b")},
        // The one case left for a single star: text times pattern.
        {QString(4000, u'a'), u'*' + QString(2000, u'a') + u'b'},
    };
    for (const Case& c : cases) {
        bool matched = true;
        const double ms = testsupport::threadTimeOf([&] { matched = jetLike(c.text, c.pattern); }).count();
        EXPECT_FALSE(matched);
        EXPECT_LT(ms, 500.0) << c.pattern.left(30).toStdString();
    }
}

TEST(JetLike, SqlLikeKeepsTheConnectionsBoundOnPatternLength)
{
    QTemporaryDir dir;
    auto db = Database::create(dir.filePath(QStringLiteral("t.db")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ? LIKE ?"), {Value("abc"), Value("A*")}).toInteger(), 1);
    EXPECT_THROW(db->scalar(QStringLiteral("SELECT 'a' LIKE ?"), {Value(QString(60000, u'*'))}), DbError);
}

} // namespace
