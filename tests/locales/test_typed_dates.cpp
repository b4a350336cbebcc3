// The project form's installation date typed as people type it, under the locales people run
// the program with and in both program languages: after Tab from the field before it, after
// Ctrl+A, after a click into the field; the date as the screen writes it, with one-digit parts
// and a two-digit year, the digits alone, and a day chosen in the calendar. Each is saved as a
// user saves it and read back from the data file. A text that is no date, or a date before 1900
// or after 2099, is refused in the program's language, naming the range, and nothing is stored;
// passing through the field changes nothing, and a date stored outside the range is shown as it is.
#include "../administration/admin_forms_fixture.h"
#include "support/window_activation.h"

#include "administration/ui/form003.h"
#include "core/base/globals.h"
#include "platform/database.h"
#include "platform/language.h"
#include "platform/locale.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <ostream>
#include <string>

namespace {

using administration::ui::TForm003;

// Dates of 2024 as typed under one locale and language.
struct Texts {
    const char* june1; // 1 June, as the screen writes it
    const char* july15; // 15 July, as the screen writes it
    const char* april3; // 3 April, as the screen writes it
    const char* april3Short; // 3 April with one-digit day and month and a two-digit year
    const char* july15Digits; // 15 July as the digits alone
    const char* noDate; // 31 February in the shown order
    const char* first; // 1 January 1900, the first date taken, as the screen writes it
    const char* last; // 31 December 2099, the last date taken, as the screen writes it
    const char* dayBefore; // 31 December 1899
    const char* dayAfter; // 1 January 2100
    const char* year24; // 1 January of the year 24, typed with four digits
    const char* year24Shown; // 1 January of the year 24, as the screen writes it
};

const Texts kDayMonth{"01.06.2024", "15.07.2024", "03.04.2024", "3.4.24",   "15072024", "31.02.2024",
                      "01.01.1900", "31.12.2099", "31.12.1899", "1.1.2100", "1.1.0024", "01.01.0024"};
const Texts kMonthDay{"6/1/2024", "7/15/2024",  "4/3/2024",   "4/3/24",   "07152024", "2/31/2024",
                      "1/1/1900", "12/31/2099", "12/31/1899", "1/1/2100", "1/1/0024", "1/1/0024"};
const Texts kDayMonthSlashes{"01/06/2024", "15/07/2024", "03/04/2024", "3/4/24",   "15072024", "31/02/2024",
                             "01/01/1900", "31/12/2099", "31/12/1899", "1/1/2100", "1/1/0024", "01/01/0024"};

struct TypingLocale {
    const char* locale;
    Texts german, english;
};

const TypingLocale kTypingLocales[] = {
    {"de_DE", kDayMonth, kDayMonth},
    {"en_US", kMonthDay, kMonthDay},
    {"en_GB", kDayMonthSlashes, kDayMonthSlashes},
    {"C", kDayMonth, kMonthDay}, // no locale: the language's conventions
};

// How the field is entered before the keys.
enum class Entry {
    Tab, // Tab from the person in charge
    SelectAll, // the cursor at the end of the field, then Ctrl+A
    Click, // a click into the field
    Calendar, // the calendar opened by its button, a day chosen with the keys
};

struct Way {
    const char* name;
    Entry entry;
    const char* Texts::*typed; // none for the calendar
    QDate stored; // invalid: refused, the stored 1 June stays
};

const Way kWays[] = {
    {"Tab, 15 July as shown", Entry::Tab, &Texts::july15, QDate(2024, 7, 15)},
    {"Tab, 3 April as shown", Entry::Tab, &Texts::april3, QDate(2024, 4, 3)},
    {"Tab, 3 April with one-digit parts and a two-digit year", Entry::Tab, &Texts::april3Short, QDate(2024, 4, 3)},
    {"Ctrl+A, 15 July as shown", Entry::SelectAll, &Texts::july15, QDate(2024, 7, 15)},
    {"Ctrl+A, 3 April as shown", Entry::SelectAll, &Texts::april3, QDate(2024, 4, 3)},
    {"a click, 15 July as shown", Entry::Click, &Texts::july15, QDate(2024, 7, 15)},
    {"a click, 3 April as shown", Entry::Click, &Texts::april3, QDate(2024, 4, 3)},
    {"a click, 15 July as the digits alone", Entry::Click, &Texts::july15Digits, QDate(2024, 7, 15)},
    {"the calendar, 15 July", Entry::Calendar, nullptr, QDate(2024, 7, 15)},
    {"Ctrl+A, 31 February", Entry::SelectAll, &Texts::noDate, QDate()},
    {"Ctrl+A, the first day of 1900", Entry::SelectAll, &Texts::first, QDate(1900, 1, 1)},
    {"Ctrl+A, the last day of 2099", Entry::SelectAll, &Texts::last, QDate(2099, 12, 31)},
    {"Ctrl+A, the day before 1900", Entry::SelectAll, &Texts::dayBefore, QDate()},
    {"Ctrl+A, the day after 2099", Entry::SelectAll, &Texts::dayAfter, QDate()},
    {"a click, the year 24 with four digits", Entry::Click, &Texts::year24, QDate()},
};

const QDate kShown(2024, 6, 1);

void PrintTo(const TypingLocale& row, std::ostream* out)
{
    *out << row.locale;
}

std::string typingLocaleName(const ::testing::TestParamInfo<TypingLocale>& info)
{
    return info.param.locale;
}

// The whole refusal of `typed`, with the range taken and 31 December of this year as the example.
QString refusal(QLocale::Language language, const Texts& t, const char* typed)
{
    const QString example =
        QString::fromLatin1(t.last).replace(QLatin1String("2099"), QString::number(QDate::currentDate().year()));
    const QString text = language == QLocale::German
                             ? QStringLiteral("\"%1\" ist kein gültiges Datum, das Datum bleibt %2. Ein Datum vom %3 bis zum "
                                              "%4 wird wie %5 eingegeben.")
                             : QStringLiteral("\"%1\" is not a valid date; the date stays %2. Type a date like %5, from %3 "
                                              "to %4.");
    return text.arg(QString::fromLatin1(typed), QString::fromLatin1(t.june1), QString::fromLatin1(t.first),
                    QString::fromLatin1(t.last), example);
}

class TypedDates : public admintest::AdminFormsTest, public ::testing::WithParamInterface<TypingLocale> {
protected:
    ~TypedDates() override
    {
        platform::setProgramLanguage(QLocale::German);
        platform::setProgramLocale(QStringLiteral("de_DE"));
    }

