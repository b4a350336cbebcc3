// The form stack, held forms and the wait dialog's logic, traced with stand-in forms that
// behave as the real ones do: activation clears Modul_End, closing sets it and returns
// through the stack.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/meldungen.h"
#include "core/navigation.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using testsupport::TempDataFolder;

namespace {

// Copies stack slots 1 through ActMaskNr of FromMask, because slot 0 is not part of the stack. For
// example, ActMaskNr 2 gives {FromMask[1], FromMask[2]}. With ActMaskNr 0 the result is empty.
std::vector<int> stack()
{
    return std::vector<int>(FromMask.begin() + 1, FromMask.begin() + 1 + ActMaskNr);
}

// Puts callbacks in place of the real main window and forms, so a test can read what the
// navigation did from forms, mainVisible and the counters.
class NavigationTest : public ::testing::Test {
protected:
    // One record is kept per creation, not per form number, so a number that is opened again gets
    // a second record.
    struct FakeForm {
        int nr;
        bool open = true;
    };

    void SetUp() override
    {
        // The stack, the held list, the save data and the flags are globals that outlive a test,
        // so each test resets them here first.
        Init_FromMask();
        Init_HoldMask();
        Init_SaveData();
        Modul_End = false;
        PGM_End = false;
        Unit080::VAktiv = false;
        // Showing and focusing are counted apart. A test can then tell whether the main window was
        // shown again or was only given the focus.
        core::MainWindowAccess access;
        access.isVisible = [this] { return mainVisible; };
        access.show = [this] {
            mainVisible = true;
            ++mainShown;
        };
        access.hide = [this] { mainVisible = false; };
        access.focus = [this] { ++mainFocused; };
        core::setMainWindowAccess(std::move(access));
        // Each of these numbers opens a fake through open(). The wait dialog's factory only counts
        // and returns an empty closer, so it never appears in forms.
        for (int nr : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12})
            core::registerForm(nr, [this, nr] { return open(nr); });
        core::registerForm(core::kWaitDialog, [this] {
            ++waitDialogs;
            return core::FormCloser();
        });
    }
    void TearDown() override
    {
        // The factories capture this fixture. Registering empty ones stops a later test from
        // calling into a fixture that no longer exists.
        for (int nr : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, core::kWaitDialog})
            core::registerForm(nr, {});
        core::setMainWindowAccess({});
        Unit080::VAktiv = false;
        PGM_End = false;
        VExecAndWaitPath.clear();
    }

    // The fake acts as a real form does: formActivated() runs before the onCreate hook, so a hook
    // that sets Modul_End acts on a form that is already counted as active. The closer keeps an
    // index, not a reference, because push_back may move the vector's elements.
    core::FormCloser open(int nr)
    {
        forms.push_back({nr});
        const std::size_t index = forms.size() - 1;
        core::formActivated();
        if (onCreate.count(nr))
            onCreate[nr]();
        return [this, index] { close(index); };
    }
    void close(std::size_t index)
    {
        // A second close does nothing, so one form never returns through the stack twice.
        if (!forms[index].open)
            return;
        forms[index].open = false;
        core::formClosed(forms[index].nr);
    }
    // The last instance of a form number; closing it is what its close button does.
    std::size_t last(int nr) const
    {
        // `i-- > 0` counts down from size-1 to 0 without the unsigned index wrapping. If the
        // number is not found, the test fails and index 0 stands in.
        for (std::size_t i = forms.size(); i-- > 0;)
            if (forms[i].nr == nr)
                return i;
        ADD_FAILURE() << "form " << nr << " never created";
        return 0;
    }
    void closeForm(int nr) { close(last(nr)); }
    std::vector<int> openForms() const
    {
        std::vector<int> out;
        for (const FakeForm& f : forms)
            if (f.open)
                out.push_back(f.nr);
        return out;
    }
    // Closed instances count too. This shows whether going back created a form anew rather than
    // reusing one.
    int created(int nr) const
    {
        int n = 0;
        for (const FakeForm& f : forms)
            n += f.nr == nr;
        return n;
    }
    // A form that opens its successor itself, then closes.
    void handOver(int own, int successor)
    {
        // The successor is pushed before the own form closes, as a real form does it. If handOver
        // fails, the assertion leaves this helper without closing the form.
        ASSERT_TRUE(core::handOver(own, successor));
        closeForm(own);
    }

    std::vector<FakeForm> forms;
    std::map<int, std::function<void()>> onCreate;
    bool mainVisible = true;
    int mainShown = 0;
    int mainFocused = 0;
    int waitDialogs = 0;
    platform::ScriptedDialogs dialogs;
    // Declared after dialogs, so it is built after the script and torn down before it.
    platform::ScopedDialogs installed{dialogs};
};

