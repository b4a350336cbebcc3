#pragma once
// Where a form opens and how it ends. The forms open in the middle of the screen's work area
// (the screen less panels and docks) by themselves: without a window manager nobody else places
// them, and a window left unplaced opens at the screen's corner. A closed form is freed: every
// visit makes a new one, so a kept one would only pile up.
#include <QMargins>
#include <QScrollArea>

#include <functional>

class QWidget;

namespace core::ui {

// Centres the top-level window, frame included, on the work area of its screen: the spare room
// halved and cut to whole pixels. A window larger than the work area is made smaller first, down
// to its minimum size; one larger still keeps its top-left corner, and with it the title bar,
// inside the area. Placed again when the window manager frames the window (see placeWithFrame).
void centreOnWorkArea(QWidget* window);
// The same once, without following the frame: for a form's own placing routine.
void fitAndCentre(QWidget* window);

// Runs `place` now, and again whenever the window manager has changed the window's frame since:
// a window manager frames a window only after it is shown, so a place worked out before knows
// nothing of the title bar. A move by the user leaves the frame as it is and is kept. A later
// call replaces the routine. `place` gives the window its size and puts its frame's corner
// (QWidget::move); the inside goes where the frame known now puts it, also while the widget has
// not heard of that frame yet, and the window is asked for that whole geometry, also where an
// answer of the window manager still on its way holds another one.
void placeWithFrame(QWidget* window, std::function<void()> place);

// Carries out the layouts' pending requests, so that the window's size hints are those of its
// contents now.
void settleLayout(QWidget* window);

// The window's frame as far as it is known: none before the window manager has framed it.
QMargins frameMargins(const QWidget* window);
// The same with each side rounded up to whole logical pixels: on a scaled screen a side of 20
// device pixels is 13.33 logical ones, which Qt gives as 13. A window fitted inside the work area
// less this frame keeps its frame inside the area to the last device pixel.
QMargins frameMarginsRoundedUp(const QWidget* window);

// Shows the modeless window `window` above `form` (a transient window of it): a click on the
// form, under a window manager, does not hide the window behind it. The owner stays as it is.
void showOver(QWidget* window, QWidget* form);

// The part of a form that scrolls when the work area is too small for the whole form (the
// buttons stay outside it, always in sight). Frameless, and until it is told to scroll it needs
// the room its contents need, so the form looks as without it.
class ContentScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit ContentScrollArea(QWidget* parent);
    // Scrolling: the area may be lower than its contents (never narrower).
    void setScrolling(bool scrolling);
    bool scrolling() const { return scrolling_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool scrolling_ = false;
};

// The window is deleted once the event loop is back from the handler that closed it, so that
// handler can still finish. What the style drew for it goes with it.
void freeOnClose(QWidget* window);

} // namespace core::ui
