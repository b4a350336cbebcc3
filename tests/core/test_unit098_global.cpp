/*
 * Exercises the base unit's free functions and module globals with GoogleTest. The areas covered
 * are text cutting, padding and filtering, rounding under three rules, key filtering by field
 * type, font lookups, date arithmetic and pattern conversion, picture scaling, the linked item-set
 * lists, start-up resets, settings-backed registry access, and waiting for or launching sibling
 * programs. Most tests are tables of rows run through one loop, with a label streamed into each
 * expectation so that a failing row names itself. Several tests share process-wide state: the
 * item-set fixture requires an empty global chain and drains it afterwards, the locale test
 * restores de_DE, and the sibling-program fixture resets PGM_End and records dialogs instead of
 * showing them.
 */
#include "core/base/benutzer.h"
#include "core/base/dates.h"
#include "core/base/fonts.h"
#include "core/base/globals.h"
#include "core/base/item_sets.h"
#include "core/base/key_filter.h"
#include "core/base/numbers.h"
#include "core/base/program_start.h"
#include "core/base/registry.h"
#include "core/base/strings.h"
#include "core/base/utility_unit.h"
#include "core/base/waiting.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/settings_file.h"
#include "support/program_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// ---- texts ----------------------------------------------------------------------------------

TEST(Texts, CheckHochkommaDoublesEveryQuote)
{
    // Every single quote is doubled, so n quotes become 2n: the four quotes in "'a'b''" come back
    // as eight, and a text without quotes is returned unchanged.
    EXPECT_EQ(Check_Hochkomma(QStringLiteral("O'Neil")), QStringLiteral("O''Neil"));
    EXPECT_EQ(Check_Hochkomma(QStringLiteral("'a'b''")), QStringLiteral("''a''b''''"));
    EXPECT_EQ(Check_Hochkomma(QStringLiteral("Orlanfeld")), QStringLiteral("Orlanfeld"));
    EXPECT_EQ(Check_Hochkomma(QStringLiteral("'")), QStringLiteral("''"));
}

TEST(Texts, PaddingFillsButNeverCuts)
{
    // PadChL prepends the fill character up to the width, but a text already longer than the width
    // (five digits against 3) comes back whole rather than cut.
    EXPECT_EQ(PadChL(QStringLiteral("7"), u'0', 3), QStringLiteral("007"));
    EXPECT_EQ(PadChL(QStringLiteral("12345"), u'0', 3), QStringLiteral("12345"));
    EXPECT_EQ(PadChR(QStringLiteral("ab"), u'-', 4), QStringLiteral("ab--"));
    EXPECT_EQ(PadChR(QStringLiteral("abcde"), u'-', 4), QStringLiteral("abcde"));
    // PadR fills with blanks to exactly the width, so "LED" grows to 30 characters; a width of 0
    // on an empty text gives an empty text.
    EXPECT_EQ(PadR(QStringLiteral("LED"), 30).size(), 30);
    EXPECT_TRUE(PadR(QStringLiteral("LED"), 30).startsWith(QStringLiteral("LED   ")));
    EXPECT_EQ(PadR(QString(), 0), QString());
}

// Selects which of the four separator-cutting routines runCut calls, so one table can drive all of
// them.
enum class Cut { Bis, Ab, BisHinten, AbHinten };

// One table row: routine, input text, separator, occurrence count and expected result, kept as
// plain UTF-16 literals and turned into QString only when run.
struct CutCase {
    Cut routine;
    const char16_t* daten;
    const char16_t* zeichen;
    int anzahl;
    const char16_t* expected;
};

// Converts the row's literals and dispatches on the routine; the trailing empty return is reached
// only for a Cut value outside the four enumerators.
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
    // Two blanks separate three words, so any count above 2 reaches the case where fewer
    // separators exist than were asked for.
    const char16_t* three = u"eins zwei drei";
    // Worked example: Bis with count 5 finds only two blanks and returns up to and including the
    // last, "eins zwei ". A count of 0 gives the whole text for Bis and BisHinten but an empty
    // text for Ab and AbHinten. An absent separator behaves the same way: whole text from the Bis
    // routines, empty text from the Ab routines.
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
    // Each row is an independent EXPECT, so one failing row does not hide the others; the streamed
    // routine number, text, separator and count identify it.
    for (const CutCase& c : cases) {
        EXPECT_EQ(runCut(c), QString::fromUtf16(c.expected))
            << "routine " << int(c.routine) << " of '" << QString::fromUtf16(c.daten).toStdString()
            << "' sep '" << QString::fromUtf16(c.zeichen).toStdString() << "' count " << c.anzahl;
    }
}

TEST(Texts, DigitFilters)
{
    // The text mixes letters, digits, point, hyphen, blank and comma, so each filter keeps a
    // different part of it.
    const QString mixed = QStringLiteral("A1.2-b 3,4");
    EXPECT_EQ(Loesche_alles_ausser_Zahlen(mixed), QStringLiteral("1234"));
    EXPECT_EQ(Loesche_alle_Zahlen(mixed), QStringLiteral("A.-b ,"));
    EXPECT_EQ(Loesche_alles_ausser_Zahlen_und_Punkten(mixed), QStringLiteral("1?234"));
    // Digits of other scripts are not the digits 0 to 9.
    EXPECT_EQ(Loesche_alles_ausser_Zahlen(QStringLiteral("٣5")), QStringLiteral("5"));
    // Every occurrence is replaced, not only the first; replacing a character by itself leaves the
    // text unchanged.
    EXPECT_EQ(Change_Zeichen(QStringLiteral("1.234.5"), u'.', u','), QStringLiteral("1,234,5"));
    EXPECT_EQ(Change_Zeichen(QStringLiteral("a.b"), u'.', u'.'), QStringLiteral("a.b"));
}