TEST_F(NavigationTest, ProjectListProjectFormAndBack)
{
    // Opening from caller 1 pushes 1 and hides the main window.
    Activate_Form(2, 1);
    EXPECT_EQ(stack(), (std::vector<int>{1}));
    EXPECT_FALSE(mainVisible);
    EXPECT_EQ(openForms(), (std::vector<int>{2}));

    handOver(2, 3); // the list opens the project form and closes
    EXPECT_EQ(stack(), (std::vector<int>{1, 2}));
    EXPECT_EQ(openForms(), (std::vector<int>{3}));

    closeForm(3); // back: the list is created anew
    EXPECT_EQ(stack(), (std::vector<int>{1}));
    EXPECT_EQ(openForms(), (std::vector<int>{2}));
    EXPECT_EQ(created(2), 2);
    EXPECT_FALSE(mainVisible);

    closeForm(2); // the main window again
    EXPECT_TRUE(stack().empty());
    EXPECT_TRUE(openForms().empty());
    EXPECT_TRUE(mainVisible);
    // A count of 1 shows that the main window came back only at the end, not at each step back.
    EXPECT_EQ(mainShown, 1);
}

TEST_F(NavigationTest, CustomerFormConfiguratorAndProjectInformation)
{
    Activate_Form(2, 1);
    handOver(2, 3);
    handOver(3, 5);
    handOver(5, 6); // the customer form's continue step
    // Each hand-over pushes the form that handed over, so the stack holds the whole way from the
    // main window.
    EXPECT_EQ(stack(), (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(openForms(), (std::vector<int>{6}));

    closeForm(6); // the configurator closes: the customer form again
    EXPECT_EQ(stack(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(openForms(), (std::vector<int>{5}));
    EXPECT_EQ(created(5), 2);

    closeForm(5); // back to the project form
    EXPECT_EQ(stack(), (std::vector<int>{1, 2}));
    EXPECT_EQ(openForms(), (std::vector<int>{3}));

    // The project form opens its information and closes; the information returns to it.
    Activate_Form(12, 3);
    closeForm(3);
    // Closing the project form after it has opened its information leaves the stack as it is and
    // leaves form 12 open.
    EXPECT_EQ(stack(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(openForms(), (std::vector<int>{12}));
    closeForm(12);
    EXPECT_EQ(stack(), (std::vector<int>{1, 2}));
    EXPECT_EQ(openForms(), (std::vector<int>{3}));
    EXPECT_FALSE(mainVisible);

    // Straight back to the main window from deep down.
    handOver(3, 5);
    // The stack is cut down to its first entry, so the next close returns straight to the main
    // window and skips 3 and 2.
    InitFromMaskUntil(1);
    EXPECT_EQ(stack(), (std::vector<int>{1}));
    closeForm(5);
    EXPECT_TRUE(stack().empty());
    EXPECT_TRUE(mainVisible);
    EXPECT_TRUE(openForms().empty());
}

TEST_F(NavigationTest, FormsOfTheMenuReturnToTheMainWindow)
{
    for (int nr : {4, 7, 9, 10, 11}) {
        SCOPED_TRACE(nr);
        Activate_Form(nr, 1);
        EXPECT_EQ(openForms(), (std::vector<int>{nr}));
        EXPECT_FALSE(mainVisible);
        closeForm(nr);
        // The stack is checked on each pass, so a form that left an entry behind would fail on the
        // next number.
        EXPECT_TRUE(stack().empty());
        EXPECT_TRUE(mainVisible);
    }
}

TEST_F(NavigationTest, AFormThatEndsWhileBeingCreated)
{
    // The purchase-price form's back button while it is still being created.
    onCreate[10] = [] {
        // The hook runs while Create_Form is still set. It cuts the stack and ends the form at
        // that point.
        ASSERT_TRUE(Create_Form);
        InitFromMaskUntil(1);
        Modul_End = true;
    };
    Activate_Form(10, 1);
    EXPECT_TRUE(openForms().empty());
    EXPECT_TRUE(mainVisible);
    // The main window is focused exactly once. The form it ended never appears in openForms.
    EXPECT_EQ(mainFocused, 1);
    EXPECT_TRUE(stack().empty());
    EXPECT_FALSE(Create_Form);
}

TEST_F(NavigationTest, AStaleEndFlagDoesNotCloseTheNewForm)
{
    Activate_Form(4, 1);
    closeForm(4);
    // Closing sets Modul_End and nothing clears it until the next activation. Opening 9 must clear
    // it through formActivated rather than close at once.
    ASSERT_TRUE(Modul_End); // left over from the form that just closed
    Activate_Form(9, 1);
    EXPECT_EQ(openForms(), (std::vector<int>{9}));
    EXPECT_FALSE(mainVisible);
    EXPECT_EQ(stack(), (std::vector<int>{1}));
}

TEST_F(NavigationTest, UnknownNumbersAndBounds)
{
    // Form number 0 and caller 0 are both rejected before anything is pushed.
    Activate_Form(0, 1);
    Activate_Form(2, 0);
    EXPECT_TRUE(stack().empty());

    // Not opened here: the caller stays pushed.
    Activate_Form(6, 1);
    EXPECT_EQ(stack(), (std::vector<int>{1}));
    EXPECT_TRUE(openForms().empty());
    core::pushForm(8);
    StartFormAtClose(3); // top 8 is not returned to
    EXPECT_EQ(stack(), (std::vector<int>{1, 8}));
    StartFormAtClose(8); // the own number on top
    EXPECT_EQ(stack(), (std::vector<int>{1, 8}));

    // A full stack refuses a push instead of writing past its end.
    Init_FromMask();
    // The stack is filled to kMaxFormStack. The next push then fails, and Activate_Form opens
    // nothing and leaves the count at the maximum.
    for (int i = 0; i < core::kMaxFormStack; ++i)
        ASSERT_TRUE(core::pushForm(3));
    EXPECT_FALSE(core::pushForm(3));
    Activate_Form(4, 1);
    EXPECT_EQ(ActMaskNr, core::kMaxFormStack);
    EXPECT_TRUE(openForms().empty());

    Init_HoldMask();
    // The held list is 1-based and full at kMaxHoldMask. A further hold does not grow it; the
    // newest number takes the last slot.
    for (int i = 0; i < core::kMaxHoldMask; ++i)
        core::holdForm(2);
    core::holdForm(9);
    EXPECT_EQ(ActHoldNr, core::kMaxHoldMask);
    EXPECT_EQ(HoldMask[core::kMaxHoldMask], 9);
}

TEST_F(NavigationTest, WaitDialogHoldsTheLastChoice)
{
    bool loaded = true;
    // When the flag already reads loaded, no dialog is made, nothing is held and false is
    // returned.
    EXPECT_FALSE(Meldung(2, QStringLiteral("x"), &loaded, 2000));
    EXPECT_EQ(waitDialogs, 0);
    EXPECT_EQ(ActHoldNr, 0);

    loaded = false;
    EXPECT_TRUE(Meldung(2, QStringLiteral("Meldung  "), &loaded, 2000));
    EXPECT_TRUE(Meldung(4, QStringLiteral("Meldung"), &loaded, 2000));
    // Both numbers are held (ActHoldNr 2), yet the factory ran once.
    EXPECT_EQ(waitDialogs, 1); // the second choice only joins the held list
    EXPECT_EQ(Unit080::VMeldung, QStringLiteral("Meldung"));
    EXPECT_EQ(Unit080::VInterval, 2000);
    EXPECT_EQ(ActHoldNr, 2);
    EXPECT_FALSE(core::waitDialogShouldClose());

    loaded = true;
    // The flag is read through its pointer at each poll, so changing loaded here is seen without
    // calling Meldung again.
    EXPECT_TRUE(core::waitDialogShouldClose());
    core::waitDialogClosed();
    // Only the last held choice, 4, is opened. Then the held list is emptied and VAktiv is
    // cleared.
    EXPECT_EQ(openForms(), (std::vector<int>{4}));
    EXPECT_EQ(ActHoldNr, 0);
    EXPECT_FALSE(Unit080::VAktiv);
    EXPECT_FALSE(mainVisible);
}

TEST_F(NavigationTest, WaitDialogAtTheEndOfTheProgram)
{
    bool loaded = false;
    EXPECT_TRUE(Meldung(2, QStringLiteral("x"), &loaded, 2000));
    PGM_End = true;
    // PGM_End closes the dialog while loading is still false. The held 2 is then dropped and not
    // opened.
    EXPECT_TRUE(core::waitDialogShouldClose());
    core::waitDialogClosed();
    EXPECT_TRUE(openForms().empty());
    EXPECT_EQ(ActHoldNr, 0);

    // No flag given: never counts as set.
    PGM_End = false;
    EXPECT_TRUE(Meldung(2, QStringLiteral("x"), nullptr, 2000));
    // With a null flag the dialog never closes by itself.
    EXPECT_FALSE(core::waitDialogShouldClose());
}

TEST_F(NavigationTest, ExternalProgramsLeaveNoStackEntries)
{
    // Each pass runs an external program that ends at once. After 120 passes there are still no
    // stack or held entries, and the main window has been focused once per run.
    VExecAndWaitPath = QStringLiteral("/bin/true");
    bool loaded = false;
    for (int i = 0; i < 120; ++i) {
        loaded = false;
        ASSERT_TRUE(Meldung(core::kExternalProgram, QStringLiteral("x"), &loaded, 2000));
        loaded = true;
        core::waitDialogClosed();
    }
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(ActHoldNr, 0);
    EXPECT_TRUE(mainVisible);
    EXPECT_EQ(mainFocused, 120);

    // Under an open form the program's entry goes again and the form's stays.
    Activate_Form(4, 1);
    Activate_Form(core::kExternalProgram, 4);
    EXPECT_EQ(stack(), (std::vector<int>{1}));
    // No dialog was shown by the scripted dialogs for the external program.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(NavigationTest, SaveDataAndHeldListInit)
{
    SaveData[1] = QStringLiteral("ID=7");
    SaveDataMaxNr = 1;
    // Clears slot 1 and sets the count back to 0.
    Init_SaveDataItem();
    EXPECT_TRUE(SaveData[1].isEmpty());
    EXPECT_EQ(SaveDataMaxNr, 0);
    core::holdForm(2);
    core::holdForm(4);
    // Two numbers are held, but only the last, 4, is opened. Then the count is reset and slot 1 is
    // cleared.
    Start_HoldMask();
    EXPECT_EQ(openForms(), (std::vector<int>{4}));
    EXPECT_EQ(ActHoldNr, 0);
    EXPECT_EQ(HoldMask[1], 0);
}

// The wait dialog's texts come from the database, ordered by line number.
class WaitTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data folder's database becomes the global handle. Language 2 selects the English
        // texts that the expectations below compare with.
        DBK = data.db();
        liLanguageID = 2;
    }
    // The global handle is reset here, before the fixture's data member is destroyed, so it does
    // not outlive that data.
    void TearDown() override { DBK.reset(); }
    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
};

TEST_F(WaitTextTest, CaptionAndLines)
{
    const core::WaitDialogText text = core::readWaitDialogText(QStringLiteral("Meldung \"Daten werden zur Zeit geladen\""));
    EXPECT_TRUE(text.hasCaption);
    EXPECT_EQ(text.caption, QStringLiteral("Please wait"));
    // Two lines are found, so shownCount is 2 and the panel height is 90. The third label stays
    // empty.
    EXPECT_EQ(text.shownCount, 2);
    EXPECT_EQ(text.labels[0], QStringLiteral("The data are being loaded."));
    EXPECT_EQ(text.labels[1], QStringLiteral("The window you chose opens afterwards."));
    EXPECT_TRUE(text.labels[2].isEmpty());
    EXPECT_EQ(core::textPanelSize(text.shownCount, 0).height, 90);

    const core::WaitDialogText none = core::readWaitDialogText(QStringLiteral("gibt es nicht"));
    EXPECT_FALSE(none.hasCaption);
    // An unknown name gives no caption but "M.", no lines, and the smallest panel, 80 wide and 40
    // high. The empty dialog list shows that nothing was shown to the user either.
    EXPECT_EQ(none.caption, QStringLiteral("M."));
    EXPECT_EQ(none.shownCount, 0);
    const core::TextPanelSize size = core::textPanelSize(none.shownCount, 0);
    EXPECT_EQ(size.height, 40);
    EXPECT_EQ(size.width, 80);
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
