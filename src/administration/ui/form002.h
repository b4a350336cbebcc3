#pragma once
// The project list (TForm002) and the print selection (TForm007): one grid of the projects with
// an incremental search by the first name line.
#include "administration/ui/admin_form.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace administration::ui {

class ProjectListForm : public AdminForm {
    Q_OBJECT
public:
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;

    void FormCreate() override;
    // The search text after a key press in Edit1, before the edit applies the key.
    void Edit1OnKeyPress(const QString& text, bool backspace);
    void Button01Click();
    int currentRow() const;

protected:
    ProjectListForm(int formNr, QWidget* owner);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The key of the current row from the "P.ID." column into VProjekt (VPID, VPIDStr).
    void takeKey();
    virtual void Projektaufruf_aufbereiten() = 0;

private:
    void Init_MaskText();
    void Lese_TProjekt();
};

class TForm002 : public ProjectListForm {
    Q_OBJECT
public:
    explicit TForm002(QWidget* owner);
    void Button02Click();
    void Button03Click();

protected:
    void Projektaufruf_aufbereiten() override;
};

class TForm007 : public ProjectListForm {
    Q_OBJECT
public:
    explicit TForm007(QWidget* owner);

protected:
    void Projektaufruf_aufbereiten() override;
};

} // namespace administration::ui
