#pragma once
// The program as it starts: a demo data folder, the main window with every form installed as the
// program entry installs them, and the start-up data loaded. Helpers drive the menu and the
// forms as a person does.
#include "administration/ui/install.h"
#include "configurator/konfigurator.h"
#include "configurator/ui/form006.h"
#include "core/base/globals.h"
#include "core/meldungen.h"
#include "core/navigation.h"
#include "core/startup.h"
#include "core/ui/form001.h"
#include "formulas/formeln.h"
#include "printout/ui/form008.h"
#include "support/form_input.h"
#include "support/program_start.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>

namespace programtest {

using testsupport::shown;

class ProgramTest : public testsupport::ProgramStartTest {
protected:
    void SetUp() override
    {
        ProgramStartTest::SetUp();
        static const bool unitsAdded = [] {
            core::addUnitStart(Init_Unit100);
            return true;
        }();
        (void)unitsAdded;
        main = std::make_unique<TForm001>();
        Form001 = main.get();
        administration::ui::installForms(main.get());
        configurator::ui::installForm006(main.get());
        printout::ui::registerPrintoutForm(main.get());
        main->show();
        ASSERT_TRUE(QTest::qWaitFor([] { return Unit098_Projekt_Second; })) << "the start-up data did not load";
        settle();
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != main.get() && w->isVisible())
                w->close();
        settle();
        main->closeForTest();
        main.reset();
        settle();
        administration::ui::uninstallForms();
        for (int nr : {configurator::kFormNr, 8, core::kWaitDialog})
            core::registerForm(nr, {});
        core::setMessageWindowFactory({});
        core::setMainWindowAccess({});
        ProgramStartTest::TearDown();
    }

    // The menu opened by a click on its title in the menu bar, then a click on the item.
    void choose(QMenu* menu, QAction* item)
    {
        QMenuBar* bar = main->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); })) << menu->objectName().toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        settle();
    }
    // A click on the form's button of that name.
    static void click(QWidget* form, const char* name)
    {
        testsupport::clickButton(form, name);
        settle();
    }
    // Lets the event loop run until nothing is pending, closed windows deleted.
    static void settle()
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    std::unique_ptr<TForm001> main;
};

} // namespace programtest
