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
    // With nothing selected, the focus may still mark an item (the view marks the first one
    // when it gets the focus); the first arrow key then selects the first item instead of
    // stepping past it.
    if (before < 0 && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Home))
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    QListWidget::keyPressEvent(event);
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
