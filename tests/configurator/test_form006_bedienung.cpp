// The configurator window worked by keyboard: the up-downs beside the units and blind units,
// Enter on the keypad, Tab through the series box, End and the page keys in a list nothing is
// chosen in yet, and the price levels reached by Tab and chosen by Space or Enter.
#include "form006_fixture.h"

#include "configurator/ui/option_list_box.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using testsupport::activate;
using testsupport::Form006Fixture;

namespace {

class Bedienung : public Form006Fixture {
protected:
    QString total() const { return edit("Edit3")->text(); }

    // Tab pressed until the focus is on `target`, as a keyboard user does; false when it does
    // not get there.
    static bool tabTo(QWidget* target)
    {
        for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i) {
            QWidget* from = QApplication::focusWidget();
            if (!from)
                return false;
            QTest::keyClick(from, Qt::Key_Tab);
        }
        return QApplication::focusWidget() == target;
    }
    static QString selectedText(QListWidget* l)
    {
        const auto items = l->selectedItems();
        return items.isEmpty() ? QString() : items.front()->text();
    }
    // Example A with a maximum length of 8 m and four units: five rail units, one blind unit.
    void fourUnitsOnFiveRailUnits()
    {
        clickExampleA();
        type(edit("MaxLangLBEdit"), QStringLiteral("8,00"));
        type(edit("AnzEinheitenEdit"), QStringLiteral("4"));
        ASSERT_EQ(edit("TragschienenEinheitenEdit")->text(), QStringLiteral("5"));
        ASSERT_EQ(edit("AnzEinheitenEdit")->text(), QStringLiteral("4"));
        ASSERT_EQ(edit("BlindeinheitenEdit")->text(), QStringLiteral("1"));
        dialogs.shown.clear();
    }
    int refusals() const
    {
        return int(std::count_if(dialogs.shown.begin(), dialogs.shown.end(),
                                 [](const auto& s) { return s.title == QStringLiteral(" Fehlermeldung "); }));
    }
};

// The units and the blind units: what is typed is checked once, when Enter is pressed or the
// edit is left, never key by key; the arrows beside the edit have no number field of their own
// and check at each click.
TEST_F(Bedienung, UpDownsCheckOnClicksAndTheirEditsOnEnterNeverPerKey)
{
    ASSERT_NE(open(), nullptr);
    fourUnitsOnFiveRailUnits();
    struct Case {
        const char* edit;
        const char* arrows;
        // After one click up from four units and one blind unit.
        const char* unitsUp;
        const char* blindUp;
    };
    for (const Case& c :
         {Case{"AnzEinheitenEdit", "EinheitenC", "5", "0"}, Case{"BlindeinheitenEdit", "BlindeinheitenUpDown", "3", "2"}}) {
        SCOPED_TRACE(c.edit);
        QLineEdit* e = edit(c.edit);
        QWidget* arrows = widget<QWidget>(c.arrows);
        EXPECT_TRUE(arrows->findChildren<QLineEdit*>().isEmpty()) << "the up-down has a number field of its own";

        // On from the edit by Tab: the keys typed there change nothing.
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        ASSERT_NE(next, nullptr);
        QTest::keyClicks(next, QStringLiteral("10"));
        QTest::keyClick(next, Qt::Key_Return);
        EXPECT_EQ(refusals(), 0);
        EXPECT_EQ(edit("AnzEinheitenEdit")->text(), QStringLiteral("4"));
        EXPECT_EQ(edit("BlindeinheitenEdit")->text(), QStringLiteral("1"));

        // 10 typed into the edit and Enter: one refusal, the counts stay.
        type(e, QStringLiteral("10"));
        EXPECT_EQ(refusals(), 1);
        EXPECT_EQ(edit("AnzEinheitenEdit")->text(), QStringLiteral("4"));
        EXPECT_EQ(edit("BlindeinheitenEdit")->text(), QStringLiteral("1"));

        // A click on the up arrow: checked at once.
        clickArrow(c.arrows, true);
        EXPECT_EQ(refusals(), 1);
        EXPECT_EQ(edit("AnzEinheitenEdit")->text(), QString::fromUtf8(c.unitsUp));
        EXPECT_EQ(edit("BlindeinheitenEdit")->text(), QString::fromUtf8(c.blindUp));
        EXPECT_EQ(ActPLB->VEinheiten, QString::fromUtf8(c.unitsUp).toInt());
        EXPECT_EQ(ActPLB->VBlindeinheiten, QString::fromUtf8(c.blindUp).toInt());
        // Back to four units and one blind unit.
        type(edit("AnzEinheitenEdit"), QStringLiteral("4"));
        ASSERT_EQ(edit("BlindeinheitenEdit")->text(), QStringLiteral("1"));
        dialogs.shown.clear();
    }
}

