// One form for the dates and amounts of a screen, under C, en_US and de_DE and in both program
// languages: the configurator's total and lengths as it opens, after a choice and after a wrong
// maximum length, and the project list's and the project form's dates; what is typed in the
// shown form is read as the user meant it and shown back as typed. Without a locale (C) the
// program's language gives the conventions.
#include "../administration/admin_forms_fixture.h"
#include "../configurator/form006_fixture.h"
#include "support/program_start.h"

#include "administration/ui/form002.h"
#include "administration/ui/form003.h"
#include "core/base/globals.h"
#include "core/base/utility_unit.h"
#include "core/startup.h"
#include "platform/language.h"
#include "platform/locale.h"
#include "platform/settings_file.h"
#include "platform/ui/date_picker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace {

using administration::ui::TForm002;
using administration::ui::TForm003;

// The forms a locale and a language give a screen.
struct Conventions {
    QLocale::Language language;
    const char* date; // 1 June 2024
    const char* zero; // the amount 0
    QChar group, point;
};

struct LocaleRow {
    const char* locale;
    Conventions german, english;
};

const Conventions kGerman{QLocale::German, "01.06.2024", "0,00", u'.', u','};
const Conventions kAmerican{QLocale::English, "6/1/2024", "0.00", u',', u'.'};

const LocaleRow kLocales[] = {
    {"C", kGerman, kAmerican}, // no locale: the language's conventions
    {"en_US", {QLocale::German, "6/1/2024", "0.00", u',', u'.'}, kAmerican},
    {"de_DE", kGerman, {QLocale::English, "01.06.2024", "0,00", u'.', u','}},
};

std::string rowName(const ::testing::TestParamInfo<LocaleRow>& info)
{
    return info.param.locale;
}

// The program as it starts: the locale from the settings, then the language from the data file.
void startWith(const char* locale, QLocale::Language language)
{
    platform::setProgramLocale(QString::fromLatin1(locale));
    platform::setProgramLanguage(language);
}

void restoreGerman()
{
    platform::setProgramLanguage(QLocale::German);
    platform::setProgramLocale(QStringLiteral("de_DE"));
}

// An amount or a length in the one form of the screen: grouped digits, the point and two
// decimals, optionally the euro sign.
void expectInForm(const QString& text, const Conventions& c, const char* what)
{
    const QString pattern =
        QStringLiteral("^\\d{1,3}(%1\\d{3})*%2\\d{2}( €)?$")
            .arg(QRegularExpression::escape(QString(c.group)), QRegularExpression::escape(QString(c.point)));
    EXPECT_TRUE(QRegularExpression(pattern).match(text).hasMatch()) << what << ": \"" << text.toStdString() << "\"";
}

const char* languageName(QLocale::Language language)
{
    return language == QLocale::German ? "German" : "English";
}

// ---- the configurator

class ConfiguratorScreens : public testsupport::Form006Fixture, public ::testing::WithParamInterface<LocaleRow> {
protected:
    ~ConfiguratorScreens() override { restoreGerman(); }

    // The language setting taken as the program takes it at its start.
    void useLanguage(QLocale::Language language)
    {
        const int spid = language == QLocale::German ? 1 : 2;
        setSetting(QStringLiteral("Sprache"), QString::number(spid));
        Erm_Sprache();
        ASSERT_EQ(liLanguageID, spid);
        ASSERT_EQ(platform::languageNamed(sLanguageTitel), language);
        platform::setProgramLanguage(language);
    }

    // Example A's choice in a list in the program's language.
    static QString choice(const char* list, const char* german, QLocale::Language language)
    {
        static const std::pair<const char*, const char*> english[] = {{"VerdrahtungListBox", "5x1.5"},
                                                                      {"EnddeckelFarbListBox", "silver"},
                                                                      {"BlindeinheitListBox", "none"}};
        if (language == QLocale::English)
            for (const auto& [name, text] : english)
                if (std::string_view(name) == list)
                    return QString::fromUtf8(text);
        return QString::fromUtf8(german);
    }

    void walk(const Conventions& c)
    {
        const QString zeroTotal = QString::fromLatin1(c.zero) + QStringLiteral(" €");
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(edit("Edit3")->text().toStdString(), zeroTotal.toStdString()) << "opened";

        click(exampleA[0].first, choice(exampleA[0].first, exampleA[0].second, c.language));
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(edit("Edit3")->text().toStdString(), zeroTotal.toStdString()) << "after the first choice";
        for (std::size_t i = 1; i < std::size(exampleA); ++i) {
            click(exampleA[i].first, choice(exampleA[i].first, exampleA[i].second, c.language));
            ASSERT_FALSE(HasFatalFailure());
        }
        expectInForm(edit("Edit3")->text(), c, "total of the band");
        expectInForm(edit("LaengeEinheitenEdit")->text(), c, "length of the band");
        EXPECT_EQ(edit("MaxLangLBEdit")->text().toStdString(), c.zero) << "no maximum length";

        // A maximum length that is no number counts as none.
        type(edit("MaxLangLBEdit"), QStringLiteral("1+2"));
        EXPECT_EQ(edit("MaxLangLBEdit")->text().toStdString(), c.zero) << "after a wrong entry";

        // 4,5 m typed as the screen shows lengths: three units of 1,5 m, shown back as typed.
        const QString typed = QStringLiteral("4") + c.point + QStringLiteral("50");
        type(edit("MaxLangLBEdit"), typed);
        EXPECT_EQ(edit("MaxLangLBEdit")->text().toStdString(), typed.toStdString());
        EXPECT_EQ(edit("AnzEinheitenEdit")->text(), QStringLiteral("3"));
        expectInForm(edit("LaengeEinheitenEdit")->text(), c, "length of the band with a maximum");
        expectInForm(edit("Edit3")->text(), c, "total of the band with a maximum");
        EXPECT_EQ(ActPLB->VMaxLBLaenge, 4.5);

        form()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        deleteAllBands();
        Init_FromMask();
    }
};

