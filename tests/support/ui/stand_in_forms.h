#pragma once
// Stand-ins for the forms above the core (project list, project form, own company, customer form,
// configurator, print selection, settings, purchase prices, information box, project
// information), for window tests that do not link the real ones. Each shows its mask's caption
// and goes back and forward through the form stack the way the real form does.
#include "core/ui/form_activation.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace testsupport {

class StandInForm : public QWidget {
    Q_OBJECT
public:
    // Creates and shows the form of that number (2 to 7, 9, 10, 11 or 12).
    static StandInForm* create(int formNr, QWidget* owner);

    int formNr() const { return formNr_; }
    QString maskName() const;
    QPushButton* button(const QString& name) const; // "Button80", "Button81", "Button82", "Button02"

    void FormActivate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    StandInForm(int formNr, QWidget* owner);
    void addButton(const QString& name, const QString& fallback, void (StandInForm::*handler)());
    void backToMain();
    void back();
    void forward();
    void projectInformation();

    int formNr_;
    bool maskFound_ = false;
    QLabel* label_ = nullptr;
    bool closed_ = false;
    core::ui::FormActivation* activation_ = nullptr;
};

// The form numbers there are stand-ins for.
inline constexpr int kStandInForms[] = {2, 3, 4, 5, 6, 7, 9, 10, 11, 12};

// Registers a stand-in, owned by `owner`, for each of those forms the navigation has none for
// yet; real forms registered afterwards take their place.
void installStandInForms(QWidget* owner);
// Takes those form numbers out of the navigation again, stand-in or not.
void uninstallStandInForms();

// The visible stand-in of that form number; null when none is shown.
StandInForm* shownStandIn(int formNr);

} // namespace testsupport
