// The configurator window on the demo project: caption, tabs, grid headings and buttons from
// the mask, opened through the navigation as form 6.
#include "form006_fixture.h"

#include "configurator/ui/form006.h"
#include "core/navigation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

using testsupport::KonfiguratorFixture;

namespace {

using Form006Test = testsupport::Form006Window<KonfiguratorFixture>;

TEST_F(Form006Test, OpensOnTheDemoProjectWithTheMasksCaptions)
{
    ASSERT_TRUE(core::hasForm(6));
    // The customer form hands over to the configurator.
    ASSERT_TRUE(core::handOver(5, 6));
    configurator::ui::TForm006* f = form();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(Modul_End);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Lichtband konfigurieren  Musterhalle / Orlanfeld"));
    EXPECT_EQ(f->findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("  Lichtband Nr. 1  "));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label9"))->text(), QStringLiteral("Gesamtpreis Lichtband"));

    QTabBar* tabs = f->tabs();
    EXPECT_EQ(tabs->shape(), QTabBar::RoundedEast);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("1"));

    QTableWidget* grid = f->grid();
    QStringList columns, rows;
    for (int c = 0; c < grid->columnCount(); ++c)
        columns << grid->horizontalHeaderItem(c)->text();
    for (int r = 0; r < grid->rowCount(); ++r)
        rows << grid->verticalHeaderItem(r)->text();
    EXPECT_EQ(columns, (QStringList{"Bezeichnung", "Art.-Nr.", "Menge", "Preis", "Gesamt Preis"}));
    EXPECT_EQ(rows, (QStringList{"Lichtbandeinheit", "Tragschiene", "Enddeckel", "", "Aufhänger", "Blindeinheiten",
                                 "Netzeinspeisteil"}));

    // The buttons stand where the mask puts them.
    QPushButton* save = f->button(QStringLiteral("Button01"));
    QPushButton* back = f->button(QStringLiteral("Button81"));
    EXPECT_EQ(save->text(), QStringLiteral("&Speichern"));
    EXPECT_LT(save->x(), f->button(QStringLiteral("Button02"))->x());
    EXPECT_EQ(back->text(), QStringLiteral("&zurück"));

    // Back to the customer form: the stack returns there and the series is remembered.
    back->click();
    EXPECT_TRUE(Modul_End);
    EXPECT_EQ(FirstPLB, nullptr);
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT DWert FROM TDefinition WHERE DTitel=16")).toText(),
              QStringLiteral("VOMAR 1500"));
}

// The core names controls for their captions, the buttons' places and the focus; one that the
// window does not have (renamed on one side only) is a fault the test run sees, not a text that
// silently goes nowhere.
TEST_F(Form006Test, AControlTheCoreNamesButTheWindowLacksIsReported)
{
    ASSERT_TRUE(core::handOver(5, 6));
    configurator::ui::TForm006* f = form();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(faults().isEmpty()) << faults().join(QLatin1Char('\n')).toStdString();
    configurator::Konfigurator& core = f->konfigurator();
    core.view.texts[QStringLiteral("Label99")] = {QStringLiteral("Einheiten"), true};
    core.view.buttons.push_back({.name = QStringLiteral("Button99"), .caption = QStringLiteral("&Neu")});
    core.chain.focus = QStringLiteral("AnzahlEinheitenEdit");
    f->showFormView();
    const QStringList reported = faults();
    faults().clear();
    ASSERT_EQ(reported.size(), 3) << reported.join(QLatin1Char('\n')).toStdString();
    for (const char* name : {"Label99", "Button99", "AnzahlEinheitenEdit"})
        EXPECT_EQ(reported.filter(QString::fromUtf8(name)).size(), 1) << name;
    // The names the core gives today are all there.
    core.view.texts.erase(QStringLiteral("Label99"));
    core.view.buttons.pop_back();
    f->showFormView();
    EXPECT_TRUE(faults().isEmpty()) << faults().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Form006Test, TabsFollowTheProjectsBands)
{
    addBand(1, {{"PLBNr", 2}, {"PLBLBSerie", "VOMAR PRUX"}, {"PLBLBSerieKurz", "PRUX"}});
    addBand(1, {{"PLBNr", 5}, {"PLBLBSerie", "VOMAR T26"}, {"PLBLBSerieKurz", "T26"}});
    openProject(1);
    core::createForm(6);
    configurator::ui::TForm006* f = form();
    ASSERT_NE(f, nullptr);
    QTabBar* tabs = f->tabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("5"));
    tabs->setCurrentIndex(1);
    EXPECT_EQ(ActPLB->VLBNr, 5);
    EXPECT_EQ(f->findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->title(), QStringLiteral("  Lichtband Nr. 5  "));
    f->close();
}

