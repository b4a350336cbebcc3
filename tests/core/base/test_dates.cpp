// Day arithmetic and date texts turned into the program locale's pattern.
#include "core/base/dates.h"
#include "platform/locale.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

TEST(Dates, AddingDays)
{
    const QDate d(2024, 2, 28);
    EXPECT_EQ(Add_DaysByLongInt(d, 1), QDate(2024, 2, 29));
    EXPECT_EQ(Add_DaysByLongInt(d, -59), QDate(2023, 12, 31));
    EXPECT_EQ(Add_DaysByStr(d, QStringLiteral(" 14 ")), QDate(2024, 3, 13));
    EXPECT_EQ(Add_DaysByStr(d, QStringLiteral("-28")), QDate(2024, 1, 31));
    // Not a whole number: today, not the reference date.
    for (const char* bad : {"", "  ", "1,5", "1.5", "14 Tage", "abc"})
        EXPECT_EQ(Add_DaysByStr(d, QString::fromUtf8(bad)), QDate::currentDate()) << bad;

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
        EXPECT_EQ(core::convertDateText(QString::fromUtf8(c.date), QString::fromUtf8(c.format), QString::fromUtf8(c.target)),
                  QString::fromUtf8(c.expected))
            << c.date << " " << c.format << " -> " << c.target;
    }
}

TEST(Dates, ConversionFollowsTheProgramLocale)
{
    struct RestoreGerman {
        ~RestoreGerman() { platform::setProgramLocale(QStringLiteral("de_DE")); }
    } restore;
    const QString zeroDate = QStringLiteral("30.12.1899");
    const QString format = QStringLiteral("DD.MM.YYYY");
    EXPECT_EQ(CVT_DateStrToLocalDateStr(zeroDate, format), QStringLiteral("30.12.1899"));
    platform::setProgramLocale(QStringLiteral("en_US"));
    EXPECT_EQ(CVT_DateStrToLocalDateStr(zeroDate, format), QStringLiteral("12/30/1899"));
    EXPECT_EQ(CVT_DateStrToLocalDateStr(QStringLiteral("20240305"), QStringLiteral("YYYYMMDD")), QStringLiteral("03/05/2024"));
    // Where the locale names the month (Qt's C: "d MMM yyyy") the month is its number all the same.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(CVT_DateStrToLocalDateStr(zeroDate, format), QStringLiteral("30 12 1899"));
    platform::setProgramLocale(QStringLiteral("ja_JP"));
    EXPECT_EQ(CVT_DateStrToLocalDateStr(zeroDate, format), QStringLiteral("1899/12/30"));
}

} // namespace
