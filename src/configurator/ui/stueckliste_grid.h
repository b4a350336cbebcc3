#pragma once
// The bill-of-materials grid of the configurator form: the layout and cells the core gives,
// cells drawn as the core marks them (editable quantities fuchsia, the current one bold), the
// quantity editor with its keys, the veto on cells that may not be selected, and the stored
// quantity written back when the user leaves a cell or the grid.
#include "configurator/konfigurator.h"

#include <QTableWidget>

#include <functional>

class QLineEdit;

namespace configurator::ui {

class PartsListGrid : public QTableWidget {
    Q_OBJECT
public:
    PartsListGrid(Konfigurator& core, QWidget* parent);

    // Draws the core's grid view: headings, widths, cells, the current cell and its editor.
    void showView();

    // A key typed into the cell editor or the grid (Enter, Escape or a character), through the
    // core's key handling; false when the key is swallowed.
    bool cellKey(QLineEdit* editor, QChar key);

    // On a screen too small for the form the grid may show fewer lines and scroll them.
    void setCompact(bool compact);

signals:
    // The core changed what the form shows beside the grid (the band total).
    void viewChanged();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void leftGrid(QWidget* old, QWidget* now);
    void openEditorIfAllowed();
    // The cell editor that is open; null when none is.
    QLineEdit* openEditor() const;

    Konfigurator& core_;
    bool showing_ = false; // the view is being drawn: no handler runs
    bool compact_ = false;
    int allLines_ = 0; // the lines of the catalogue's largest bill of materials
    void updateMinimumHeight();
};

// Focus the user moved (tab, mouse, shortcut, or the program for the user), not a window
// activation or a popup.
bool isUserFocus(Qt::FocusReason reason);
// Runs `handler` when the widget loses (gets) the focus that way: not when the window is left or
// activated again, or a popup or message opens or closes.
void onUserFocusOut(QWidget* widget, std::function<void()> handler);
void onUserFocusIn(QWidget* widget, std::function<void()> handler);

} // namespace configurator::ui
