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

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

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

    // The one form shown besides the main window; null when there is none or several.
    static QWidget* shownForm()
    {
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || qobject_cast<TForm001*>(w))
                continue;
            if (found)
                return nullptr;
            found = w;
        }
        return found;
    }

    // Every form as a person opens it, from the main window on; `visit` sees each form shown
    // (null for the main window).
    void everyForm(const std::function<void(QWidget*, const char*)>& visit)
    {
        visit(nullptr, "main window");
        ASSERT_FALSE(HasFatalFailure());
        struct Step {
            const char* name;
            std::function<void()> act;
        };
        const std::vector<Step> steps = {
            {"project list", [&] { choose(main->Projekte1, main->Projekte_verwalten1); }},
            {"project form", [&] { click(shownForm(), "Button01"); }},
            {"project information", [&] { click(shownForm(), "Button02"); }},
            {"project form again", [&] { click(shownForm(), "Button81"); }},
            {"customer form", [&] { click(shownForm(), "Button82"); }},
            {"configurator", [&] { click(shownForm(), "Button82"); }},
            {"main window", [&] { click(shownForm(), "Button80"); }},
            {"print selection", [&] { choose(main->Ausgabe1, main->Projekt_drucken1); }},
            {"printout", [&] { click(shownForm(), "Button01"); }},
            {"main window", [&] { click(shownForm(), "Button80"); }},
            {"own company", [&] { choose(main->Optionen1, main->Kopfzeile1); }},
            {"main window", [&] { click(shownForm(), "Button80"); }},
            {"environment settings", [&] { choose(main->Optionen1, main->UmgebungsOptionen1); }},
            {"main window", [&] { click(shownForm(), "Button80"); }},
            {"purchase prices", [&] { choose(main->Optionen1, main->Eingabe_EinkaufsPreise1); }},
            {"main window", [&] { click(shownForm(), "Button80"); }},
            {"information", [&] { choose(main->Hilfe1, main->Info1); }},
            {"main window", [&] { click(shownForm(), "Button80"); }},
        };
        for (const Step& step : steps) {
            step.act();
            ASSERT_FALSE(HasFatalFailure()) << step.name;
            if (std::string_view(step.name) == "main window") {
                ASSERT_TRUE(main->isVisible());
                ASSERT_EQ(shownForm(), nullptr);
                visit(nullptr, step.name);
            } else {
                QWidget* form = shownForm();
                ASSERT_NE(form, nullptr) << step.name;
                visit(form, step.name);
            }
            ASSERT_FALSE(HasFatalFailure()) << step.name;
        }
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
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