    // The program as it starts under the locale and in the language.
    static void startWith(const char* locale, QLocale::Language language)
    {
        platform::setProgramLocale(QString::fromLatin1(locale));
        platform::setProgramLanguage(language);
        liLanguageID = language == QLocale::German ? 1 : 2;
    }

    // Project 1 on `stored`, its form open and active, the date shown as `shown`.
    TForm003* openOn(const QDate& stored, const char* shown)
    {
        db().execute(QStringLiteral("UPDATE TProjekt SET PDatum = ? WHERE PID = 1"),
                     {platform::Value(platform::toSerialDate(stored))});
        openProject(QStringLiteral("1"));
        auto* project = admintest::shown<TForm003>();
        EXPECT_NE(project, nullptr);
        if (!project)
            return nullptr;
        EXPECT_TRUE(testsupport::activate(project));
        EXPECT_EQ(field(project)->property("text").toString().toStdString(), shown);
        return project;
    }
    TForm003* openOnJune1(const Texts& t) { return openOn(kShown, t.june1); }
    static QWidget* field(TForm003* project) { return project->findChild<QWidget*>(QStringLiteral("DateTimePicker1")); }

    // The installation date and the change date as the data file holds them.
    std::pair<QDate, QString> storedInFile() const
    {
        auto file = platform::Database::open(data.dbPath());
        const platform::Value datum = file->scalar(QStringLiteral("SELECT PDatum FROM TProjekt WHERE PID = 1"));
        const platform::Value changed = file->scalar(QStringLiteral("SELECT PAendDatum FROM TProjekt WHERE PID = 1"));
        return {datum.date() ? platform::fromSerialDate(datum.date()->days).date() : QDate(), changed.toText()};
    }

    // Enters the field as `entry` says.
    static void enter(TForm003* project, Entry entry)
    {
        QWidget* date = field(project);
        switch (entry) {
        case Entry::Tab:
            project->Edit5->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(project->Edit5, Qt::Key_Tab);
            break;
        case Entry::SelectAll:
            date->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            break;
        case Entry::Click: QTest::mouseClick(date, Qt::LeftButton); break;
        case Entry::Calendar: break;
        }
    }

