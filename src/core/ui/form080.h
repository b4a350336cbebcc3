#pragma once
// The wait dialog: shows a database text while the start-up data are loading and closes when
// they are loaded (or the program is ending); the form chosen last then opens.
#include "core/ui/form_activation.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QTimer;

namespace core::ui {

// Bold "MS Sans Serif" of 16 pixels (Liberation Sans where it is missing): the lines of the
// wait dialog and the message windows.
QFont messageLineFont();
// Width of a line in that font, as an auto-sized label takes it.
int messageLineWidth(const QString& text);
// The raised text panel "Panel1" with its hidden plain-text labels "Label1" ... in that font.
QFrame* createTextPanel(QWidget* form, QLabel** labels, int count);
// Shows a line in its label, sized to the text, centred in the panel, at the fixed place of
// line n (1-based).
void placeLine(QLabel* label, const QString& text, int n, int panelWidth, bool halvesToEven);

} // namespace core::ui

class TForm080 : public QWidget {
    Q_OBJECT
public:
    explicit TForm080(QWidget* owner);
    ~TForm080() override;

    QFrame* Panel1 = nullptr;
    std::array<QLabel*, 4> Labels{};
    QTimer* Timer1 = nullptr;

    void FormActivate();
    void Timer1OnTimer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* owner_;
    bool closed_ = false;
    core::ui::FormActivation* activation_ = nullptr;
};
