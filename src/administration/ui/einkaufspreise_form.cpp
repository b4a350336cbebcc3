/*
 * Lets the user edit each article's purchase price in a grid. Columns 1 to 3 show article data
 * read-only, and column 4 alone holds the editable price. FormActivate reads the keys and fills
 * the grid once per visit through Lese_Daten. VCellDaten keeps each row's article key and price as
 * read, row for row with the grid. It is the base for the change check, the save, the delete and
 * the reload after an import. Every step that reads cells first commits an open cell editor, so a
 * typed but unconfirmed price counts. Long loops let events through and then check by QPointer and
 * isClosed whether the form still exists.
 */
#include "administration/ui/einkaufspreise_form.h"
#include "administration/einkaufspreise_import.h"
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/key_filter.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/navigation.h"
#include "core/ui/edit_key_filter.h"
#include "core/ui/event_handler.h"
#include "core/ui/mask_form.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace administration::ui {

namespace {

// The only column that takes typing and keeps the current cell.
constexpr int kPriceColumn = 4;
// After every 20 rows read, events are let through.
constexpr int kGridRowsPerBreak = 20;

// The hourglass for the lifetime of the guard; independent of the form, which may end meanwhile.
class WaitCursor {
public:
    // Qt stacks override cursors, so nested guards restore them in order.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void showMessage(const QString& text)
{
    platform::dialogs().message(QStringLiteral("Vantiko"), text);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Column 4

QWidget* PriceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The editor gets the core key filter named "Gleitkomma".
    core::EditKeyFilter::install(edit, QStringLiteral("Gleitkomma"));
    // The last editor created is kept so that eventFilter and openEditor can reach it.
    editor_ = edit;
    return edit;
}

void PriceDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = QBrush(Qt::yellow);
    option->font.setBold(true);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    // A text that is no number is shown as typed.
    option->text = displayPriceText(index.data(Qt::DisplayRole).toString());
}

bool PriceDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == editor_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // On Return or Enter the editor's text is replaced by its display form before the base
        // filter commits it, so the stored text matches what is shown. A blank text is left as
        // typed.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QString text = editor_->text();
            if (!core::trimBlanks(text).isEmpty()) {
                const QString shown = displayPriceText(text);
                if (shown != text)
                    editor_->setText(shown);
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

QLineEdit* PriceGrid::openEditor() const
{
    auto* delegate = qobject_cast<PriceDelegate*>(itemDelegateForColumn(kPriceColumn));
    // An editor is reported only while the view is in EditingState and column 4 has a
    // PriceDelegate.
    return delegate && state() == QAbstractItemView::EditingState ? delegate->openEditor() : nullptr;
}

void PriceGrid::commitOpenEditor()
{
    if (QLineEdit* editor = openEditor()) {
        // commitData writes the text into the item before the editor closes; NoHint leaves the
        // current cell where it is.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PriceGrid::keyPressEvent(QKeyEvent* event)
{
    // Only the purchase-price column takes typing; elsewhere a typed key just sounds.
    const QModelIndex current = currentIndex();
    // Only printable text outside column 4 beeps; navigation keys go on to the table.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() && (!current.isValid() || current.column() != kPriceColumn)) {
        core::beep();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The form

TForm010::TForm010(QWidget* owner)
    : AdminForm(kFormNr, owner)
{
    auto* layout = new QVBoxLayout(body());
    auto* heads = new QWidget(body());
    heads->setFixedHeight(22);
    // Over the article columns in the active-caption colour, over the price column yellow.
    Label1 = maskLabel("Label1", "Halvex Daten");
    Label1->setParent(heads);
    Label1->setAutoFillBackground(true);
    QPalette p1 = Label1->palette();
    p1.setColor(QPalette::Window, p1.color(QPalette::Highlight));
    p1.setColor(QPalette::WindowText, p1.color(QPalette::HighlightedText));
    Label1->setPalette(p1);
    Label2 = maskLabel("Label2", "Kunden Daten");
    Label2->setParent(heads);
    Label2->setAutoFillBackground(true);
    QPalette p2 = Label2->palette();
    p2.setColor(QPalette::Window, Qt::yellow);
    Label2->setPalette(p2);
    Label1->setGeometry(9, 0, 450, 20);
    Label2->setGeometry(460, 0, 100, 20);
    layout->addWidget(heads);

    StringGrid1 = new PriceGrid(body());
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColumnCount(kPriceColumn + 1);
    StringGrid1->setRowCount(1);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(17);
    StringGrid1->setColumnHidden(0, true);
    StringGrid1->setColumnWidth(1, 100);
    StringGrid1->setColumnWidth(2, 250);
    StringGrid1->setColumnWidth(3, 100);
    StringGrid1->setColumnWidth(4, 100);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // CurrentChanged is among the triggers, so moving onto a price cell opens its editor at once.
    StringGrid1->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                                 | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                 | QAbstractItemView::EditKeyPressed);
    delegate_ = new PriceDelegate(StringGrid1);
    StringGrid1->setItemDelegateForColumn(kPriceColumn, delegate_);
    // Only the purchase-price column can be chosen.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // A row of -1 (no current cell) is left alone.
        if (row >= 0 && column != kPriceColumn)
            StringGrid1->setCurrentCell(row, kPriceColumn);
    });
    layout->addWidget(StringGrid1, 1);

    Button01 = addButton(QStringLiteral("Button01"), QStringLiteral("&Speichern"), &TForm010::Button01Click);
    Button80 = addButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), &TForm010::Button80Click);
    // Not laid out by the frame: they keep their places; captions and widths come from the mask
    // where it has them (FormActivate), else they keep the design's.
    Button89 = addButton(QStringLiteral("Button89"), QStringLiteral("&Alle Einkaufspreise löschen"), &TForm010::Button89Click);
    // Button89 and Button88 get fixed places, and the panel is widened so that both stay visible.
    Button89->setGeometry(340, Button89->y(), 190, Button89->height());
    Button88 = addButton(QStringLiteral("Button88"), QStringLiteral("&Import Preise aus Datei"), &TForm010::Button88Click);
    Button88->setGeometry(540, Button88->y(), 190, Button88->height());
    Button88->parentWidget()->setMinimumWidth(750);
    resize(760, 520);
}

