#include "administration/einkaufspreise_import.h"
#include "administration/ui/einkaufspreise_form.h"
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
#include "core/ui/mask_form.h"
#include "platform/dialogs.h"
#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace administration::ui {

namespace {

const QString kMaskName = QStringLiteral("EK-Preis verwalten");
constexpr int kPriceColumn = 4;
constexpr int kGridRowsPerBreak = 20;
constexpr int kFirstLeft = 20;
constexpr int kMissingButtonAdvance = 155;

// The hourglass for the lifetime of the guard; independent of the form, which may end meanwhile.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

void showMessage(const QString& text) { platform::dialogs().message(QStringLiteral("Vantiko"), text); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Column 4

QWidget* PriceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    core::EditKeyFilter::install(edit, QStringLiteral("Gleitkomma"));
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
    return delegate && state() == QAbstractItemView::EditingState ? delegate->openEditor() : nullptr;
}

void PriceGrid::commitOpenEditor()
{
    if (QLineEdit* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PriceGrid::keyPressEvent(QKeyEvent* event)
{
    // Only the purchase-price column takes typing; elsewhere a typed key just sounds.
    const QModelIndex current = currentIndex();
    if (!event->text().isEmpty() && event->text().at(0).isPrint()
        && (!current.isValid() || current.column() != kPriceColumn)) {
        core::beep();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------
// The form

TForm010* TForm010::create(QWidget* owner)
{
    auto* form = new TForm010(owner);
    form->show();
    // The activation runs inside the creation: the navigation decides right after it whether
    // the new form has already ended (the back button during the first reading).
    form->FormActivate();
    return form;
}

TForm010::TForm010(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("Form010"));
    setWindowTitle(kMaskName);
    MaskReadOK = Get_MaskSetByBez(kMaskName);
    if (!MaskReadOK) {
        platform::dialogs().message(
            QStringLiteral(" Fehlermeldung "),
            QStringLiteral("Die Maske \"%1\" konnte nicht gefunden werden!  Bitte setzen Sie sich mit Halvex in "
                           "Verbindung!")
                .arg(kMaskName));
    } else {
        core::applyWindowCaption(this);
    }

    auto* layout = new QVBoxLayout(this);
    auto* heads = new QWidget(this);
    heads->setFixedHeight(22);
    Label1 = new QLabel(heads);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAutoFillBackground(true);
    QPalette p1 = Label1->palette();
    p1.setColor(QPalette::Window, p1.color(QPalette::Highlight));
    p1.setColor(QPalette::WindowText, p1.color(QPalette::HighlightedText));
    Label1->setPalette(p1);
    Label2 = new QLabel(heads);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setAutoFillBackground(true);
    QPalette p2 = Label2->palette();
    p2.setColor(QPalette::Window, Qt::yellow);
    Label2->setPalette(p2);
    Label1->setGeometry(9, 0, 450, 20);
    Label2->setGeometry(460, 0, 100, 20);
    layout->addWidget(heads);

    StringGrid1 = new PriceGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColumnCount(5);
    StringGrid1->setRowCount(1);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(17);
    StringGrid1->setColumnWidth(0, 0);
    StringGrid1->setColumnHidden(0, true);
    StringGrid1->setColumnWidth(1, 100);
    StringGrid1->setColumnWidth(2, 250);
    StringGrid1->setColumnWidth(3, 100);
    StringGrid1->setColumnWidth(4, 100);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    StringGrid1->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed
                                 | QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                 | QAbstractItemView::EditKeyPressed);
    delegate_ = new PriceDelegate(StringGrid1);
    StringGrid1->setItemDelegateForColumn(kPriceColumn, delegate_);
    // Only the purchase-price column can be chosen.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row >= 0 && column != kPriceColumn)
            StringGrid1->setCurrentCell(row, kPriceColumn);
    });
    layout->addWidget(StringGrid1, 1);

    panel_ = new QWidget(this);
    panel_->setFixedHeight(41);
    auto makeButton = [this](const QString& name, const QString& caption, int left, int width,
                             void (TForm010::*handler)()) {
        auto* b = new QPushButton(caption, panel_);
        b->setObjectName(name);
        b->setGeometry(left, 8, width, 25);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    Button01 = makeButton(QStringLiteral("Button01"), QStringLiteral("&Speichern"), kFirstLeft, 135,
                          &TForm010::Button01Click);
    Button80 = makeButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), kFirstLeft + 155, 135,
                          &TForm010::Button80Click);
    Button89 = makeButton(QStringLiteral("Button89"), QStringLiteral("&Alle Einkaufspreise löschen"), 340, 190,
                          &TForm010::Button89Click);
    Button88 = makeButton(QStringLiteral("Button88"), QStringLiteral("&Import Preise aus Datei"), 540, 190,
                          &TForm010::Button88Click);
    layout->addWidget(panel_);
    resize(760, 520);
}

QPushButton* TForm010::button(const QString& name) const { return findChild<QPushButton*>(name); }

