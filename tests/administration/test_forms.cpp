// The forms on the main road: main menu -> project list -> new project -> customer ->
// configurator (stand-in) -> back, the print selection, the frame's buttons and the
// activation rules, walked with real widgets; the project form walked with the keyboard alone;
// the customer and company forms' edits, their save and delete when the file refuses the write,
// and what a save stored left without a question.
#include "admin_forms_fixture.h"

#include "administration/firma.h"
#include "administration/projekt_liste.h"
#include "administration/ui/firma_form.h"
#include "administration/ui/form002.h"
#include "administration/ui/form003.h"
#include "administration/ui/form005.h"
#include "administration/ui/install.h"
#include "core/base/definitionen.h"
#include "core/meldungen.h"
#include "core/ui/navigation_ui.h"
#include "platform/locale.h"
#include "platform/ui/date_picker.h"
#include "support/held_file.h"
#include "support/window_activation.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <map>
#include <optional>
#include <string>

using namespace administration::ui;
using platform::Value;

namespace {

using admintest::shown;

using FormsTest = admintest::AdminFormsTest;
using testsupport::Hold;

// Every edit of a form by its name, with its text.
std::map<QString, QString> editTexts(const QWidget* form)
{
    std::map<QString, QString> out;
    for (const QLineEdit* e : form->findChildren<QLineEdit*>())
        out[e->objectName()] = e->text();
    return out;
}

// The value of "Default Firma" in memory.
QString defaultCompany()
{
    return definitionValue(administration::kDefaultCompany).value_or(QStringLiteral("<missing>"));
}

// What refuses a form's write, and the code the form then shows first: triggers on the
// communication rows (SQLITE_CONSTRAINT_TRIGGER), another program's exclusive lock (every statement
// busy), another program's reading (the commit busy).
struct Refusal {
    const char* name;
    std::optional<Hold> hold;
    const char* code;
};
const Refusal kRefusals[] = {
    {"refused by a trigger", std::nullopt, "1811"},
    {"locked by another program", Hold::Locked, "5"},
    {"read by another program", Hold::Reading, "5"},
};

// One refusal for the lifetime of the object.
class Refused {
public:
    Refused(testsupport::TempDataFolder& data, const Refusal& r)
        : data_(data)
    {
        if (r.hold) {
            file_.emplace(*DBK, *r.hold);
            return;
        }
        for (const char* event : {"INSERT", "DELETE"})
            data_.exec(QStringLiteral(
                           "CREATE TRIGGER refuse%1 BEFORE %1 ON TKommunikation BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(QLatin1String(event)));
        triggers_ = true;
    }
    ~Refused()
    {
        if (file_)
            file_->release();
        if (triggers_)
            for (const char* event : {"INSERT", "DELETE"})
                data_.exec(QStringLiteral("DROP TRIGGER refuse%1").arg(QLatin1String(event)));
    }
    Refused(const Refused&) = delete;
    Refused& operator=(const Refused&) = delete;

private:
    testsupport::TempDataFolder& data_;
    std::optional<testsupport::HeldFile> file_;
    bool triggers_ = false;
};

class PartyFormsTest : public admintest::AdminFormsTest {
protected:
    // The customer form as the project form's continue step opens it.
    static TForm005* openCustomer(const QString& pid, const QString& kdid)
    {
        VProjekt.VPIDStr = pid;
        VProjekt.VPID = pid.toInt();
        VKDIDStr = kdid;
        core::pushForm(1);
        core::pushForm(3);
        core::createForm(5);
        return shown<TForm005>();
    }
    // A click on `button` under each refusal in turn (the delete question answered Yes first):
    // one error with the refusal's code is shown, then `check` reads form and memory.
    void clickRefused(QWidget* form, const char* button, bool delete_, const std::function<void()>& check)
    {
        for (const Refusal& r : kRefusals) {
            SCOPED_TRACE(r.name);
            {
                Refused refused(data, r);
                dialogs.shown.clear();
                dialogs.answers = {true};
                click(form, button);
                ASSERT_EQ(dialogs.shown.size(), delete_ ? 2u : 1u); // the question, then the error
                EXPECT_EQ(dialogs.shown.back().text.section(QLatin1Char('\n'), 0, 0), QLatin1String(r.code));
            }
            check();
        }
        dialogs.answers.clear();
    }
};

TEST_F(FormsTest, MainRoadNewProjectToTheConfiguratorAndBack)
{
    Activate_Form(2, 1);
    auto* list = shown<TForm002>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Projekte verwalten"));
    EXPECT_EQ(list->button(QStringLiteral("Button02"))->text(), QStringLiteral("&Neu"));
    EXPECT_EQ(list->StringGrid1->rowCount(), 5); // heading row and four projects
    EXPECT_EQ(list->StringGrid1->horizontalHeaderItem(1)->text(), QStringLiteral("Projektname"));

    const QDate dayBefore = QDate::currentDate();
    click(list, "Button02"); // new project
    auto* project = shown<TForm003>();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(shown<TForm002>(), nullptr);
    EXPECT_EQ(FromMask[ActMaskNr], 2);
    EXPECT_EQ(project->Edit2->text(), QString());
    // Today as the form read it: the day before the click or, once midnight has passed, the next.
    const QDate picked = project->DateTimePicker1->date();
    EXPECT_TRUE(picked >= dayBefore && picked <= QDate::currentDate()) << picked.toString(Qt::ISODate).toStdString();
    // Continue with an empty name: the save is refused and the form stays.
    dialogs.answers = {true};
    click(project, "Button82");
    EXPECT_TRUE(project->isVisible());
    EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Bitte geben Sie den Bearbeiter des Projekts ein!"));

    QTest::keyClicks(project->Edit5, QStringLiteral("C. Yilmaz"));
    project->Edit2->insert(QStringLiteral("Sporthalle Süd")); // QTest types ASCII only
    QTest::keyClicks(project->Edit11, QStringLiteral("Hannover"));
    project->Memo1->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
    // No on a new project writes nothing and stays: the next forms need a saved project.
    const Value rows = scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt"));
    dialogs.answers = {false};
    click(project, "Button82");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt")), rows);
    EXPECT_TRUE(project->isVisible());
    EXPECT_EQ(shown<TForm005>(), nullptr);
    ASSERT_GE(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].text, administration::kProjectQuestion);
    EXPECT_EQ(dialogs.shown.back().text, administration::kProjectNotSaved);
    EXPECT_EQ(project->Edit5->text(), QStringLiteral("C. Yilmaz")); // the edits stay for a second try
    // Yes saves it and goes on.
    dialogs.answers = {true};
    click(project, "Button82");
    EXPECT_EQ(scalar(QStringLiteral("SELECT PBemerk FROM TProjekt WHERE PName1 = 'Sporthalle Süd'")),
              Value("Zeile 1\r\nZeile 2"));
    auto* customer = shown<TForm005>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(FromMask[ActMaskNr], 3);
    EXPECT_EQ(customer->windowTitle(), QStringLiteral("Kunden bearbeiten"));

    // The required-name message does not reset the user's edits.
    QTest::keyClicks(customer->Edit11, QStringLiteral("Hannover"));
    click(customer, "Button01");
    EXPECT_TRUE(customer->isVisible());
    EXPECT_EQ(customer->Edit11->text(), QStringLiteral("Hannover"));
    customer->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(customer->Edit11->text(), QStringLiteral("Hannover"));

    QTest::keyClicks(customer->Edit2, QStringLiteral("Stadt Hannover"));
    QTest::keyClicks(customer->Edit12, QStringLiteral("0511 1"));
    click(customer, "Button01"); // save and continue to the configurator
    auto* configurator = testsupport::shownStandIn(6);
    ASSERT_NE(configurator, nullptr);
    EXPECT_EQ(FromMask[ActMaskNr], 5);
    EXPECT_TRUE(configurator->windowTitle().endsWith(QStringLiteral("Sporthalle Süd / Hannover")));
    const Value pid = scalar(QStringLiteral("SELECT PID FROM TProjekt WHERE PName1 = 'Sporthalle Süd'"));
    EXPECT_EQ(VProjekt.VPIDStr, pid.toText());
    EXPECT_EQ(scalar(QStringLiteral("SELECT k.KDName1 FROM TProjekt p JOIN TKunden k ON k.KDID = p.KDID WHERE p.PID = ?"),
                     {pid}),
              Value("Stadt Hannover"));

    click(configurator, "Button81"); // back: the customer form anew, with the saved customer
    customer = shown<TForm005>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->Edit2->text(), QStringLiteral("Stadt Hannover"));
    EXPECT_EQ(customer->Edit12->text(), QStringLiteral("0511 1"));
    click(customer, "Button80"); // straight to the main window
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(ActMaskNr, 0);
    EXPECT_EQ(shown<AdminForm>(), nullptr);
}

// The project form with the keyboard alone: Tab moves on from the remark as from every other
// field, Ctrl+Tab types a tab there; passing through changes nothing, and a remark typed is
// stored as typed.
TEST_F(FormsTest, TabMovesOnFromTheRemarkAndCtrlTabTypesATab)
{
    const QString remark = QStringLiteral("Noch ohne Lichtb\u00e4nder");
    // Tab pressed where the focus is; the name of the control it moves to.
    const auto tab = [](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : std::string("no focus");
    };
    // Project 3 opened, Tab from the field the form starts in along every field to the remark.
    const auto openAndTabToTheRemark = [&]() -> TForm003* {
        openProject(QStringLiteral("3"));
        auto* project = shown<TForm003>();
        EXPECT_NE(project, nullptr);
        if (!project || !testsupport::activate(project))
            return nullptr;
        EXPECT_EQ(project->Memo1->toPlainText(), remark);
        EXPECT_EQ(QApplication::focusWidget(), project->Edit5);
        const QWidget* const fields[] = {project->DateTimePicker1, project->Edit1,  project->Edit2,  project->Edit3,
                                         project->Edit4,           project->Edit6,  project->Edit7,  project->Edit8,
                                         project->Edit9,           project->Edit10, project->Edit11, project->Memo1};
        for (const QWidget* next : fields)
            EXPECT_EQ(tab(), next->objectName().toStdString());
        return project;
    };
    // Three Tabs on from the remark reach the buttons, the fourth the main menu's, where Space
    // leaves.
    const auto tabToTheMainMenuAndLeave = [&] {
        for (const char* name : {"Button01", "Button02", "Button03", "Button80"})
            EXPECT_EQ(tab(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    };

    // Passing through: leaving asks nothing.
    TForm003* project = openAndTabToTheRemark();
    ASSERT_NE(project, nullptr);
    tabToTheMainMenuAndLeave();
    EXPECT_TRUE(dialogs.shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(main->isVisible());

    // A tab where one is wanted, taken back; then a remark typed, Tab out, and saved on leaving.
    dialogs.shown.clear();
    project = openAndTabToTheRemark();
    ASSERT_NE(project, nullptr);
    QTest::keyClick(project->Memo1, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(tab(Qt::ControlModifier), "Memo1");
    EXPECT_EQ(project->Memo1->toPlainText().toStdString(), (remark + QLatin1Char('\t')).toStdString());
    QTest::keyClick(project->Memo1, Qt::Key_Backspace);
    QTest::keyClick(project->Memo1, Qt::Key_Return);
    QTest::keyClicks(project->Memo1, QStringLiteral("Halle 2 folgt"));
    dialogs.answers = {true};
    tabToTheMainMenuAndLeave();
    ASSERT_EQ(shownTexts(), QStringList{administration::kProjectQuestion});
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT PBemerk FROM TProjekt WHERE PID = 3")).toText().toStdString(),
              (remark + QStringLiteral("\r\nHalle 2 folgt")).toStdString());
}

TEST_F(FormsTest, ListSearchOpenDeleteAndTheWayBack)
{
    Activate_Form(2, 1);
    auto* list = shown<TForm002>();
    ASSERT_NE(list, nullptr);
    QTest::keyClicks(list->Edit1, QStringLiteral("T"));
    EXPECT_EQ(list->currentRow(), 4); // Bürogebäude, Logistikhalle, Musterhalle, Turnhalle
    QTest::keyClick(list->Edit1, Qt::Key_Backspace);
    QTest::keyClicks(list->Edit1, QStringLiteral("L"));
    EXPECT_EQ(list->currentRow(), 2);

    click(list, "Button01"); // open Logistikhalle Nord
    auto* project = shown<TForm003>();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->Edit2->text(), QStringLiteral("Logistikhalle Nord"));
    EXPECT_EQ(project->DateTimePicker1->date(), QDate(2024, 6, 1));
    click(project, "Button81"); // unchanged: back to a new list without a question
    EXPECT_TRUE(dialogs.shown.empty());
    list = shown<TForm002>();
    ASSERT_NE(list, nullptr);

    list->StringGrid1->setCurrentCell(1, 1); // Bürogebäude Hafenkante, PID 2
    click(list, "Button03");
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAktKZ FROM TProjekt WHERE PID=2")), Value(0));
    EXPECT_EQ(list->StringGrid1->rowCount(), 4);
    EXPECT_EQ(list->StringGrid1->item(1, 1)->text(), QStringLiteral("Logistikhalle Nord"));
    click(list, "Button80");
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(ActMaskNr, 0);
}

TEST_F(FormsTest, ProjectFormChangeQuestionAndDelete)
{
    openProject(QStringLiteral("3"));
    auto* project = shown<TForm003>();
    ASSERT_NE(project, nullptr);
    project->Edit3->setText(QStringLiteral("Halle B"));
    dialogs.answers = {true};
    click(project, "Button80"); // Yes: saved, then the main window
    EXPECT_EQ(dialogs.shown.back().text, administration::kProjectQuestion);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PName2 FROM TProjekt WHERE PID=3")), Value("Halle B"));
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(ActMaskNr, 0);

    Activate_Form(2, 1);
    shown<TForm002>()->StringGrid1->setCurrentCell(2, 1); // Logistikhalle Nord, PID 1
    click(shown<TForm002>(), "Button01");
    project = shown<TForm003>();
    ASSERT_NE(project, nullptr);
    click(project, "Button03"); // delete: marked, and back to the list
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAktKZ FROM TProjekt WHERE PID=1")), Value(0));
    auto* list = shown<TForm002>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->StringGrid1->rowCount(), 4);
    click(list, "Button80");
}

// A typed text that is no date stops the save whole, however it is asked for (Save, leaving for
// the main menu, going on): the place changed beside it is not stored either, and the form stays
// with the place as typed. Once a date is typed, Save stores both.
TEST_F(FormsTest, ASaveWithATypedTextThatIsNoDateStoresNothing)
{
    openProject(QStringLiteral("1"));
    auto* project = shown<TForm003>();
    ASSERT_NE(project, nullptr);
    const auto stored = [this] {
        return scalar(
            QStringLiteral("SELECT POrt || '|' || PDatum || '|' || ifnull(PAendDatum, '') FROM TProjekt WHERE PID=1"));
    };
    const Value before = stored();
    const auto typeDate = [project](const char* text) {
        project->DateTimePicker1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(project->DateTimePicker1, Qt::Key_End);
        QTest::keyClick(project->DateTimePicker1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(project->DateTimePicker1, QString::fromLatin1(text));
    };
    for (const char* button : {"Button01", "Button80", "Button82"}) {
        SCOPED_TRACE(button);
        project->Edit11->clear();
        QTest::keyClicks(project->Edit11, QStringLiteral("Nordhafen"));
        typeDate("31.02.2024");
        dialogs.shown.clear();
        dialogs.answers = {true};
        click(project, button);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_TRUE(dialogs.shown.front().text.startsWith(QStringLiteral("\"31.02.2024\" ist kein gültiges Datum")))
            << dialogs.shown.front().text.toStdString();
        EXPECT_EQ(shown<TForm003>(), project);
        EXPECT_EQ(project->Edit11->text(), QStringLiteral("Nordhafen"));
        EXPECT_EQ(stored(), before);
    }
    typeDate("15.07.2024");
    dialogs.shown.clear();
    click(project, "Button01");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT POrt FROM TProjekt WHERE PID=1")), Value("Nordhafen"));
    const Value date = scalar(QStringLiteral("SELECT PDatum FROM TProjekt WHERE PID=1"));
    ASSERT_TRUE(date.date());
    EXPECT_EQ(platform::fromSerialDate(date.date()->days).date(), QDate(2024, 7, 15));
    auto* customer = shown<TForm005>();
    ASSERT_NE(customer, nullptr);
    click(customer, "Button80");
}

// Each text edit of the project form shows its own column, takes the column's capacity and
// saves into that column; the print selection's reader cuts each column at its capacity.
TEST_F(FormsTest, EachProjectEditShowsItsOwnColumnAndTakesItsCapacity)
{
    const struct Case {
        const char* edit;
        const char* column;
        int capacity;
        QString TProjektSet::*field;
    } cases[] = {
        {"Edit1", "PNr", 30, &TProjektSet::VPNr},
        {"Edit2", "PName1", 60, &TProjektSet::VPName1},
        {"Edit3", "PName2", 60, &TProjektSet::VPName2},
        {"Edit4", "PName3", 60, &TProjektSet::VPName3},
        {"Edit5", "PBearbeiter", 60, &TProjektSet::VPBearbeiter},
        {"Edit6", "PStrasse", 60, &TProjektSet::VPStrasse},
        {"Edit7", "PPLZ", 20, &TProjektSet::VPPLZ},
        {"Edit8", "PPostfach", 60, &TProjektSet::VPPostfach},
        {"Edit9", "PPFPLZ", 20, &TProjektSet::VPPFPLZ},
        {"Edit10", "PLand", 30, &TProjektSet::VPLand},
        {"Edit11", "POrt", 60, &TProjektSet::VPOrt},
    };
    const auto column = [this](const Case& c) {
        return scalar(QStringLiteral("SELECT %1 FROM TProjekt WHERE PID=1").arg(QLatin1String(c.column)));
    };
    // A text of its own, longer than any capacity, in every column.
    const auto text = [](const Case& c) { return QString::fromLatin1(c.column).repeated(80).left(75); };
    for (const Case& c : cases)
        data.exec(QStringLiteral("UPDATE TProjekt SET %1=? WHERE PID=1").arg(QLatin1String(c.column)), {Value(text(c))});
    TProjektSet printed;
    ASSERT_TRUE(administration::readProjectForPrint(db(), QStringLiteral("1"), printed));
    for (const Case& c : cases)
        EXPECT_EQ(printed.*c.field, text(c).left(c.capacity)) << c.column;

    openProject(QStringLiteral("1"));
    auto* project = shown<TForm003>();
    ASSERT_NE(project, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        auto* edit = project->findChild<QLineEdit*>(QLatin1String(c.edit));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), text(c));
        edit->clear();
        QTest::keyClicks(edit, QString(c.capacity + 3, QLatin1Char(char('a' + (&c - cases)))));
        EXPECT_EQ(edit->text().size(), c.capacity);
    }
    dialogs.answers = {true};
    click(project, "Button80"); // Yes: saved, then the main window
    ASSERT_TRUE(main->isVisible());
    for (const Case& c : cases)
        EXPECT_EQ(column(c), Value(QString(c.capacity, QLatin1Char(char('a' + (&c - cases)))))) << c.column;
}

TEST_F(FormsTest, NoOnContinueDiscardsTheEditsOfAnExistingProjectAndGoesOn)
{
    openProject(QStringLiteral("1"));
    auto* project = shown<TForm003>();
    ASSERT_NE(project, nullptr);
    const Value rows = scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt"));
    QTest::keyClicks(project->Edit4, QStringLiteral("Halle B"));
    dialogs.answers = {false};
    click(project, "Button82");
    EXPECT_EQ(dialogs.shown.back().text, administration::kProjectQuestion);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT PName3 FROM TProjekt WHERE PID=1")).isNull());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT PAendDatum FROM TProjekt WHERE PID=1")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt")), rows);
    auto* customer = shown<TForm005>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(customer->Edit2->text(), QStringLiteral("Elektro Müller & Söhne KG"));
    click(customer, "Button80");
    EXPECT_TRUE(main->isVisible());
}

