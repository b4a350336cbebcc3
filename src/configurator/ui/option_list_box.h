#pragma once
// An option list of the configurator form. A choice is a click on an item, or the selection
// moved by the keyboard (arrow keys, Home/End, the page keys, typing an item's first letters):
// one choice for each change, as the original platform's list boxes report both as a click.
// Selecting by the program reports nothing.
#include <QListWidget>

namespace configurator::ui {

class OptionListBox : public QListWidget {
    Q_OBJECT
public:
    explicit OptionListBox(QWidget* parent);

    // The selected row; -1 when none is.
    int selectedRow() const;

signals:
    void chosen(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace configurator::ui
