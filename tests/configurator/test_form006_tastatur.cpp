// The option lists by keyboard: a selection moved by the keys is a choice exactly like a click,
// one for each change; the program's own selection is none. While the special series' notice
// is waited for, neither a key in a list nor a tab, a new or a deleted band changes the band.
#include "form006_fixture.h"

#include "configurator/ui/option_list_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

using configurator::ui::OptionListBox;
using testsupport::activate;
using testsupport::Form006Fixture;

namespace {

class Form006Tastatur : public Form006Fixture {
protected:
    // Counts the choices the window reports from a list.
    int* countChoices(const char* name)
    {
        auto* counter = new int(0);
        counters_.emplace_back(counter);
        QObject::connect(widget<OptionListBox>(name), &OptionListBox::chosen, widget<OptionListBox>(name),
                         [counter](int) { ++*counter; });
        return counter;
    }
    // The next message window is waited for; `meanwhile` is what the user does before closing it.
    void whileWaiting(std::function<void()> meanwhile)
    {
        core::setMessageWindowFactory([this, meanwhile](std::shared_ptr<core::MessageWindow> w) {
            messages.push_back(w);
            QTimer::singleShot(0, form(), [this, meanwhile, w] {
                waited = true;
                EXPECT_TRUE(form()->konfigurator().busy());
                meanwhile();
                w->closed();
            });
        });
    }
    static QString selectedText(QListWidget* l)
    {
        const auto items = l->selectedItems();
        return items.isEmpty() ? QString() : items.front()->text();
    }

    bool waited = false;

private:
    std::vector<std::unique_ptr<int>> counters_;
};

TEST_F(Form006Tastatur, KeysInAListChooseAsAClickDoes)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    QListWidget* wiring = list("VerdrahtungListBox");
    ASSERT_EQ(QApplication::focusWidget(), wiring);
    ASSERT_EQ(wiring->count(), 2);
    const QString first = wiring->item(0)->text();
    const QString second = wiring->item(1)->text();
    int* choices = countChoices("VerdrahtungListBox");

    // Nothing selected yet: the first arrow selects the first item. The choice walks on to the
    // protection class, which takes the focus.
    QTest::keyClick(wiring, Qt::Key_Down);
    EXPECT_EQ(*choices, 1);
    EXPECT_EQ(selectedText(wiring), first);
    EXPECT_EQ(ActPLB->VVDBez, first);
    EXPECT_EQ(ActPLB->VWndPos, 3);
    EXPECT_EQ(QApplication::focusWidget(), list("SchutzartListBox"));

    // Back with Shift+Tab; End, Home and a first letter each make one choice; a key that does
    // not move the selection makes none.
    struct Step {
        Qt::Key key;
        QString expected;
        int choices;
    };
    const Step steps[] = {
        {Qt::Key_End, second, 2}, {Qt::Key_Down, second, 2},     {Qt::Key_PageUp, first, 3},
        {Qt::Key_Up, first, 3},   {Qt::Key_PageDown, second, 4}, {Qt::Key_Home, first, 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.expected.toStdString() + " after key " + std::to_string(step.key));
        if (QApplication::focusWidget() != wiring)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(QApplication::focusWidget(), wiring);
        QTest::keyClick(wiring, step.key);
        EXPECT_EQ(*choices, step.choices);
        EXPECT_EQ(selectedText(wiring), step.expected);
        EXPECT_EQ(ActPLB->VVDBez, step.expected);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClicks(wiring, second.left(1));
    EXPECT_EQ(*choices, 6);
    EXPECT_EQ(ActPLB->VVDBez, second);

    // The program's own selection (a redraw) is no choice.
    form()->showFormView();
    EXPECT_EQ(*choices, 6);

    // Example A on by keyboard to the end cap: each list chosen with the keys where the walk
    // stopped and put the focus.
    const std::pair<const char*, const char*> exampleAByKeys[] = {
        {"SchutzartListBox", "IP20"},          {"WattageListBox", "1x58W"},
        {"VorschaltgeraetListBox", "EVG"},     {"GeraetetraegerListBox", "1x58 GT"},
        {"FarbeTragschieneListBox", "silber"}, {"AufhaengerListBox", "Seilpendel 1,5 m"},
        {"EnddeckelFarbListBox", "silber"},
    };
    for (const auto& [name, text] : exampleAByKeys) {
        QListWidget* l = list(name);
        ASSERT_EQ(QApplication::focusWidget(), l) << name;
        const int target = l->row(l->findItems(QString::fromUtf8(text), Qt::MatchExactly).value(0));
        ASSERT_GE(target, 0) << name;
        QTest::keyClick(l, Qt::Key_Home);
        for (int i = 0; i < target; ++i)
            QTest::keyClick(l, Qt::Key_Down);
        EXPECT_EQ(selectedText(l), QString::fromUtf8(text)) << name;
    }
    EXPECT_EQ(ActPLB->VWndPos, 14);
    EXPECT_EQ(QApplication::focusWidget(), list("BlindeinheitListBox"));
}

// While a message is waited for, a key in a list makes no choice: the list shows the band's
// choice again.
TEST_F(Form006Tastatur, NoChoiceWhileAMessageIsWaitedFor)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    clickExampleAUpTo("NetzeinspeisteilListBox");
    for (auto& reminder : messages) // the user has read the power-feed reminder
        reminder->closed();
    QListWidget* wiring = list("VerdrahtungListBox");
    ASSERT_EQ(selectedText(wiring), QStringLiteral("5x1,5"));
    int* choices = countChoices("VerdrahtungListBox");

