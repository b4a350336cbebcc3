#pragma once
// Where a form opens and how it ends. The forms open in the middle of the screen's work area
// (the screen less panels and docks) by themselves: without a window manager nobody else places
// them, and a window left unplaced opens at the screen's corner. A closed form is freed: every
// visit makes a new one, so a kept one would only pile up.
class QWidget;

namespace core::ui {

// Centres the top-level window, frame included, on the work area of its screen: the spare room
// halved and cut to whole pixels. A window larger than the work area keeps its top-left corner,
// and with it the title bar, inside the area.
void centreOnWorkArea(QWidget* window);

// The window is deleted once the event loop is back from the handler that closed it, so that
// handler can still finish. What the style drew for it goes with it.
void freeOnClose(QWidget* window);

} // namespace core::ui
