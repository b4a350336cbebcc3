#include "configurator/ui/option_list_box.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace configurator::ui {

OptionListBox::OptionListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit chosen(row(item)); });
}

int OptionListBox::selectedRow() const
{
    const QList<QListWidgetItem*> items = selectedItems();
    return items.isEmpty() ? -1 : row(items.front());
}

void OptionListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = selectedRow();
    const int key = event->key();
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End
                       || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // With nothing selected the keys start at the top, whether the focus marks an item or not
    // (the view marks the first one when it gets the focus, and none when nothing was ever
    // current): an arrow, Home or Page Up selects the first item, End the last one, Page Down
    // the one a page below the first.
    if (before < 0 && moves && count() > 0) {
        const bool fromFirst = key == Qt::Key_End || key == Qt::Key_PageDown;
        selectionModel()->setCurrentIndex(fromFirst ? model()->index(0, 0) : QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    QListWidget::keyPressEvent(event);
    // A key that left the mark on the first item (End in a list of one) selects it.
    if (before < 0 && moves && selectedRow() < 0 && currentRow() >= 0) {
        const QSignalBlocker block(this);
        setCurrentRow(currentRow());
    }
    const int after = selectedRow();
    if (after >= 0 && after != before) {
        emit chosen(after);
    } else if (after < 0 && before >= 0) {
        // A list box of the original platform cannot be emptied by keys: the item stays.
        const QSignalBlocker block(this);
        setCurrentRow(before);
    }
}

} // namespace configurator::ui
