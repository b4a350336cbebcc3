// The core's windows in the navigation (the wait dialog and the two message windows) and the way
// through the forms above the core, walked with the tests' stand-ins for those; all owned by a
// main window of the test.
#include "core/base/benutzer.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/meldungen.h"
#include "core/navigation.h"
#include "core/startup.h"
#include "core/ui/form001.h"
#include "core/ui/form080.h"
#include "core/ui/form081.h"
#include "core/ui/form083.h"
#include "core/ui/navigation_ui.h"
#include "platform/dialogs.h"
#include "platform/settings_file.h"
#include "support/fixture.h"
#include "support/program_start.h"
#include "support/ui/stand_in_forms.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using testsupport::TempDataFolder;

namespace {

// Returns the visible top-level widgets of type T. Windows that are hidden but not yet deleted are
// skipped, so a closed window no longer counts.
template <typename T> QList<T*> shown()
{
    QList<T*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            out.push_back(t);
    return out;
}

testsupport::StandInForm* form(int nr)
{
    return testsupport::shownStandIn(nr);
}

// Takes the forms out of the navigation again.
void uninstall()
{
    // Removes everything the fixtures put in place, including the main window access and the
    // database handle. Without this, later tests would call into a window or database that no
    // longer exists.
    testsupport::uninstallStandInForms();
    core::registerForm(core::kWaitDialog, {});
    core::setMessageWindowFactory({});
    core::setMainWindowAccess({});
    DBK.reset();
    Unit080::VAktiv = false;
    PGM_End = false;
}

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DBK = data.db();
        // Language 1 selects the German texts these tests expect.
        liLanguageID = 1;
        Init_FromMask();
        Init_HoldMask();
        Modul_End = false;
        PGM_End = false;
        main = std::make_unique<QWidget>();
        // The main window is shown before the navigation is installed, so its hiding and showing
        // by the navigation can be observed.
        main->show();
        core::ui::installNavigation(main.get());
        testsupport::installStandInForms(main.get());
    }
    void TearDown() override
    {
        main.reset(); // frees the forms it owns
        // Forms closed with deleteLater are really deleted here, before uninstall removes the
        // factories.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        uninstall();
        WMask081End = WMask083End = VForm083_Weiter = false;
    }
    static void click(QWidget* form, const char* button)
    {
        // Any failed assertion leaves this helper before clicking. The deferred deletes are run
        // after the click, so the next lookup sees only the forms that still exist.
        ASSERT_NE(form, nullptr);
        auto* b = form->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
    std::unique_ptr<QWidget> main;
};

TEST_F(FormsTest, MenuFormsAndTheirWayBack)
{
    Activate_Form(2, 1);
    auto* list = form(2);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Projekte verwalten")); // no mask: its name
    EXPECT_FALSE(main->isVisible());

    click(list, "Button82"); // the project form
    ASSERT_NE(form(3), nullptr);
    EXPECT_EQ(form(2), nullptr);
    click(form(3), "Button82"); // the customer form
    ASSERT_NE(form(5), nullptr);
    click(form(5), "Button82"); // the configurator's stand-in, back to the customer form
    ASSERT_NE(form(6), nullptr);
    click(form(6), "Button81");
    ASSERT_NE(form(5), nullptr);
    click(form(5), "Button81");
    click(form(3), "Button02"); // project information, then back to the project form
    ASSERT_NE(form(12), nullptr);
    EXPECT_EQ(form(3), nullptr);
    click(form(12), "Button81");
    ASSERT_NE(form(3), nullptr);
    click(form(3), "Button81"); // back to a new list
    ASSERT_NE(form(2), nullptr);
    click(form(2), "Button80");
    EXPECT_TRUE(main->isVisible());
    // An empty stack after the whole walk shows that each forward step was matched by a step back.
    EXPECT_EQ(ActMaskNr, 0);
    EXPECT_TRUE(shown<testsupport::StandInForm>().isEmpty());

    for (int nr : {4, 7, 9, 10, 11}) {
        SCOPED_TRACE(nr);
        Activate_Form(nr, 1);
        ASSERT_NE(form(nr), nullptr);
        EXPECT_FALSE(main->isVisible());
        click(form(nr), "Button80");
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(ActMaskNr, 0);
    }
}

