// The configurator window under the mouse: a click into an edit gives it the focus, the grid
// opens its editor only on a click or key in the grid; the edits' colours; the grid's size and
// the window's place.
#include "form006_fixture.h"

#include "core/ui/form081.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>

using testsupport::Form006Fixture;
using testsupport::activate;

namespace {

class Form006Fenster : public Form006Fixture {
protected:
    // The grid's open cell editor; null when none is open.
    QLineEdit* cellEditor() const
    {
        const auto editors = form()->grid()->viewport()->findChildren<QLineEdit*>();
        const auto open = std::find_if(editors.begin(), editors.end(), [](QLineEdit* e) { return e->isVisible(); });
        return open == editors.end() ? nullptr : *open;
    }
};

// The power-feed reminder is still open when the user clicks into "Einheiten"; that click
// activates the window. Then 3 is typed: the units change, not the suspension's quantity.
TEST_F(Form006Fenster, AClickIntoAnEditGivesItTheFocus)
{
    QPointer<TMessageForm> reminder;
    core::setMessageWindowFactory([&](std::shared_ptr<core::MessageWindow> state) {
        reminder = new TForm081(std::move(state), &main);
        reminder->show();
    });
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    // The blind unit builds the bill of materials: the grid shows it, and the focus stays in
    // the lists, where the walk puts it.
    clickExampleAUpTo("BlindeinheitListBox");
    EXPECT_EQ(cellEditor(), nullptr) << "no editor the user did not open";
    EXPECT_EQ(QApplication::focusWidget(), list("BlindeinheitListBox"));
    click("NetzeinspeisteilListBox", QStringLiteral("NE5-M"));
    EXPECT_EQ(cellEditor(), nullptr);
    ASSERT_TRUE(reminder && activate(reminder));
    QTableWidget* grid = form()->grid();
    ASSERT_EQ(grid->item(4, 2)->text(), QStringLiteral("2,00")) << "the suspensions of one unit";

    QLineEdit* units = edit("AnzEinheitenEdit");
    QTest::mouseClick(units, Qt::LeftButton, {}, units->rect().center());
    ASSERT_TRUE(activate(form()));
    EXPECT_EQ(QApplication::focusWidget(), units);
    EXPECT_EQ(cellEditor(), nullptr);
    units->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(units->text(), QStringLiteral("3"));
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("788,38 €"));
    EXPECT_EQ(grid->item(4, 2)->text(), QStringLiteral("4,00")) << "the suspensions of three units";
    reminder->close();

    // Every other edit the user can type into takes the focus at the first click, too.
    for (const char* name : {"MaxLangLBEdit", "AnzLBEdit", "AnzEinheitenEdit", "Edit2"}) {
        QLineEdit* e = edit(name);
        if (!e->isVisible() || !e->isEnabled())
            continue;
        QTest::mouseClick(e, Qt::LeftButton, {}, e->rect().center());
        EXPECT_EQ(QApplication::focusWidget(), e) << name;
        EXPECT_EQ(cellEditor(), nullptr) << name;
    }

    // A click on the suspension's quantity cell opens the editor there.
    const QRect cell = grid->visualItemRect(grid->item(4, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_NE(cellEditor(), nullptr);
    EXPECT_TRUE(cellEditor()->hasFocus());
    QTest::keyClicks(cellEditor(), QStringLiteral("9"));
    QTest::mouseClick(units, Qt::LeftButton, {}, units->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), units);
    EXPECT_EQ(cellEditor(), nullptr);
    EXPECT_EQ(grid->item(4, 2)->text(), QStringLiteral("4,00")) << "not taken without Enter";
}

} // namespace
