#include "configurator/ui/stueckliste_grid.h"

#include "core/mask_records.h"
#include "core/ui/event_handler.h"
#include "core/ui/mask_form.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>

namespace configurator::ui {

namespace {

// The character a key gives the grid's key handling: Enter 13, Escape 27, a printable
// character itself; null for any other key.
QChar keyChar(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return QChar(13);
    if (key.key() == Qt::Key_Escape)
        return QChar(27);
    if (!key.text().isEmpty() && key.text().at(0).isPrint())
        return key.text().at(0);
    return QChar();
}

// Cells as the core marks them: editable quantities fuchsia with white text (bold when
// current), the columns aligned left, centred or right with a 2-pixel inset. The core owns
// the texts: the editor writes into the core's cell as the user types.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(Konfigurator& core, PartsListGrid* grid)
        : QStyledItemDelegate(grid)
        , core_(core)
        , grid_(grid)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        const QString align = core_.columnAlignment(col);
        const bool marked = core_.cellMarked(col, row);
        if (!marked && align == QStringLiteral("L")) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        QColor background = selected ? option.palette.color(QPalette::Highlight) : option.palette.color(QPalette::Base);
        QColor text = selected ? option.palette.color(QPalette::HighlightedText) : option.palette.color(QPalette::Text);
        QFont font = option.font;
        if (marked) {
            background = QColor(255, 0, 255);
            text = Qt::white;
            font.setBold(index.row() == grid_->currentRow() && index.column() == grid_->currentColumn());
        }
        painter->fillRect(option.rect, background);
        painter->setPen(text);
        painter->setFont(font);
        const QString value = index.data(Qt::DisplayRole).toString();
        if (align == QStringLiteral("L")) {
            painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, value);
        } else {
            Qt::Alignment h = Qt::AlignLeft;
            if (align == QStringLiteral("C"))
                h = Qt::AlignHCenter;
            else if (align == QStringLiteral("R"))
                h = Qt::AlignRight;
            painter->drawText(option.rect.adjusted(2, 0, -2, 0), int(h | Qt::AlignVCenter) | Qt::TextSingleLine, value);
        }
        painter->restore();
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const std::pair<int, int> cell{index.column() + 1, index.row() + 1};
        Konfigurator* core = &core_;
        QObject::connect(editor, &QLineEdit::textEdited, editor,
                         [core, cell](const QString& text) { core->view.grid.cells[cell] = text; });
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const auto it = core_.view.grid.cells.find({index.column() + 1, index.row() + 1});
        static_cast<QLineEdit*>(editor)->setText(it == core_.view.grid.cells.end() ? QString() : it->second);
    }

    // The core takes the value itself on Enter.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(watched);
        if (editor && event->type() == QEvent::KeyPress) {
            const QChar ch = keyChar(*static_cast<QKeyEvent*>(event));
            if (!ch.isNull()) {
                if (ch == QChar(13) || ch == QChar(27)) {
                    grid_->cellKey(editor, ch);
                    return true;
                }
                return !grid_->cellKey(editor, ch);
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    Konfigurator& core_;
    PartsListGrid* grid_;
};

class FocusFilter : public QObject {
public:
    FocusFilter(QWidget* widget, QEvent::Type type, std::function<void()> handler)
        : QObject(widget)
        , type_(type)
        , handler_(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_ && isUserFocus(static_cast<QFocusEvent*>(event)->reason()))
            core::ui::runHandler(handler_);
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

// The configurator mask, without moving the mask cursor; null when it is not loaded.
const TMaskSet* configuratorMask()
{
    for (const TMaskSet* m = FirstMS; m; m = m->NachMS)
        if (m->WMaskBez == kMaskName)
            return m;
    return nullptr;
}

// The most lines a band can show: the most rows of any of the mask's grid layouts.
int largestLineCount()
{
    int rows = 0;
    if (const TMaskSet* m = configuratorMask())
        for (const TGridSet* g = m->FirstGS; g; g = g->NachGS)
            rows = std::max(rows, g->MaxEntryY);
    return rows;
}

// The column of the layout that shows the lines' descriptions (mask field "Bezeichnung");
// -1 without one.
int descriptionColumn(const QString& layout)
{
    if (const TMaskSet* m = configuratorMask())
        for (const TGridSet* g = m->FirstGS; g; g = g->NachGS)
            if (g->WGName == layout)
                for (const TGridInhaltSet* x = g->FirstGISX; x; x = x->NachGISX)
                    if (x->RefMFS && x->RefMFS->WMFBez == QStringLiteral("Bezeichnung"))
                        return x->WPosNr;
    return -1;
}

} // namespace

bool isUserFocus(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: return true;
    default: return false;
    }
}

void onUserFocusOut(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new FocusFilter(widget, QEvent::FocusOut, std::move(handler)));
}

void onUserFocusIn(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new FocusFilter(widget, QEvent::FocusIn, std::move(handler)));
}

PartsListGrid::PartsListGrid(Konfigurator& core, QWidget* parent)
    : QTableWidget(parent)
    , core_(core)
{
    setObjectName(QStringLiteral("StringGrid1"));
    verticalHeader()->setDefaultSectionSize(17);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab and Shift+Tab move the focus on to the next control, as in every other control of
    // the form; inside the grid they would keep a keyboard user in it (the arrows move there).
    setTabKeyNavigation(false);
    setItemDelegate(new CellDelegate(core_, this));
    connect(qApp, &QApplication::focusChanged, this, &PartsListGrid::leftGrid);
    // A click on the current cell opens its editor too (a click on another cell makes that one
    // current first).
    connect(this, &QTableWidget::cellClicked, this, core::ui::handled([this] {
                if (core_.view.grid.editorOn)
                    openEditorIfAllowed();
            }));
}

