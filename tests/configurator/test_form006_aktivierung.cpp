// The configurator window activated by the window system: its creation is its one first
// activation; coming back from another window of the program, from another application or
// from one of the program's message windows never moves the option chain past a stop where the
// user must choose.
#include "form006_fixture.h"

#include "core/base/globals.h"
#include "core/ui/form081.h"

#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using testsupport::activate;
using testsupport::Form006Fixture;
using testsupport::switchApplicationAwayAndBack;

namespace {

class Form006Aktivierung : public Form006Fixture {
protected:
    // What the window and the band show of the chain.
    struct Stand {
        int stage = 0;
        std::vector<int> selected; // per option list
        std::vector<bool> enabled;
        QString power, endCap, article, total;
        std::size_t messages = 0;
        bool operator==(const Stand&) const = default;
        friend void PrintTo(const Stand& s, std::ostream* os)
        {
            *os << "stage " << s.stage << ", selected";
            for (int i : s.selected)
                *os << " " << i;
            *os << ", enabled";
            for (bool e : s.enabled)
                *os << (e ? "1" : "0");
            *os << ", power '" << s.power.toStdString() << "', end cap '" << s.endCap.toStdString() << "', article '"
                << s.article.toStdString() << "', total " << s.total.toStdString() << ", " << s.messages << " messages";
        }
    };
    Stand stand() const
    {
        Stand s;
        s.stage = ActPLB->VWndPos;
        for (QListWidget* l : form()->findChildren<QListWidget*>()) {
            s.selected.push_back(l->selectedItems().isEmpty() ? -1 : l->row(l->selectedItems().front()));
            s.enabled.push_back(l->isEnabled());
        }
        for (QLineEdit* e : form()->findChildren<QLineEdit*>())
            s.enabled.push_back(e->isEnabled());
        s.power = ActPLB->VNESTStr;
        s.endCap = ActPLB->VEnddeckelFarbBez;
        s.article = ActPLB->VArtNr;
        s.total = edit("Edit3")->text();
        s.messages = messages.size();
        return s;
    }
};

TEST_F(Form006Aktivierung, ANewBandStopsAtTheWiringAlsoWhenTheWindowSystemActivatesTheWindow)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    EXPECT_EQ(ActPLB->VWndPos, 2);
    EXPECT_EQ(list("VerdrahtungListBox")->count(), 2);
    EXPECT_EQ(QApplication::focusWidget(), list("VerdrahtungListBox"));
    EXPECT_FALSE(list("SchutzartListBox")->isEnabled());
}

TEST_F(Form006Aktivierung, AStoredBandEndingAtTheSuspensionStaysStopped)
{
    ASSERT_NE(open(), nullptr);
    clickExampleAUpTo("AufhaengerListBox");
    ASSERT_EQ(ActPLB->VWndPos, 10);
    ASSERT_TRUE(saveCloseAndReopen());
    EXPECT_EQ(ActPLB->VWndPos, 10);
    EXPECT_EQ(QApplication::focusWidget(), list("EnddeckelFarbListBox"));
    EXPECT_EQ(list("AufhaengerListBox")->currentItem()->text(), QStringLiteral("Seilpendel 1,5 m"));
    EXPECT_TRUE(ActPLB->VEnddeckelFarbBez.isEmpty());
    EXPECT_TRUE(ActPLB->VNESTStr.isEmpty());
    EXPECT_TRUE(ActPLB->VArtNr.isEmpty());
    EXPECT_TRUE(messages.empty()) << "no power-feed reminder";
    EXPECT_FALSE(edit("AnzEinheitenEdit")->isEnabled());
}

// Example A up to the end-cap colour: the walk stops at the blind unit. Another application, a
// message box, another window of the program: the band stays where the user left it.
TEST_F(Form006Aktivierung, SwitchingAwayAndBackMovesNothing)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    clickExampleAUpTo("EnddeckelFarbListBox");
    ASSERT_EQ(ActPLB->VWndPos, 14);
    const Stand before = stand();

    switchApplicationAwayAndBack(form());
    EXPECT_EQ(stand(), before);

    QMessageBox box(QMessageBox::Information, QStringLiteral(" M E L D U N G "), QStringLiteral("Text"), QMessageBox::Ok,
                    form());
    box.show();
    ASSERT_TRUE(activate(&box));
    box.close();
    ASSERT_TRUE(activate(form()));
    EXPECT_EQ(stand(), before);

    // Another window of the program and back: an activation, the form runs again (the
    // navigation's flag), the band does not move.
    QWidget other;
    other.show();
    ASSERT_TRUE(activate(&other));
    Modul_End = true;
    ASSERT_TRUE(activate(form()));
    EXPECT_FALSE(Modul_End);
    EXPECT_EQ(stand(), before);

    // The user goes on where the walk stopped.
    click("BlindeinheitListBox", QStringLiteral("kein"));
    EXPECT_EQ(ActPLB->VWndPos, 16);
}

// The special series' notice is waited for in a message window of the program; when the user
// closes it the form is active again, and the walk has stopped where the user must choose: the
// suspension, the first list of this series with more than one item.
TEST_F(Form006Aktivierung, ClosingAMessageWindowDoesNotWalkOn)
{
    QPointer<TMessageForm> window;
    core::setMessageWindowFactory([&](std::shared_ptr<core::MessageWindow> state) {
        window = new TForm081(std::move(state), &main);
        window->show();
        // The user reads it and clicks its button.
        QTimer::singleShot(0, window, [&] {
            ASSERT_TRUE(activate(window));
            QTest::mouseClick(window->Button81, Qt::LeftButton);
        });
    });
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    auto* series = widget<QComboBox>("ComboBox1");
    series->setFocus(Qt::TabFocusReason);
    QTest::keyClick(series, Qt::Key_Down);
    ASSERT_EQ(series->currentText(), QStringLiteral("VOMAR PRUX"));
    ASSERT_TRUE(window.isNull() || window->isHidden());
    const Stand after = stand();
    EXPECT_EQ(after.stage, 9);
    ASSERT_TRUE(activate(form()));
    QTest::qWait(20);
    EXPECT_EQ(stand(), after);
    EXPECT_EQ(QApplication::focusWidget(), list("AufhaengerListBox"));
}

} // namespace
