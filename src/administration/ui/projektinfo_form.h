#pragma once
// The project information TForm012: the open project's names, creation and change stamps,
// read-only; Button81 returns to the project form.
#include "administration/ui/admin_form.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace administration::ui {

class TForm012 : public AdminForm {
    Q_OBJECT
public:
    explicit TForm012(QWidget* owner);

    QLabel* Label50 = nullptr;
    QLabel* Label51 = nullptr;
    QLabel* Label52 = nullptr;
    QDateEdit* DateTimePicker1 = nullptr;
    QTimeEdit* DateTimePicker2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QDateEdit* DateTimePicker3 = nullptr;
    QTimeEdit* DateTimePicker4 = nullptr;
    QLineEdit* Edit2 = nullptr;

    void FormCreate() override;
    void Lese_Projektdaten();
    void Button81Click();
};

} // namespace administration::ui
