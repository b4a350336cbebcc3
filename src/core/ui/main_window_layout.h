#pragma once
// The main window's geometry: its margins in the work area, and the start picture fitted into
// the client area with the window shrunk around it.
#include <QRect>
#include <QSize>

namespace core {

struct Margins {
    int top = 0, bottom = 0, left = 0, right = 0;
};
// 1.5 % of the work area's height at top and bottom, 2 % of its width at the sides, halves to
// the even neighbour.
Margins windowMargins(int workWidth, int workHeight);

// The picture fitted into aw x ah keeping its proportions (0 x 0 when nothing fits).
QSize fitPicture(int aw, int ah, QSize picture);

// The main window's place and its picture area, computed the way every activation does it.
struct MainWindowLayout {
    QRect window; // client geometry in work-area coordinates
    QRect image; // picture control inside the client area
    QSize drawn; // size the picture is drawn in
};
// `menuHeight` is the part of the client area above the picture area, `statusHeight` the
// status bar's height; a null `picture` means no picture is loaded.
MainWindowLayout layoutMainWindow(QSize workArea, int menuHeight, int statusHeight, QSize picture);

} // namespace core
