#pragma once
// Installs the forms of the core into the navigation: access to the main window, the
// administration forms (stand-ins until they are built), the wait dialog and the two message
// windows. Called once by the main window; tests call it with a window of their own.
class QWidget;

namespace core::ui {

void installNavigation(QWidget* mainWindow);

} // namespace core::ui