void TForm010::Init_StringGrid1()
{
    if (!MaskReadOK)
        return;
    const GridSetup setup = gridSetup(ActMS);
    if (!setup.found)
        return;
    // At least 5 columns are kept even when the layout has fewer, so column 4 always exists.
    StringGrid1->setColumnCount(std::max(setup.colCount, kPriceColumn + 1));
    StringGrid1->setColumnHidden(0, true);
    int w1 = 0, w2 = 0;
    constexpr int lineWidth = 1;
    for (const GridColumn& c : setup.columns) {
        // Column 0 is skipped and stays hidden.
        if (c.column < 1 || c.column >= StringGrid1->columnCount())
            continue;
        StringGrid1->setColumnWidth(c.column, core::scaledWidth(StringGrid1, c.width));
        // A heading "[leer]" is shown empty.
        StringGrid1->setHorizontalHeaderItem(c.column, new QTableWidgetItem(c.heading == u"[leer]" ? QString() : c.heading));
        // The unscaled widths are summed, each with a 1-pixel line. Widths 100, 250 and 100 give
        // w1 = 453, and Label2 then starts at 463 before scaling.
        if (c.column <= 3)
            w1 += c.width + lineWidth;
        else if (c.column == kPriceColumn)
            w2 += c.width + lineWidth;
    }
    Label1->setGeometry(core::scaledWidth(Label1, 9), 0, core::scaledWidth(Label1, w1), Label1->height());
    Label2->setGeometry(core::scaledWidth(Label2, w1 + 10), 0, core::scaledWidth(Label2, w2), Label2->height());
}

void TForm010::FormActivate()
{
    AdminForm::FormActivate();
    // Read once per visit: later activations (after a message box, a file dialog or switching
    // programs) must not throw the typed prices away.
    if (WDatenGelesen)
        return;
    Init_MaskText();
    Init_Button();
    // Button88 and Button89 take captions from the mask fields of their own names.
    if (MaskReadOK)
        for (QPushButton* b : {Button88, Button89})
            core::applyMaskField(b, b->objectName());
    Init_StringGrid1();
    TDefinitionSet setting;
    const QString code =
        Get_DefinitionSetWertByBez(QStringLiteral("Standardwährung"), setting) ? setting.WDWert : QStringLiteral("???");
    keys_ = DBK ? readPurchasePriceKeys(*DBK, code, KDIDStr_Halvex) : PurchasePriceKeys{};
    StringGrid1->setFocus();
    // The flag is set before Lese_Daten, whose event passes can activate the form again; that
    // activation then reads nothing.
    WDatenGelesen = true;
    Lese_Daten();
}