TEST_F(FormsTest, StandInsTakeTheirCaptionsFromTheirMask)
{
    // Mask 50 is given a header and a Button80 field, each with a text for language 1.
    data.exec(QStringLiteral("INSERT INTO TMasken (MaskID, MaskBez, MaskAktKZ) VALUES (50, 'Firma bearbeiten', -1)"));
    const char* fields[][3] = {{"501", "Header01", "Eigene Firma"}, {"502", "Button80", "Zum Hauptmenü"}};
    for (const auto& f : fields) {
        data.exec(QStringLiteral("INSERT INTO TMaskenFelder (MFID, MaskID, MFNr, MFBez, MFAktKZ) VALUES (?, 50, ?, ?, -1)"),
                  {platform::Value(f[0]), platform::Value(f[0]), platform::Value(f[1])});
        data.exec(QStringLiteral("INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, "
                                 "MIFeldFontColor, MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, "
                                 "MIFeldFontStyle, MIAktKZ) VALUES (?, 1, ?, 100, 'DEFAULT_CHARSET', 'clWindowText', "
                                 "-11, 'MS Sans Serif', 'fpDefault', 8, '0000', -1)"),
                  {platform::Value(f[0]), platform::Value(f[2])});
    }
    Init_MaskSet();
    Read_Masken_Area(QStringLiteral("Firma bearbeiten"));
    Activate_Form(4, 1);
    ASSERT_NE(form(4), nullptr);
    EXPECT_EQ(form(4)->windowTitle(), QStringLiteral("Eigene Firma"));
    EXPECT_EQ(vHeaderTxt, QStringLiteral("Eigene Firma"));
    EXPECT_EQ(form(4)->button(QStringLiteral("Button80"))->text(), QStringLiteral("Zum Hauptmenü"));
    // The loaded mask set stays in a global list, so it is removed here item by item.
    while (FirstMS)
        Del_MSItem(FirstMS);
}

TEST_F(FormsTest, AFormOpenedRightAfterAnotherClosedStaysOpen)
{
    Activate_Form(4, 1);
    click(form(4), "Button80");
    ASSERT_TRUE(Modul_End);
    Activate_Form(9, 1);
    ASSERT_NE(form(9), nullptr);
    EXPECT_FALSE(main->isVisible());
    // Opening form 9 clears the flag that closing form 4 left set, and leaves one stack entry.
    EXPECT_FALSE(Modul_End);
    EXPECT_EQ(ActMaskNr, 1);
}

TEST_F(FormsTest, WaitDialogOpensTheLastChoiceAfterLoading)
{
    bool loaded = false;
    const QString text = QStringLiteral("Meldung \"Daten werden zur Zeit geladen\"");
    // A 20 ms poll interval keeps the test short. The second call joins the held list and does not
    // open a second dialog.
    EXPECT_TRUE(Meldung(2, text, &loaded, 20));
    EXPECT_TRUE(Meldung(4, text, &loaded, 20));
    const auto dialogs080 = shown<TForm080>();
    ASSERT_EQ(dialogs080.size(), 1);
    TForm080* dialog = dialogs080.front();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bitte warten"));
    // Two lines of text give a panel 90 high, and the first label sits 20 down.
    EXPECT_EQ(dialog->Panel1->height(), 90);
    EXPECT_TRUE(dialog->Labels[0]->isVisible());
    EXPECT_EQ(dialog->Labels[0]->text(), QStringLiteral("Die Daten werden zur Zeit geladen."));
    EXPECT_TRUE(dialog->Labels[1]->isVisible());
    EXPECT_FALSE(dialog->Labels[2]->isVisible());
    EXPECT_EQ(dialog->Labels[0]->y(), 20);

    // 60 ms allows about three polls at 20 ms. Each poll finds loaded false and leaves the dialog
    // open.
    QTest::qWait(60); // polls while loading leave it open
    EXPECT_EQ(shown<TForm080>().size(), 1);
    loaded = true;
    EXPECT_TRUE(QTest::qWaitFor([] { return form(4) != nullptr; }, 1000));
    EXPECT_EQ(form(2), nullptr);
    EXPECT_TRUE(shown<TForm080>().isEmpty());
    EXPECT_FALSE(Unit080::VAktiv);
    EXPECT_EQ(ActHoldNr, 0);
    EXPECT_FALSE(main->isVisible());
}