TEST_F(Form006Test, BandsAreAddedSavedAndDeletedFromTheButtons)
{
    openProject(3);
    core::createForm(6);
    configurator::ui::TForm006* f = form();
    ASSERT_NE(f, nullptr);
    auto* units = f->findChild<QLineEdit*>(QStringLiteral("AnzEinheitenEdit"));
    auto* bands = f->findChild<QLineEdit*>(QStringLiteral("AnzLBEdit"));

    // A second band: its tab in number order, its units at the default; "Speichern" writes
    // both bands and closes the form.
    QTest::mouseClick(f->button(QStringLiteral("Button02")), Qt::LeftButton);
    ASSERT_EQ(f->tabs()->count(), 2);
    EXPECT_EQ(f->tabs()->currentIndex(), 1);
    EXPECT_EQ(units->text(), QStringLiteral("1"));
    EXPECT_EQ(bands->text(), QStringLiteral("1"));
    QTest::mouseClick(f->button(QStringLiteral("Button01")), Qt::LeftButton);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband WHERE PID=3")).toInteger(), 2);
    EXPECT_TRUE(Modul_End);
}

TEST_F(Form006Test, DeletingATabShowsTheNextBand)
{
    addBand(1, {{"PLBNr", 1}, {"PLBLBSerie", "VOMAR 1500"}});
    addBand(1, {{"PLBNr", 2}, {"PLBLBSerie", "VOMAR 1500"}});
    addBand(1, {{"PLBNr", 3}, {"PLBLBSerie", "VOMAR 1500"}});
    openProject(1);
    core::createForm(6);
    configurator::ui::TForm006* f = form();
    ASSERT_NE(f, nullptr);
    f->tabs()->setCurrentIndex(1);
    QTest::mouseClick(f->button(QStringLiteral("Button03")), Qt::LeftButton);
    ASSERT_EQ(f->tabs()->count(), 2);
    EXPECT_EQ(f->tabs()->tabText(f->tabs()->currentIndex()), QStringLiteral("3"));
    EXPECT_EQ(ActPLB->VLBNr, 3);
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband WHERE PID=1")).toInteger(), 2);
    f->close();
}

// The lists show the display part and keep the stored item; a click reaches the core, a
// redraw does not.
TEST_F(Form006Test, OptionListsShowTheDisplayPartAndForwardClicks)
{
    ASSERT_TRUE(core::handOver(5, 6));
    configurator::ui::TForm006* f = form();
    ASSERT_NE(f, nullptr);
    auto* series = f->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->count(), 3);
    EXPECT_EQ(series->currentText(), QStringLiteral("VOMAR 1500"));
    auto* wiring = f->findChild<QListWidget*>(QStringLiteral("VerdrahtungListBox"));
    ASSERT_NE(wiring, nullptr);
    ASSERT_EQ(wiring->count(), 2);
    EXPECT_EQ(wiring->item(1)->text(), QStringLiteral("5x1,5"));
    EXPECT_EQ(wiring->item(1)->data(Qt::UserRole).toString(),
              configurator::listItem(QStringLiteral("5x1,5"), QStringLiteral("5|10-2")));
    EXPECT_TRUE(wiring->isEnabled());
    EXPECT_FALSE(f->findChild<QListWidget*>(QStringLiteral("SchutzartListBox"))->isEnabled());

    configurator::OptionList& core = f->konfigurator().chain.VerdrahtungListBox;
    core.itemIndex = 0;
    f->showFormView(); // programmatic: shown, not handled
    EXPECT_EQ(wiring->currentRow(), 0);
    core.itemIndex = -1;
    QTest::mouseClick(wiring->viewport(), Qt::LeftButton, {}, wiring->visualItemRect(wiring->item(1)).center());
    EXPECT_EQ(core.itemIndex, 1);
    EXPECT_EQ(wiring->currentRow(), 1);
    f->close();
}

} // namespace
