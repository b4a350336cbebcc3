// Number and date texts in the program locale (de_DE unless a test switches it).
#include "platform/locale.h"

#include "platform/currency.h"
#include "platform/language.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <cmath>

using namespace platform;

namespace {

// Switches the program locale for one test and restores it afterwards.
class LocaleGuard {
public:
    explicit LocaleGuard(const QString& name)
        : previous_(QLocale().name())
    {
        setProgramLocale(name);
    }
    ~LocaleGuard() { setProgramLocale(previous_); }

private:
    QString previous_;
};

TEST(ProgramLocale, ShortDateFormatHasAFourDigitYear)
{
    EXPECT_EQ(shortDateFormat(), QStringLiteral("dd.MM.yyyy"));
    EXPECT_EQ(decimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(timeSeparator(), QLatin1Char(':'));
    {
        LocaleGuard english(QStringLiteral("en_US"));
        EXPECT_EQ(shortDateFormat(), QStringLiteral("M/d/yyyy"));
        EXPECT_EQ(formatDate(QDate(2005, 6, 1)), QStringLiteral("6/1/2005"));
        EXPECT_EQ(parseDate(QStringLiteral("6/1/05")), QDate(2005, 6, 1));
        EXPECT_EQ(decimalSeparator(), QLatin1Char('.'));
    }
    EXPECT_EQ(shortDateFormat(), QStringLiteral("dd.MM.yyyy"));
}

TEST(ProgramLocale, TheShortDateFormatIsNumericWhereTheLocaleNamesTheMonth)
{
    const QLocale before;
    QLocale::setDefault(QLocale::c()); // Qt's own short form: "d MMM yyyy"
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    EXPECT_EQ(shortDateFormat(), QStringLiteral("d MM yyyy"));
    EXPECT_EQ(formatDate(QDate(2026, 12, 15)), QStringLiteral("15 12 2026"));
    EXPECT_EQ(parseDate(QStringLiteral("15 12 2026")), QDate(2026, 12, 15));
    EXPECT_EQ(parseDate(QStringLiteral(" 1  6 05")), QDate(2005, 6, 1));
    EXPECT_EQ(parseDate(QStringLiteral("1.6.2005")), QDate());
    EXPECT_EQ(parseSerialDate(QStringLiteral("30 12 1899 07:39:04")), (7 * 3600 + 39 * 60 + 4) / 86400.0);
}

// Every locale Qt knows writes a date as numbers with the digits 0 to 9, and reads back what it
// writes, alone and with a time: bidirectional marks, a blank between the parts and another
// script's digits included.
TEST(ProgramLocale, EveryLocaleReadsBackTheDatesItWrites)
{
    const QLocale before;
    const QDate dates[] = {QDate(1899, 12, 30), QDate(2005, 6, 1), QDate(2026, 12, 15), QDate(2024, 2, 29)};
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        QLocale::setDefault(locale);
        const std::string name = locale.name().toStdString() + " " + shortDateFormat().toStdString();
        for (const QDate& date : dates) {
            const QString text = formatDate(date);
            for (QChar c : text)
                EXPECT_TRUE(!c.isLetter() && (!c.isDigit() || c.unicode() < 128)) << name << " " << text.toStdString();
            EXPECT_EQ(parseDate(text), date) << name << " " << text.toStdString();
            const double serial = toSerialDate(QDateTime(date, QTime(7, 39, 4)));
            EXPECT_EQ(parseSerialDate(formatSerialDate(serial)), serial) << name << " " << text.toStdString();
        }
        if (::testing::Test::HasFailure())
            break; // one locale's failures tell enough
    }
    QLocale::setDefault(before);
}

TEST(ProgramLocale, UnknownNameFallsBackToTheSystemLocale)
{
    LocaleGuard unknown(QStringLiteral("xx_YY"));
    const bool noLocale = QLocale::system().language() == QLocale::C;
    EXPECT_EQ(programLocale(), noLocale ? QLocale(programLanguage()) : QLocale::system());
}

// C and POSIX choose no conventions: the program's language gives them, before and after it
// changes, so that no screen shows "0.00" beside "1,45" or a date as "1 06 2024". A locale that
// is named keeps its own whatever the language.
TEST(ProgramLocale, WithoutALocaleTheProgramsLanguageGivesTheConventions)
{
    const auto restore = qScopeGuard([] {
        setProgramLanguage(QLocale::German);
        setProgramLocale(QStringLiteral("de_DE"));
    });
    const struct Case {
        const char* locale;
        QLocale::Language language;
        const char* date; // 1 June 2024
        const char* amount; // 1234,5
    } cases[] = {
        {"C", QLocale::German, "01.06.2024", "1.234,50"},     {"C", QLocale::English, "6/1/2024", "1,234.50"},
        {"POSIX", QLocale::German, "01.06.2024", "1.234,50"}, {"POSIX", QLocale::English, "6/1/2024", "1,234.50"},
        {"en_US", QLocale::German, "6/1/2024", "1,234.50"},   {"de_DE", QLocale::English, "01.06.2024", "1.234,50"},
    };
    for (const Case& c : cases) {
        for (const bool languageFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.locale) + (c.language == QLocale::German ? " German" : " English")
                         + (languageFirst ? ", language first" : ", locale first"));
            const QLocale::Language other = c.language == QLocale::German ? QLocale::English : QLocale::German;
            setProgramLanguage(languageFirst ? c.language : other);
            setProgramLocale(QString::fromLatin1(c.locale));
            if (!languageFirst)
                setProgramLanguage(c.language);
            EXPECT_EQ(formatDate(QDate(2024, 6, 1)).toStdString(), c.date);
            EXPECT_EQ(parseDate(QString::fromLatin1(c.date)), QDate(2024, 6, 1));
            EXPECT_EQ(Currency::fromRaw(12345000).format(2).toStdString(), c.amount);
            EXPECT_EQ(formatAmount(Currency()).at(1), decimalSeparator());
            EXPECT_EQ(parseNumber(QString::fromLatin1(c.amount)), 1234.5);
        }
    }
}