TEST_P(ConfiguratorScreens, TheTotalAndTheLengthsInOneFormAsItOpensAfterAChoiceAndAfterAWrongEntry)
{
    const LocaleRow& row = GetParam();
    for (const Conventions& c : {row.german, row.english}) {
        SCOPED_TRACE(languageName(c.language));
        startWith(row.locale, QLocale::German);
        useLanguage(c.language);
        ASSERT_FALSE(HasFatalFailure());
        walk(c);
        ASSERT_FALSE(HasFatalFailure());
    }
    dialogs.shown.clear(); // the chain's notices are not this test's subject
}

INSTANTIATE_TEST_SUITE_P(Locales, ConfiguratorScreens, ::testing::ValuesIn(kLocales), rowName);

// ---- the project list and the project form

class ProjectScreens : public admintest::AdminFormsTest, public ::testing::WithParamInterface<LocaleRow> {
protected:
    ~ProjectScreens() override { restoreGerman(); }

    // The text of the installation date in the list's row of a project.
    static QString listedDate(TForm002* list, const QString& name)
    {
        QTableWidget* grid = list->StringGrid1;
        int column = -1;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == QStringLiteral("Installation"))
                column = c;
        EXPECT_GE(column, 0) << "no column of the installation date";
        for (int r = 1; r < grid->rowCount() && column >= 0; ++r)
            if (grid->item(r, 1) && grid->item(r, 1)->text() == name)
                return grid->item(r, column) ? grid->item(r, column)->text() : QString();
        ADD_FAILURE() << "no row " << name.toStdString();
        return QString();
    }
};

TEST_P(ProjectScreens, TheListAndTheFormShowTheDateInOneFormAndReadItAsTyped)
{
    const LocaleRow& row = GetParam();
    for (const Conventions& c : {row.german, row.english}) {
        SCOPED_TRACE(languageName(c.language));
        startWith(row.locale, c.language);
        liLanguageID = c.language == QLocale::German ? 1 : 2;
        VProjekt.VPIDStr.clear();
        Init_FromMask();
        db().execute(QStringLiteral("UPDATE TProjekt SET PDatum = ? WHERE PID = 1"),
                     {platform::Value(platform::toSerialDate(QDate(2024, 6, 1)))});

        Activate_Form(2, 1);
        auto* list = admintest::shown<TForm002>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(listedDate(list, QStringLiteral("Logistikhalle Nord")).toStdString(), c.date);
        list->StringGrid1->setCurrentCell(2, 1); // Logistikhalle Nord
        click(list, "Button01");
        auto* project = admintest::shown<TForm003>();
        ASSERT_NE(project, nullptr);
        ASSERT_EQ(project->Edit2->text(), QStringLiteral("Logistikhalle Nord"));
        EXPECT_EQ(project->DateTimePicker1->text().toStdString(), c.date);

        // 15 July 2024 typed in the order the screen shows dates: stored as that day.
        const QString typed = platform::formatDate(QDate(2024, 7, 15));
        platform::DatePicker* picker = project->DateTimePicker1;
        QTest::mouseClick(picker, Qt::LeftButton);
        QTest::keyClicks(picker, typed);
        QTest::keyClick(picker, Qt::Key_Return);
        EXPECT_EQ(picker->text().toStdString(), typed.toStdString());
        EXPECT_EQ(picker->date(), QDate(2024, 7, 15)) << typed.toStdString();
        dialogs.answers = {true};
        click(project, "Button80"); // Yes: saved, then the main window
        ASSERT_TRUE(main->isVisible());
        const platform::Value stored = scalar(QStringLiteral("SELECT PDatum FROM TProjekt WHERE PID = 1"));
        ASSERT_TRUE(stored.date());
        EXPECT_EQ(platform::fromSerialDate(stored.date()->days).date(), QDate(2024, 7, 15));

        // Read back: the list and the form show it as it was typed.
        Activate_Form(2, 1);
        list = admintest::shown<TForm002>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(listedDate(list, QStringLiteral("Logistikhalle Nord")).toStdString(), typed.toStdString());
        click(list, "Button80");
        ASSERT_TRUE(main->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, ProjectScreens, ::testing::ValuesIn(kLocales), rowName);

// ---- the start

// Without a locale the start takes the date format of the language the data file names.
class StartWithoutALocale : public testsupport::ProgramStartTest {
protected:
    void TearDown() override
    {
        restoreGerman();
        testsupport::ProgramStartTest::TearDown();
    }
};

TEST_F(StartWithoutALocale, TheLanguageOfTheDataFileGivesTheDateFormat)
{
    const struct Case {
        const char* language; // as an installation hands it over
        const char* date; // 1 June 2024
    } cases[] = {{"English", "6/1/2024"}, {"Deutsch", "01.06.2024"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        platform::setProgramLocale(QStringLiteral("C"));
        platform::writeSetting(QStringLiteral("Language"), QString::fromLatin1(c.language));
        Init_Unit098_Global();
        Init_Unit098_Projekt_First();
        EXPECT_EQ(platform::formatDate(QDate(2024, 6, 1)).toStdString(), c.date);
        DBK.reset();
    }
}

} // namespace
