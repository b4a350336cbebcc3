#pragma once
// The window system's side of activation, for window tests: a window made the active one, and
// the user switching to another application and back.
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testsupport {

// The window system makes `w` the active window; false when it does not become active.
inline bool activate(QWidget* w)
{
    w->activateWindow();
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; });
}

// The user switches to another application and back: the program has no active window
// meanwhile, then `active` gets the activation again.
inline void switchApplicationAwayAndBack(QWidget* active)
{
    QApplicationStateChangeEvent away(Qt::ApplicationInactive);
    QApplication::sendEvent(qApp, &away);
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    QApplicationStateChangeEvent back(Qt::ApplicationActive);
    QApplication::sendEvent(qApp, &back);
    QApplication::setActiveWindow(active);
    QApplication::processEvents();
}

} // namespace testsupport
