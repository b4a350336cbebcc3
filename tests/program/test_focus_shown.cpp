// A keyboard user sees where the focus is: in every form, each control that Tab stops at looks
// otherwise with the focus than without it, and a button with the focus otherwise than the
// default button (whose frame the style gives it without the focus). The program's style is the
// one the program entry sets; the forms are opened as a person opens them and walked with Tab.
// VANTIKO_KEEP_WINDOWS=<folder> keeps the pictures of the controls that look alike.
#include "program_fixture.h"

#include "core/meldungen.h"
#include "core/ui/form083.h"
#include "platform/ui/focus_style.h"
#include "platform/ui/qt_dialogs.h"
#include "support/window_activation.h"

#include <QAbstractItemView>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The control as its window shows it, and the room around it where a focus frame may stand.
QImage picture(QWidget* control)
{
    QWidget* window = control->window();
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    return window->grab(place.adjusted(-3, -3, 3, 3)).toImage();
}

std::string named(const QWidget* control)
{
    return std::string(control->metaObject()->className()) + " " + control->objectName().toStdString();
}

// A control that takes Tab itself (a grid moves to its next cell, a text area writes it): the walk
// presses Ctrl+Tab there, which leaves a text area (a grid keeps the focus on both).
bool takesTab(const QWidget* control)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control))
        return view->tabKeyNavigation();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
        return !text->tabChangesFocus();
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return !text->tabChangesFocus();
    return false;
}

// The open editor of a list's or grid's cell.
bool inAGrid(const QWidget* control)
{
    for (const QWidget* w = control->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

// The control after `control` in its window's Tab order; null when there is none.
QWidget* nextStop(QWidget* control)
{
    for (QWidget* w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (w->window() == control->window() && !control->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)
            && w->isEnabled() && w->isVisible() && !w->focusProxy())
            return w;
    }
    return nullptr;
}

class FocusShownTest : public programtest::ProgramTest {
protected:
    void SetUp() override
    {
        platform::useProgramStyle();
        ProgramTest::SetUp();
    }

    // Keeps the two pictures of a control that looks alike in both.
    static void keep(const QImage& focused, const QImage& other, const std::string& name)
    {
        const QString folder = qEnvironmentVariable("VANTIKO_KEEP_WINDOWS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        const QString base = folder + u'/' + QString::fromStdString(name).replace(u' ', u'-');
        focused.save(base + QStringLiteral("-focused.png"));
        other.save(base + QStringLiteral("-other.png"));
    }

    // Walks `window` with Tab, once round from the control that has the focus: each control
    // the focus stops at is pictured with the focus and again once the focus has moved on, and
    // a push button also as the default button without the focus. Returns the controls.
    std::vector<QWidget*> walk(QWidget* window, const char* step)
    {
        std::vector<QWidget*> stops;
        if (!testsupport::activate(window)) {
            ADD_FAILURE() << step << ": the window does not become active";
            return stops;
        }
        while (QWidget* at = QApplication::focusWidget()) {
            if (at->window() != window || std::find(stops.begin(), stops.end(), at) != stops.end())
                break;
            if (inAGrid(at)) {
                // A cell's open editor: Escape closes it, and the grid has the focus.
                QTest::keyClick(at, Qt::Key_Escape);
                settle();
                continue;
            }
            stops.push_back(at);
            const QImage focused = picture(at);
            const QPointer<QWidget> control = at;
            QTest::keyClick(at, Qt::Key_Tab, takesTab(at) ? Qt::ControlModifier : Qt::NoModifier);
            settle();
            if (!control) {
                ADD_FAILURE() << step << ": the focus's control went with Tab";
                break;
            }
            if (QWidget* now = QApplication::focusWidget(); now == at || at->isAncestorOf(now)) {
                // A grid keeps the focus on Tab and Ctrl+Tab alike (it moves to its next cell):
                // the focus is moved on to the next control.
                if (QWidget* next = nextStop(at))
                    next->setFocus(Qt::TabFocusReason);
                else
                    at->clearFocus(); // the only stop of its window
                settle();
            }
            const std::string what = std::string(step) + ": " + named(at);
            const QImage without = picture(at);
            EXPECT_NE(focused, without) << what << " looks the same with the focus and without it";
            if (focused == without)
                keep(focused, without, what);
            if (auto* button = qobject_cast<QPushButton*>(at)) {
                const bool wasDefault = button->isDefault();
                button->setDefault(true);
                const QImage asDefault = picture(at);
                button->setDefault(wasDefault);
                EXPECT_NE(focused, asDefault) << what << " with the focus looks as the default button does";
                if (focused == asDefault)
                    keep(focused, asDefault, what + " default");
            }
            if (!at->isVisible() || QApplication::activeWindow() != window)
                break;
            if (!QApplication::focusWidget())
                at->setFocus(Qt::TabFocusReason);
        }
        return stops;
    }
};

// Every form of the program, opened as a person opens it.
TEST_F(FocusShownTest, EveryControlOfEveryFormShowsItsFocus)
{
    everyForm([&](QWidget* form, const char* step) {
        if (!form)
            return; // the main window has a menu bar and a picture, nothing Tab stops at
        const std::vector<QWidget*> stops = walk(form, step);
        EXPECT_FALSE(stops.empty()) << step << ": Tab stops nowhere";
    });
}

// The message windows and the program's message box.
TEST_F(FocusShownTest, TheMessageWindowsAndBoxesShowTheFocus)
{
    ASSERT_TRUE(Meldung03(0, QStringLiteral("Meldung \"keine geänderten Eingabefelder\""), nullptr, 0, false, true, false));
    TForm083* question = testsupport::shown<TForm083>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(walk(question, "question window").size(), 2u);
    question->close();
    settle();

    const std::unique_ptr<QMessageBox> box =
        platform::QtDialogs::createBox(main.get(), QStringLiteral("Frage"), QStringLiteral("Speichern?"), true);
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_EQ(walk(box.get(), "message box").size(), 2u);
}

} // namespace
