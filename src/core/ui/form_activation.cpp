#include "core/ui/form_activation.h"

#include "core/ui/event_handler.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace core::ui {

// Follows which window of the program is active, for every form that has an activation routine.
class ActivationTracker : public QObject {
public:
    // The application's tracker; made on first use unless `make` is false (null then).
    static ActivationTracker* instance(bool make = true)
    {
        static QPointer<ActivationTracker> tracker;
        if (!tracker && make && qApp) {
            tracker = new ActivationTracker(qApp);
            qApp->installEventFilter(tracker);
        }
        return tracker;
    }

    void add(FormActivation* f) { forms_.push_back(f); }
    void remove(FormActivation* f) { forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end()); }

    // The window `w` has become the active window of the program.
    void windowActivated(QWidget* w)
    {
        // The same window again: the program comes back from another application, or the
        // window system reports an activation the form has already had.
        if (!w || w == lastActive_)
            return;
        QWidget* const previous = lastActive_;
        lastActive_ = w;
        const bool plain = isPlainWindow(w);
        // A dialog loses the activation to any other window; a plain window only to another
        // plain window.
        QWidget* leaving = nullptr;
        if (previous && !isPlainWindow(previous))
            leaving = previous;
        bool activates = !plain;
        if (plain && w != current_) {
            if (current_ && !leaving)
                leaving = current_;
            current_ = w;
            activates = true;
        }
        if (FormActivation* f = find(leaving); f && f->left_) {
            runHandler(f->left_);
            // What the leaving form did may have activated another window meanwhile.
            if (lastActive_ != w)
                return;
        }
        if (FormActivation* f = find(w); f && activates)
            f->run();
    }

    QWidget* current() const { return current_ && current_->isVisible() ? current_.data() : nullptr; }

private:
    explicit ActivationTracker(QObject* parent)
        : QObject(parent)
    {
    }

    // A window of its own: a form, not one of the program's dialogs.
    bool isPlainWindow(const QWidget* w) const
    {
        if (const FormActivation* f = find(w))
            return f->kind_ == FormActivation::Kind::Form;
        return !qobject_cast<const QDialog*>(w);
    }

    FormActivation* find(const QWidget* w) const
    {
        if (!w)
            return nullptr;
        const auto it = std::find_if(forms_.begin(), forms_.end(), [w](FormActivation* f) { return f->form_ == w; });
        return it == forms_.end() ? nullptr : *it;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow())
            return false;
        if (event->type() == QEvent::ActivationChange && w == QApplication::activeWindow()) {
            windowActivated(w);
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            // A window the program hides is no longer active; showing it again activates it anew.
            if (w == lastActive_)
                lastActive_ = nullptr;
            if (w == current_)
                current_ = nullptr;
        }
        return false;
    }

    std::vector<FormActivation*> forms_;
    QPointer<QWidget> lastActive_; // the window active last, of any kind
    QPointer<QWidget> current_; // the plain window active last: the program's active form
};

FormActivation::FormActivation(QWidget* form, Routine activated, std::function<void()> left, Kind kind)
    : QObject(form)
    , form_(form)
    , activated_(std::move(activated))
    , left_(std::move(left))
    , kind_(kind)
{
    if (ActivationTracker* t = ActivationTracker::instance())
        t->add(this);
}

FormActivation::~FormActivation()
{
    if (ActivationTracker* t = ActivationTracker::instance(false))
        t->remove(this);
}

void FormActivation::activateNow()
{
    if (ActivationTracker* t = ActivationTracker::instance())
        t->windowActivated(form_);
}

void FormActivation::run()
{
    ++runs_;
    if (activated_)
        runHandler([this] { activated_(runs_ == 1 ? Activation::Created : Activation::Returned); });
}

QWidget* activeForm()
{
    if (ActivationTracker* t = ActivationTracker::instance(false); t && t->current())
        return t->current();
    return QApplication::activeWindow();
}

} // namespace core::ui
