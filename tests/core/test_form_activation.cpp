// When a form's activation routine runs: once when it is created and shown (the window
// system's own activation of the new window is the same activation), again when the user comes
// back to it from another window of the program; not when the program is activated again
// from another application, and not when one of the program's dialogs opened over it closes.
#include "core/ui/form_activation.h"
#include "support/window_activation.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

using core::ui::Activation;
using core::ui::FormActivation;
using testsupport::activate;
using testsupport::switchApplicationAwayAndBack;

namespace {

TEST(FormActivation, RunsWhenTheFormBecomesTheProgramsActiveForm)
{
    QWidget form;
    std::vector<Activation> runs;
    auto* activation = new FormActivation(&form, [&](Activation how) { runs.push_back(how); });

    // Created and shown: the routine runs at once, and the window system's activation of the
    // new window does not run it again.
    form.show();
    activation->activateNow();
    EXPECT_EQ(runs, std::vector<Activation>{Activation::Created});
    ASSERT_TRUE(activate(&form));
    activation->activateNow();
    EXPECT_EQ(runs.size(), 1u);

    // Another window of the program and back: one activation.
    QWidget other;
    other.show();
    ASSERT_TRUE(activate(&other));
    EXPECT_EQ(runs.size(), 1u);
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(runs, (std::vector<Activation>{Activation::Created, Activation::Returned}));

    // Another application and back: none.
    switchApplicationAwayAndBack(&form);
    switchApplicationAwayAndBack(&form);
    EXPECT_EQ(runs.size(), 2u);

    // A message box of the program over the form, closed again: none.
    QMessageBox box(QMessageBox::Information, QStringLiteral("M."), QStringLiteral("Text"), QMessageBox::Ok, &form);
    box.show();
    ASSERT_TRUE(activate(&box));
    switchApplicationAwayAndBack(&box);
    box.close();
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(runs.size(), 2u);

    // Hidden by the program and shown again: a new activation.
    form.hide();
    form.show();
    activation->activateNow();
    QApplication::setActiveWindow(&form);
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_EQ(activation->runs(), 3);
}

// A dialog with a routine of its own (a message window): it runs when the dialog is shown and
// when the user comes back to it, and the dialog is told when it loses the activation to another
// window; the form below does not run.
TEST(FormActivation, ADialogsOwnActivationAndLeaving)
{
    QWidget form;
    int formRuns = 0;
    auto* formActivation = new FormActivation(&form, [&](Activation) { ++formRuns; });
    form.show();
    formActivation->activateNow();
    ASSERT_TRUE(activate(&form));

    QWidget dialog(&form, Qt::Dialog);
    std::vector<Activation> dialogRuns;
    int left = 0;
    auto* dialogActivation = new FormActivation(
        &dialog, [&](Activation how) { dialogRuns.push_back(how); }, [&] { ++left; }, FormActivation::Kind::Dialog);
    dialog.show();
    dialogActivation->activateNow();
    ASSERT_TRUE(activate(&dialog));
    EXPECT_EQ(dialogRuns, std::vector<Activation>{Activation::Created});

    switchApplicationAwayAndBack(&dialog);
    EXPECT_EQ(left, 0) << "the program losing the activation is no leaving";

    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(formRuns, 1);
    ASSERT_TRUE(activate(&dialog));
    EXPECT_EQ(dialogRuns, (std::vector<Activation>{Activation::Created, Activation::Returned}));
    dialog.close();
    ASSERT_TRUE(activate(&form));
    EXPECT_EQ(formRuns, 1);
}

} // namespace