    // The calendar opened by its button on the date shown, 15 July reached with the arrow keys
    // (six weeks and two days on) and chosen with Enter.
    static void chooseJuly15(TForm003* project)
    {
        auto* button = field(project)->findChild<QToolButton*>();
        ASSERT_NE(button, nullptr) << "no calendar button";
        QTest::mouseClick(button, Qt::LeftButton);
        auto* calendar = field(project)->findChild<QCalendarWidget*>();
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(calendar->isVisible());
        auto* days = calendar->findChild<QAbstractItemView*>();
        ASSERT_NE(days, nullptr);
        for (int week = 0; week < 6; ++week)
            QTest::keyClick(days, Qt::Key_Down);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        EXPECT_FALSE(calendar->isVisible());
    }
};

TEST_P(TypedDates, ADateTypedOrChosenIsStoredAsTheDayMeantAndNoDateIsRefused)
{
    const TypingLocale& row = GetParam();
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        const Texts& t = language == QLocale::German ? row.german : row.english;
        startWith(row.locale, language);
        for (const Way& way : kWays) {
            SCOPED_TRACE(std::string(language == QLocale::German ? "German, " : "English, ") + way.name);
            TForm003* project = openOnJune1(t);
            ASSERT_NE(project, nullptr);
            const auto before = storedInFile();
            dialogs.shown.clear();
            enter(project, way.entry);
            if (way.entry == Entry::Calendar) {
                chooseJuly15(project);
                ASSERT_FALSE(HasFatalFailure());
            } else {
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(t.*way.typed));
            }

            // Saved as a user saves it: the main menu, and Yes to the change question.
            dialogs.answers = {true};
            click(project, "Button80");
            if (way.stored.isValid()) {
                EXPECT_TRUE(main->isVisible());
                ASSERT_EQ(dialogs.shown.size(), 1u);
                EXPECT_EQ(dialogs.shown.front().text, administration::kProjectQuestion);
                EXPECT_EQ(storedInFile().first, way.stored) << storedInFile().first.toString(Qt::ISODate).toStdString();
                continue;
            }
            // Refused: told in the program's language with the range, the date shown again,
            // nothing stored; the form stays, and a second click leaves it without a question.
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown.front().text, refusal(language, t, t.*way.typed));
            EXPECT_EQ(admintest::shown<TForm003>(), project);
            EXPECT_EQ(field(project)->property("text").toString().toStdString(), t.june1);
            EXPECT_EQ(storedInFile(), before);
            click(project, "Button80");
            EXPECT_TRUE(main->isVisible());
            EXPECT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(storedInFile(), before);
        }
    }
}

// Tab in and out, a click and a calendar closed without a choice change nothing; a text that is
// no date, left with Tab, is refused once the focus has moved on and the date is shown again.
TEST_P(TypedDates, PassingThroughChangesNothingAndNoDateLeftWithTabIsRefused)
{
    const TypingLocale& row = GetParam();
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        SCOPED_TRACE(language == QLocale::German ? "German" : "English");
        const Texts& t = language == QLocale::German ? row.german : row.english;
        startWith(row.locale, language);
        TForm003* project = openOnJune1(t);
        ASSERT_NE(project, nullptr);
        const auto before = storedInFile();
        dialogs.shown.clear();
        QWidget* date = field(project);

        enter(project, Entry::Tab);
        EXPECT_TRUE(date->hasFocus());
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_TRUE(project->Edit1->hasFocus());
        enter(project, Entry::Click);
        auto* button = date->findChild<QToolButton*>();
        ASSERT_NE(button, nullptr) << "no calendar button";
        QTest::mouseClick(button, Qt::LeftButton);
        auto* calendar = date->findChild<QCalendarWidget*>();
        ASSERT_NE(calendar, nullptr);
        ASSERT_TRUE(calendar->isVisible());
        QTest::keyClick(calendar->findChild<QAbstractItemView*>(), Qt::Key_Right);
        QTest::keyClick(calendar->findChild<QAbstractItemView*>(), Qt::Key_Escape);
        EXPECT_FALSE(calendar->isVisible());
        EXPECT_EQ(date->property("text").toString().toStdString(), t.june1);

        enter(project, Entry::Tab);
        QTest::keyClicks(date, QString::fromLatin1(t.noDate));
        QTest::keyClick(date, Qt::Key_Tab);
        EXPECT_TRUE(project->Edit1->hasFocus());
        QCoreApplication::sendPostedEvents(date, QEvent::MetaCall);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown.front().text, refusal(language, t, t.noDate));
        EXPECT_EQ(date->property("text").toString().toStdString(), t.june1);

        // Nothing changed: leaving asks nothing and writes nothing.
        click(project, "Button80");
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(storedInFile(), before);

        // A date stored outside the range is shown as it is, passed through without a word, and
        // kept when the project is saved.
        project = openOn(QDate(24, 1, 1), t.year24Shown);
        ASSERT_NE(project, nullptr);
        date = field(project);
        dialogs.shown.clear();
        enter(project, Entry::Tab);
        QTest::keyClick(date, Qt::Key_Tab);
        QCoreApplication::sendPostedEvents(date, QEvent::MetaCall);
        QTest::keyClicks(project->Edit11, QStringLiteral(" Nord"));
        dialogs.answers = {true};
        click(project, "Button80");
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(shownTexts(), QStringList{administration::kProjectQuestion});
        EXPECT_EQ(storedInFile().first, QDate(24, 1, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedDates, ::testing::ValuesIn(kTypingLocales), typingLocaleName);

} // namespace