TEST(Texts, OnlyDigits)
{
    // An empty text passes because none of its characters fails; a sign, a leading blank or digits
    // of another script each make the check fail.
    EXPECT_TRUE(Sind_nur_Zahlen_vorhanden(QString()));
    EXPECT_TRUE(Sind_nur_Zahlen_vorhanden(QStringLiteral("0123456789")));
    EXPECT_FALSE(Sind_nur_Zahlen_vorhanden(QStringLiteral("12a4")));
    EXPECT_FALSE(Sind_nur_Zahlen_vorhanden(QStringLiteral("-12")));
    EXPECT_FALSE(Sind_nur_Zahlen_vorhanden(QStringLiteral(" 12")));
    EXPECT_FALSE(Sind_nur_Zahlen_vorhanden(QStringLiteral("١٢")));
}

// Check_String takes six flags allowing digits, point, comma, hyphen, underscore and blank. A text
// fails when it holds a character of a class whose flag is off. Letters and symbols outside these
// classes pass whatever the flags.
TEST(Texts, CheckStringRefusesTheFirstCharacterWithoutItsFlag)
{
    struct Case {
        const char* text;
        bool zahlen, punkt, komma, binde, unter, leer;
        bool expected;
    };
    // Each failing row turns off exactly one flag against a text containing that class, so each
    // flag is shown to matter on its own. The empty row expects false even though every flag is
    // set.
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
        EXPECT_EQ(Check_String(QString::fromUtf8(c.text), c.zahlen, c.punkt, c.komma, c.binde,
                               c.unter, c.leer),
                  c.expected)
            << c.text;
    }
}

TEST(Texts, GrossbuchstabenTouchesOnlyAsciiLettersAndUmlauts)
{
    // Only a to z and the umlauts ä, ö and ü are raised; as the following rows show, ß and letters
    // such as é or à stay as they are.
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("Aufhänger")), QStringLiteral("AUFHÄNGER"));
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("öäüz")), QStringLiteral("ÖÄÜZ"));
    // Unlike a full Unicode upper-casing: sharp s and other accented letters stay.
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("Straße")), QStringLiteral("STRAßE"));
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("café à")), QStringLiteral("CAFé à"));
    EXPECT_EQ(Grossbuchstaben(QStringLiteral("dd.MM.yyyy")), QStringLiteral("DD.MM.YYYY"));
}

// Membership is an exact, case-sensitive comparison of whole strings: a different case, a trailing
// blank or a mere prefix all miss, and an empty list holds nothing, not even an empty text.
TEST(Texts, ListBoxItemsMatchExactly)
{
    const QStringList items = {QStringLiteral("Abc"), QStringLiteral("Def")};
    EXPECT_TRUE(Pruefe_ob_Daten_in_ListBox(items, QStringLiteral("Abc")));
    EXPECT_FALSE(Pruefe_ob_Daten_in_ListBox(items, QStringLiteral("abc")));
    EXPECT_FALSE(Pruefe_ob_Daten_in_ListBox(items, QStringLiteral("Abc ")));
    EXPECT_FALSE(Pruefe_ob_Daten_in_ListBox(items, QStringLiteral("Ab")));
    EXPECT_FALSE(Pruefe_ob_Daten_in_ListBox({}, QString()));
}

// ---- rounding -------------------------------------------------------------------------------

struct RundenCase {
    // what is the row label printed on failure; commercial, down and up are the expected results
    // under the three rounding rules.
    const char* what;
    double value;
    int decimals;
    double commercial, down, up;
};

TEST(Runden, TableOfValues)
{
    // Worked example: 2.375 to two decimals gives 2.38 commercially, 2.37 rounding down and 2.38
    // rounding up. The value written 2.345 is stored slightly below it, yet it still rounds
    // commercially to 2.35. Likewise 0.7 - 0.4, which is not exactly 0.3 as a double, gives 0.3
    // under every rule. 1001/1000 only rises to 1.01 when rounding up.
    const RundenCase cases[] = {
        {"tie below five", 2.0625, 2, 2.06, 2.06, 2.07},
        {"five in the next decimal", 2.375, 2, 2.38, 2.37, 2.38},
        {"only one further decimal counts", 2.0001, 2, 2.0, 2.0, 2.0},
        {"stored just below 2.345", 2.345, 2, 2.35, 2.34, 2.35},
        {"1001 mm in metres", 1001 / 1000.0, 2, 1.0, 1.0, 1.01},
        {"4020 mm in metres", 4020 / 1000.0, 2, 4.02, 4.02, 4.02},
        {"0,29 stays", 0.29, 2, 0.29, 0.29, 0.29},
        {"computed 0,3", 0.7 - 0.4, 2, 0.3, 0.3, 0.3},
        {"whole millimetres 4.05", 4.05, 0, 4.0, 4.0, 4.0},
        {"whole millimetres 4.1", 4.1, 0, 4.0, 4.0, 5.0},
        {"whole millimetres 4.5", 4.5, 0, 5.0, 4.0, 5.0},
        {"whole millimetres 4.0", 4.0, 0, 4.0, 4.0, 4.0},
        {"beyond 32 bits", 2200000.125, 2, 2200000.13, 2200000.12, 2200000.13},
        {"large price", 123456789.015, 2, 123456789.02, 123456789.01, 123456789.02},
        {"four decimals", 12.34565, 4, 12.3457, 12.3456, 12.3457},
        {"zero", 0.0, 2, 0.0, 0.0, 0.0},
        {"negative decimals round to tens", 1235.0, -1, 1240.0, 1230.0, 1240.0},
        {"negative by magnitude", -2.375, 2, -2.38, -2.37, -2.38},
        {"negative, below a unit", -2.0625, 2, -2.06, -2.06, -2.07},
    };
    // Exact double equality is used, so each result must be the very double nearest the decimal
    // written in the row. Negative rows show that up means away from zero (-2.0625 gives -2.07),
    // and -1 decimals round to tens (1235 gives 1240).
    for (const RundenCase& c : cases) {
        EXPECT_EQ(Runden(c.value, c.decimals, kaufmaennisch_Runden), c.commercial) << c.what;
        EXPECT_EQ(Runden(c.value, c.decimals, immer_Abrunden), c.down) << c.what;
        EXPECT_EQ(Runden(c.value, c.decimals, immer_Aufrunden), c.up) << c.what;
    }
}

