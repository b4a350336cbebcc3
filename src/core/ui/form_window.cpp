#include "core/ui/form_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMoveEvent>
#include <QPixmapCache>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace core::ui {

namespace {

// Watches a window's native window for the frame its window manager gives it, and places the
// window again when the frame differs from the one it was placed with.
class FramePlacement : public QObject {
public:
    explicit FramePlacement(QWidget* window)
        : QObject(window)
        , window_(window)
    {
        setObjectName(QStringLiteral("FramePlacement"));
        // The frame's extents may come after the window's last event of its framing: they are
        // looked at a little longer (a few seconds at most) until there is a frame.
        waitForFrame_.setInterval(50);
        connect(&waitForFrame_, &QTimer::timeout, this, [this] {
            if (++ticks_ > 60 || !window_->isVisible()) {
                waitForFrame_.stop();
                ticks_ = 0;
                return;
            }
            if (frameMargins(window_) != placedWith_)
                placeNow();
            if (!placedWith_.isNull()) {
                waitForFrame_.stop();
                ticks_ = 0;
            }
        });
        window->installEventFilter(this);
        watchNativeWindow();
    }

    void place(std::function<void()> routine)
    {
        place_ = std::move(routine);
        placeNow();
    }

private:
    void watchNativeWindow()
    {
        QWindow* handle = window_->windowHandle();
        if (handle && handle != handle_) {
            handle_ = handle;
            handle->installEventFilter(this);
        }
    }

    void placeNow()
    {
        sincePlaced_.start();
        placedWith_ = frameMargins(window_);
        if (place_)
            place_();
        // The routine puts the frame's corner where it belongs; the widget turns that into the
        // place of its inside with the frame it heard of in the window manager's last answer,
        // which may still be none while the frame is known (the extents came after that
        // answer). The inside's place is worked out here from the frame known now. The native
        // window may also hold a size from an answer that has not reached the widget yet: the
        // whole geometry is asked for.
        const QRect inside(window_->frameGeometry().topLeft() + QPoint(placedWith_.left(), placedWith_.top()),
                           window_->size());
        QWindow* handle = window_->windowHandle();
        if (handle && window_->isVisible()) {
            if (handle->geometry() != inside)
                handle->setGeometry(inside);
            // As the native window holds it (on a scaled screen, in whole device pixels).
            intended_ = handle->geometry();
            // The widget takes its place and its frame from the native window when that reports
            // a move: so it holds them now, also where no answer will come to tell it (the
            // window manager's last one ends where the window stood before). Not while the
            // native window has forgotten the frame (shown anew and not framed yet).
            if (handle->frameMargins() == placedWith_) {
                QMoveEvent moved(handle->position(), handle->position());
                QCoreApplication::sendEvent(handle, &moved);
            }
        } else {
            intended_ = inside;
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_) {
            if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show) {
                watchNativeWindow();
                if (event->type() == QEvent::Show) {
                    tries_ = 0;
                    waitForFrame_.start();
                }
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::Expose:
        case QEvent::Move:
        case QEvent::Resize: {
            if (!window_->isVisible())
                break;
            // The window manager reports the frame as it maps the window into it; until the
            // window stands where it was put, frame included, it is put there again (a request
            // made before the frame was known may land elsewhere).
            const bool frameChanged = frameMargins(window_) != placedWith_;
            const bool framed = !placedWith_.isNull() || window_->windowHandle()->isExposed();
            // Shortly after it was put there the window manager's answers still come in (one to
            // an earlier request may come last); later a move is the user's. The native window
            // holds the answer already; the widget hears of it only after this filter.
            const bool there = window_->windowHandle()->geometry() == intended_;
            const bool astray = framed && !there && tries_ < 4 && sincePlaced_.isValid() && sincePlaced_.elapsed() < 2000;
            if (frameChanged || astray) {
                ++tries_;
                placeNow();
            }
            break;
        }
        default: break;
        }
        return false;
    }

    QWidget* window_;
    QWindow* handle_ = nullptr;
    std::function<void()> place_;
    QMargins placedWith_;
    QRect intended_; // the native window's geometry as placed
    int tries_ = 0; // placements since the window was shown that did not land
    QElapsedTimer sincePlaced_;
    QTimer waitForFrame_;
    int ticks_ = 0;
};

} // namespace