TEST(DateText, FormatsAndParsesTheShortForm)
{
    EXPECT_EQ(formatDate(QDate(2005, 6, 1)), QStringLiteral("01.06.2005"));
    EXPECT_EQ(formatDate(QDate()), QString());
    const int thisYear = QDate::currentDate().year();
    struct Case {
        const char* text;
        QDate expected;
    };
    const Case cases[] = {
        {"01.06.2005", QDate(2005, 6, 1)},
        {"1.6.2005", QDate(2005, 6, 1)},
        {" 1. 6. 2005 ", QDate(2005, 6, 1)},
        {"30.12.1899", QDate(1899, 12, 30)},
        {"1.6.05", QDate(2005, 6, 1)},
        {"1.6.", QDate(thisYear, 6, 1)},
        {"1.6", QDate(thisYear, 6, 1)},
        {"31.02.2005", QDate()},
        {"1..6.2005", QDate()},
        {"1.6.2005x", QDate()},
        {"1.6.205", QDate()}, // a year mistyped, not the year 205
        {"1.6.5", QDate()},
        {"2005-06-01", QDate()},
        {"", QDate()},
        {"10:30", QDate()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseDate(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// What a user types: the date as parseDate reads it, or the digits alone in the format's order,
// two each for the day and the month.
TEST(DateText, TypedDatesTakeTheDigitsAloneInTheFormatsOrder)
{
    const struct Case {
        const char* locale;
        const char* text;
        QDate expected;
    } cases[] = {
        {"de_DE", "15072024", QDate(2024, 7, 15)},
        {"de_DE", "150724", QDate(2024, 7, 15)},
        {"de_DE", "15.7.24", QDate(2024, 7, 15)},
        {"de_DE", " 03042024 ", QDate(2024, 4, 3)},
        {"de_DE", "1572024", QDate()},
        {"de_DE", "15072024x", QDate()},
        {"de_DE", "31022024", QDate()},
        {"de_DE", "1507", QDate()},
        {"en_US", "07152024", QDate(2024, 7, 15)},
        {"en_US", "15072024", QDate()},
        {"en_US", "7/15/24", QDate(2024, 7, 15)},
        {"ja_JP", "20240715", QDate(2024, 7, 15)},
    };
    for (const Case& c : cases) {
        LocaleGuard locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(parseTypedDate(QString::fromLatin1(c.text)), c.expected) << c.locale << " " << c.text;
    }
}

// The window's edges: 50 years back is the first year in it, 49 on the last; the two digits of
// 50 years on and of 60 back fall 50 years back and 40 on.
TEST(DateText, TwoDigitYearsFallIntoTheCenturyAroundToday)
{
    const struct {
        int typed; // years from today whose two digits are typed
        int meant; // years from today the date falls into
    } cases[] = {{-50, -50}, {49, 49}, {50, -50}, {-51, 49}, {10, 10}, {-60, 40}, {0, 0}};
    for (const auto& c : cases) {
        // Today's year read before and after the parse: a parse over New Year's midnight is repeated.
        int thisYear = 0;
        int year = 0;
        do {
            thisYear = QDate::currentDate().year();
            year = parseDate(QStringLiteral("1.1.%1").arg((thisYear + c.typed) % 100, 2, 10, QLatin1Char('0'))).year();
        } while (QDate::currentDate().year() != thisYear);
        EXPECT_EQ(year, thisYear + c.meant) << "the two digits of " << c.typed << " years from today";
    }
}

TEST(TimeText, UsesTheLocaleSeparatorAndTwoDigits)
{
    EXPECT_EQ(formatTime(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
    EXPECT_EQ(formatTime(QTime(0, 0)), QStringLiteral("00:00:00"));
}

TEST(SerialDate, CountsDaysFromTheZeroDate)
{
    EXPECT_EQ(toSerialDate(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(toSerialDate(QDate(2005, 6, 1)), 38504.0);
    EXPECT_EQ(toSerialDate(QDate(1899, 12, 29)), -1.0);
    EXPECT_DOUBLE_EQ(toSerialDate(QDateTime(QDate(2005, 6, 1), QTime(18, 0))), 38504.75);
    // Before the zero date the fraction still counts forward from midnight (OLE dates).
    EXPECT_DOUBLE_EQ(toSerialDate(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), -1.25);
    EXPECT_EQ(fromSerialDate(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(fromSerialDate(38504.75), QDateTime(QDate(2005, 6, 1), QTime(18, 0)));
    EXPECT_EQ(fromSerialDate(0.5), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
    // A time a hair below midnight is the next day.
    EXPECT_EQ(fromSerialDate(38504.9999999999), QDateTime(QDate(2005, 6, 2), QTime(0, 0)));
    EXPECT_FALSE(fromSerialDate(std::nan("")).isValid());
    // Beyond the days a whole number holds: no date, as for a value that is no number.
    for (double beyond : {1e300, -1e19, 9223372036854775808.0}) {
        EXPECT_FALSE(fromSerialDate(beyond).isValid()) << beyond;
        EXPECT_EQ(formatSerialDate(beyond), QString()) << beyond;
    }
}

TEST(SerialDate, RoundTripsThroughTheQtTypes)
{
    for (double serial : {0.0, 1.0, 38504.0, 38504.5, 45000.123456, -700.75, 2958465.99998843})
        EXPECT_NEAR(toSerialDate(fromSerialDate(serial)), serial, 1e-8) << serial;
}

TEST(SerialDate, TextShowsTheTimeOnlyWhereThereIsOne)
{
    EXPECT_EQ(formatSerialDate(38504), QStringLiteral("01.06.2005"));
    EXPECT_EQ(formatSerialDate(38504.75), QStringLiteral("01.06.2005 18:00:00"));
    EXPECT_EQ(formatSerialDate(0.5), QStringLiteral("12:00:00"));
    EXPECT_EQ(formatSerialDate(0), QStringLiteral("00:00:00"));
    EXPECT_EQ(formatSerialDate(-1.25), QStringLiteral("29.12.1899 06:00:00"));
}

TEST(SerialDate, ParsesDatesTimesAndBoth)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"01.06.2005", 38504.0},
        {"01.06.2005 18:00:00", 38504.75},
        {"1.6.2005 18:00", 38504.75},
        {"30.12.1899 06:00:00", 0.25},
        {"06:00", 0.25},
        {"29.12.1899 06:00:00", -1.25},
        {"18:00:61", std::nullopt},
        {"01.06.2005 25:00", std::nullopt},
        {"heute", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = parseSerialDate(QString::fromUtf8(c.text));
        if (c.expected) {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_DOUBLE_EQ(*parsed, *c.expected) << c.text;
        } else {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        }
    }
    EXPECT_EQ(parseSerialDate(formatSerialDate(45000.5)), 45000.5);
}

TEST(NumberText, ShowsUpToFifteenSignificantDigits)
{
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {3, "3"},
        {2.5, "2,5"},
        {-2.5, "-2,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {1234567.5, "1234567,5"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {123456789012345678.0, "1,23456789012346E17"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {-1.5e-7, "-1,5E-7"},
        {0, "0"},
        {-0.0, "0"},
        {INFINITY, "INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value), QString::fromUtf8(c.expected)) << c.value;
}

TEST(NumberText, FixedDecimalsRoundTheNumberAsWritten)
{
    EXPECT_EQ(formatFixed(1234.5, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(formatFixed(2.675, 2), QStringLiteral("2,68"));
    EXPECT_EQ(formatFixed(-0.004, 2), QStringLiteral("0,00"));
    EXPECT_EQ(formatFixed(1234567.891, 0), QStringLiteral("1.234.568"));
    EXPECT_EQ(formatFixed(0.5, 0), QStringLiteral("1"));
}

TEST(NumberText, ParsesTheLocaleFormFirstThenThePointForm)
{
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"2,5", 2.5},
        {"1.234,5", 1234.5},
        {"1234,5", 1234.5},
        {"-3", -3},
        {" 7 ", 7},
        {"1,5E3", 1500},
        {"1.5", 1.5}, // not a German number; read as the C form
        {"0.125", 0.125}, // "0" cannot lead a group
        {"1.234", 1234}, // a German number with grouping
        {"1.234.567", 1234567},
        {"1,234.5", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1.23.4", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = parseNumber(QString::fromUtf8(c.text));
        if (c.expected) {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(*parsed, *c.expected) << c.text;
        } else {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        }
    }
}

TEST(NumberText, ReadsBackWhatItWrites)
{
    for (double value : {0.29, 1234567.125, -0.001, 1e20, 3.0, 123456789012345.0})
        EXPECT_DOUBLE_EQ(*parseNumber(formatNumber(value)), value) << value;
    LocaleGuard english(QStringLiteral("en_US"));
    EXPECT_EQ(formatNumber(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(parseNumber(QStringLiteral("1,234.5")), 1234.5);
    EXPECT_FALSE(parseNumber(QStringLiteral("2,5")).has_value());
}

} // namespace