// Tab through the whole form passes the series box: nothing changes. Choosing in the box starts
// the band again from the series and takes the choice; a click that opens its list and closes
// it again chooses nothing.
TEST_F(Bedienung, PassingTheSeriesBoxChangesNothingChoosingInItStartsAgain)
{
    ASSERT_NE(open(), nullptr);
    clickExampleA();
    type(edit("MaxLangLBEdit"), QStringLiteral("8,00"));
    const QString before = total();
    ASSERT_NE(before, QStringLiteral("0,00 €"));
    auto* series = widget<QComboBox>("ComboBox1");
    const QString seriesBefore = series->currentText();

    QTest::mouseClick(edit("MaxLangLBEdit"), Qt::LeftButton);
    ASSERT_TRUE(tabTo(series));
    QTest::keyClick(series, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), series);
    EXPECT_EQ(total(), before);
    EXPECT_EQ(selectedText(list("VerdrahtungListBox")), QStringLiteral("5x1,5"));
    EXPECT_EQ(ActPLB->VVDBez, QStringLiteral("5x1,5"));
    EXPECT_EQ(ActPLB->VMaxLBLaenge, 8.0);

    // Opened by a click and closed with Escape: nothing chosen, nothing changed.
    QTest::mouseClick(series, Qt::LeftButton);
    if (QWidget* popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_EQ(series->currentText(), seriesBefore);
    EXPECT_EQ(total(), before);
    EXPECT_EQ(ActPLB->VVDBez, QStringLiteral("5x1,5"));

    // The same series chosen again in its opened list: the band starts again all the same.
    QTest::mouseClick(series, Qt::LeftButton);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(series->view(), Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(series->currentText(), seriesBefore);
    EXPECT_EQ(ActPLB->VLBSerie, seriesBefore);
    EXPECT_TRUE(ActPLB->VVDBez.isEmpty());
    EXPECT_EQ(ActPLB->VMaxLBLaenge, 0.0);
    EXPECT_EQ(total(), QStringLiteral("0,00 €"));

    // Another series chosen by key: the band starts again from it.
    series->setFocus(Qt::TabFocusReason);
    QTest::keyClick(series, Qt::Key_End);
    EXPECT_NE(series->currentText(), seriesBefore);
    EXPECT_EQ(ActPLB->VLBSerie, series->currentText());
    EXPECT_EQ(total(), QStringLiteral("0,00 €"));
}

// Enter on the keypad checks what was typed into an edit as Return does.
TEST_F(Bedienung, EnterOnTheKeypadChecksAsReturnDoes)
{
    ASSERT_NE(open(), nullptr);
    fourUnitsOnFiveRailUnits();
    const auto typeAndEnter = [](QLineEdit* e, const QString& text) {
        QTest::mouseClick(e, Qt::LeftButton);
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Enter, Qt::KeypadModifier);
    };
    // Ten units or blind units are refused at once, and the counts stay.
    for (const char* name : {"AnzEinheitenEdit", "BlindeinheitenEdit"}) {
        SCOPED_TRACE(name);
        const int before = refusals();
        typeAndEnter(edit(name), QStringLiteral("10"));
        EXPECT_EQ(refusals(), before + 1);
        EXPECT_EQ(edit("AnzEinheitenEdit")->text(), QStringLiteral("4"));
        EXPECT_EQ(edit("BlindeinheitenEdit")->text(), QStringLiteral("1"));
    }
    typeAndEnter(edit("MaxLangLBEdit"), QStringLiteral("9,50"));
    EXPECT_EQ(ActPLB->VMaxLBLaenge, 9.5);
}

