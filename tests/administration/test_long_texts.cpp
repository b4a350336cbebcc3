// Texts stored longer than their edit's limit (other programs and the transfer write them): the
// project, customer and company forms show them whole, a save of another field leaves them byte
// for byte, leaving without an edit asks nothing, and the limit still holds for what is typed.
#include "admin_forms_fixture.h"

#include "administration/ui/firma_form.h"
#include "administration/ui/form003.h"
#include "administration/ui/form005.h"

#include <QLineEdit>
#include <QTest>

using namespace administration::ui;
using platform::Value;

namespace {

using admintest::shown;

// A text of exactly `n` characters with umlauts, a quote and a trailing blank.
QString longText(int n, QChar fill)
{
    QString t = QStringLiteral("Ärztehaus \"Süd\" ");
    t += QString(n - t.size() - 1, fill);
    t += QLatin1Char(' ');
    return t;
}

class LongTextsTest : public admintest::AdminFormsTest {
protected:
    // Opens the form the way its predecessor does; the project is 1, its customer 3, the
    // company 2 (the setting "Default Firma").
    AdminForm* open(int formNr)
    {
        if (formNr == 3) {
            openProject(QStringLiteral("1"));
            return shown<TForm003>();
        }
        VProjekt.VPIDStr = QStringLiteral("1");
        if (formNr == 5) {
            VKDIDStr = QStringLiteral("3");
            core::pushForm(1);
            core::pushForm(3);
            core::createForm(5);
            return shown<TForm005>();
        }
        Activate_Form(4, 1);
        return shown<TForm004>();
    }
    static QLineEdit* edit(QWidget* form, const char* name)
    {
        return form ? form->findChild<QLineEdit*>(QString::fromLatin1(name)) : nullptr;
    }
};

TEST_F(LongTextsTest, AStoredTextLongerThanItsEditSurvivesASaveOfAnotherField)
{
    struct Long {
        const char* edit;
        int length; // the edit's limit is 60
        const char* write;
        const char* read;
    };
    const struct Case {
        const char* form;
        int formNr;
        std::vector<Long> texts;
        const char* typedEdit; // the field the user changes
        const char* typedRead;
    } cases[] = {
        {"project",
         3,
         {{"Edit2", 73, "UPDATE TProjekt SET PName1=? WHERE PID=1", "SELECT PName1 FROM TProjekt WHERE PID=1"},
          {"Edit5", 61, "UPDATE TProjekt SET PBearbeiter=? WHERE PID=1", "SELECT PBearbeiter FROM TProjekt WHERE PID=1"}},
         "Edit4",
         "SELECT PName3 FROM TProjekt WHERE PID=1"},
        {"customer",
         5,
         {{"Edit2", 73, "UPDATE TKunden SET KDName1=? WHERE KDID=3", "SELECT KDName1 FROM TKunden WHERE KDID=3"},
          {"Edit12", 74, "UPDATE TKommunikation SET KomNr=? WHERE KomID=4 AND KomNrArt=1",
           "SELECT KomNr FROM TKommunikation WHERE KomID=4 AND KomNrArt=1"}},
         "Edit4",
         "SELECT KDName3 FROM TKunden WHERE KDID=3"},
        {"company",
         4,
         {{"Edit11", 70, "UPDATE TFirma SET FOrt=? WHERE FID=2", "SELECT FOrt FROM TFirma WHERE FID=2"},
          {"Edit12", 74, "UPDATE TKommunikation SET KomNr=? WHERE KomID=2 AND KomNrArt=1",
           "SELECT KomNr FROM TKommunikation WHERE KomID=2 AND KomNrArt=1"}},
         "Edit8",
         "SELECT FPostfach FROM TFirma WHERE FID=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        QStringList texts;
        for (const Long& l : c.texts) {
            texts << longText(l.length, QLatin1Char(char('a' + texts.size())));
            data.exec(QString::fromUtf8(l.write), {Value(texts.back())});
        }

        // Shown whole; leaving without an edit asks nothing.
        AdminForm* form = open(c.formNr);
        ASSERT_NE(form, nullptr);
        for (qsizetype i = 0; i < texts.size(); ++i)
            EXPECT_EQ(edit(form, c.texts[std::size_t(i)].edit)->text(), texts[i]) << c.texts[std::size_t(i)].edit;
        dialogs.shown.clear();
        click(form, "Button80");
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_TRUE(main->isVisible());

        // Another field typed and saved: the long texts stay byte for byte.
        form = open(c.formNr);
        QLineEdit* typed = edit(form, c.typedEdit);
        ASSERT_NE(typed, nullptr);
        QTest::mouseClick(typed, Qt::LeftButton);
        QTest::keyClicks(typed, QStringLiteral("Halle B"));
        dialogs.answers = {true};
        click(form, "Button80"); // the change question, Yes: saved, then the main window
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(scalar(QString::fromUtf8(c.typedRead)), Value("Halle B"));
        for (qsizetype i = 0; i < texts.size(); ++i)
            EXPECT_EQ(scalar(QString::fromUtf8(c.texts[std::size_t(i)].read)), Value(texts[i]))
                << c.texts[std::size_t(i)].edit;
    }
}

TEST_F(LongTextsTest, TheLimitHoldsForWhatIsTyped)
{
    const QString name = longText(73, QLatin1Char('n'));
    data.exec(QStringLiteral("UPDATE TProjekt SET PName1=? WHERE PID=1"), {Value(name)});
    auto* project = static_cast<TForm003*>(open(3));
    ASSERT_NE(project, nullptr);

    // A shown text longer than the limit takes no further character, not even in place of one.
    QTest::mouseClick(project->Edit2, Qt::LeftButton);
    QTest::keyClick(project->Edit2, Qt::Key_End);
    QTest::keyClick(project->Edit2, Qt::Key_X);
    EXPECT_EQ(project->Edit2->text(), name);
    QTest::keyClick(project->Edit2, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(project->Edit2, Qt::Key_X);
    EXPECT_EQ(project->Edit2->text(), name);
    QTest::keyClick(project->Edit2, Qt::Key_End);
    QTest::keyClick(project->Edit2, Qt::Key_Backspace);
    QTest::keyClick(project->Edit2, Qt::Key_Backspace);
    EXPECT_EQ(project->Edit2->text(), name.left(71));
    QTest::keyClick(project->Edit2, Qt::Key_X);
    EXPECT_EQ(project->Edit2->text(), name.left(71));
    // Undoing the deletions gives the shown text back.
    QTest::keyClick(project->Edit2, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project->Edit2->text(), name);
    // Emptied, it takes what is typed up to the limit.
    project->Edit2->selectAll();
    QTest::keyClick(project->Edit2, Qt::Key_Delete);
    QTest::keyClicks(project->Edit2, QString(65, QLatin1Char('k')));
    EXPECT_EQ(project->Edit2->text(), QString(60, QLatin1Char('k')));
    // An ordinary field keeps its limit.
    QTest::mouseClick(project->Edit7, Qt::LeftButton);
    project->Edit7->selectAll();
    QTest::keyClick(project->Edit7, Qt::Key_Delete);
    QTest::keyClicks(project->Edit7, QString(25, QLatin1Char('1')));
    EXPECT_EQ(project->Edit7->text(), QString(20, QLatin1Char('1')));

    dialogs.answers = {false};
    click(project, "Button80");
    EXPECT_EQ(scalar(QStringLiteral("SELECT PName1 FROM TProjekt WHERE PID=1")), Value(name));
}

} // namespace
