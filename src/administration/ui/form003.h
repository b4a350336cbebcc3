#pragma once
// The project form TForm003: number, names, person in charge, address, installation date and
// remark of the open project; save and continue to the customer form, project information,
// delete.
#include "administration/projekt.h"
#include "administration/ui/admin_form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform {
class DatePicker;
}

namespace administration::ui {

class TForm003 : public AdminForm {
    Q_OBJECT
public:
    explicit TForm003(QWidget* owner);

    QLineEdit* Edit1 = nullptr; // PNr
    QLineEdit* Edit2 = nullptr; // PName1
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr; // PBearbeiter
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    platform::DatePicker* DateTimePicker1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    void FormCreate() override;
    ProjectEdits edits() const;
    bool Speichere_Projekt();
    bool Pruefe_ob_Aenderungen();
    void Weiter();
    void Button01Click();
    void Button02Click();
    void Button03Click();
    void Button80Click();
    void Button81Click();
    void Button82Click();

private:
    // Takes the date typed into the date field; false, with the focus there, when it is no date.
    bool dateTaken();
    void Lese_Projekt();
    void showEdits(const ProjectEdits& e);

    bool readFailed_ = false;
    ProjectEdits shown_; // as read or last saved
};

} // namespace administration::ui