void TForm010::setBusy(bool busy)
{

    // Button80 stays enabled so the user can leave while the rows are read.
    for (QPushButton* b : {Button01, Button88, Button89})
        b->setEnabled(!busy);
}

bool TForm010::letMessagesThrough()
{
    // The QPointer catches a form freed during the event pass, and isClosed catches one closed but
    // not yet freed.
    const QPointer<TForm010> self(this);
    QCoreApplication::processEvents();
    return self && !isClosed();
}

QString TForm010::cellText(int row) const
{
    const QTableWidgetItem* item = StringGrid1->item(row, kPriceColumn);
    return item ? item->text() : QString();
}

void TForm010::setCellText(int row, const QString& text)
{
    QTableWidgetItem* item = StringGrid1->item(row, kPriceColumn);
    // Price items are made on demand, editable, because a new row has none in column 4.
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        StringGrid1->setItem(row, kPriceColumn, item);
    }
    item->setText(text);
}

void TForm010::goToFirstPrice()
{
    if (StringGrid1->rowCount() > 0)
        StringGrid1->setCurrentCell(0, kPriceColumn);
}

void TForm010::Lese_Daten()
{
    if (!keys_.canList() || !DBK)
        return;
    const std::vector<PurchasePriceRow> list = readPurchasePriceList(*DBK, keys_);
    // An empty list leaves the grid as built.
    if (list.empty())
        return;
    const QPointer<TForm010> self(this);
    WaitCursor wait;
    setBusy(true);
    // VCellDaten is sized for the full list and later cut to the rows actually placed, so it stays
    // row for row with the grid after an early stop.
    VCellDaten.assign(list.size(), TCellDatenSet{});
    StringGrid1->setRowCount(0);
    // Modul_End ends the reading when the form is to close during its creation.
    for (std::size_t r = 0; r < list.size() && !Modul_End; ++r) {
        const PurchasePriceRow& row = list[r];
        const int gridRow = int(r);
        StringGrid1->setRowCount(gridRow + 1);
        for (int c = 1; c <= 3; ++c) {
            auto* item = new QTableWidgetItem(c == 1 ? row.artNr : c == 2 ? row.artName1 : row.brutto);
            item->setFlags(Qt::ItemIsEnabled);
            StringGrid1->setItem(gridRow, c, item);
        }
        setCellText(gridRow, row.ek);
        VCellDaten[r] = TCellDatenSet{row.artId, row.brutto, row.ek};
        // Events are let through after rows 20, 40 and so on; a closed form stops the reading.
        if ((r + 1) % kGridRowsPerBreak == 0 && !letMessagesThrough())
            break;
    }
    // The form is gone: nothing more is touched, and the wait cursor still restores itself.
    if (!self)
        return;
    VCellDaten.resize(std::size_t(StringGrid1->rowCount()));
    setBusy(false);
    if (!isClosed())
        goToFirstPrice();
}

bool TForm010::Speichere_Preise()
{
    StringGrid1->commitOpenEditor();
    // Nothing to save counts as success, so Button01 still returns to the main window.
    if (!keys_.canWrite() || VCellDaten.empty() || !DBK)
        return true;
    std::vector<QString> texts;
    // Only rows present both in VCellDaten and in the grid are passed.
    for (int r = 0; r < int(VCellDaten.size()) && r < StringGrid1->rowCount(); ++r)
        texts.push_back(cellText(r));
    SaveResult result;
    // When the handler reports a failure, the save counts as failed and the form stays open.
    if (!core::ui::runHandler([&] { result = savePurchasePrices(*DBK, keys_, VCellDaten, texts); }))
        return false;
    if (result.refusedRow >= 0) {
        // The message names the article number from column 1 and the refused text.
        const QTableWidgetItem* nr = StringGrid1->item(result.refusedRow, 1);
        showMessage(QStringLiteral("Der Einkaufspreis des Artikels %1 ist keine Zahl: %2\n"
                                   "Es wurde nichts gespeichert.")
                        .arg(nr ? nr->text() : QString(), cellText(result.refusedRow)));
        StringGrid1->setCurrentCell(result.refusedRow, kPriceColumn);
        StringGrid1->setFocus();
        return false;
    }
    return true;
}

void TForm010::Loesche_Preise_aus_Tabelle()
{
    if (!keys_.canWrite() || VCellDaten.empty() || !DBK)
        return;
    deleteAllPurchasePrices(*DBK, keys_);
}

