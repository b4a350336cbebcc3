#pragma once
// The environment settings form TForm009: version, print logo, current price type, discount,
// VAT rate, the four page margins, language and standard currency.
#include "administration/ui/admin_form.h"
#include "administration/vorgabewerte.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace administration::ui {

// An edit with up and down buttons that keep their own position: a step writes the new
// position into the edit, whatever the edit shows (a stored value outside the range is shown
// as it stands until a step replaces it).
class UpDown : public QObject {
    Q_OBJECT
public:
    UpDown(QLineEdit* edit, int min, int max, int position, QWidget* parent);
    int position() const { return position_; }
    void setPosition(int p) { position_ = std::clamp(p, min_, max_); }
    void step(int delta);
    QToolButton* up = nullptr;
    QToolButton* down = nullptr;
signals:
    void stepped();

private:
    QLineEdit* edit_;
    int min_, max_, position_;
};

class TForm009 : public AdminForm {
    Q_OBJECT
public:
    explicit TForm009(QWidget* owner);

    QLabel* Label50 = nullptr; // version
    QLineEdit* Edit1 = nullptr; // logo
    QToolButton* SpeedButton1 = nullptr;
    QComboBox* ComboBox1 = nullptr; // price type
    QLineEdit* Edit2 = nullptr; // discount
    QLineEdit* Edit3 = nullptr; // VAT
    QLineEdit* Edit4 = nullptr; // margins: top, left, bottom, right
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit7 = nullptr;
    QComboBox* ComboBox2 = nullptr; // language
    QComboBox* ComboBox3 = nullptr; // currency
    UpDown* UpDown1 = nullptr;
    UpDown* UpDown2 = nullptr;
    UpDown* UpDown3 = nullptr;
    UpDown* UpDown4 = nullptr;
    UpDown* UpDown5 = nullptr;
    UpDown* UpDown6 = nullptr;

    // Reads the settings once per instance (the form's activation at its creation).
    void FormCreate() override;
    DefaultsEdits edits() const;
    // False when a typed value is refused (message shown, focus on its field) or the database
    // failed.
    bool Speichere_Vorgaben();
    bool Pruefe_ob_Aenderungen();
    void UpDown2Click();
    void SpeedButton1Click();
    void Button01Click();
    void Button80Click();

private:
    QWidget* control(DefaultSetting v) const;
};

} // namespace administration::ui
