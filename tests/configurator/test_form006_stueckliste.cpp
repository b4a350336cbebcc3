// The configurator window's bill of materials and price controls: a quantity typed into the
// grid changes the line and band totals, Escape brings the stored quantity back, a level label
// reprices the band.
#include "form006_fixture.h"
#include "stueckliste_fixture.h"

#include "configurator/ui/form006.h"
#include "core/navigation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

using testsupport::StuecklisteFixture;

namespace {

class Form006Stueckliste : public testsupport::Form006Window<StuecklisteFixture> {
protected:
    Form006Stueckliste()
    {
        Read_Auspraegung();
        Read_StuecklistenDefinitionSet();
        Init_Unit100();
    }
    // The form on the demo project, its band set to example A with three units.
    configurator::ui::TForm006* openOnExampleA()
    {
        core::createForm(6);
        configurator::ui::TForm006* f = form();
        if (!f)
            return nullptr;
        Konfigurator& core = f->konfigurator();
        chooseExampleA(*ActPLB, 3);
        core.Set_PLBSLItem(true, QString(), false, false, false, true);
        core.Update_Tabelle(true);
        f->showFormView();
        return f;
    }
    // The grid's open cell editor; null when none is open.
    static QLineEdit* cellEditor(QTableWidget* grid)
    {
        const auto editors = grid->viewport()->findChildren<QLineEdit*>();
        const auto open = std::find_if(editors.begin(), editors.end(), [](QLineEdit* e) { return e->isVisible(); });
        return open == editors.end() ? nullptr : *open;
    }
    // A mouse click on a cell of the grid.
    static void clickCell(QTableWidget* grid, int row, int column)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
    }
};

TEST_F(Form006Stueckliste, QuantityCellChangesTheTotalsAndEscapeRestores)
{
    configurator::ui::TForm006* f = openOnExampleA();
    ASSERT_NE(f, nullptr);
    auto* edit3 = f->findChild<QLineEdit*>(QStringLiteral("Edit3"));
    EXPECT_EQ(edit3->text(), QStringLiteral("790,76 €"));
    QTableWidget* grid = f->grid();
    EXPECT_EQ(grid->item(4, 2)->text(), QStringLiteral("4,00"));

    // The suspension's quantity: 6 pieces.
    clickCell(grid, 4, 2);
    QLineEdit* editor = cellEditor(grid);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("6x"));
    EXPECT_EQ(editor->text(), QStringLiteral("6")) << "letters are refused";
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->item(4, 2)->text(), QStringLiteral("6,00"));
    EXPECT_EQ(grid->item(4, 4)->text(), QStringLiteral("85,80"));
    EXPECT_EQ(edit3->text(), QStringLiteral("819,36 €"));
    EXPECT_TRUE(ActPLB->VModified);

    // Typed but not taken: Escape shows the stored quantity again.
    QTest::keyClick(grid, Qt::Key_9);
    editor = cellEditor(grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("9"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(grid->item(4, 2)->text(), QStringLiteral("6,00"));
    EXPECT_EQ(edit3->text(), QStringLiteral("819,36 €"));

    // A cell that may not be edited does not become current.
    clickCell(grid, 1, 2);
    EXPECT_EQ(grid->currentRow(), 4);
}

TEST_F(Form006Stueckliste, LevelLabelsAndPercent)
{
    configurator::ui::TForm006* f = openOnExampleA();
    ASSERT_NE(f, nullptr);
    auto* panel = f->findChild<QWidget*>(QStringLiteral("Panel1"));
    EXPECT_TRUE(panel->isHidden()) << "level I3";
    auto* ek = f->findChild<QLabel*>(QStringLiteral("LABEL_EK"));
    QTest::mouseClick(ek, Qt::LeftButton);
    EXPECT_EQ(ActPLB->VPABez, QStringLiteral("EK"));
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(ek->palette().color(QPalette::Window), QColor(Qt::red));

    auto* edit2 = f->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    edit2->clear();
    QTest::keyClicks(edit2, QStringLiteral("40"));
    QTest::keyClick(edit2, Qt::Key_Return);
    // Example A at EK less 40 %, with the listed power feed NE5-S (8,37 for 7,47).
    EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("Edit3"))->text(), QStringLiteral("278,45 €"));
    // Unchecked: a surcharge of the same percent.
    f->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->click();
    EXPECT_FALSE(ActPLB->VAbschlag);
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("Label8"))->text(), QStringLiteral("Aufschlag %"));
}

} // namespace
