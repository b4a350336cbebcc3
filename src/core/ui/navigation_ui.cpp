/*
 * Connects the main window and the core's own forms to the navigation through callbacks. Each
 * callback holds the main window through a QPointer: once the window is destroyed, show, hide and
 * focus do nothing and isVisible reports false. The wait dialog's factory returns a closer that
 * the navigation calls to end the dialog. Message windows are built from the state the navigation
 * passes in.
 */
#include "core/ui/navigation_ui.h"

#include "core/meldungen.h"
#include "core/navigation.h"
#include "core/ui/form080.h"
#include "core/ui/form081.h"
#include "core/ui/form083.h"
#include "core/ui/form_activation.h"
#include "core/ui/form_window.h"

#include <QPointer>
#include <QWidget>

namespace core::ui {

namespace {

FormCloser closerOf(QWidget* form)
{
    // The QPointer turns the closer into a no-op once the form has been deleted, for example after
    // a close that freed it.
    return [form = QPointer<QWidget>(form)] {
        if (form)
            form->close();
    };
}

} // namespace

void installNavigation(QWidget* mainWindow)
{
    const QPointer<QWidget> main(mainWindow);
    MainWindowAccess access;
    access.isVisible = [main] { return main && main->isVisible(); };
    access.show = [main] {
        if (main)
            main->show();
    };
    access.hide = [main] {
        if (main)
            main->hide();
    };
    // Raised first and then activated, so the window comes on top and also gets the keyboard
    // focus.
    access.focus = [main] {
        if (main) {
            main->raise();
            main->activateWindow();
        }
    };
    setMainWindowAccess(std::move(access));

    registerForm(kWaitDialog, [main] {
        // Owned by the main window; shown above the form it was asked for over.
        auto* dialog = new TForm080(main);
        showOver(dialog, activeForm());
        return closerOf(dialog);
    });
    // Meldung02 gets a TForm081 and every other kind a TForm083. The state moves into the form,
    // which the main window owns and which is shown above the active form.
    setMessageWindowFactory([main](std::shared_ptr<MessageWindow> state) {
        TMessageForm* form = nullptr;
        if (state->kind() == MessageKind::Meldung02)
            form = new TForm081(std::move(state), main);
        else
            form = new TForm083(std::move(state), main);
        showOver(form, activeForm());
    });
}

} // namespace core::ui