TEST_F(FormsTest, MessageWindowShowsItsTextAndReleasesTheCaller)
{
    // The message list is emptied first, and one item is created to carry "0,60" into the message
    // text.
    Del_All_Meldung_Set();
    ASSERT_TRUE(Crt_MPItem(true));
    ActMP->Daten = QStringLiteral("0,60");
    ASSERT_TRUE(Meldung02(0, QStringLiteral("Meldung \"kleinste maximale Lichtbandlänge\""), nullptr, 0, false, true, false));
    const auto windows = shown<TForm081>();
    ASSERT_EQ(windows.size(), 1);
    TForm081* w = windows.front();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Hinweis"));
    EXPECT_EQ(w->Labels[1]->text(), QStringLiteral("Sie wurde auf 0,60 m gesetzt."));
    EXPECT_EQ(w->Labels[1]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w->Labels[1]->textFormat(), Qt::PlainText);
    EXPECT_EQ(w->Panel1->height(), 90);
    EXPECT_EQ(w->Labels[1]->y(), 50);
    // The back button is centred: (panel width − 125) / 2. For a panel 400 wide it sits at x 137.
    EXPECT_EQ(w->Button81->x(), (w->Panel1->width() - 125) / 2);
    // The window is the 90-high panel plus 3 plus 45 for the button row.
    EXPECT_EQ(w->height(), 90 + 3 + 45);
    EXPECT_FALSE(WMask081End);
    click(w, "Button81");
    EXPECT_TRUE(WMask081End);
    EXPECT_TRUE(shown<TForm081>().isEmpty());
    // Closing the window also removes the message item, so the list is empty again.
    EXPECT_EQ(FirstMP, nullptr);
}

TEST_F(FormsTest, QuestionWindowAnswers)
{
    const QString name = QStringLiteral("Meldung \"keine geänderten Eingabefelder\"");
    for (bool weiter : {true, false}) {
        SCOPED_TRACE(weiter);
        ASSERT_TRUE(Meldung03(0, name, nullptr, 0, false, true, false));
        const auto windows = shown<TForm083>();
        ASSERT_EQ(windows.size(), 1);
        TForm083* w = windows.front();
        // Two buttons 125 wide with three equal gaps: for a panel 400 wide, (400 − 250) / 3 = 50,
        // then × 2 + 125 gives x 225.
        EXPECT_EQ(w->Button01->x(), (w->Panel1->width() - 250) / 3 * 2 + 125);
        click(w, weiter ? "Button01" : "Button81");
        EXPECT_TRUE(WMask083End);
        EXPECT_EQ(VForm083_Weiter, weiter);
    }
}

