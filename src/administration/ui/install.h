#pragma once
// Puts the administration forms into the navigation's table of forms.
// Called once after the main window exists; tests call it with a window of their own.
class QWidget;

namespace administration::ui {

void installForms(QWidget* mainWindow);
// Takes them out again (tests).
void uninstallForms();

} // namespace administration::ui
