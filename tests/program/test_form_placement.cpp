// Every form opens in the middle of the screen's work area by itself: the tests run without a
// window manager, which would otherwise place a new window, so an unplaced form would stand at
// the screen's corner.
#include "program_fixture.h"

#include <QScreen>

#include <functional>
#include <vector>

using programtest::shown;

namespace {

class FormPlacementTest : public programtest::ProgramTest {
protected:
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

    // Centred on the work area, the spare room halved and cut to whole pixels.
    static void expectCentred(const QWidget* form, const char* step)
    {
        ASSERT_NE(form, nullptr) << step;
        const QRect area = form->screen()->availableGeometry();
        const QRect frame = form->frameGeometry();
        // The ctest run gives the screen of screen.json; the offscreen platform's own is smaller.
        ASSERT_TRUE(area.contains(QRect(area.topLeft(), frame.size()))) << step << ": the screen is too small";
        EXPECT_EQ(frame.topLeft(),
                  QPoint(area.left() + (area.width() - frame.width()) / 2, area.top() + (area.height() - frame.height()) / 2))
            << step << ": " << form->objectName().toStdString() << " " << frame.width() << "x" << frame.height();
    }
};

TEST_F(FormPlacementTest, EveryFormOpensCentredOnTheWorkArea)
{
    expectCentred(main.get(), "main window");

    // A step opens a form as a person does; the form shown afterwards must stand centred.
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
            continue;
        }
        expectCentred(shownForm(), step.name);
    }
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
}

} // namespace
