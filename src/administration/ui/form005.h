#pragma once
// The customer form TForm005: the customer of the open project with its telephone, fax and
// e-mail; save and continue to the configurator, delete.
#include "administration/kunde.h"
#include "administration/ui/admin_form.h"

class QLabel;
class QLineEdit;

namespace administration::ui {

class TForm005 : public AdminForm {
    Q_OBJECT
public:
    explicit TForm005(QWidget* owner);

    QLineEdit* Edit2 = nullptr; // KDName1
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit6 = nullptr; // KDStrasse
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr; // telephone
    QLineEdit* Edit13 = nullptr; // fax
    QLineEdit* Edit14 = nullptr; // e-mail

    // Reads the customer once per instance (the form's activation at its creation).
    void FormCreate() override;
    CustomerEdits edits() const;
    bool Speichere_Kunde();
    bool Pruefe_ob_Aenderungen();
    void Weiter();
    void Button01Click();
    void Button02Click();
    void Button80Click();
    void Button81Click();
    void Button82Click();

private:
    void showEdits(const CustomerEdits& e);

    KomArten kinds_;
};

} // namespace administration::ui