TEST(Runden, EdgesKeepTheirValue)
{
    // Rounded away to nothing: no negative zero.
    const double r = Runden(-0.004, 2, kaufmaennisch_Runden);
    // EXPECT_EQ alone would accept -0.0, since it compares equal to 0.0; the signbit check is what
    // rules out a negative zero.
    EXPECT_EQ(r, 0.0);
    EXPECT_FALSE(std::signbit(r));
    // Too large to carry decimals in 64 bits: there is nothing to round.
    EXPECT_EQ(Runden(1e300, 2, immer_Aufrunden), 1e300);
    // 9.5e15 lies above 2^53, where neighbouring doubles are 2 apart, so it has no fractional part
    // to round and must come back unchanged.
    EXPECT_EQ(Runden(9.5e15, 2, kaufmaennisch_Runden), 9.5e15);
    // NaN compares unequal to everything, including itself, so isnan is the only way to confirm it
    // passes through.
    EXPECT_TRUE(std::isnan(Runden(std::nan(""), 2, kaufmaennisch_Runden)));
}

TEST(Runden, AnyNumberOfDecimalsIsQuick)
{
    // More decimals than a double has keep the value; n + 1 overflowed at the top, and zero
    // scaled itself by ten once per decimal.
    const int most = std::numeric_limits<int>::max();
    for (TRundungsRegeln regel : {kaufmaennisch_Runden, immer_Abrunden, immer_Aufrunden}) {
        EXPECT_EQ(Runden(0.5, most, regel), 0.5);
        EXPECT_EQ(Runden(2.375, most - 1, regel), 2.375);
        EXPECT_EQ(Runden(-2.375, 400, regel), -2.375);
        // 5e-324 is the smallest positive subnormal double; 400 decimals must leave it exactly as
        // it is.
        EXPECT_EQ(Runden(5e-324, 400, regel), 5e-324);
        EXPECT_EQ(Runden(1e-30, 35, regel), 1e-30); // far below 1 and beyond 10^22
    }
    // Fewer decimals than none round to tens, however few.
    EXPECT_EQ(Runden(2.375, std::numeric_limits<int>::min(), kaufmaennisch_Runden), 0.0);
    EXPECT_EQ(Runden(2.375, std::numeric_limits<int>::min(), immer_Aufrunden), 10.0);
    // At 30 decimals the unit is 1e-30, so 1.25 units round to 1 unit commercially and to 2 units
    // when rounding up.
    EXPECT_EQ(Runden(1.25e-30, 30, kaufmaennisch_Runden), 1e-30);
    EXPECT_EQ(Runden(1.25e-30, 30, immer_Aufrunden), 2e-30);
    // The 100 ms bound catches a routine that scales zero once per decimal across nearly two
    // billion decimals.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Runden(0.0, most - 1, immer_Aufrunden), 0.0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

// ---- key filter -----------------------------------------------------------------------------

struct BeepCounter {
    // beeps counts calls of the hook's lambda. The lambda captures this, so a BeepCounter must not
    // be copied or moved after construction, or the count would land in the original object.
    int beeps = 0;
    core::ScopedBeepHook hook{[this] { ++beeps; }};
};

TEST(EditKey, TableOfKeyTypes)
{
    // Aborts unless the decimal separator is a comma, because the Gleitkomma rows expect the comma
    // to be accepted and the point refused.
    ASSERT_EQ(platform::decimalSeparator(), u',') << "tests run under de_DE";
    struct Case {
        const char16_t* type;
        char16_t in;
        char16_t out; // 0 = refused
    };
    // An output of 0 means the key is refused and must cost exactly one beep. Zeit turns a point
    // into a colon. Grossbuchstaben raises a and ü but leaves ß, while Kleinbuchstaben lowers Q
    // but leaves Ä. The lower-case "zahlen" and the empty type are unknown names, so any key
    // passes unchanged.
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
        // A fresh counter for every row, so the beep count belongs to that key alone.
        BeepCounter counter;
        QChar key(c.in);
        // Edit_Key takes the key by reference and rewrites it, either to the mapped character or
        // to the null character when the key is refused.
        Edit_Key(QString::fromUtf16(c.type), key);
        const QString what = QString::fromUtf16(c.type) + QStringLiteral(" / ") + QChar(c.in);
        EXPECT_EQ(key, QChar(c.out)) << what.toStdString();
        EXPECT_EQ(counter.beeps, c.out == 0 ? 1 : 0) << what.toStdString();
    }
}

// ---- fonts ----------------------------------------------------------------------------------

TEST(Fonts, StyleCodeByPosition)
{
    using core::FontStyle;
    // The style code is read by position: the first character is bold, then italic, underline and
    // strike-out, so "1010" gives bold and underline. A fifth '1' adds nothing, and characters
    // other than '1' set nothing.
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QStringLiteral("1010")),
              core::FontStyles(FontStyle::Bold | FontStyle::Underline));
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QStringLiteral("01")), core::FontStyles(FontStyle::Italic));
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QStringLiteral("11111")),
              FontStyle::Bold | FontStyle::Italic | FontStyle::Underline | FontStyle::StrikeOut);
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QString()), core::FontStyles());
    EXPECT_EQ(Get_FontStyleByFontStyleCode(QStringLiteral("2x")), core::FontStyles());

    QFont font;
    // applyFontStyles sets the QFont flags from the set; bold with strike-out leaves italic off.
    core::applyFontStyles(font, FontStyle::Bold | FontStyle::StrikeOut);
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.strikeOut());
}