void TForm010::Loesche_Preise()
{
    if (!keys_.canWrite() || VCellDaten.empty() || !DBK)
        return;
    StringGrid1->commitOpenEditor();
    if (!core::ui::runHandler([this] { Loesche_Preise_aus_Tabelle(); }))
        return;
    // After the delete, both the cells and WEK are cleared, so the change check finds no
    // difference.
    for (std::size_t r = 0; r < VCellDaten.size(); ++r) {
        setCellText(int(r), QString());
        VCellDaten[r].WEK.clear();
    }
    goToFirstPrice();
}

void TForm010::Pruefe_ob_Aenderungen()
{
    StringGrid1->commitOpenEditor();
    bool changed = false;
    // The check stops at the first row whose cell differs from the price as read.
    for (std::size_t r = 0; r < VCellDaten.size() && !changed; ++r)
        changed = cellText(int(r)) != VCellDaten[r].WEK;
    askToSave(changed, kDataQuestion, [this] { return Speichere_Preise(); });
}

void TForm010::reloadPrices()
{
    // Rows are matched by article key: two articles sharing a number each get their own price.
    const QHash<int, QString> prices = readPurchasePrices(*DBK, keys_);
    for (std::size_t r = 0; r < VCellDaten.size(); ++r) {
        const QString text = prices.value(VCellDaten[r].WArtID);
        setCellText(int(r), text);
        // WEK is set too, so the imported prices do not count as changes.
        VCellDaten[r].WEK = text;
    }
    goToFirstPrice();
}

void TForm010::Import_Preise_aus_Datei()
{
    if (!keys_.canWrite() || VCellDaten.empty() || !DBK)
        return;
    const QString path =
        platform::dialogs().openFile(QStringLiteral("CSV-Datei öffnen"), QString(), QStringLiteral("CSV-Datei  (*.csv)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    const QPointer<TForm010> self(this);
    ImportResult result;
    {
        WaitCursor wait;
        setBusy(true);
        // Unlike during the reading, Button80 is disabled as well while the file is imported.
        Button80->setEnabled(false);
        // The progress callback lets events through and answers whether the form still exists and
        // is open.
        result = importPurchasePriceFile(*DBK, keys_, path, [self] {
            QCoreApplication::processEvents();
            return self && !self->isClosed();
        });
        // The form was freed during the import; the wait cursor still restores itself when the
        // scope ends.
        if (!self)
            return;
        Button80->setEnabled(true);
        setBusy(false);
    }
    if (isClosed())
        return; // closed while reading the file: nothing was changed
    // Imported reloads the grid from the table. Refused, NoPrices and Failed show the import's
    // message. Cancelled and NothingToDo say nothing.
    switch (result.status) {
    case ImportResult::Status::Imported: reloadPrices(); break;
    case ImportResult::Status::Refused:
    case ImportResult::Status::NoPrices:
    case ImportResult::Status::Failed: showMessage(result.message); break;
    case ImportResult::Status::Cancelled:
    case ImportResult::Status::NothingToDo: break;
    }
}

void TForm010::Button01Click()
{
    // A save that wrote nothing because a cell is no number keeps the form open on that cell.
    if (!Speichere_Preise())
        return;
    backToMain();
}

void TForm010::Button80Click()
{
    // The stack is trimmed to the main window before either way out.
    InitFromMaskUntil(1);
    if (Create_Form) {
        // Still inside the creation: the first reading stops and the navigation closes the form.
        Modul_End = true;
        return;
    }
    // The user may save changed prices first; the form closes whatever the answer.
    Pruefe_ob_Aenderungen();
    close();
}

void TForm010::Button88Click()
{
    // The open editor is committed before the question so the typed text is in the grid.
    StringGrid1->commitOpenEditor();
    if (!platform::dialogs().question(QStringLiteral("Vantiko"),
                                      QStringLiteral(
                                          "Beim Import von Preisen aus einer Datei werden zuvor alle Einkaufspreise gelöscht. Soll "
                                          "mit der Löschung und dem anschließenden Import vorgefahren werden?")))
        return;
    Import_Preise_aus_Datei();
}

void TForm010::Button89Click()
{
    StringGrid1->commitOpenEditor();
    if (!platform::dialogs().question(QStringLiteral("Vantiko"),
                                      QStringLiteral("Es wurde die Löschung aller Einkaufspreise angefordert. Soll mit der Löschung "
                                                     "vorgefahren werden?")))
        return;
    // The hourglass lasts through the delete and the clearing of the grid.
    WaitCursor wait;
    Loesche_Preise();
}

} // namespace administration::ui
