/*
 * Implements the project list that TForm002 and TForm007 share: a grid filled from the project
 * records and an Edit1 search that jumps to the first row matching the typed start of "Projektname
 * 1". Row 0 of the grid is a hidden copy of the headings, so projects start at row 1 and row 0
 * never counts as a choice. A double-click or Button01 runs takeKey, which puts the chosen row's
 * key into VProjekt. Each subclass's Projektaufruf_aufbereiten then hands over: TForm002 to form
 * 3, and TForm007 to form 8 once the project has been read for print.
 */
#include "administration/ui/form002.h"

#include "administration/projekt_liste.h"
#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/navigation.h"
#include "core/projekt_records.h"
#include "core/startup.h"
#include "core/ui/mask_form.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace administration::ui {

ProjectListForm::ProjectListForm(int formNr, QWidget* owner)
    : AdminForm(formNr, owner)
{
    auto* layout = new QVBoxLayout(body());
    auto* row = new QHBoxLayout;
    Label1 = new QLabel(body());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Edit1 = new QLineEdit(body());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(16);
    font.setBold(true);
    font.setFixedPitch(true);
    Edit1->setFont(font);
    Edit1->installEventFilter(this);
    row->addWidget(Label1);
    row->addWidget(Edit1, 1);
    layout->addLayout(row);

    StringGrid1 = new QTableWidget(body());
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    StringGrid1->setColumnCount(2);
    StringGrid1->setColumnHidden(0, true);
    StringGrid1->setRowCount(1);
    StringGrid1->setRowHidden(0, true); // the heading row: shown by the header above the grid
    // A double-click on a row acts as Button01, opening the chosen project.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, core::ui::handled([this] { Button01Click(); }));
    layout->addWidget(StringGrid1, 1);
    resize(930, 517);
}

void ProjectListForm::FormCreate()
{
    Init_Unit098_PGM_Variable();
    // Without a read mask nothing is set up, and the grid keeps only its hidden heading row.
    if (!MaskReadOK)
        return;
    Edit1->clear();
    Init_MaskText();
    Init_StringGrid1(StringGrid1);
    Init_Button();
    Lese_TProjekt();
}

void ProjectListForm::Init_MaskText()
{
    if (MaskReadOK)
        core::applyMaskField(Label1, QStringLiteral("Anzeigen ab Projektname 1"), ActMS);
}

void ProjectListForm::Lese_TProjekt()
{
    if (!MaskReadOK || !DBK)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ProjectListRows rows = administration::Lese_TProjekt(*DBK, ActMS);
    QApplication::restoreOverrideCursor();
    if (!rows.filled)
        return;
    // The column count only grows here, so columns set up by Init_StringGrid1 are kept.
    if (rows.colCount > StringGrid1->columnCount())
        StringGrid1->setColumnCount(rows.colCount);
    // One row more than there are projects: for example, 5 projects give 6 rows, with the projects
    // in rows 1 to 5.
    StringGrid1->setRowCount(int(rows.rows.size()) + 1);
    StringGrid1->setRowHidden(0, true);
    // The header texts are copied into row 0, so the model itself holds the headings as its first
    // row.
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        if (auto* head = StringGrid1->horizontalHeaderItem(c))
            StringGrid1->setItem(0, c, new QTableWidgetItem(head->text()));
    for (std::size_t r = 0; r < rows.rows.size(); ++r)
        for (std::size_t c = 0; c < rows.rows[r].size(); ++c)
            StringGrid1->setItem(int(r) + 1, int(c), new QTableWidgetItem(rows.rows[r][c]));
    // The first project is made current only when there is one; column 1 is used because column 0
    // is hidden.
    if (StringGrid1->rowCount() > 1)
        StringGrid1->setCurrentCell(1, 1);
}

int ProjectListForm::currentRow() const
{
    // A grid with no current cell gives -1, which becomes 0, the heading row; every caller treats
    // that as no choice.
    return std::max(StringGrid1->currentRow(), 0);
}

bool ProjectListForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The filter sees the key before the edit applies it, so it passes on the text the edit is
        // about to hold. Keys that are not printable, other than Backspace, do not search. The
        // event is still passed on, so the edit gets the key.
        core::ui::runHandler([&] {
            if (key->key() == Qt::Key_Backspace)
                Edit1OnKeyPress(Edit1->text(), true);
            else if (!key->text().isEmpty() && key->text().at(0).isPrint())
                Edit1OnKeyPress(Edit1->text() + key->text(), false);
        });
    }
    return AdminForm::eventFilter(watched, event);
}

