#include "core/ui/form_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QPixmapCache>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace core::ui {

void centreOnWorkArea(QWidget* window)
{
    if (!window)
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The size the window takes for its contents, not the one it had before they changed: the
    // layouts' pending requests are carried out first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = window->layout())
        layout->activate();
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                 area.top() + std::max(0, (area.height() - size.height()) / 2));
}

void freeOnClose(QWidget* window)
{
    if (!window)
        return;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // The style keeps its drawings (button faces, headings, frames) in the pixmap cache under the
    // palettes of the controls; a freed form's palettes never come back, so neither would a
    // request for those drawings.
    QObject::connect(window, &QObject::destroyed, [] { QPixmapCache::clear(); });
}

} // namespace core::ui