void settleLayout(QWidget* window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = window->layout())
        layout->activate();
}

void fitAndCentre(QWidget* window)
{
    if (!window)
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    settleLayout(window);
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameMarginsRoundedUp(window);
    const QSize inside = area.size().shrunkBy(frame);
    // Too large for the area: as small as the area needs, no smaller than the window can be.
    const QSize fitted = window->size().boundedTo(inside).expandedTo(window->minimumSize());
    if (fitted != window->size())
        window->resize(fitted);
    const QSize size = window->size().grownBy(frame);
    window->move(area.left() + std::max(0, (area.width() - size.width()) / 2),
                 area.top() + std::max(0, (area.height() - size.height()) / 2));
}

QMargins frameMargins(const QWidget* window)
{
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    const QMargins now = handle ? handle->frameMargins() : QMargins();
    // The platform forgets the frame for a while when the window manager frames the window
    // again (as it does when the window is shown anew): the frame known last stays known.
    static const char* const known = "frameKnownLast";
    if (!now.isNull()) {
        const_cast<QWidget*>(window)->setProperty(known, QRect(now.left(), now.top(), now.right(), now.bottom()));
        return now;
    }
    const QVariant last = window ? window->property(known) : QVariant();
    if (!last.isValid())
        return now;
    const QRect r = last.toRect();
    return QMargins(r.x(), r.y(), r.width(), r.height());
}

QMargins frameMarginsRoundedUp(const QWidget* window)
{
    const QMargins frame = frameMargins(window);
    const qreal ratio = window ? window->devicePixelRatioF() : 1.0;
    if (frame.isNull() || ratio <= 0)
        return frame;
    // Qt rounds the device pixels of each side to the nearest logical pixel: the most device
    // pixels that round to the value given, in logical pixels rounded up.
    const auto up = [ratio](int logical) {
        if (logical <= 0)
            return logical;
        const int mostDevicePixels = int(std::ceil((logical + 0.5) * ratio)) - 1;
        return int(std::ceil(mostDevicePixels / ratio - 1e-9));
    };
    return {up(frame.left()), up(frame.top()), up(frame.right()), up(frame.bottom())};
}

void placeWithFrame(QWidget* window, std::function<void()> place)
{
    if (!window)
        return;
    auto* placement = window->findChild<FramePlacement*>(QStringLiteral("FramePlacement"), Qt::FindDirectChildrenOnly);
    if (!placement)
        placement = new FramePlacement(window);
    placement->place(std::move(place));
}

void centreOnWorkArea(QWidget* window)
{
    placeWithFrame(window, [window] { fitAndCentre(window); });
}

void showOver(QWidget* window, QWidget* form)
{
    if (!window)
        return;
    QWidget* over = form ? form->window() : nullptr;
    if (over && over != window && over->isVisible()) {
        // The native windows exist before the window is shown: the window manager reads whom
        // the window belongs to when it maps it.
        window->winId();
        over->winId();
        window->windowHandle()->setTransientParent(over->windowHandle());
    }
    window->show();
}

ContentScrollArea::ContentScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    // Not a stop of its own for Tab: the focus goes through the controls in it, and the area
    // scrolls to the one that takes it.
    setFocusPolicy(Qt::NoFocus);
}

void ContentScrollArea::setScrolling(bool scrolling)
{
    if (scrolling == scrolling_)
        return;
    scrolling_ = scrolling;
    setVerticalScrollBarPolicy(scrolling ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    updateGeometry();
}

QSize ContentScrollArea::sizeHint() const
{
    // QScrollArea bounds its wish to a few dozen lines; the form is to look as without it.
    return widget() ? widget()->minimumSizeHint() : QScrollArea::sizeHint();
}

QSize ContentScrollArea::minimumSizeHint() const
{
    if (!widget())
        return QScrollArea::minimumSizeHint();
    const QSize contents = widget()->minimumSizeHint();
    if (!scrolling_)
        return contents;
    // As wide as the contents beside the scroll bar; a few lines high.
    return QSize(contents.width() + verticalScrollBar()->sizeHint().width(), 4 * fontMetrics().height());
}

bool ContentScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // The contents' needs changed: so have the area's.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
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
