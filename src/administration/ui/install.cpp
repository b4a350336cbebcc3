/*
 * Puts a factory for each administration form number into the navigation's table. Each factory
 * creates its form with the main window as owner and returns a closer that closes that form if it
 * still exists. uninstallForms registers empty factories for the numbers in kForms.
 */
#include "administration/ui/install.h"

#include "administration/ui/einkaufspreise_form.h"
#include "administration/ui/firma_form.h"
#include "administration/ui/form002.h"
#include "administration/ui/form003.h"
#include "administration/ui/form005.h"
#include "administration/ui/information_form.h"
#include "administration/ui/projektinfo_form.h"
#include "administration/ui/vorgabewerte_form.h"
#include "core/navigation.h"

#include <QPointer>

namespace administration::ui {

namespace {

template <typename Form> void install(int nr, QWidget* mainWindow)
{
    // A QPointer becomes null when the main window is destroyed, so the factory never keeps a
    // dangling pointer to it.
    const QPointer<QWidget> owner(mainWindow);
    core::registerForm(nr, [owner] {
        QPointer<QWidget> form = AdminForm::create<Form>(owner);
        // The closer holds a QPointer to the form, so it does nothing once the form is gone.
        return core::FormCloser([form] {
            if (form)
                form->close();
        });
    });
}

// Must list exactly the numbers that installForms registers, or uninstallForms leaves a factory
// behind.
constexpr int kForms[] = {2, 3, 4, 5, 7, 9, 10, 11, 12};

} // namespace

void installForms(QWidget* mainWindow)
{
    install<TForm002>(2, mainWindow);
    install<TForm003>(3, mainWindow);
    install<TForm005>(5, mainWindow);
    install<TForm007>(7, mainWindow);
    install<TForm004>(4, mainWindow);
    install<TForm009>(9, mainWindow);
    install<TForm010>(10, mainWindow);
    install<TForm011>(11, mainWindow);
    install<TForm012>(12, mainWindow);
}

void uninstallForms()
{
    for (int nr : kForms)
        core::registerForm(nr, {});
}

} // namespace administration::ui
