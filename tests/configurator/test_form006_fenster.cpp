// The configurator window under the mouse: a click into an edit gives it the focus, the grid
// opens its editor only on a click or key in the grid; the edits' colours; the grid's size and
// the window's place.
#include "form006_fixture.h"

#include "core/ui/form081.h"

#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <map>

using testsupport::activate;
using testsupport::Form006Fixture;

namespace {

// Relative luminance and contrast ratio as the web's accessibility rules define them.
double luminance(QColor c)
{
    const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a grab of the window shows of an edit: the colour most of its inside has, and the
// strongest contrast of its text against it.
struct Painted {
    QColor background;
    double textContrast = 1;
};
Painted painted(const QImage& shot, QWidget* form, QLineEdit* e)
{
    const QRect inside = QRect(e->mapTo(form, QPoint(0, 0)), e->size()).adjusted(3, 3, -3, -3);
    std::map<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y)];
    Painted p;
    p.background = QColor(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                              return a.second < b.second;
                          })->first);
    for (const auto& [rgb, n] : counts)
        p.textContrast = std::max(p.textContrast, contrast(QColor(rgb), p.background));
    return p;
}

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

// A grab of the window: every edit the user can type into has the window colour, every other
// edit that shows a text shows it with at least 4.5:1 contrast. On a new band (everything
// disabled), at the end of example A's choices, and with a maximum length (yellow).
TEST_F(Form006Fenster, EditsHaveTheWindowColourOrReadableText)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    const QColor window = form()->palette().color(QPalette::Active, QPalette::Base);
    const char* const edits[] = {"Edit1",         "AnzLBEdit",           "AnzEinheitenEdit",          "BlindeinheitenEdit",
                                 "MaxLangLBEdit", "LaengeEinheitenEdit", "TragschienenEinheitenEdit", "Edit2",
                                 "Edit3"};
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const QImage shot = form()->grab().toImage();
        int editable = 0;
        for (const char* name : edits) {
            QLineEdit* e = edit(name);
            if (!e->isVisible())
                continue;
            const Painted p = painted(shot, form(), e);
            if (e->isEnabled() && !e->isReadOnly() && !e->font().bold()) {
                ++editable;
                EXPECT_EQ(p.background.name().toStdString(), window.name().toStdString()) << name;
            } else if (!e->text().trimmed().isEmpty()) {
                EXPECT_GE(p.textContrast, 4.5)
                    << name << " " << e->text().toStdString() << " on " << p.background.name().toStdString();
            }
        }
        return editable;
    };
    EXPECT_EQ(check("a new band"), 0);

    clickExampleAUpTo("NetzeinspeisteilListBox");
    EXPECT_EQ(check("example A"), 3) << "bands, units and maximum length";

    QLineEdit* maxLength = edit("MaxLangLBEdit");
    QTest::mouseClick(maxLength, Qt::LeftButton, {}, maxLength->rect().center());
    maxLength->selectAll();
    QTest::keyClicks(maxLength, QStringLiteral("6"));
    QTest::keyClick(maxLength, Qt::Key_Return);
    ASSERT_EQ(edit("TragschienenEinheitenEdit")->text(), QStringLiteral("4"));
    EXPECT_EQ(check("a maximum length"), 2) << "bands and maximum length; the units are marked yellow";
}

// Example A fills the catalogue's largest bill of materials: all its lines show without
// scrolling and the description column takes the free width. The window stays where it was
// centred: on the first choice (whose click activates the window when no window manager does)
// and on "Neues Lichtband".
TEST_F(Form006Fenster, TheGridShowsEveryLineAndTheWindowKeepsItsPlace)
{
    ASSERT_NE(open(), nullptr);
    const QRect area = form()->screen()->availableGeometry();
    const QPoint place = form()->pos();
    EXPECT_EQ(place.x(), area.left() + std::max(0, (area.width() - form()->frameGeometry().width()) / 2));
    EXPECT_EQ(place.y(), area.top() + std::max(0, (area.height() - form()->frameGeometry().height()) / 2));

    click("VerdrahtungListBox", QStringLiteral("5x1,5"));
    ASSERT_TRUE(activate(form()));
    EXPECT_EQ(form()->pos(), place) << "first choice";

    clickExampleAUpTo("NetzeinspeisteilListBox");
    QTableWidget* grid = form()->grid();
    ASSERT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
    for (int r = 0; r < grid->rowCount(); ++r)
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(r, 0)))) << r;
    int widths = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        widths += grid->columnWidth(c);
    EXPECT_EQ(widths, grid->viewport()->width()) << "no free width right of the columns";
    const QString description = grid->item(0, 0)->text();
    ASSERT_EQ(description, QStringLiteral("VOMAR 1500 1x58W GT Reflektor + Innenreflektor + Raster"));
    EXPECT_GT(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(description) + 4) << "shown whole";

    QTest::mouseClick(form()->button(QStringLiteral("Button02")), Qt::LeftButton);
    ASSERT_EQ(form()->tabs()->count(), 2);
    EXPECT_EQ(form()->pos(), place) << "Neues Lichtband";
}

} // namespace
