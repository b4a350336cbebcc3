// The key filter of the edit fields, one key type after the other.
#include "core/base/key_filter.h"
#include "platform/locale.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// A fresh counter is built for each case, so the count it holds covers only one key.
struct BeepCounter {
    int beeps = 0;
    core::ScopedBeepHook hook{[this] { ++beeps; }};
};

TEST(EditKey, TableOfKeyTypes)
{
    // The floating-point types take ',' and refuse '.', which only holds while the locale's
    // decimal separator is ','.
    ASSERT_EQ(platform::decimalSeparator(), u',') << "tests run under de_DE";
    struct Case {
        const char16_t* type;
        char16_t in;
        char16_t out; // 0 = refused
    };
    // "Zeit" turns '.' into ':'. The case types convert only letters that have the other case, so
    // 'ß', 'Ä' and digits pass unchanged. An unknown type lets every key through.
    const Case cases[] = {
        {u"Zahlen", u'5', u'5'},
        {u"Zahlen", u'a', 0},
        {u"Zahlen", u'-', 0},
        {u"Zahlen", u'\b', u'\b'},
        {u"Numerisch", u'+', u'+'},
        {u"Numerisch", u'-', u'-'},
        {u"Numerisch", u',', 0},
        {u"Numerisch, positiv", u'+', u'+'},
        {u"Numerisch, positiv", u'-', 0},
        {u"Numerisch, negativ", u'-', u'-'},
        {u"Numerisch, negativ", u'+', 0},
        {u"Gleitkomma", u',', u','},
        {u"Gleitkomma", u'.', 0},
        {u"Gleitkomma", u'-', u'-'},
        {u"Gleitkomma, positiv", u',', u','},
        {u"Gleitkomma, positiv", u'-', 0},
        {u"Gleitkomma, negativ", u'-', u'-'},
        {u"Gleitkomma, negativ", u'+', 0},
        {u"Gleitkomma, negativ", u'\b', u'\b'},
        {u"Zeit", u'.', u':'},
        {u"Zeit", u':', u':'},
        {u"Zeit", u'7', u'7'},
        {u"Zeit", u'a', 0},
        {u"Grossbuchstaben", u'a', u'A'},
        {u"Grossbuchstaben", u'ü', u'Ü'},
        {u"Grossbuchstaben", u'ß', u'ß'},
        {u"Grossbuchstaben", u'1', u'1'},
        {u"Kleinbuchstaben", u'Q', u'q'},
        {u"Kleinbuchstaben", u'Ä', u'Ä'},
        {u"zahlen", u'a', u'a'}, // the type name is compared exactly
        {u"", u'%', u'%'},
    };
    for (const Case& c : cases) {
        BeepCounter counter;
        QChar key(c.in);
        // Edit_Key changes the key in place; a refused key becomes 0 and beeps exactly once.
        Edit_Key(QString::fromUtf16(c.type), key);
        const QString what = QString::fromUtf16(c.type) + QStringLiteral(" / ") + QChar(c.in);
        EXPECT_EQ(key, QChar(c.out)) << what.toStdString();
        EXPECT_EQ(counter.beeps, c.out == 0 ? 1 : 0) << what.toStdString();
    }
}

} // namespace
