#pragma once
// The own-company form TForm004: the company "Default Firma" names, with its telephone, fax and
// e-mail; save (it becomes the default) and return to the main window, delete.
#include "administration/firma.h"
#include "administration/ui/admin_form.h"

class QLineEdit;

namespace administration::ui {

class TForm004 : public AdminForm {
    Q_OBJECT
public:
    explicit TForm004(QWidget* owner);

    QLineEdit* Edit2 = nullptr; // FName1
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit6 = nullptr; // FStrasse
    QLineEdit* Edit7 = nullptr;
    QLineEdit* Edit8 = nullptr;
    QLineEdit* Edit9 = nullptr;
    QLineEdit* Edit10 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QLineEdit* Edit12 = nullptr; // telephone
    QLineEdit* Edit13 = nullptr; // fax
    QLineEdit* Edit14 = nullptr; // e-mail

    // Reads the company once per instance (the form's activation at its creation).
    void FormCreate() override;
    CompanyEdits edits() const;
    bool Speichere_Firma();
    bool Pruefe_ob_Aenderungen();
    void Button01Click();
    void Button02Click();
    void Button80Click();

protected:
    // The frame's close handler, then the hand-over keys are cleared: the company's keys belong
    // to this form only.
    void closeEvent(QCloseEvent* event) override;

private:
    void showEdits(const CompanyEdits& e);

    KomArten kinds_;
};

} // namespace administration::ui
