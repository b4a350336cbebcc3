// Text routines: quoting, padding, cutting at separators, digit filters and checks.
#include "core/base/strings.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(Texts, CheckHochkommaDoublesEveryQuote)
{
    // Every apostrophe is doubled, including runs of them and a lone one; text without an
    // apostrophe comes back unchanged.
    EXPECT_EQ(Check_Hochkomma(QStringLiteral("O'Neil")), QStringLiteral("O''Neil"));
    EXPECT_EQ(Check_Hochkomma(QStringLiteral("'a'b''")), QStringLiteral("''a''b''''"));
    EXPECT_EQ(Check_Hochkomma(QStringLiteral("Orlanfeld")), QStringLiteral("Orlanfeld"));
    EXPECT_EQ(Check_Hochkomma(QStringLiteral("'")), QStringLiteral("''"));
}

TEST(Texts, PaddingFillsButNeverCuts)
{
    // PadChL and PadChR fill to the given width on the left or the right with the given character.
    // A longer text, as 12345 against width 3, comes back whole.
    EXPECT_EQ(PadChL(QStringLiteral("7"), u'0', 3), QStringLiteral("007"));
    EXPECT_EQ(PadChL(QStringLiteral("12345"), u'0', 3), QStringLiteral("12345"));
    EXPECT_EQ(PadChR(QStringLiteral("ab"), u'-', 4), QStringLiteral("ab--"));
    EXPECT_EQ(PadChR(QStringLiteral("abcde"), u'-', 4), QStringLiteral("abcde"));
    // PadR fills with blanks, so LED at width 30 becomes LED followed by 27 blanks.
    EXPECT_EQ(PadR(QStringLiteral("LED"), 30).size(), 30);
    EXPECT_TRUE(PadR(QStringLiteral("LED"), 30).startsWith(QStringLiteral("LED   ")));
    EXPECT_EQ(PadR(QString(), 0), QString());
}

// Selects which of the four cutting routines runCut calls, so one table of cases covers them all.
enum class Cut { Bis, Ab, BisHinten, AbHinten };

// One row of the cutting table: the routine, its three arguments in call order, and the expected
// result.
struct CutCase {
    Cut routine;
    const char16_t* daten;
    const char16_t* zeichen;
    int anzahl;
    const char16_t* expected;
};

// Converts the UTF-16 literals to QString and dispatches on the routine; the final empty return
// covers a value outside the four enumerators.
QString runCut(const CutCase& c)
{
    const QString daten = QString::fromUtf16(c.daten);
    const QString zeichen = QString::fromUtf16(c.zeichen);
    switch (c.routine) {
    case Cut::Bis: return Get_bis_Zeichen(daten, zeichen, c.anzahl);
    case Cut::Ab: return Get_ab_Zeichen(daten, zeichen, c.anzahl);
    case Cut::BisHinten: return Get_bis_Zeichen_von_hinten(daten, zeichen, c.anzahl);
    case Cut::AbHinten: return Get_ab_Zeichen_von_hinten(daten, zeichen, c.anzahl);
    }
    return {};
}

TEST(Texts, CuttingAtSeparators)
{
    // Three words with two blanks: counts 1 and 2 hit real separators, while 3 or more go past
    // them, which is where the routines differ.
    const char16_t* three = u"eins zwei drei";
    // A count of 0, an empty separator or one that never occurs leave Bis returning the whole text
    // and Ab returning nothing; the two from-the-end routines mirror this pair.
    const std::vector<CutCase> cases = {
        // before the n-th separator; with fewer, up to and including the last one
        {Cut::Bis, three, u" ", 1, u"eins"},
        {Cut::Bis, three, u" ", 2, u"eins zwei"},
        {Cut::Bis, three, u" ", 5, u"eins zwei "},
        {Cut::Bis, three, u" ", 0, three},
        {Cut::Bis, three, u"", 1, three},
        {Cut::Bis, three, u"|", 1, three},
        {Cut::Bis, u"", u" ", 1, u""},
        // a longer separator: only its first character is kept on the way
        {Cut::Bis, u"a--b--c", u"--", 2, u"a--b"},
        {Cut::Bis, u"a--b--c", u"--", 5, u"a--b-"},
        // after the n-th separator; trailing blanks go first
        {Cut::Ab, three, u" ", 1, u"zwei drei"},
        {Cut::Ab, three, u" ", 2, u"drei"},
        {Cut::Ab, three, u" ", 3, u""},
        {Cut::Ab, three, u" ", 0, u""},
        {Cut::Ab, three, u"|", 1, u""},
        {Cut::Ab, u"eins zwei   ", u" ", 1, u"zwei"},
        {Cut::Ab, u"a--b--c", u"--", 1, u"-b--c"},
        {Cut::Ab, u"Leuchte 1|4711|2", u"|", 1, u"4711|2"},
        // counted from the end
        {Cut::BisHinten, three, u" ", 1, u"eins zwei"},
        {Cut::BisHinten, three, u" ", 2, u"eins"},
        {Cut::BisHinten, three, u" ", 3, u""},
        {Cut::BisHinten, three, u" ", 0, three},
        {Cut::BisHinten, three, u"|", 1, three},
        {Cut::BisHinten, u"eins zwei drei  ", u" ", 1, u"eins zwei"},
        {Cut::BisHinten, u"", u" ", 1, u""},
        {Cut::AbHinten, three, u" ", 1, u"drei"},
        {Cut::AbHinten, three, u" ", 2, u"zwei drei"},
        {Cut::AbHinten, three, u" ", 3, three},
        {Cut::AbHinten, three, u" ", 0, u""},
        {Cut::AbHinten, three, u"|", 1, u""},
        {Cut::AbHinten, u"eins zwei drei   ", u" ", 1, u"drei"},
    };
    for (const CutCase& c : cases) {
        // The table has no case names, so each failure message names the routine by its enumerator
        // number and echoes the text, the separator and the count.
        EXPECT_EQ(runCut(c), QString::fromUtf16(c.expected))
            << "routine " << int(c.routine) << " of '" << QString::fromUtf16(c.daten).toStdString() << "' sep '"
            << QString::fromUtf16(c.zeichen).toStdString() << "' count " << c.anzahl;
    }
}

