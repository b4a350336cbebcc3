#pragma once
// Stand-ins for the forms that are not built yet (project list, project form, own company,
// customer form, configurator, print selection, settings, purchase prices, information box,
// project information); a form built elsewhere and registered first keeps its place. Each shows its mask's caption and goes
// back and forward through the form stack the way the real form will.
#include "core/ui/form_activation.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace core::ui {

class PlaceholderForm : public QWidget {
    Q_OBJECT
public:
    // Creates and shows the form of that number (2 to 7, 9, 10, 11 or 12).
    static PlaceholderForm* create(int formNr, QWidget* owner);

    int formNr() const { return formNr_; }
    QString maskName() const;
    QPushButton* button(const QString& name) const; // "Button80", "Button81", "Button82", "Button02"

    void FormActivate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    PlaceholderForm(int formNr, QWidget* owner);
    void addButton(const QString& name, const QString& fallback, void (PlaceholderForm::*handler)());
    void backToMain();
    void back();
    void forward();
    void projectInformation();

    int formNr_;
    bool maskFound_ = false;
    QLabel* label_ = nullptr;
    bool closed_ = false;
    FormActivation* activation_ = nullptr;
};

// The form numbers this file stands in for.
inline constexpr int kPlaceholderForms[] = {2, 3, 4, 5, 6, 7, 9, 10, 11, 12};

} // namespace core::ui