    whileWaiting([&] {
        QTest::keyClick(wiring, Qt::Key_Home);
        EXPECT_EQ(*choices, 1) << "the window reports the key";
        EXPECT_EQ(selectedText(wiring), QStringLiteral("5x1,5")) << "the list shows the band's choice again";
    });
    // A maximum length shorter than one unit: the message is waited for.
    QLineEdit* maxLength = edit("MaxLangLBEdit");
    QTest::mouseClick(maxLength, Qt::LeftButton);
    maxLength->selectAll();
    QTest::keyClicks(maxLength, QStringLiteral("1"));
    QTest::keyClick(maxLength, Qt::Key_Return);
    EXPECT_TRUE(waited);
    EXPECT_EQ(ActPLB->VVDBez, QStringLiteral("5x1,5"));
    EXPECT_EQ(selectedText(list("NetzeinspeisteilListBox")), QStringLiteral("NE5-M"));
}

// While the special series' notice is waited for: a click on another band's tab, the tab bar's
// arrow keys, "Neues Lichtband" and "Lichtband löschen" change nothing; when the notice is
// closed the walk goes on with the band it was started for.
TEST_F(Form006Tastatur, NothingChangesTheBandWhileANoticeIsWaitedFor)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    QTest::mouseClick(form()->button(QStringLiteral("Button02")), Qt::LeftButton); // band 2
    QTabBar* tabs = form()->tabs();
    ASSERT_EQ(tabs->count(), 2);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_EQ(ActPLB->VLBNr, 1);
    TProjektLichtbandSet* band1 = ActPLB;
    auto* caption = widget<QGroupBox>("GroupBox1");

    whileWaiting([&] {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTest::keyClick(tabs, Qt::Key_Right);
        QTest::mouseClick(form()->button(QStringLiteral("Button02")), Qt::LeftButton);
        QTest::mouseClick(form()->button(QStringLiteral("Button03")), Qt::LeftButton);
        EXPECT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(caption->title(), QStringLiteral("  Lichtband Nr. 1  "));
        EXPECT_EQ(ActPLB, band1);
    });
    auto* series = widget<QComboBox>("ComboBox1");
    series->setFocus(Qt::TabFocusReason);
    QTest::keyClick(series, Qt::Key_Down);
    EXPECT_TRUE(waited);
    EXPECT_EQ(ActPLB, band1);
    EXPECT_EQ(band1->VLBSerie, QStringLiteral("VOMAR PRUX"));
    EXPECT_EQ(band1->VWndPos, 9);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(caption->title(), QStringLiteral("  Lichtband Nr. 1  "));
    ASSERT_NE(band1->Nach, nullptr);
    EXPECT_NE(band1->Nach->VLBSerie, QStringLiteral("VOMAR PRUX"));

    // Afterwards the tab works again.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(ActPLB->VLBNr, 2);
    EXPECT_EQ(caption->title(), QStringLiteral("  Lichtband Nr. 2  "));
}

} // namespace