void ProjectListForm::Edit1OnKeyPress(const QString& text, bool backspace)
{
    // Backspace drops the last character, whatever the cursor position: "Mül" searches for "Mü".
    const QString search = backspace ? text.left(text.size() - 1) : text;
    int row = 0;
    if (!Suche_Eintrag(*StringGrid1->model(), frameOf(formNr()).maskName, QStringLiteral("Projektname 1"), search, row))
        return;
    // A third of the visible rows: a 420-pixel viewport over 21-pixel rows gives 20 lines, so t is
    // 6. A match in row 15 is scrolled to put row 9 at the top, leaving the match about a third of
    // the way down. Matches above row 6 just scroll to the top, and max(row - t, 1) never anchors
    // on the hidden row 0.
    const int rowHeight = std::max(1, StringGrid1->verticalHeader()->defaultSectionSize());
    StringGrid1Lines = StringGrid1->viewport()->height() / rowHeight;
    const int t = StringGrid1Lines / 3;
    // Kept between 1 and the last column, so neither the hidden column 0 nor -1 (no current cell)
    // is used.
    const int visibleColumn = std::max(1, std::min(StringGrid1->currentColumn(), StringGrid1->columnCount() - 1));
    if (row < t)
        StringGrid1->scrollToTop();
    else
        StringGrid1->scrollTo(StringGrid1->model()->index(std::max(row - t, 1), visibleColumn),
                              QAbstractItemView::PositionAtTop);
    // The current cell is moved without selecting it, then the whole row is selected, so the
    // selection stays one full row.
    StringGrid1->setCurrentCell(row, visibleColumn, QItemSelectionModel::NoUpdate);
    StringGrid1->selectRow(row);
    StringGrid1->viewport()->repaint();
}

void ProjectListForm::Button01Click()
{
    // Row 0 is the hidden heading row, so nothing is opened.
    if (currentRow() > 0)
        Projektaufruf_aufbereiten();
}

void ProjectListForm::takeKey()
{
    // The key is cleared first, so a row without a valid key hands over an empty key rather than
    // the previous one.
    VProjekt.VPID = 0;
    VProjekt.VPIDStr.clear();
    Get_MaskSetByBez(frameOf(formNr()).maskName);
    const int keyColumn = projectKeyColumn(ActMS);
    // A column of 0 or less leaves the key empty.
    if (keyColumn <= 0)
        return;
    const QTableWidgetItem* item = StringGrid1->item(currentRow(), keyColumn);
    const QString key = item ? core::trimBlanks(item->text()).left(11) : QString();
    // Only a whole number is a key; anything else leaves the key empty.
    if (core::isKeyText(key)) {
        VProjekt.VPIDStr = key;
        VProjekt.VPID = key.toInt();
    }
}

// ---------------------------------------------------------------------------------------------

TForm002::TForm002(QWidget* owner)
    : ProjectListForm(2, owner)
{
    addButton(QStringLiteral("Button01"), QString(), &TForm002::Button01Click);
    addButton(QStringLiteral("Button02"), QString(), &TForm002::Button02Click);
    addButton(QStringLiteral("Button03"), QString(), &TForm002::Button03Click);
    addButton(QStringLiteral("Button80"), QStringLiteral("&Zurück"), &AdminForm::closeForm);
}

void TForm002::Projektaufruf_aufbereiten()
{
    takeKey();
    // When the hand-over to form 3 fails, this list stays open.
    if (core::handOver(2, 3))
        close();
}

void TForm002::Button02Click()
{
    // With the key emptied, form 3 is reached with no project chosen.
    VProjekt.VPID = 0;
    VProjekt.VPIDStr.clear();
    if (core::handOver(2, 3))
        close();
}

void TForm002::Button03Click()
{
    const int row = currentRow();
    if (row <= 0 || !DBK)
        return;
    // The mask of form 2 is loaded first, because projectKeyColumn reads ActMS.
    Get_MaskSetByBez(frameOf(2).maskName);
    const int keyColumn = projectKeyColumn(ActMS);
    const QTableWidgetItem* item = keyColumn > 0 ? StringGrid1->item(row, keyColumn) : nullptr;
    // A file that cannot be read or written (another program holding it, say) is told, and the
    // row stays; otherwise the row goes whether or not a project was found under its key.
    const QString key = item ? item->text() : QString();
    if (!core::ui::runHandler([&] { deactivateProject(*DBK, key); }))
        return;
    StringGrid1->removeRow(row);
    // After the removal the same index holds the next project, or the last row if the removed one
    // was last; removing row 5 of rows 1 to 5 leaves row 4 current.
    if (StringGrid1->rowCount() > 1)
        StringGrid1->setCurrentCell(std::min(row, StringGrid1->rowCount() - 1), 1);
}

// ---------------------------------------------------------------------------------------------

TForm007::TForm007(QWidget* owner)
    : ProjectListForm(7, owner)
{
    addButton(QStringLiteral("Button01"), QString(), &TForm007::Button01Click);
    addButton(QStringLiteral("Button80"), QStringLiteral("&Zurück"), &AdminForm::closeForm);
}

void TForm007::Projektaufruf_aufbereiten()
{
    takeKey();
    // takeKey has already run without a database; only the reading for print is skipped.
    if (!DBK)
        return;
    // Without an active project under the key nothing is printed: the list stays.
    // A file that cannot be read is told as its code, and nothing else.
    bool found = false;
    try {
        found = readProjectForPrint(*DBK, VProjekt.VPIDStr, VProjekt);
    } catch (const platform::DbError& e) {
        core::showDbError(e);
        return;
    }
    if (!found) {
        platform::dialogs().message(kFailureTitle, kNoProjectForPrint);
        return;
    }
    // The print form 8 gets the VProjekt just read; this list closes only when the hand-over
    // succeeds.
    if (core::handOver(7, 8))
        close();
}

} // namespace administration::ui