// The message windows and the wait dialog stay above the form they are opened over (a
// transient window of it, which a window manager keeps above the form), still modeless; the
// owner stays the main window. Return presses the button that has the focus.
TEST_F(FormsTest, MessageWindowsStayAboveTheirFormAndTakeReturn)
{
    Activate_Form(4, 1);
    ASSERT_NE(form(4), nullptr);
    QWidget* over = form(4);
    ASSERT_TRUE(over->isVisible());

    ASSERT_TRUE(Meldung02(0, QStringLiteral("Meldung \"kleinste maximale Lichtbandlänge\""), nullptr, 0, false, true, false));
    ASSERT_EQ(shown<TForm081>().size(), 1);
    TForm081* notice = shown<TForm081>().front();
    ASSERT_NE(notice->windowHandle(), nullptr);
    EXPECT_EQ(notice->windowHandle()->transientParent(), over->windowHandle()) << "above the form it was opened over";
    EXPECT_EQ(notice->parentWidget(), main.get()) << "owned by the main window";
    EXPECT_EQ(notice->windowModality(), Qt::NonModal);
    // Return on the focused back button closes it, as a click does.
    notice->Button81->setFocus(Qt::TabFocusReason);
    QTest::keyClick(notice->Button81, Qt::Key_Return);
    EXPECT_TRUE(WMask081End) << "Return on zurück";
    EXPECT_TRUE(shown<TForm081>().isEmpty());

    const QString question = QStringLiteral("Meldung \"keine geänderten Eingabefelder\"");
    for (bool weiter : {true, false}) {
        SCOPED_TRACE(weiter);
        // VForm083_Weiter is set to the opposite answer first, so the check below shows that the
        // key press itself set it.
        VForm083_Weiter = !weiter;
        ASSERT_TRUE(Meldung03(0, question, nullptr, 0, false, true, false));
        ASSERT_EQ(shown<TForm083>().size(), 1);
        TForm083* w = shown<TForm083>().front();
        EXPECT_EQ(w->windowHandle()->transientParent(), over->windowHandle());
        // Tab from the back button to the continue button, as a person moves the focus.
        QApplication::setActiveWindow(w);
        w->Button81->setFocus(Qt::TabFocusReason);
        if (weiter)
            QTest::keyClick(w->Button81, Qt::Key_Tab);
        QPushButton* focused = weiter ? w->Button01 : w->Button81;
        ASSERT_TRUE(focused->hasFocus());
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_TRUE(WMask083End);
        EXPECT_EQ(VForm083_Weiter, weiter);
        EXPECT_TRUE(shown<TForm083>().isEmpty());
    }

    // The wait dialog, asked for over the main window, stays above it.
    click(over, "Button80");
    ASSERT_TRUE(main->isVisible());
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    bool loaded = false;
    ASSERT_TRUE(Meldung(2, QStringLiteral("Meldung \"Daten werden zur Zeit geladen\""), &loaded, 20));
    ASSERT_EQ(shown<TForm080>().size(), 1);
    EXPECT_EQ(shown<TForm080>().front()->windowHandle()->transientParent(), main->windowHandle());
    loaded = true;
    EXPECT_TRUE(QTest::qWaitFor([] { return shown<TForm080>().isEmpty(); }, 1000));
}

// The program's own main window: its menu goes through the navigation, and choices made
// while the first activation loads go to the wait dialog.
class MainMenuTest : public testsupport::ProgramStartTest {
protected:
    void SetUp() override
    {
        ProgramStartTest::SetUp();
        PGM_End = false;
    }
    void TearDown() override
    {
        // The navigation is removed before the base class ends the program's start.
        uninstall();
        ProgramStartTest::TearDown();
    }
};

// The replaced load step reaches the window through this global. It is set back to null at the end
// of the test.
TForm001* menuWindow = nullptr;

TEST_F(MainMenuTest, ChoicesDuringTheLoadingOpenTheLastOneAfterwards)
{
    TForm001 window;
    testsupport::installStandInForms(&window);
    menuWindow = &window;
    window.show();
    // The grids load step is swapped for one that makes two menu choices during loading. The saved
    // steps are put back straight after the activation.
    const core::LoadSteps saved = core::loadSteps();
    core::loadSteps().grids = [] {
        menuWindow->Projekte_verwalten1Click();
        menuWindow->Kopfzeile1Click();
    };
    window.FormActivate(); // the first activation loads
    core::loadSteps() = saved;
    ASSERT_TRUE(Unit098_Projekt_Second);
    // Both choices went to the wait dialog, so neither form has opened yet and the main window
    // stays visible.
    EXPECT_EQ(shown<TForm080>().size(), 1);
    EXPECT_EQ(form(2), nullptr);
    EXPECT_TRUE(window.isVisible());

    // The dialog polls every 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([] { return form(4) != nullptr; }, 3000));
    // Only the last choice, 4, was opened, and the main window is hidden for it.
    EXPECT_EQ(form(2), nullptr);
    EXPECT_TRUE(shown<TForm080>().isEmpty());
    EXPECT_FALSE(window.isVisible());

    // Back, and once loaded a choice opens at once.
    QTest::mouseClick(form(4)->button(QStringLiteral("Button80")), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    // Now that loading is done, the choice opens form 11 at once, without the wait dialog.
    window.Info1Click();
    ASSERT_NE(form(11), nullptr);
    EXPECT_FALSE(window.isVisible());
    QTest::mouseClick(form(11)->button(QStringLiteral("Button80")), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ActMaskNr, 0);
    window.closeForTest();
    menuWindow = nullptr;
}

} // namespace
