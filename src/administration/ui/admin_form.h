#pragma once
// The window every administration form is built on: its mask found while the window is built,
// the caption from "Header01", the bottom button row laid out from the mask fields, the list
// grid's columns, activation run at once when the form is created, and the return through the
// form stack when it closes. A closed form is freed once the event loop is back from the
// handler that closed it, so that handler can still finish; every visit makes a new form.
#include "administration/frame.h"
#include "core/ui/event_handler.h"
#include "core/ui/form_activation.h"
#include "core/ui/form_window.h"

#include <QWidget>

#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace administration::ui {

class AdminForm : public QWidget {
    Q_OBJECT
public:
    int formNr() const { return frame_.formNr; }
    QPushButton* button(const QString& name) const;
    bool isClosed() const { return closed_; }

    // Runs once after the controls exist: the form's own creation steps.
    virtual void FormCreate() { }
    // The activation handler of the form's first activation: the frame's part clears
    // Modul_End; forms add their own steps. Later activations only clear Modul_End: the data
    // were read once, when the form was created.
    virtual void FormActivate();
    // Back one form: the close handler returns to the form below on the stack.
    void closeForm() { close(); }

    // Creates a form, shows it in the middle of the work area and runs its activation at once:
    // the navigation decides right after the creation whether the new form has already ended.
    template <typename Form> static Form* create(QWidget* owner)
    {
        auto* form = new Form(owner);
        form->FormCreate();
        form->show();
        core::ui::centreOnWorkArea(form);
        form->activation_->activateNow();
        return form;
    }

protected:
    // Finds the mask and sets the caption (the window-parameter step).
    AdminForm(int formNr, QWidget* owner);

    // The bottom row: a button with its design caption; its place is set by Init_Button.
    QPushButton* addButton(const QString& name, const QString& designCaption, void (AdminForm::*handler)());
    template <typename F> QPushButton* addButton(const QString& name, const QString& designCaption, void (F::*handler)())
    {
        return addButton(name, designCaption, static_cast<void (AdminForm::*)()>(handler));
    }
    // The area above the button row, for the form's own controls.
    QWidget* body() const { return body_; }

    // A label captioned by a mask field (Init_MaskText), and an edit in the forms' bold
    // 16-pixel font. The edit's limit holds for what the user types, not for what is shown: a
    // stored text longer than the limit is shown whole (showText) and can only be shortened.
    QLabel* maskLabel(const char* objectName, const char* field);
    QLineEdit* boldEdit(const char* objectName, int maxLength);
    static void showText(QLineEdit* edit, const QString& text);
    void Init_MaskText();

    void Init_Button();
    void Init_StringGrid1(QTableWidget* grid);
    int StringGrid1Lines = 0;

    // Back to the main window: every stack entry above it goes, then the form closes.
    void backToMain();

    void closeEvent(QCloseEvent* event) override;
    // The close handler's own steps, before the stack decides where to go.
    virtual void FormClose() { }

    bool MaskReadOK = false;

private:
    FormFrame frame_;
    std::vector<std::pair<QLabel*, QString>> labels_;
    QWidget* body_ = nullptr;
    QWidget* buttonPanel_ = nullptr;
    bool closed_ = false;
    core::ui::FormActivation* activation_ = nullptr;
};

} // namespace administration::ui
