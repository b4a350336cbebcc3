#pragma once
// A pair of arrow buttons tied to an edit, as an up-down control: a click steps the number in
// the edit by one within its bounds and reports it; typed text is never clamped.
#include <QWidget>

class QLineEdit;

namespace configurator::ui {

class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    UpDownButtons(QLineEdit* buddy, int minimum, int maximum, QWidget* parent);
    void setRange(int minimum, int maximum);

signals:
    void clicked();

private:
    void step(int by);

    QLineEdit* buddy_;
    int minimum_;
    int maximum_;
};

} // namespace configurator::ui