TEST_F(FormsTest, PrintSelectionStaysWithoutAnActiveProject)
{
    Activate_Form(7, 1);
    auto* print = shown<TForm007>();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->windowTitle(), QStringLiteral("Projekt zum Drucken auswählen"));
    data.exec(QStringLiteral("UPDATE TProjekt SET PAktKZ = 0 WHERE PID = 2")); // deleted meanwhile
    VProjekt.VPName1 = QStringLiteral("previous project");
    print->StringGrid1->setCurrentCell(1, 1);
    click(print, "Button01");
    EXPECT_TRUE(print->isVisible());
    EXPECT_EQ(dialogs.shown.back().text, administration::kNoProjectForPrint);
    EXPECT_EQ(VProjekt.VPName1, QString());

    print->StringGrid1->setCurrentCell(2, 1);
    click(print, "Button01"); // the printout is not there yet: the project is read, the list stays
    EXPECT_EQ(VProjekt.VPName1, QStringLiteral("Logistikhalle Nord"));
    EXPECT_EQ(VProjekt.VKDIDStr, QStringLiteral("3"));
    click(print, "Button80");
    EXPECT_TRUE(main->isVisible());
}

TEST_F(FormsTest, EnglishCaptions)
{
    liLanguageID = 2;
    Activate_Form(2, 1);
    auto* list = shown<TForm002>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Manage projects"));
    EXPECT_EQ(list->Label1->text(), QStringLiteral("Show from project name:"));
    EXPECT_EQ(list->StringGrid1->item(1, 8)->text(), QStringLiteral("active"));
    click(list, "Button01");
    auto* project = shown<TForm003>();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->button(QStringLiteral("Button82"))->text(), QStringLiteral("&Continue"));
    EXPECT_EQ(project->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Person in charge:"));
    click(project, "Button80");
    EXPECT_TRUE(main->isVisible());
}