TEST(Fonts, ColourByIdentifierOrNumber)
{
    // System colours are read from the application palette's Active group at run time, since they
    // depend on the platform theme.
    const QPalette pal = QGuiApplication::palette();
    const QColor windowText = pal.color(QPalette::Active, QPalette::WindowText);
    const QColor button = pal.color(QPalette::Active, QPalette::Button);
    struct Case {
        const char* text;
        QColor expected;
    };
    // Numbers are read as $00BBGGRR with red in the low byte: 255 is red, 16711680 (0xFF0000) is
    // blue, and 0x00804020 gives red 0x20, green 0x40 and blue 0x80. A high byte of $FF marks a
    // system colour, and $FF00000F written as a signed 32-bit decimal is -16777201. Unknown names,
    // an empty text, a bare "$", trailing letters and a number beyond 32 bits all fall back to the
    // window text colour.
    const Case cases[] = {
        {"clBlack", QColor(0, 0, 0)},
        {"clRed", QColor(255, 0, 0)},
        {"clBlue", QColor(0, 0, 255)},
        {"clNavy", QColor(0, 0, 128)},
        {"clSkyBlue", QColor(0xA6, 0xCA, 0xF0)},
        {"CLRED", QColor(255, 0, 0)},
        {"255", QColor(255, 0, 0)},        // $00BBGGRR: the low byte is red
        {"16711680", QColor(0, 0, 255)},
        {"$000000FF", QColor(255, 0, 0)},
        {"$00FF0000", QColor(0, 0, 255)},
        {"$0000ff00", QColor(0, 255, 0)},
        {"0x00804020", QColor(0x20, 0x40, 0x80)},
        {"clBtnFace", button},
        {"$FF00000F", button},              // the same system colour by number
        {"-16777201", button},
        {"clWindowText", windowText},
        {"clDefault", windowText},
        {"clNone", QColor(Qt::transparent)},
        {"Rot", windowText},                // unknown: the default font colour
        {"", windowText},
        {"$", windowText},
        {"12abc", windowText},
        {"99999999999", windowText},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get_FontColorByFontColorName(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(Fonts, PitchAndCharsetByName)
{
    using core::FontPitch;
    // Pitch names are matched exactly; an unknown, differently cased or empty name returns the
    // default passed in.
    EXPECT_EQ(Get_FontPitchByFontPitchName(QStringLiteral("fpFixed"), FontPitch::Variable), FontPitch::Fixed);
    EXPECT_EQ(Get_FontPitchByFontPitchName(QStringLiteral("fpVariable"), FontPitch::Fixed), FontPitch::Variable);
    EXPECT_EQ(Get_FontPitchByFontPitchName(QStringLiteral("fpDefault"), FontPitch::Fixed), FontPitch::Default);
    // Compared exactly.
    EXPECT_EQ(Get_FontPitchByFontPitchName(QStringLiteral("fpfixed"), FontPitch::Variable), FontPitch::Variable);
    EXPECT_EQ(Get_FontPitchByFontPitchName(QString(), FontPitch::Default), FontPitch::Default);

    // Charset names map to their numbers (ANSI 0, DEFAULT 1, EASTEUROPE 238, OEM 255); an unknown
    // name, even a bare number such as "0", returns the given default.
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("ANSI_CHARSET"), 1), 0);
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("DEFAULT_CHARSET"), 0), 1);
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("EASTEUROPE_CHARSET"), 0), 238);
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("OEM_CHARSET"), 0), 255);
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("Western"), 7), 7);
    EXPECT_EQ(Get_FontCharsetByFontCharsetName(QStringLiteral("0"), 7), 7);
}

// ---- dates ----------------------------------------------------------------------------------

TEST(Dates, AddingDays)
{
    // 2024 is a leap year, so 28 Feb + 1 is 29 Feb. For -59, going back 28 days reaches 31 Jan and
    // 31 more reach 31 Dec 2023.
    const QDate d(2024, 2, 28);
    EXPECT_EQ(Add_DaysByLongInt(d, 1), QDate(2024, 2, 29));
    EXPECT_EQ(Add_DaysByLongInt(d, -59), QDate(2023, 12, 31));
    // The day text is trimmed before it is parsed: " 14 " from 28 Feb 2024 passes 29 Feb and lands
    // on 13 Mar.
    EXPECT_EQ(Add_DaysByStr(d, QStringLiteral(" 14 ")), QDate(2024, 3, 13));
    EXPECT_EQ(Add_DaysByStr(d, QStringLiteral("-28")), QDate(2024, 1, 31));
    // Not a whole number: today, not the reference date.
    for (const char* bad : {"", "  ", "1,5", "1.5", "14 Tage", "abc"})
        EXPECT_EQ(Add_DaysByStr(d, QString::fromUtf8(bad)), QDate::currentDate()) << bad;

    // The QDateTime overload keeps the time of day on success; on a text that is not a whole
    // number it returns today at midnight instead of the reference moment.
    const QDateTime at(QDate(2024, 12, 30), QTime(10, 15, 30));
    EXPECT_EQ(Add_DaysByStr(at, QStringLiteral("3")), QDateTime(QDate(2025, 1, 2), QTime(10, 15, 30)));
    EXPECT_EQ(Add_DaysByStr(at, QStringLiteral("x")), QDateTime(QDate::currentDate(), QTime(0, 0)));
}

TEST(Dates, DateTextIntoAPattern)
{
    struct Case {
        const char* date;
        const char* format;
        const char* target;
        const char* expected;
    };
    // Each part is cut out at the positions its letters hold in the source pattern, with D or T
    // for the day, M for the month and Y or J for the year. The part is then written into the
    // matching slot of the target pattern. Worked example for the last row: "1.2.2024" against
    // "DD.MM.YYYY" takes positions 0–1 "1.", positions 3–4 ".2" and positions 6–9 "24", giving
    // "1...2.24".
    const Case cases[] = {
        {"30.12.1899", "DD.MM.YYYY", "dd.MM.yyyy", "30.12.1899"},
        {"30.12.1899", "DD.MM.YYYY", "M/d/yyyy", "12/30/1899"},
        {"30.12.1899", "dd.mm.yyyy", "dd.MM.yyyy", "30.12.1899"}, // source pattern upper-cased
        {" 30.12.1899 ", " DD.MM.YYYY", "dd.MM.yyyy ", "30.12.1899"},
        {"20240305", "YYYYMMDD", "dd.MM.yyyy", "05.03.2024"},
        // a one-letter slot takes the two characters as they are
        {"20240305", "YYYYMMDD", "M/d/yyyy", "03/05/2024"},
        {"24.12.2023", "TT.MM.JJJJ", "dd.MM.yyyy", "24.12.2023"},
        {"24.12.2023", "DD.MM.YYYY", "TT.MM.JJJJ", "24.12.2023"},
        // the year goes in as extracted, whatever the slot's length
        {"24.12.23", "DD.MM.YY", "dd.MM.yyyy", "24.12.23"},
        {"24.12.2023", "DD.MM.YYYY", "dd.MM.yy", "24.12.2023"},
        // missing parts: "00" in a two-letter slot, "0" in a one-letter slot
        {"2024", "YYYY", "dd.MM.yyyy", "00.00.2024"},
        {"2024", "YYYY", "d.M.yyyy", "0.0.2024"},
        // a part without a slot is dropped
        {"30.12.1899", "DD.MM.YYYY", "MM/yyyy", "12/1899"},
        // the positions of the pattern are taken even when the text does not fill them
        {"1.2.2024", "DD.MM.YYYY", "dd.MM.yyyy", "1...2.24"},
    };
    for (const Case& c : cases) {
        // The target is a Qt-style pattern, so the day and month slots can be lower-case "dd" and
        // "d"; the source pattern is upper-cased before its letters are looked up.
        EXPECT_EQ(core::convertDateText(QString::fromUtf8(c.date), QString::fromUtf8(c.format),
                                        QString::fromUtf8(c.target)),
                  QString::fromUtf8(c.expected))
            << c.date << " " << c.format << " -> " << c.target;
    }
}