void PartsListGrid::showView()
{
    const QSignalBlocker block(this);
    showing_ = true;
    const GridView& g = core_.view.grid;
    if (g.laidOut) {
        setColumnCount(std::max(0, g.columnCount - 1));
        setRowCount(std::max(0, g.rowCount - 1));
        QStringList columns, rows;
        for (int c = 1; c < g.columnCount; ++c) {
            columns << (g.columnHeads.count(c) ? g.columnHeads.at(c) : QString());
            if (g.columnWidths.count(c))
                setColumnWidth(c - 1, core::scaledWidth(this, g.columnWidths.at(c)));
        }
        for (int r = 1; r < g.rowCount; ++r)
            rows << (g.rowHeads.count(r) ? g.rowHeads.at(r) : QString());
        setHorizontalHeaderLabels(columns);
        setVerticalHeaderLabels(rows);
        if (g.columnWidths.count(0))
            verticalHeader()->setFixedWidth(core::scaledWidth(this, g.columnWidths.at(0)));
        // The description takes the width the other columns leave.
        const int description = descriptionColumn(g.name);
        for (int c = 0; c < columnCount(); ++c)
            horizontalHeader()->setSectionResizeMode(c,
                                                     c == description - 1 ? QHeaderView::Stretch : QHeaderView::Interactive);
        allLines_ = largestLineCount();
        updateMinimumHeight();
        for (int c = 1; c < g.columnCount; ++c) {
            for (int r = 1; r < g.rowCount; ++r) {
                const auto it = g.cells.find({c, r});
                const QString text = it == g.cells.end() ? QString() : it->second;
                if (QTableWidgetItem* item = this->item(r - 1, c - 1)) {
                    if (item->text() != text)
                        item->setText(text);
                } else {
                    setItem(r - 1, c - 1, new QTableWidgetItem(text));
                }
            }
        }
    }
    if (g.currentCol >= 1 && g.currentRow >= 1 && g.currentRow <= rowCount() && g.currentCol <= columnCount()) {
        selectionModel()->blockSignals(true);
        setCurrentCell(g.currentRow - 1, g.currentCol - 1);
        selectionModel()->blockSignals(false);
    }
    showing_ = false;
    // A redraw never opens the editor: it would take the focus from wherever the user is. The
    // editor opens on the user's click or key in the grid.
    if (state() == QAbstractItemView::EditingState && !(g.editorOn && g.editing))
        closePersistentEditor(currentItem());
    viewport()->update();
}

void PartsListGrid::setCompact(bool compact)
{
    compact_ = compact;
    updateMinimumHeight();
}

void PartsListGrid::updateMinimumHeight()
{
    // Every line of the catalogue's largest bill of materials without scrolling; three lines
    // where the screen is too small.
    const int lines = compact_ ? std::min(allLines_, 3) : allLines_;
    setMinimumHeight(horizontalHeader()->sizeHint().height() + lines * verticalHeader()->defaultSectionSize()
                     + 2 * frameWidth());
}

void PartsListGrid::openEditorIfAllowed()
{
    const QModelIndex index = currentIndex();
    if (state() == QAbstractItemView::EditingState || !index.isValid() || !core_.view.grid.editing
        || !core_.CanSelectCell(index.column() + 1, index.row() + 1))
        return;
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    edit(index);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void PartsListGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    if (showing_ || !current.isValid())
        return;
    bool allowed = false;
    core::ui::runHandler([&] { allowed = core_.StringGrid1OnSelectCell(current.column() + 1, current.row() + 1); });
    if (!allowed) {
        // The cell may not be selected: the previous one stays current.
        showing_ = true;
        if (previous.isValid())
            selectionModel()->setCurrentIndex(previous, QItemSelectionModel::ClearAndSelect);
        showing_ = false;
        showView();
        return;
    }
    showView();
    openEditorIfAllowed();
}

bool PartsListGrid::cellKey(QLineEdit* editor, QChar key)
{
    const QModelIndex index = currentIndex();
    if (editor && index.isValid())
        core_.view.grid.cells[{index.column() + 1, index.row() + 1}] = editor->text();
    const QChar typed = key;
    core::ui::runHandler([&] { core_.StringGrid1OnKeyPress(key); });
    if (typed == QChar(13) || typed == QChar(27)) {
        if (editor)
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        showView();
        emit viewChanged();
        return false;
    }
    if (key.isNull())
        return false;
    if (key != typed && editor) {
        editor->insert(QString(key));
        return false;
    }
    return true;
}

void PartsListGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys on the grid itself (no editor open): the same handling as in the editor.
    const QChar ch = keyChar(*event);
    if (ch.isNull()) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const QChar typed = ch;
    if (!cellKey(nullptr, ch) || typed == QChar(13) || typed == QChar(27))
        return;
    // The editor opens with the character typed.
    openEditorIfAllowed();
    if (QLineEdit* editor = openEditor()) {
        editor->setText(QString(typed));
        core_.view.grid.cells[{currentColumn() + 1, currentRow() + 1}] = editor->text();
    }
}

QLineEdit* PartsListGrid::openEditor() const
{
    // An editor closed before may still wait for its deletion, hidden.
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>())
        if (editor->isVisibleTo(viewport()))
            return editor;
    return nullptr;
}

void PartsListGrid::leftGrid(QWidget* old, QWidget* now)
{
    const auto inside = [this](QWidget* w) { return w && (w == this || isAncestorOf(w)); };
    // Leaving the window (now null) is not leaving the grid.
    if (!inside(old) || !now || inside(now))
        return;
    core::ui::runHandler([this] { core_.StringGrid1OnExit(); });
    showView();
}

} // namespace configurator::ui
