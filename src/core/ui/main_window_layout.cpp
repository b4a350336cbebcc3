/*
 * Works out the main window's rectangle in the work area and where its picture sits inside the
 * client area. windowMargins gives the first inset. layoutMainWindow then shrinks the window to
 * the fitted picture, centres it again, and fits the picture a second time into the smaller client
 * area. fitPicture does the fitting in both passes.
 */
#include "core/ui/main_window_layout.h"

#include "core/base/numbers.h"

#include <cmath>

namespace core {

Margins windowMargins(int workWidth, int workHeight)
{
    Margins m;
    // Example: a 1920 x 1080 work area gives 16.2, rounded to 16, at top and bottom, and 38.4,
    // rounded to 38, at each side.
    m.top = m.bottom = roundHalfEven(workHeight / 100.0 * 1.5);
    m.left = m.right = roundHalfEven(workWidth / 100.0 * 2);
    return m;
}

QSize fitPicture(int aw, int ah, QSize picture)
{
    // A side of zero or less would divide by zero below, so nothing is fitted.
    if (picture.width() <= 0 || picture.height() <= 0)
        return QSize(0, 0);
    int pw = aw;
    // The width is fitted first and the height follows the proportion, truncated. Example: a 400 x
    // 300 picture in an 800 x 500 area gives ph = 600, which is too tall, so pw = trunc(500 * 400
    // / 300) = 666 and ph = 500.
    int ph = int(std::trunc(double(aw) * picture.height() / picture.width()));
    if (ah < ph) {
        pw = int(std::trunc(double(ah) * picture.width() / picture.height()));
        ph = ah;
    }
    return QSize(pw, ph);
}

MainWindowLayout layoutMainWindow(QSize workArea, int menuHeight, int statusHeight, QSize picture)
{
    const int W = workArea.width();
    const int H = workArea.height();
    const Margins m = windowMargins(W, H);
    MainWindowLayout out;
    out.window = QRect(m.left, m.top, W - m.left - m.right, H - m.top - m.bottom);
    const bool loaded = !picture.isEmpty();
    // The room left for the picture: 10 pixels less in width, and the menu part, 8 pixels and the
    // status bar less in height.
    auto available = [&](const QRect& window) {
        return QSize(window.width() - 10, window.height() - menuHeight - 8 - statusHeight);
    };

    QSize a = available(out.window);
    if (loaded) {
        const QSize p = fitPicture(a.width(), a.height(), picture);
        if (p.width() > 0 && p.height() > 0) {
            // The window loses exactly the slack between the available room and the fitted
            // picture, then is centred in the work area with integer halves.
            const int newWidth = out.window.width() - (a.width() - p.width());
            const int newHeight = out.window.height() - (a.height() - p.height());
            out.window = QRect((W - newWidth) / 2, (H - newHeight) / 2, newWidth, newHeight);
        }
    }

    // Computed again because the window may have shrunk. The picture control starts at 5 (half of
    // the 10-pixel border) plus half the spare room, and keeps the full available size.
    a = available(out.window);
    if (a.width() > 0 && a.height() > 0 && loaded) {
        const QSize p = fitPicture(a.width(), a.height(), picture);
        out.drawn = p;
        out.image = QRect((a.width() - p.width()) / 2 + 5, (a.height() - p.height()) / 2 + 5, a.width(), a.height());
    } else {
        // Without a picture, or when no room is left, the control is empty at the border's corner
        // and `drawn` stays empty.
        out.image = QRect(5, 5, 0, 0);
    }
    return out;
}

} // namespace core