TEST(Dates, ConversionFollowsTheProgramLocale)
{
    struct RestoreGerman {
        // The destructor resets the program locale to de_DE even if the test leaves early, so
        // later tests such as the key filter's comma check still run under the German locale.
        ~RestoreGerman() { platform::setProgramLocale(QStringLiteral("de_DE")); }
    } restore;
    const QString zeroDate = QStringLiteral("30.12.1899");
    const QString format = QStringLiteral("DD.MM.YYYY");
    // Under de_DE the locale's pattern orders day, month and year with points, so the date comes
    // back as it went in.
    EXPECT_EQ(CVT_DateStrToLocalDateStr(zeroDate, format), QStringLiteral("30.12.1899"));
    platform::setProgramLocale(QStringLiteral("en_US"));
    // Under en_US the pattern is month/day/year with one-letter slots, which take "12" and "03" as
    // extracted.
    EXPECT_EQ(CVT_DateStrToLocalDateStr(zeroDate, format), QStringLiteral("12/30/1899"));
    EXPECT_EQ(CVT_DateStrToLocalDateStr(QStringLiteral("20240305"), QStringLiteral("YYYYMMDD")),
              QStringLiteral("03/05/2024"));
    // Where the locale names the month (C: "d MMM yyyy") the month is its number all the same.
    platform::setProgramLocale(QStringLiteral("C"));
    EXPECT_EQ(CVT_DateStrToLocalDateStr(zeroDate, format), QStringLiteral("30 12 1899"));
    platform::setProgramLocale(QStringLiteral("ja_JP"));
    // ja_JP orders year, month and day with slashes.
    EXPECT_EQ(CVT_DateStrToLocalDateStr(zeroDate, format), QStringLiteral("1899/12/30"));
}

// ---- picture factor -------------------------------------------------------------------------

