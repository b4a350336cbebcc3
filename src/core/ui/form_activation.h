#pragma once
// When a form's activation routine runs. A form is activated when it becomes the program's
// active form: when it is created and shown, and when the user comes back to it from another
// window of the program. Not when the program as a whole is activated again from another
// application, and never twice for one activation.
//
// Dialogs (message boxes, questions, file dialogs, the message windows and the wait dialog) do
// not take the activation from the form they are opened over, so closing one of them does not
// activate that form again: a form's routine, or a choice, may show such a dialog without the
// routine running again when it closes. A dialog that has an activation routine of its own runs
// it when it is shown and whenever the user comes back to it, and is told when another window
// of the program takes the activation from it.
#include <QObject>

#include <functional>

class QWidget;

namespace core::ui {

enum class Activation {
    Created, // the first activation: the form has just been created and shown
    Returned, // the user came back to the form from another window of the program
};

class FormActivation : public QObject {
    Q_OBJECT
public:
    using Routine = std::function<void(Activation)>;
    enum class Kind { Form, Dialog };
    // Watches `form`, a top-level window, and owned by it. `left` runs when another window of
    // the program takes the activation from the form (not when the program loses it).
    FormActivation(QWidget* form, Routine activated, std::function<void()> left = {}, Kind kind = Kind::Form);
    ~FormActivation() override;

    // The form has just been shown: it becomes the program's active form now, without waiting
    // for the window system (which may never say so, or only later). Runs the routine unless
    // the form already is the active form.
    void activateNow();

    int runs() const { return runs_; }

private:
    friend class ActivationTracker;
    void run();

    QWidget* form_;
    Routine activated_;
    std::function<void()> left_;
    Kind kind_;
    int runs_ = 0;
};

// The program's active form: the plain window (not a dialog) activated last and still shown;
// otherwise the active window. Null when there is none. The windows a form opens over itself
// (message windows, the wait dialog) stay above it.
QWidget* activeForm();

} // namespace core::ui
