// The own-company form and the environment settings opened from the main menu with real
// widgets: captions, a save, the change question, a refused value, and the way back.
#include "admin_forms_fixture.h"

#include "administration/ui/firma_form.h"
#include "administration/ui/information_form.h"
#include "administration/ui/install.h"
#include "administration/ui/projektinfo_form.h"
#include "administration/ui/vorgabewerte_form.h"
#include "core/meldungen.h"
#include "core/ui/navigation_ui.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace administration::ui;
using platform::Value;

namespace {

using admintest::shown;

using SettingsFormsTest = admintest::AdminFormsTest;

TEST_F(SettingsFormsTest, OwnCompanyFromTheMainMenuAndBack)
{
    // Opening the form hides the main window until the form is left.
    Activate_Form(4, 1);
    auto* form = shown<TForm004>();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Eigene Firma bearbeiten"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("Lichtwerk Nord GmbH"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("Label9"))->text(), QStringLiteral("Telefon:"));

    // Unchanged: back without a question.
    click(form, "Button80");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(main->isVisible());

    Activate_Form(4, 1);
    form = shown<TForm004>();
    ASSERT_NE(form, nullptr);
    form->Edit11->setText(QStringLiteral("Lübeck"));
    // Button01 saves the changed place and returns to the main window in one step.
    click(form, "Button01");
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT FOrt FROM TFirma WHERE FID=2")), Value(QStringLiteral("Lübeck")));
}

TEST_F(SettingsFormsTest, ClosingTheOwnCompanyFormClearsTheHandOverKeys)
{
    // Both ways out, Button80 and the title bar's close, must clear the keys that opening the form
    // set to "2".
    for (const bool titleBar : {false, true}) {
        SCOPED_TRACE(titleBar ? "title bar" : "Button80");
        Activate_Form(4, 1);
        auto* form = shown<TForm004>();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(VFIDStr, QStringLiteral("2"));
        EXPECT_EQ(VFKomIDStr, QStringLiteral("2"));
        if (titleBar)
            form->close();
        else
            click(form, "Button80");
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(VFIDStr, QString());
        EXPECT_EQ(VFKomIDStr, QString());
    }
}

TEST_F(SettingsFormsTest, SettingsFromTheMainMenuAndBack)
{
    Activate_Form(9, 1);
    auto* form = shown<TForm009>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Vorgabewerte"));
    EXPECT_EQ(form->Label50->text(), QStringLiteral("3.99"));
    EXPECT_EQ(form->ComboBox2->currentText(), QStringLiteral("Deutsch"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("19,0"));

    // Unchanged: back without a question.
    click(form, "Button80");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(SettingsFormsTest, SettingsStepsRefusesABadValueAndSaves)
{
    Activate_Form(9, 1);
    auto* form = shown<TForm009>();
    ASSERT_NE(form, nullptr);
    // The up arrow adds 0,1, turning "19,0" into "19,1".
    QTest::mouseClick(form->UpDown2->up, Qt::LeftButton);
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("19,1"));
    form->Edit2->setText(QStringLiteral("150"));
    // A discount of 150 is refused: the form stays open with the message, and nothing is saved, so
    // DID 7 still holds 19.
    click(form, "Button01");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dialogs.shown.back().text, administration::kDiscountMessage);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DWert FROM TDefinition WHERE DID=7")), Value(QStringLiteral("19")));

    form->Edit2->setText(QStringLiteral("15"));
    // The prepared file answer is what the file dialog opened by SpeedButton1 returns.
    dialogs.files = {QStringLiteral("/srv/logo.jpg")};
    click(form, "SpeedButton1");
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("/srv/logo.jpg"));
    // The change question on leaving is answered yes, which saves all three changed values.
    dialogs.answers = {true};
    click(form, "Button80");
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT DWert FROM TDefinition WHERE DID=7")), Value(QStringLiteral("19,1")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DWert FROM TDefinition WHERE DID=6")), Value(QStringLiteral("15")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DWert FROM TDefinition WHERE DID=2")), Value(QStringLiteral("/srv/logo.jpg")));
}

TEST_F(SettingsFormsTest, InformationBoxFromTheMainMenuAndBack)
{
    Activate_Form(11, 1);
    auto* box = shown<TForm011>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Information  "));
    EXPECT_EQ(box->Label53->text(), QStringLiteral("www.halvex-didirezu.example"));
    EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("E-Mail:"));
    // The back button's x position is fixed at 208.
    EXPECT_EQ(box->button(QStringLiteral("Button80"))->x(), 208);
    // The maker's picture fills the picture area whole; the area does not scale it.
    EXPECT_EQ(box->Image1->size(), QSize(500, 279));
    EXPECT_EQ(box->Image1->pixmap().size(), QSize(500, 279));
    click(box, "Button80");
    EXPECT_TRUE(main->isVisible());
}

TEST_F(SettingsFormsTest, ProjectInformationShowsTheStampsAndReturns)
{
    // The project key has to be set before opening, as the form shows that project's name and
    // stamps.
    VProjekt.VPIDStr = QStringLiteral("1");
    Activate_Form(12, 1);
    auto* info = shown<TForm012>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Label50->text(), QStringLiteral("Logistikhalle Nord"));
    EXPECT_EQ(info->DateTimePicker1->date(), QDate(2024, 6, 1));
    EXPECT_FALSE(info->DateTimePicker1->isEnabled());
    EXPECT_EQ(info->DateTimePicker3->date(), QDate(1900, 1, 1));
    EXPECT_TRUE(info->DateTimePicker1->displayFormat().contains(QStringLiteral("yyyy")));
    // Button81, not Button80, leads back from this form.
    click(info, "Button81");
    EXPECT_TRUE(main->isVisible());
}

} // namespace
