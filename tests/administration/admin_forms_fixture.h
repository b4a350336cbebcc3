#pragma once
// The administration forms installed beside a main window of their own, with the navigation;
// the form table and the navigation's hooks are emptied again afterwards.
#include "admin_fixture.h"

#include "administration/ui/install.h"
#include "core/meldungen.h"
#include "core/ui/navigation_ui.h"
#include "core/ui/placeholder_forms.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace admintest {

// The visible top-level window of type T; null when none is shown.
template <typename T>
T* shown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

class AdminFormsTest : public AdminTest {
protected:
    AdminFormsTest()
    {
        main = std::make_unique<QWidget>();
        main->show();
        core::ui::installNavigation(main.get());
        administration::ui::installForms(main.get());
    }
    ~AdminFormsTest() override
    {
        main.reset();
        administration::ui::uninstallForms();
        for (int nr : core::ui::kPlaceholderForms)
            core::registerForm(nr, {});
        core::registerForm(core::kWaitDialog, {});
        core::setMessageWindowFactory({});
        core::setMainWindowAccess({});
    }

    std::unique_ptr<QWidget> main;
};

} // namespace admintest