TEST_F(PartyFormsTest, ACustomerSaveOrDeleteTheFileRefusesLeavesTheFormAndMemoryAsTheyWere)
{
    // Project 5 has no customer yet: the form opens empty and a save adds one.
    auto* customer = openCustomer(QStringLiteral("5"), QString());
    ASSERT_NE(customer, nullptr);
    QTest::keyClicks(customer->Edit2, QStringLiteral("Stadt Hannover"));
    QTest::keyClicks(customer->Edit12, QStringLiteral("0511 1"));
    const auto typed = editTexts(customer);
    const Value customers = scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden"));
    clickRefused(customer, "Button01", false, [&] {
        EXPECT_EQ(shown<TForm005>(), customer);
        EXPECT_EQ(editTexts(customer), typed);
        EXPECT_EQ(VKDIDStr, QString());
        EXPECT_EQ(VKDKomIDStr, QString());
        EXPECT_EQ(VProjekt.VKDIDStr, QString());
        EXPECT_EQ(VProjekt.VKDID, 0);
        EXPECT_EQ(VKunde.VKDName1, QString());
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden")), customers);
        EXPECT_TRUE(scalar(QStringLiteral("SELECT KDID FROM TProjekt WHERE PID=5")).isNull());
    });
    // The file lets go: the same click saves, links the project and goes on.
    dialogs.shown.clear();
    click(customer, "Button01");
    EXPECT_TRUE(dialogs.shown.empty());
    auto* configurator = testsupport::shownStandIn(6);
    ASSERT_NE(configurator, nullptr);
    const QString kdid = VKDIDStr;
    EXPECT_EQ(VProjekt.VKDIDStr, kdid);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDID FROM TProjekt WHERE PID=5")).toText(), kdid);

    // Back on the saved customer: a refused delete keeps the form, the keys and the snapshot.
    click(configurator, "Button81");
    customer = shown<TForm005>();
    ASSERT_NE(customer, nullptr);
    EXPECT_EQ(editTexts(customer), typed);
    const QString komID = VKDKomIDStr;
    clickRefused(customer, "Button02", true, [&] {
        EXPECT_EQ(editTexts(customer), typed);
        EXPECT_EQ(VKDIDStr, kdid);
        EXPECT_EQ(VKDKomIDStr, komID);
        EXPECT_EQ(VKunde.VKDName1, QStringLiteral("Stadt Hannover"));
        EXPECT_EQ(VKunde.VTelefon, QStringLiteral("0511 1"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden WHERE KDID=?"), {Value(kdid)}), Value(1));
    });
    // The file lets go: the delete empties the form.
    dialogs.answers = {true};
    click(customer, "Button02");
    EXPECT_EQ(customer->Edit2->text(), QString());
    EXPECT_EQ(VKDIDStr, QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden WHERE KDID=?"), {Value(kdid)}), Value(0));
}

TEST_F(PartyFormsTest, ACompanySaveOrDeleteTheFileRefusesLeavesTheFormAndMemoryAsTheyWere)
{
    // The default names the maker's row: the form opens empty and a save adds a company.
    data.exec(QStringLiteral("UPDATE TDefinition SET DWert='1' WHERE DID=5"));
    Read_DefinitionSet();
    Activate_Form(4, 1);
    auto* company = shown<TForm004>();
    ASSERT_NE(company, nullptr);
    QTest::keyClicks(company->Edit2, QStringLiteral("Leuchten Sued KG"));
    QTest::keyClicks(company->Edit12, QStringLiteral("089 555 0100"));
    const auto typed = editTexts(company);
    const Value companies = scalar(QStringLiteral("SELECT COUNT(*) FROM TFirma"));
    clickRefused(company, "Button01", false, [&] {
        EXPECT_EQ(shown<TForm004>(), company);
        EXPECT_EQ(editTexts(company), typed);
        EXPECT_EQ(VFIDStr, QString());
        EXPECT_EQ(VFKomIDStr, QString());
        EXPECT_EQ(defaultCompany(), QStringLiteral("1"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TFirma")), companies);
    });
    // The file lets go: saved, the new default, back to the main window.
    dialogs.shown.clear();
    click(company, "Button01");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(main->isVisible());
    const QString fid = defaultCompany();
    EXPECT_NE(fid, QStringLiteral("1"));

    // Opened again on it: a refused delete keeps the form, the keys, the snapshot and the default.
    Activate_Form(4, 1);
    company = shown<TForm004>();
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(editTexts(company), typed);
    const QString komID = VFKomIDStr;
    clickRefused(company, "Button02", true, [&] {
        EXPECT_EQ(editTexts(company), typed);
        EXPECT_EQ(VFIDStr, fid);
        EXPECT_EQ(VFKomIDStr, komID);
        EXPECT_EQ(VFirma.VFName1, QStringLiteral("Leuchten Sued KG"));
        EXPECT_EQ(VFirma.VTelefon, QStringLiteral("089 555 0100"));
        EXPECT_EQ(defaultCompany(), fid);
        EXPECT_EQ(scalar(QStringLiteral("SELECT DWert FROM TDefinition WHERE DID=5")), Value(fid));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TFirma WHERE FID=?"), {Value(fid)}), Value(1));
    });
    // The file lets go: the delete empties the form and the maker's row is the default again.
    dialogs.answers = {true};
    click(company, "Button02");
    EXPECT_EQ(company->Edit2->text(), QString());
    EXPECT_EQ(VFIDStr, QString());
    EXPECT_EQ(defaultCompany(), QStringLiteral("1"));
    click(company, "Button80");
}

// What a save stored is no change: leaving the form afterwards through the main menu asks nothing.
// The customer form stays after its save when there is no configurator to go on to; the company
// form's save button leaves at once, so its save is run as the form runs it.
TEST_F(PartyFormsTest, WhatASaveStoredIsNoChangeWhenTheFormIsLeft)
{
    core::registerForm(6, {});
    const struct {
        const char* name;
        std::function<AdminForm*()> open;
        std::function<void(AdminForm*)> save;
        const char* storedName;
    } forms[] = {
        {"customer", [] { return openCustomer(QStringLiteral("2"), QStringLiteral("2")); },
         [](AdminForm* form) { click(form, "Button01"); }, "SELECT KDName1 FROM TKunden WHERE KDID = 2"},
        {"company",
         [] {
             Activate_Form(4, 1);
             return shown<TForm004>();
         },
         [](AdminForm* form) { EXPECT_TRUE(static_cast<TForm004*>(form)->Speichere_Firma()); },
         "SELECT FName1 FROM TFirma WHERE FID = 2"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        AdminForm* form = f.open();
        ASSERT_NE(form, nullptr);
        auto* name = form->findChild<QLineEdit*>(QStringLiteral("Edit2"));
        auto* telephone = form->findChild<QLineEdit*>(QStringLiteral("Edit12"));
        ASSERT_NE(name, nullptr);
        ASSERT_NE(telephone, nullptr);
        QTest::keyClicks(name, QStringLiteral(" Neu"));
        telephone->selectAll();
        QTest::keyClicks(telephone, QStringLiteral("0511 2"));
        dialogs.shown.clear();
        f.save(form);
        ASSERT_EQ(shown<AdminForm>(), form) << "the form stays after its save";
        EXPECT_TRUE(dialogs.shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(scalar(QString::fromLatin1(f.storedName)).toText(), name->text());
        click(form, "Button80");
        EXPECT_TRUE(dialogs.shown.empty()) << shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(shown<AdminForm>(), nullptr);
    }
}

TEST_F(PartyFormsTest, EachPartyEditShowsItsOwnColumnAndTakesItsCapacity)
{
    struct Case {
        const char* edit;
        const char* column; // after the party's prefix
        int capacity;
        bool company; // the company form has no third name line
    };
    const Case cases[] = {
        {"Edit2", "Name1", 60, true},   {"Edit3", "Name2", 60, true}, {"Edit4", "Name3", 60, false},
        {"Edit6", "Strasse", 60, true}, {"Edit7", "PLZ", 20, true},   {"Edit8", "Postfach", 60, true},
        {"Edit9", "PFPLZ", 20, true},   {"Edit10", "Land", 30, true}, {"Edit11", "Ort", 60, true},
    };
    // The communication entries by their kind, each with its label beside it.
    struct KomCase {
        const char* edit;
        int kind; // 1 telephone, 2 fax, 3 e-mail
        const char* label;
        const char* caption;
    };
    const KomCase komCases[] = {{"Edit12", 1, "Label9", "Telefon:"},
                                {"Edit13", 2, "Label10", "Telefax:"},
                                {"Edit14", 3, "Label11", "E-Mail:"}};
    // A text of its own in every column: customer 2 of project 2, and the default company 2; and
    // in every entry of their groups (3 and 2).
    for (const Case& c : cases) {
        const QString text = QStringLiteral("%1 text").arg(QLatin1String(c.column));
        data.exec(QStringLiteral("UPDATE TKunden SET KD%1=? WHERE KDID=2").arg(QLatin1String(c.column)), {Value(text)});
        if (c.company)
            data.exec(QStringLiteral("UPDATE TFirma SET F%1=? WHERE FID=2").arg(QLatin1String(c.column)), {Value(text)});
    }
    data.exec(QStringLiteral("DELETE FROM TKommunikation WHERE KomID IN (2, 3)"));
    for (const int group : {2, 3})
        for (const KomCase& c : komCases)
            data.exec(QStringLiteral("INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) "
                                     "VALUES (?, ?, ?, ?, -1)"),
                      {Value(group), Value(c.kind), Value(c.kind), Value(QStringLiteral("kind %1 text").arg(c.kind))});
    const std::function<QWidget*()> open[] = {
        [] { return openCustomer(QStringLiteral("2"), QStringLiteral("2")); },
        [] {
            Activate_Form(4, 1);
            return shown<TForm004>();
        },
    };
    for (const bool isCompany : {false, true}) {
        SCOPED_TRACE(isCompany ? "company" : "customer");
        QWidget* form = open[isCompany]();
        ASSERT_NE(form, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.edit);
            auto* edit = form->findChild<QLineEdit*>(QLatin1String(c.edit));
            if (isCompany && !c.company) {
                EXPECT_EQ(edit, nullptr);
                continue;
            }
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QStringLiteral("%1 text").arg(QLatin1String(c.column)));
            edit->clear();
            QTest::keyClicks(edit, QString(c.capacity + 3, QLatin1Char('x')));
            EXPECT_EQ(edit->text().size(), c.capacity);
        }
        for (const KomCase& c : komCases) {
            SCOPED_TRACE(c.edit);
            auto* edit = form->findChild<QLineEdit*>(QLatin1String(c.edit));
            auto* label = form->findChild<QLabel*>(QLatin1String(c.label));
            ASSERT_NE(edit, nullptr);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(edit->text(), QStringLiteral("kind %1 text").arg(c.kind));
            EXPECT_EQ(label->text(), QString::fromUtf8(c.caption));
            auto* rows = qobject_cast<QFormLayout*>(edit->parentWidget()->layout());
            ASSERT_NE(rows, nullptr);
            EXPECT_EQ(rows->labelForField(edit), label);
            edit->clear();
            QTest::keyClicks(edit, QString(63, QLatin1Char('x')));
            EXPECT_EQ(edit->text().size(), 60);
        }
        dialogs.answers = {false};
        click(form, "Button80");
        EXPECT_TRUE(main->isVisible());
    }
}

} // namespace
