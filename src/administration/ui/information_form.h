#pragma once
// The information box TForm011: the maker's picture, telephone, fax, e-mail and internet
// entries, and the copyright text; Button80 returns to the main window.
#include "administration/ui/admin_form.h"

class QLabel;

namespace administration::ui {

class TForm011 : public AdminForm {
    Q_OBJECT
public:
    explicit TForm011(QWidget* owner);

    QLabel* Image1 = nullptr;
    QLabel* Label50 = nullptr; // telephone
    QLabel* Label51 = nullptr; // fax
    QLabel* Label52 = nullptr; // e-mail
    QLabel* Label53 = nullptr; // internet
    QLabel* Label5 = nullptr; // copyright

    void FormCreate() override;
    void Button80Click();
};

} // namespace administration::ui