void TForm010::Init_MaskText()
{
    if (!MaskReadOK)
        return;
    QString text;
    if (core::maskText(QStringLiteral("Halvex Daten"), text))
        Label1->setText(text);
    if (core::maskText(QStringLiteral("Kunden Daten"), text))
        Label2->setText(text);
}

void TForm010::Init_Button()
{
    if (!MaskReadOK)
        return;
    int left = kFirstLeft;
    for (QPushButton* b : {Button01, Button80}) {
        const TMaskFeldInhaltSet* content = core::maskContent(b->objectName());
        if (!content) {
            left += kMissingButtonAdvance;
            continue;
        }
        core::applyMaskField(b, b->objectName());
        b->move(core::scaledWidth(b, left), b->y());
        left += content->WFeldGroesse + 20;
    }
}

void TForm010::Init_StringGrid1()
{
    if (!MaskReadOK)
        return;
    TGridSet* gs = nullptr;
    TGridInhaltSet* first = nullptr;
    TGridInhaltSet* last = nullptr;
    if (!Get_GridSetAddrByGName(ActMS, QStringLiteral("StringGrid1"), gs, first, last) || !gs)
        return;
    int maxColumn = 0, maxRow = 0;
    for (TGridInhaltSet* c = gs->FirstGIS; c; c = c->NachGIS) {
        if (c->WRichtung == u"X")
            maxColumn = std::max(maxColumn, c->WPosNr);
        else if (c->WPosNr > 0)
            maxRow = std::max(maxRow, c->WPosNr);
    }
    StringGrid1->setColumnCount(std::max(maxColumn + 1, kPriceColumn + 1));
    StringGrid1->setRowCount(maxRow > 0 ? maxRow : 1);
    StringGrid1->setColumnWidth(0, 0);
    int w1 = 0, w2 = 0;
    constexpr int lineWidth = 1;
    for (TGridInhaltSet* c = gs->FirstGIS; c; c = c->NachGIS) {
        if (c->WRichtung != u"X" || !c->RefMFS || c->WPosNr < 1)
            continue;
        const TMaskFeldInhaltSet* content = core::maskContent(c->RefMFS->WMFBez);
        if (!content)
            continue;
        const int p = c->WPosNr;
        StringGrid1->setColumnWidth(p, core::scaledWidth(StringGrid1, content->WFeldGroesse));
        const QString head = content->WFeldData == u"[leer]" ? QString() : content->WFeldData;
        StringGrid1->setHorizontalHeaderItem(p, new QTableWidgetItem(head));
        if (p >= 1 && p <= 3)
            w1 += content->WFeldGroesse + lineWidth;
        else if (p == kPriceColumn)
            w2 += content->WFeldGroesse + lineWidth;
    }
    Label1->setGeometry(core::scaledWidth(Label1, 9), 0, core::scaledWidth(Label1, w1), Label1->height());
    Label2->setGeometry(core::scaledWidth(Label2, w1 + 10), 0, core::scaledWidth(Label2, w2), Label2->height());
}

void TForm010::FormActivate()
{
    core::formActivated();
    // Read once per visit: later activations (after a message box, a file dialog or switching
    // programs) must not throw the typed prices away.
    if (WDatenGelesen)
        return;
    Init_MaskText();
    Init_Button();
    Init_StringGrid1();
    TDefinitionSet setting;
    const QString code = Get_DefinitionSetWertByBez(QStringLiteral("Standardwährung"), setting)
                             ? setting.WDWert
                             : QStringLiteral("???");
    keys_ = DBK ? readPurchasePriceKeys(*DBK, code, KDIDStr_Halvex) : PurchasePriceKeys{};
    StringGrid1->setFocus();
    WDatenGelesen = true;
    Lese_Daten();
}

void TForm010::setBusy(bool busy)
{
    busy_ = busy;
    for (QPushButton* b : {Button01, Button88, Button89})
        b->setEnabled(!busy);
}

bool TForm010::letMessagesThrough()
{
    const QPointer<TForm010> self(this);
    QCoreApplication::processEvents();
    return self && !closed_;
}

QString TForm010::cellText(int row) const
{
    const QTableWidgetItem* item = StringGrid1->item(row, kPriceColumn);
    return item ? item->text() : QString();
}

void TForm010::setCellText(int row, const QString& text)
{
    QTableWidgetItem* item = StringGrid1->item(row, kPriceColumn);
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
    if (list.empty())
        return;
    const QPointer<TForm010> self(this);
    WaitCursor wait;
    setBusy(true);
    VCellDaten.assign(list.size(), TCellDatenSet{});
    StringGrid1->setRowCount(0);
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
        if ((r + 1) % kGridRowsPerBreak == 0 && !letMessagesThrough())
            break;
    }
    if (!self)
        return;
    VCellDaten.resize(std::size_t(StringGrid1->rowCount()));
    setBusy(false);
    if (closed_) {
        deleteLater(); // closed while reading
        return;
    }
    goToFirstPrice();
}

