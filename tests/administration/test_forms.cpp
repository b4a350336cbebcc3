// The forms on the main road: main menu -> project list -> new project -> customer ->
// configurator (stand-in) -> back, the print selection, the frame's buttons and the
// activation rules, walked with real widgets.
#include "admin_forms_fixture.h"

#include "administration/projekt_liste.h"
#include "administration/ui/form002.h"
#include "administration/ui/form003.h"
#include "administration/ui/form005.h"
#include "administration/ui/install.h"
#include "core/meldungen.h"
#include "core/ui/navigation_ui.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace administration::ui;
using platform::Value;

namespace {

using admintest::shown;

using FormsTest = admintest::AdminFormsTest;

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

    click(list, "Button02"); // new project
    auto* project = shown<TForm003>();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(shown<TForm002>(), nullptr);
    EXPECT_EQ(FromMask[ActMaskNr], 2);
    EXPECT_EQ(project->Edit2->text(), QString());
    EXPECT_EQ(project->DateTimePicker1->date(), QDate::currentDate());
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

} // namespace