// In a list nothing is chosen in yet, End chooses the last item and Page Down the one a page
// below the first (here the last); Page Up, Home and the arrows the first.
TEST_F(Bedienung, EndAndPageKeysInAListWithNothingChosen)
{
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(activate(form()));
    auto* wiring = widget<configurator::ui::OptionListBox>("VerdrahtungListBox");
    ASSERT_EQ(wiring->count(), 2);
    const QString first = wiring->item(0)->text();
    const QString last = wiring->item(1)->text();
    const std::pair<Qt::Key, QString> cases[] = {
        {Qt::Key_End, last}, {Qt::Key_PageDown, last}, {Qt::Key_PageUp, first}, {Qt::Key_Home, first}, {Qt::Key_Down, first},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(std::to_string(key));
        ASSERT_TRUE(ActPLB->VVDBez.isEmpty());
        ASSERT_TRUE(wiring->selectedItems().isEmpty());
        if (QApplication::focusWidget() != wiring) {
            QTest::mouseClick(edit("AnzLBEdit"), Qt::LeftButton);
            ASSERT_TRUE(tabTo(wiring));
        }
        QTest::keyClick(wiring, key);
        EXPECT_EQ(selectedText(wiring), expected);
        EXPECT_EQ(ActPLB->VVDBez, expected);
        // The window opened afresh on the project without bands.
        form()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        deleteAllBands();
        ASSERT_NE(open(), nullptr);
        ASSERT_TRUE(activate(form()));
        wiring = widget<configurator::ui::OptionListBox>("VerdrahtungListBox");
    }
}

// In a list of one item with nothing chosen yet, every key that moves chooses that item: End
// and Page Down too, which leave the mark on it where the focus put it.
TEST(OptionListBoxKeys, InAListOfOneEveryMovingKeyChoosesItsItem)
{
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(std::to_string(key));
        configurator::ui::OptionListBox list(nullptr);
        list.addItem(QStringLiteral("IP20"));
        std::vector<int> chosen;
        QObject::connect(&list, &configurator::ui::OptionListBox::chosen, &list, [&](int row) { chosen.push_back(row); });
        list.show();
        ASSERT_TRUE(activate(&list));
        ASSERT_TRUE(list.hasFocus());
        QTest::keyClick(&list, key);
        EXPECT_EQ(chosen, std::vector<int>{0});
        EXPECT_EQ(list.selectedRow(), 0);
    }
}

// The price levels by keyboard: Tab reaches them, Space or Enter chooses one as a click does;
// passing through them chooses nothing.
TEST_F(Bedienung, PriceLevelsAreReachedByTabAndChosenBySpaceOrEnter)
{
    ASSERT_NE(open(), nullptr);
    clickExampleA();
    // The band starts at the level the settings give: N100.
    const QString atN100 = total();
    ASSERT_EQ(ActPLB->VPAID, 5);
    auto* ek = widget<QLabel>("LABEL_EK");
    auto* n100 = widget<QLabel>("LABEL_N100");
    auto* sk = widget<QLabel>("LABEL_SK");

    // Passing through all of them changes nothing.
    QTest::mouseClick(edit("AnzLBEdit"), Qt::LeftButton);
    ASSERT_TRUE(tabTo(sk));
    QTest::keyClick(sk, Qt::Key_Tab);
    EXPECT_EQ(total(), atN100);
    EXPECT_EQ(ActPLB->VPAID, 5);

    QTest::mouseClick(edit("AnzLBEdit"), Qt::LeftButton);
    ASSERT_TRUE(tabTo(ek));
    QTest::keyClick(ek, Qt::Key_Space);
    EXPECT_EQ(ActPLB->VPAID, 2);
    EXPECT_EQ(ek->palette().color(QPalette::Window), QColor(Qt::red));
    const QString purchase = total();
    EXPECT_NE(purchase, atN100);
    // A look at the focus on the chosen level and on one that is not chosen.
    const auto keep = [this](const char* name) {
        if (const QString dir = qEnvironmentVariable("VANTIKO_KEEP_PNG"); !dir.isEmpty())
            widget<QWidget>("GroupBox7")
                ->grab()
                .scaled(QSize(1200, 200), Qt::KeepAspectRatio)
                .save(QDir(dir).filePath(QString::fromUtf8(name)));
    };
    keep("preisstufe_gewaehlt.png");

    ASSERT_TRUE(tabTo(n100));
    EXPECT_TRUE(n100->font().underline());
    EXPECT_FALSE(ek->font().underline());
    keep("preisstufe_fokus.png");
    QTest::keyClick(n100, Qt::Key_Return);
    EXPECT_EQ(ActPLB->VPAID, 5);
    EXPECT_EQ(n100->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_NE(ek->palette().color(QPalette::Window), QColor(Qt::red));
    EXPECT_EQ(total(), atN100);

    // A click chooses as before and leaves the focus where it was.
    QWidget* focus = QApplication::focusWidget();
    QTest::mouseClick(widget<QLabel>("LABEL_BRUTTO"), Qt::LeftButton);
    EXPECT_EQ(ActPLB->VPAID, 1);
    EXPECT_NE(total(), atN100);
    EXPECT_EQ(QApplication::focusWidget(), focus);
}

} // namespace
