#pragma once
// Installs the forms of the core into the navigation: access to the main window, the wait dialog
// and the two message windows. The forms the menu opens belong to the layers above and are
// registered by the program entry. Called once by the main window; tests call it with a window
// of their own.
class QWidget;

namespace core::ui {

void installNavigation(QWidget* mainWindow);

} // namespace core::ui
