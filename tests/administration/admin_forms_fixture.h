#pragma once
// The administration forms installed beside a main window of their own, with the navigation;
// the form table and the navigation's hooks are emptied again afterwards.
#include "admin_fixture.h"

#include "administration/ui/install.h"
#include "core/meldungen.h"
#include "core/ui/navigation_ui.h"
#include "support/form_input.h"
#include "support/ui/stand_in_forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

namespace admintest {

using testsupport::shown;

class AdminFormsTest : public AdminTest {
protected:
    AdminFormsTest()
    {
        main = std::make_unique<QWidget>();
        main->show();
        core::ui::installNavigation(main.get());
        // The configurator is not linked here: its stand-in takes its place.
        testsupport::installStandInForms(main.get());
        administration::ui::installForms(main.get());
    }
    ~AdminFormsTest() override
    {
        main.reset();
        administration::ui::uninstallForms();
        testsupport::uninstallStandInForms();
        core::registerForm(core::kWaitDialog, {});
        core::setMessageWindowFactory({});
        core::setMainWindowAccess({});
    }

    // A click on the form's button of that name, as the user makes it.
    static void click(QWidget* form, const char* name) { testsupport::clickButton(form, name); }
    // The project form on an existing project, opened from the project list.
    static void openProject(const QString& key)
    {
        VProjekt.VPIDStr = key;
        core::pushForm(1);
        core::pushForm(2);
        core::createForm(3);
    }

    std::unique_ptr<QWidget> main;
};

} // namespace admintest