bool TForm010::Speichere_Preise()
{
    StringGrid1->commitOpenEditor();
    if (!keys_.canWrite() || VCellDaten.empty() || !DBK)
        return true;
    std::vector<QString> texts;
    for (int r = 0; r < int(VCellDaten.size()) && r < StringGrid1->rowCount(); ++r)
        texts.push_back(cellText(r));
    SaveResult result;
    try {
        result = savePurchasePrices(*DBK, keys_, VCellDaten, texts);
    } catch (const std::exception& e) {
        platform::showEscapedError(e);
        return false;
    }
    if (result.refusedRow >= 0) {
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
    try {
        Loesche_Preise_aus_Tabelle();
    } catch (const std::exception& e) {
        platform::showEscapedError(e);
        return;
    }
    for (std::size_t r = 0; r < VCellDaten.size(); ++r) {
        setCellText(int(r), QString());
        VCellDaten[r].WEK.clear();
    }
    goToFirstPrice();
}

void TForm010::Pruefe_ob_Aenderungen()
{
    StringGrid1->commitOpenEditor();
    for (std::size_t r = 0; r < VCellDaten.size(); ++r) {
        if (cellText(int(r)) == VCellDaten[r].WEK)
            continue;
        if (platform::dialogs().question(QStringLiteral("Vantiko"),
                                         QStringLiteral("Die Daten wurden verändert! Sollen diese gespeichert werden?")))
            Speichere_Preise();
        return;
    }
}

void TForm010::reloadPrices()
{
    // Rows are matched by article key: two articles sharing a number each get their own price.
    const QHash<int, QString> prices = readPurchasePrices(*DBK, keys_);
    for (std::size_t r = 0; r < VCellDaten.size(); ++r) {
        const QString text = prices.value(VCellDaten[r].WArtID);
        setCellText(int(r), text);
        VCellDaten[r].WEK = text;
    }
    goToFirstPrice();
}

void TForm010::Import_Preise_aus_Datei()
{
    if (!keys_.canWrite() || VCellDaten.empty() || !DBK)
        return;
    const QString path = platform::dialogs().openFile(QStringLiteral("CSV-Datei öffnen"), QString(),
                                                      QStringLiteral("CSV-Datei  (*.csv)"));
    if (path.isEmpty())
        return;
    const QPointer<TForm010> self(this);
    ImportResult result;
    {
        WaitCursor wait;
        setBusy(true);
        Button80->setEnabled(false);
        result = importPurchasePriceFile(*DBK, keys_, path, [self] {
            QCoreApplication::processEvents();
            return self && !self->closed_;
        });
        if (!self)
            return;
        Button80->setEnabled(true);
        setBusy(false);
    }
    if (closed_) {
        deleteLater(); // closed while reading the file: nothing was changed
        return;
    }
    switch (result.status) {
    case ImportResult::Status::Imported:
        reloadPrices();
        break;
    case ImportResult::Status::Refused:
    case ImportResult::Status::Failed:
        showMessage(result.message);
        break;
    case ImportResult::Status::Cancelled:
    case ImportResult::Status::NothingToDo:
        break;
    }
}

void TForm010::Button01Click()
{
    // A save that wrote nothing because a cell is no number keeps the form open on that cell.
    if (!Speichere_Preise())
        return;
    InitFromMaskUntil(1);
    close();
}

void TForm010::Button80Click()
{
    InitFromMaskUntil(1);
    if (Create_Form) {
        // Still inside the creation: the first reading stops and the navigation closes the form.
        Modul_End = true;
        return;
    }
    Pruefe_ob_Aenderungen();
    close();
}

void TForm010::Button88Click()
{
    StringGrid1->commitOpenEditor();
    if (!platform::dialogs().question(
            QStringLiteral("Vantiko"),
            QStringLiteral("Beim Import von Preisen aus einer Datei werden zuvor alle Einkaufspreise gelöscht. Soll "
                           "mit der Löschung und dem anschließenden Import vorgefahren werden?")))
        return;
    Import_Preise_aus_Datei();
}

void TForm010::Button89Click()
{
    StringGrid1->commitOpenEditor();
    if (!platform::dialogs().question(
            QStringLiteral("Vantiko"),
            QStringLiteral("Es wurde die Löschung aller Einkaufspreise angefordert. Soll mit der Löschung "
                           "vorgefahren werden?")))
        return;
    WaitCursor wait;
    Loesche_Preise();
}

void TForm010::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closed_)
        return;
    closed_ = true;
    core::formClosed(kFormNr);
    // A loop that lets messages through may still be running on this form: it ends it.
    if (!busy_)
        deleteLater();
}

void registerEinkaufspreiseForm(QWidget* mainWindow)
{
    const QPointer<QWidget> main(mainWindow);
    core::registerForm(TForm010::kFormNr, [main]() -> core::FormCloser {
        const QPointer<TForm010> form = TForm010::create(main);
        return [form] {
            if (form)
                form->close();
        };
    });
}

} // namespace administration::ui