TEST(Pictures, ErmittleFaktorenFitsKeepingProportions)
{
    struct Case {
        double w, h, areaX, areaY;
        double factor;
        int x, y;
    };
    // The factor is the smaller of areaX/w and areaY/h, and the scaled sizes are rounded half to
    // even. Worked example: 116x25 in 58x25 gives min(0.5, 1) = 0.5, so x is 58 and 12.5 rounds to
    // y = 12. A zero width, a size of 1e10 that no int can hold, infinity and NaN all give factor
    // 0 and a size of 0x0.
    const Case cases[] = {
        {100, 50, 58, 25, 0.5, 50, 25},    // height limits
        {29, 10, 58, 25, 2.0, 58, 20},     // a small picture is enlarged
        {116, 25, 58, 25, 0.5, 58, 12},    // 12.5: ties to the even number
        {5, 1, 2.5, 10, 0.5, 2, 0},        // 2.5 -> 2, 0.5 -> 0
        {7, 3, 3.5, 10, 0.5, 4, 2},        // 3.5 -> 4, 1.5 -> 2
        {0, 10, 58, 25, 0.0, 0, 0},        // nothing to measure
        {1, 1, 1e10, 1e10, 0.0, 0, 0},     // no size in whole millimetres: nothing to draw
        {10, 10, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0.0, 0, 0},
        {10, 10, std::nan(""), std::nan(""), 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        // The outputs are seeded with -1, so a path that leaves one unset shows up as a mismatch.
        double factor = -1;
        int x = -1;
        int y = -1;
        Ermittle_Faktoren(c.w, c.h, c.areaX, c.areaY, factor, x, y);
        // EXPECT_DOUBLE_EQ allows a few units in the last place on the factor, while the integer
        // sizes must match exactly.
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.w << "x" << c.h;
        EXPECT_EQ(x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(y, c.y) << c.w << "x" << c.h;
    }
}

// ---- item sets ------------------------------------------------------------------------------

struct ItemSets : ::testing::Test {
    // The item sets form one global chain, so sets left over by an earlier test would distort the
    // order and counts here; the test stops at once in that case.
    void SetUp() override { ASSERT_EQ(FirstIS, nullptr) << "a test left item sets behind"; }
    void TearDown() override
    {
        // Deletes the head until the chain is empty; ActIS and LastIS must then be null too, which
        // checks that Del_ISItem keeps all three globals consistent.
        while (FirstIS)
            Del_ISItem(FirstIS);
        EXPECT_EQ(ActIS, nullptr);
        EXPECT_EQ(LastIS, nullptr);
    }

    // The test expects Crt_ISItem(true) to make the new set the active one, ActIS; VSorted is set
    // only afterwards to choose how later texts are inserted.
    TItemSet* newSet(bool sorted)
    {
        EXPECT_TRUE(Crt_ISItem(true));
        ActIS->VSorted = sorted;
        return ActIS;
    }

    static QStringList texts(const TItemSet* set)
    {
        // Walks the text records forward through NachSIS and backward from LastSIS through VorSIS;
        // both walks must agree, so every insert or delete is also checked for keeping both link
        // directions intact.
        QStringList forward;
        for (TStringItemSet* rec = set->FirstSIS; rec; rec = rec->NachSIS)
            forward << rec->VDaten;
        QStringList backward;
        for (TStringItemSet* rec = set->LastSIS; rec; rec = rec->VorSIS)
            backward.prepend(rec->VDaten);
        EXPECT_EQ(forward, backward) << "links disagree";
        return forward;
    }

    // Every insert must report success, even when a duplicate is silently dropped, as the sorted
    // and unsorted duplicate tests show.
    static void add(TItemSet* set, const QStringList& items, bool duplicates, bool atLast = true)
    {
        for (const QString& item : items)
            EXPECT_TRUE(Crt_SISItem(set, item, duplicates, atLast)) << item.toStdString();
    }
};

TEST_F(ItemSets, SortedSetWithoutDuplicates)
{
    TItemSet* set = newSet(true);
    // The second "B" is dropped while "A" is placed in front of the first "B".
    add(set, {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("B")}, false);
    EXPECT_EQ(texts(set), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(ItemSets, SortedSetPutsAnEqualTextAfterTheOthers)
{
    TItemSet* set = newSet(true);
    add(set, {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A")}, true);
    // An equal text is put after the existing "B" and before "C", and ActSIS points at the new
    // record.
    ASSERT_TRUE(Crt_SISItem(set, QStringLiteral("B"), true, true));
    TStringItemSet* added = set->ActSIS;
    EXPECT_EQ(texts(set), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B"),
                                       QStringLiteral("C")}));
    EXPECT_EQ(added->VorSIS->VDaten, QStringLiteral("B"));
    EXPECT_EQ(added->NachSIS->VDaten, QStringLiteral("C"));
}

TEST_F(ItemSets, SortedByCharacterCode)
{
    TItemSet* set = newSet(true);
    // Order follows character codes, not the locale: upper case before lower case, "a" before
    // "ab", and Ä (U+00C4) after all ASCII letters.
    add(set, {QStringLiteral("a"), QStringLiteral("Ä"), QStringLiteral("Z"), QStringLiteral("B"),
              QStringLiteral("ab")},
        false);
    EXPECT_EQ(texts(set), (QStringList{QStringLiteral("B"), QStringLiteral("Z"), QStringLiteral("a"),
                                       QStringLiteral("ab"), QStringLiteral("Ä")}));
}

TEST_F(ItemSets, UnsortedSetKeepsTheOrderOfAdding)
{
    TItemSet* set = newSet(false);
    add(set, {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("C")}, true);
    // With atLast false the text goes to the front, and the new head becomes ActSIS.
    ASSERT_TRUE(Crt_SISItem(set, QStringLiteral("first"), true, false));
    EXPECT_EQ(set->ActSIS, set->FirstSIS);
    EXPECT_EQ(texts(set), (QStringList{QStringLiteral("first"), QStringLiteral("C"),
                                       QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(ItemSets, UnsortedSetWithoutDuplicatesFindsAnEqualTextAnywhere)
{
    TItemSet* set = newSet(false);
    // Without duplicates an equal text is found anywhere in an unsorted set, not only next to the
    // insertion point.
    add(set, {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("C")}, false);
    EXPECT_EQ(texts(set), (QStringList{QStringLiteral("C"), QStringLiteral("A")}));
}

TEST_F(ItemSets, TextsAreCutTo255Characters)
{
    TItemSet* set = newSet(true);
    // Both 300-character texts are cut to 255 before comparison, so the second counts as a
    // duplicate and only one record remains.
    const QString longText(300, u'x');
    add(set, {longText, longText}, false);
    ASSERT_EQ(texts(set).size(), 1);
    EXPECT_EQ(set->FirstSIS->VDaten.size(), 255);
}

TEST_F(ItemSets, FindStopsAtTheFirstGreaterOrEqualText)
{
    TItemSet* set = newSet(true);
    add(set, {QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("E")}, false);
    TStringItemSet* found = nullptr;
    // For an absent "B" the result is true and found stops at "C", the first greater text. For "C"
    // itself the result is false with found on "C", unless the flag is set, which moves past the
    // equal text to "E". Beyond the last text found is null; an empty text and a null set give
    // false.
    EXPECT_TRUE(Find_StringItemSet(set, QStringLiteral("B"), false, found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->VDaten, QStringLiteral("C"));
    EXPECT_FALSE(Find_StringItemSet(set, QStringLiteral("C"), false, found));
    EXPECT_EQ(found->VDaten, QStringLiteral("C"));
    EXPECT_TRUE(Find_StringItemSet(set, QStringLiteral("C"), true, found));
    EXPECT_EQ(found->VDaten, QStringLiteral("E"));
    EXPECT_TRUE(Find_StringItemSet(set, QStringLiteral("F"), false, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(Find_StringItemSet(set, QString(), false, found));
    EXPECT_EQ(found, nullptr);
    EXPECT_FALSE(Find_StringItemSet(nullptr, QStringLiteral("A"), false, found));
    EXPECT_FALSE(Crt_SISItem(nullptr, QStringLiteral("A"), false, true));
}

TEST_F(ItemSets, DeletingTextsAndSets)
{
    TItemSet* first = newSet(false);
    TItemSet* second = newSet(true);
    add(first, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, true);
    add(second, {QStringLiteral("X")}, true);

    // b is the middle record; making it active before deleting it shows that ActSIS then moves on
    // to the next record, "C".
    TStringItemSet* b = first->FirstSIS->NachSIS;
    first->ActSIS = b;
    Del_SISItem(first, b);
    EXPECT_EQ(texts(first), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(first->ActSIS->VDaten, QStringLiteral("C"));
    // A null record or a null set makes Del_SISItem do nothing, so both texts remain.
    Del_SISItem(first, nullptr);
    Del_SISItem(nullptr, first->FirstSIS);
    EXPECT_EQ(texts(first).size(), 2);

    // Making second the active set shows that deleting it moves head, tail and active pointer onto
    // the only set left.
    ActIS = second;
    Del_ISItem(second); // its texts go with it
    EXPECT_EQ(FirstIS, first);
    EXPECT_EQ(LastIS, first);
    EXPECT_EQ(ActIS, first);
    Del_ISItem(nullptr);
    EXPECT_EQ(FirstIS, first);
}

TEST_F(ItemSets, InitRoutinesClearWithoutFreeing)
{
    TItemSet* set = newSet(true);
    add(set, {QStringLiteral("A")}, false);
    TStringItemSet* text = set->FirstSIS;
    // MaxSearchItem is set to 3 so that Init_ISItem's reset to 0 is visible.
    set->MaxSearchItem = 3;

    // The Init routines clear fields without freeing or unlinking, so they run on copies; on the
    // live records they would orphan the list that TearDown has to free.
    TStringItemSet copy = *text;
    Init_SISItem(&copy);
    EXPECT_TRUE(copy.VDaten.isEmpty());
    EXPECT_EQ(copy.NachSIS, nullptr);

    TItemSet setCopy = *set;
    Init_ISItem(&setCopy);
    EXPECT_FALSE(setCopy.VSorted);
    EXPECT_EQ(setCopy.FirstSIS, nullptr);
    EXPECT_EQ(setCopy.MaxSearchItem, 0);
    EXPECT_EQ(set->FirstSIS, text) << "the set copied from is untouched";
}

// ---- start of the unit ----------------------------------------------------------------------

TEST(UnitStart, InitUnit098GlobalResetsTheModuleState)
{
    ASSERT_EQ(FirstIS, nullptr);
    // Every global first gets a value other than its reset value, so each reset is observable;
    // gShortDateFormat is cleared instead, because its reset value is "dd.MM.yyyy".
    DatenPfad = QStringLiteral("/x");
    sLanguageTitel = QStringLiteral("Deutsch");
    sLanguageID = QStringLiteral("1");
    liLanguageID = 1;
    PGM_End = Modul_End = Create_Form = true;
    vHeaderTxt = QStringLiteral("Kopf");
    gShortDateFormat.clear();
    sSourceFile = sTargetFile = QStringLiteral("f");

    Init_Unit098_Global();

    EXPECT_TRUE(DatenPfad.isEmpty());
    EXPECT_TRUE(sLanguageTitel.isEmpty());
    EXPECT_TRUE(sLanguageID.isEmpty());
    EXPECT_EQ(liLanguageID, 0);
    EXPECT_FALSE(PGM_End);
    EXPECT_FALSE(Modul_End);
    EXPECT_FALSE(Create_Form);
    // &1 in this template stands for the program name; the sibling-program test shows how
    // ExecAndWait fills it in.
    EXPECT_EQ(vExecAndWaitErrorMSG, QStringLiteral("Program \"&1\" could not be found!"));
    EXPECT_TRUE(vHeaderTxt.isEmpty());
    EXPECT_EQ(gShortDateFormat, QStringLiteral("dd.MM.yyyy"));
    EXPECT_TRUE(sSourceFile.isEmpty());
    EXPECT_TRUE(sTargetFile.isEmpty());
    EXPECT_EQ(ActIS, nullptr);
    Exit_Unit098_Global();
}

TEST(UnitStart, EveryProgramStartsWithoutAUserAndRights)
{
    // A user ID and one rights record are set up beforehand so that startBaseUnits' reset has
    // something to clear.
    BenutzerSet.rliBEID = 7;
    BenutzerSet.rsBEID = QStringLiteral("7");
    ASSERT_TRUE(Crt_BRZSItem(true));
    TBenutzerRechteTabelleSet* right = ActBRZS;

    core::startBaseUnits();

    EXPECT_EQ(BenutzerSet.rliBEID, 0);
    EXPECT_TRUE(BenutzerSet.rsBEID.isEmpty());
    EXPECT_EQ(FirstBRZS, nullptr);
    delete right; // the start forgets the list without freeing it
}

// ---- settings -------------------------------------------------------------------------------

TEST(Settings, RegistryValuesComeFromTheSettingsFile)
{
    testsupport::ScopedSettingsFile settingsFile;

    const auto root = core::RegistryRoot::LocalMachine;
    const QString key = core::kRegistryKeyPath;
    // In the fresh settings store DataPath is unset, so its default comes back, and deleting an
    // absent value reports false.
    EXPECT_EQ(Lese_Registry_String(root, key, QStringLiteral("DataPath"), QStringLiteral("-")),
              QStringLiteral("-"));
    EXPECT_FALSE(Loesche_Registry_Value(root, key, QStringLiteral("Language")));

    // Values written through platform::writeSetting are then read back through
    // Lese_Registry_String, so both sides use the same store under this root and key path.
    ASSERT_TRUE(platform::writeSetting(QStringLiteral("DataPath"), QStringLiteral("/srv/vantiko")));
    ASSERT_TRUE(platform::writeSetting(QStringLiteral("Language"), QStringLiteral("Deutsch")));
    EXPECT_EQ(Lese_Registry_String(root, key, QStringLiteral("DataPath"), QString()),
              QStringLiteral("/srv/vantiko"));
    // Deleting succeeds only once; afterwards the default is returned for that name, while
    // DataPath is untouched.
    EXPECT_TRUE(Loesche_Registry_Value(root, key, QStringLiteral("Language")));
    EXPECT_FALSE(Loesche_Registry_Value(root, key, QStringLiteral("Language")));
    EXPECT_EQ(Lese_Registry_String(root, key, QStringLiteral("Language"), QStringLiteral("leer")),
              QStringLiteral("leer"));
    EXPECT_EQ(Lese_Registry_String(root, key, QStringLiteral("DataPath"), QString()),
              QStringLiteral("/srv/vantiko"));
}

// ---- waiting and sibling programs -----------------------------------------------------------

// Runs `f` from the event loop after `ms`.
void later(int ms, std::function<void()> f)
{
    // With qApp as context the function runs only when the application's event loop processes
    // events, which is what the waiting tests observe.
    QTimer::singleShot(ms, qApp, std::move(f));
}

TEST(Waiting, ProcessMessageRunsTheLoopEveryStep)
{
    bool ran = false;
    later(0, [&] { ran = true; });
    int counter = 0;
    // Steps 1 to 24 only count up; the 0 ms timer must not fire until the counter reaches the step
    // of 25, at which point events are processed and the counter returns to 0.
    for (int i = 1; i < 25; ++i) {
        Process_Message(counter, 25, 1);
        ASSERT_EQ(counter, i);
    }
    EXPECT_FALSE(ran) << "events processed before the step was reached";
    Process_Message(counter, 25, 1);
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(ran);

    counter = 20;
    // A counter already past the step triggers too: 20 against a step of 10 resets at once.
    Process_Message(counter, 25, 10); // past the step counts too
    EXPECT_EQ(counter, 0);
}

TEST(Waiting, DelayKeepsTheEventLoopRunning)
{
    bool ran = false;
    later(10, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    // Delay(60) processes events while it waits; the 10 ms timer firing proves this, and 59 ms
    // allows for the clock's granularity.
    Delay(60);
    EXPECT_GE(clock.elapsed(), 59);
    EXPECT_TRUE(ran);
}

struct SiblingProgram : ::testing::Test {
    QTemporaryDir dir;
    // dialogs records what is shown, read back through shown; seam is declared after dialogs, so
    // C++ destroys it first while dialogs still exists.
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs seam{dialogs};

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // PGM_End is cleared before and after each test because EndingProgramStopsTheWait sets it,
        // and a true value cuts a wait short.
        PGM_End = false;
    }
    void TearDown() override { PGM_End = false; }

    QString script(const QString& name, const QByteArray& body, bool executable = true)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // A shell script with a shebang line; the owner execute bit is added only when executable
        // is true, which lets one test build a file that cannot be started.
        f.write("#!/bin/sh\n" + body);
        f.close();
        QFile::Permissions perms = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            perms |= QFile::ExeOwner;
        f.setPermissions(perms);
        return path;
    }

    // The scripts write their argument count and arguments into this file next to themselves,
    // found through dirname "$0".
    QString marker() const { return dir.filePath(QStringLiteral("ran.txt")); }

    QString readMarker() const
    {
        QFile f(marker());
        // A missing marker reads as an empty text, so a script that never ran fails the
        // comparison.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
};

TEST_F(SiblingProgram, MissingFileIsReportedByItsBareName)
{
    // Only the first &1 is replaced, and with the bare file name without its directory; the second
    // &1 stays literal, as the expected text shows.
    vExecAndWaitErrorMSG =
        QStringLiteral("Program \"&1\" could not be found!  Please call Halvex Didirezu. &1");
    // A missing program returns false and shows exactly one message, titled " E R R O R ".
    EXPECT_FALSE(ExecAndWait(dir.filePath(QStringLiteral("Tarifex.Exe")), QString()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" E R R O R "));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Program \"Tarifex.Exe\" could not be found!  "
                                                    "Please call Halvex Didirezu. &1"));
}

TEST_F(SiblingProgram, RunsTheFileDirectlyAndWaitsForItsEnd)
{
    // The script sleeps 0.3 s and then writes "$#:$1:$2"; the quotes in the parameter text group
    // "zwei drei" into one argument, so the count is 2.
    const QString program = script(QStringLiteral("Tarifex.Exe"),
                                   "sleep 0.3\necho \"$#:$1:$2\" > \"$(dirname \"$0\")/ran.txt\"\n");
    bool eventsRan = false;
    // A 50 ms timer that fires during the 300 ms run shows that the event loop runs while
    // ExecAndWait waits.
    later(50, [&] { eventsRan = true; });
    EXPECT_TRUE(ExecAndWait(program, QStringLiteral("eins \"zwei drei\"")));
    EXPECT_EQ(readMarker().toStdString(), "2:eins:zwei drei") << "returned before the end";
    EXPECT_TRUE(eventsRan) << "the event loop did not run while waiting";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SiblingProgram, ShellCharactersInTheParametersAreNotInterpreted)
{
    const QString program = script(QStringLiteral("Refrino.Exe"),
                                   "echo \"$#:$1\" > \"$(dirname \"$0\")/ran.txt\"\n");
    const QString shellRan = dir.filePath(QStringLiteral("shell_ran"));
    // The parameters reach the program as an argument list, not through a shell. The quoted part
    // with the semicolon arrives as one argument and "$(touch ...)" as two literal words, so the
    // count is 3 and shell_ran is never created.
    EXPECT_TRUE(ExecAndWait(program, QStringLiteral("\"a;touch pwned\" $(touch %1)").arg(shellRan)));
    EXPECT_EQ(readMarker().toStdString(), "3:a;touch pwned");
    EXPECT_FALSE(QFile::exists(shellRan));
}

TEST_F(SiblingProgram, FileThatCannotBeStartedGivesNoSilently)
{
    // Without the execute bit the start fails: ExecAndWait returns false but, unlike for a missing
    // file, shows no dialog.
    const QString program = script(QStringLiteral("Tarifex.Exe"), "exit 0\n", false);
    EXPECT_FALSE(ExecAndWait(program, QString()));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(SiblingProgram, EndingProgramStopsTheWait)
{
    // Its output closed, so that the program left running holds no pipe of the test runner.
    const QString program = script(QStringLiteral("Tarifex.Exe"), "exec >/dev/null 2>&1\nsleep 2\n");
    // PGM_End set 100 ms in ends the wait long before the script's 2 s sleep; ExecAndWait still
    // returns true, and the script is left running.
    later(100, [] { PGM_End = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(ExecAndWait(program, QString()));
    EXPECT_LT(clock.elapsed(), 1500);
}

TEST(Files, IstObjektVorhandenMeansAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only an existing regular file counts: the lower-case name misses on a case-sensitive file
    // system, and both a directory and an empty path give false.
    const QString file = dir.filePath(QStringLiteral("Didirezu.MDB"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(Ist_Objekt_vorhanden(file));
    EXPECT_FALSE(Ist_Objekt_vorhanden(dir.filePath(QStringLiteral("didirezu.mdb"))));
    EXPECT_FALSE(Ist_Objekt_vorhanden(dir.path()));
    EXPECT_FALSE(Ist_Objekt_vorhanden(QString()));
}

} // namespace
