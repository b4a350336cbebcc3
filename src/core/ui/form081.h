#pragma once
// The modeless message windows: TForm081 shows a database text with a back button, TForm083
// asks with back and continue. Both colour their lines, put the message parameters into them
// and size themselves to the text; what leaving and closing do is the window's own state.
#include "core/meldungen.h"
#include "core/ui/form_activation.h"

#include <QWidget>

#include <array>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

class TMessageForm : public QWidget {
    Q_OBJECT
public:
    TMessageForm(std::shared_ptr<core::MessageWindow> state, QWidget* owner);
    ~TMessageForm() override;

    core::MessageWindow& state() const { return *state_; }

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    std::array<QLabel*, 9> Labels{};
    QPushButton* Button81 = nullptr; // "&zurück"
    QPushButton* Button01 = nullptr; // "&weiter", question window only
    QTimer* Timer1 = nullptr;

    void FormActivate();
    void Timer1OnTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutWindow();

    std::shared_ptr<core::MessageWindow> state_;
    core::ui::FormActivation* activation_ = nullptr;
};

class TForm081 : public TMessageForm {
    Q_OBJECT
public:
    TForm081(std::shared_ptr<core::MessageWindow> state, QWidget* owner);
};