TEST(Texts, DigitFilters)
{
    // One mixed sample goes through all three filters, so their results can be compared side by
    // side: only the digits 1234, everything but the digits, and digits with points.
    const QString mixed = QStringLiteral("A1.2-b 3,4");
    EXPECT_EQ(Loesche_alles_ausser_Zahlen(mixed), QStringLiteral("1234"));
    EXPECT_EQ(Loesche_alle_Zahlen(mixed), QStringLiteral("A.-b ,"));
    EXPECT_EQ(Loesche_alles_ausser_Zahlen_und_Punkten(mixed), QStringLiteral("1?234"));
    // Digits of other scripts are not the digits 0 to 9.
    EXPECT_EQ(Loesche_alles_ausser_Zahlen(QStringLiteral("٣5")), QStringLiteral("5"));
    // Change_Zeichen replaces every occurrence of the first character with the second; replacing a
    // character with itself leaves the text as it was.
    EXPECT_EQ(Change_Zeichen(QStringLiteral("1.234.5"), u'.', u','), QStringLiteral("1,234,5"));
    EXPECT_EQ(Change_Zeichen(QStringLiteral("a.b"), u'.', u'.'), QStringLiteral("a.b"));
}

TEST(Texts, OnlyDigits)
{
    // An empty text counts as only digits. A sign, a leading blank or digits of another script
    // each make the check fail.
    EXPECT_TRUE(Sind_nur_Zahlen_vorhanden(QString()));
    EXPECT_TRUE(Sind_nur_Zahlen_vorhanden(QStringLiteral("0123456789")));
    EXPECT_FALSE(Sind_nur_Zahlen_vorhanden(QStringLiteral("12a4")));
    EXPECT_FALSE(Sind_nur_Zahlen_vorhanden(QStringLiteral("-12")));
    EXPECT_FALSE(Sind_nur_Zahlen_vorhanden(QStringLiteral(" 12")));
    EXPECT_FALSE(Sind_nur_Zahlen_vorhanden(QStringLiteral("١٢")));
}

TEST(Texts, CheckStringRefusesTheFirstCharacterWithoutItsFlag)
{
    // One Check_String call per row: the text, then the six flags in argument order, which the
    // rows show allow digits, points, commas, hyphens, underscores and blanks, and then the
    // expected result.
    struct Case {
        const char* text;
        bool zahlen, punkt, komma, binde, unter, leer;
        bool expected;
    };
    // Each failing row clears exactly one flag whose character occurs in the text. An empty text
    // fails even with every flag set, and characters outside the six classes, such as #, pass with
    // none.
    const Case cases[] = {
        {"", true, true, true, true, true, true, false},
        {"Abc", false, false, false, false, false, false, true}, // letters always pass
        {"A1", false, true, true, true, true, true, false},
        {"A1", true, false, false, false, false, false, true},
        {"1.5", true, false, true, true, true, true, false},
        {"1,5", true, true, false, true, true, true, false},
        {"a-b", true, true, true, false, true, true, false},
        {"a_b", true, true, true, true, false, true, false},
        {"a b", true, true, true, true, true, false, false},
        {"a b-c_d.e,1", true, true, true, true, true, true, true},
        {"#+*/", false, false, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check_String(QString::fromUtf8(c.text), c.zahlen, c.punkt, c.komma, c.binde, c.unter, c.leer), c.expected)
            << c.text;
    }
}

TEST(Texts, GrossbuchstabenTouchesOnlyAsciiLettersAndUmlauts)
{
    // Only a to z and the three umlauts are raised. ß, é and à stay as they are, so the result can
    // differ from QString::toUpper.
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("Aufhänger")), QStringLiteral("AUFHÄNGER"));
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("öäüz")), QStringLiteral("ÖÄÜZ"));
    // Unlike a full Unicode upper-casing: sharp s and other accented letters stay.
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("Straße")), QStringLiteral("STRAßE"));
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("café à")), QStringLiteral("CAFé à"));
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("dd.MM.yyyy")), QStringLiteral("DD.MM.YYYY"));
}

TEST(Texts, ListBoxItemsMatchExactly)
{
    const QStringList items = {QStringLiteral("Abc"), QStringLiteral("Def")};
    // Items must match whole and in the same letter case: another case, a trailing blank or a
    // prefix all fail, and an empty list does not even hold the empty text.
    EXPECT_TRUE(Pruefe_ob_Daten_in_ListBox(items, QStringLiteral("Abc")));
    EXPECT_FALSE(Pruefe_ob_Daten_in_ListBox(items, QStringLiteral("abc")));
    EXPECT_FALSE(Pruefe_ob_Daten_in_ListBox(items, QStringLiteral("Abc ")));
    EXPECT_FALSE(Pruefe_ob_Daten_in_ListBox(items, QStringLiteral("Ab")));
    EXPECT_FALSE(Pruefe_ob_Daten_in_ListBox({}, QString()));
}

} // namespace
