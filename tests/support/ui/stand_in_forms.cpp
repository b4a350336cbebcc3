#include "support/ui/stand_in_forms.h"

#include "core/mask_records.h"
#include "core/masks.h"
#include "core/navigation.h"
#include "core/projekt_records.h"
#include "core/ui/mask_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace testsupport {

namespace {

struct FormInfo {
    int nr;
    const char* mask;
    int successor; // opened by Button82, 0 = none
};

// Holds exactly the numbers that kStandInForms lists. A successor such as 8 for form 7 has no
// entry here, so it is served only by a form registered elsewhere.
constexpr FormInfo kForms[] = {
    {2, "Projekte verwalten", 3},
    {3, "Projekt bearbeiten", 5},
    {4, "Firma bearbeiten", 0},
    {5, "Kunden bearbeiten", 6},
    {6, "Lichtband konfigurieren", 0},
    {7, "Projekt auswählen", 8},
    {9, "Vorgabewerte", 0},
    {10, "EK-Preis verwalten", 0},
    {11, "Information", 0},
    {12, "zusätzliche Projektinformationen", 0},
};

// A linear scan over the table; a number not in the table gives null, and maskName then returns an
// empty string.
const FormInfo* info(int nr)
{
    for (const FormInfo& f : kForms)
        if (f.nr == nr)
            return &f;
    return nullptr;
}

} // namespace

StandInForm* StandInForm::create(int formNr, QWidget* owner)
{
    // The form deletes itself when closed (WA_DeleteOnClose), so the returned pointer must not be
    // kept past a close; installStandInForms keeps a QPointer for this reason.
    auto* form = new StandInForm(formNr, owner);
    form->show();
    // The activation runs now, not when the window system gets round to it: the navigation
    // decides right after the creation whether the new form has already ended.
    form->activation_->activateNow();
    return form;
}

StandInForm::StandInForm(int formNr, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , formNr_(formNr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The number is zero-padded to three digits, so form 6 is named "Form006".
    setObjectName(QStringLiteral("Form%1").arg(formNr, 3, 10, QLatin1Char('0')));
    // Without its mask the stand-in is captioned with the mask's name.
    maskFound_ = Get_MaskSetByBez(maskName());
    setWindowTitle(maskName());
    if (maskFound_)
        core::applyWindowCaption(this);
    // The configurator names the open project in its caption.
    if (formNr == 6)
        setWindowTitle(windowTitle() + QStringLiteral("  ") + VProjekt.VPName1 + QStringLiteral(" / ") + VProjekt.VPOrt);

    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    // PlainText keeps names from the records from being read as markup.
    label_->setText(windowTitle() + QStringLiteral("\n\nDieses Fenster ist noch nicht verfügbar."));
    layout->addWidget(label_, 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);

    const FormInfo* f = info(formNr);
    const int successor = f ? f->successor : 0;
    if (successor) {
        addButton(QStringLiteral("Button82"), QStringLiteral("&Weiter"), &StandInForm::forward);
        button(QStringLiteral("Button82"))->setEnabled(core::hasForm(successor));
    }
    if (formNr == 3)
        addButton(QStringLiteral("Button02"), QStringLiteral("&Projektinformationen"), &StandInForm::projectInformation);
    // Together with the branches below this gives each form its buttons: form 3 gets Button82,
    // Button02, Button81 and Button80 as Hauptmenü; forms 2 and 7 get Button80 as Zurück; forms 6
    // and 12 get only Button81; form 4 gets only Button80 as Hauptmenü.
    if (formNr == 3 || formNr == 5 || formNr == 6 || formNr == 12)
        addButton(QStringLiteral("Button81"), QStringLiteral("&Zurück"), &StandInForm::back);
    if (formNr == 2 || formNr == 7)
        addButton(QStringLiteral("Button80"), QStringLiteral("&Zurück"), &StandInForm::back);
    else if (formNr != 12 && formNr != 6)
        addButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), &StandInForm::backToMain);
    resize(480, 220);
    // The kind of activation is ignored, and once the form has been reported closed, a later
    // activation no longer calls core::formActivated.
    activation_ = new core::ui::FormActivation(this, [this](core::ui::Activation) {
        if (!closed_)
            FormActivate();
    });
}

QString StandInForm::maskName() const
{
    const FormInfo* f = info(formNr_);
    return f ? QString::fromUtf8(f->mask) : QString();
}

QPushButton* StandInForm::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void StandInForm::addButton(const QString& name, const QString& fallback, void (StandInForm::*handler)())
{
    QString caption = fallback;
    // The fallback caption stays unless core::maskText replaces it from the mask under the
    // button's name; without a mask it is never asked.
    if (maskFound_)
        core::maskText(name, caption);
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, handler);
    // Item 1 of the outer layout is the button row (item 0 is the label), so addButton works only
    // after the constructor has added that row.
    static_cast<QBoxLayout*>(layout()->itemAt(1)->layout())->addWidget(b);
}

void StandInForm::FormActivate()
{
    core::formActivated();
}

void StandInForm::closeEvent(QCloseEvent* event)
{
    // The event is always accepted; closed_ keeps a second close, for example from a FormCloser
    // after the user closed the window, from calling formClosed twice.
    event->accept();
    if (closed_)
        return;
    closed_ = true;
    core::formClosed(formNr_);
}

void StandInForm::backToMain()
{
    // The navigation call runs before close(), so formClosed for this form comes after it.
    InitFromMaskUntil(1);
    close();
}

void StandInForm::back()
{
    close();
}

void StandInForm::forward()
{
    const FormInfo* f = info(formNr_);
    // The form stays open when there is no successor or when handOver refuses.
    if (f && f->successor && core::handOver(formNr_, f->successor))
        close();
}

void StandInForm::projectInformation()
{
    // Form 12 is opened with this form's number passed along before this form closes.
    Activate_Form(12, formNr_);
    close();
}

void installStandInForms(QWidget* owner)
{
    // Both the owner and each form are held by QPointer, so a closer that runs after the window
    // has already been deleted does nothing.
    const QPointer<QWidget> main(owner);
    for (int nr : kStandInForms) {
        // Numbers that already have a form are skipped, so forms registered before this call keep
        // their place.
        if (core::hasForm(nr))
            continue;
        core::registerForm(nr, [main, nr] {
            const QPointer<QWidget> form(StandInForm::create(nr, main));
            return core::FormCloser([form] {
                if (form)
                    form->close();
            });
        });
    }
}

void uninstallStandInForms()
{
    for (int nr : kStandInForms)
        core::registerForm(nr, {});
}

StandInForm* shownStandIn(int formNr)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<StandInForm*>(w); f && f->isVisible() && f->formNr() == formNr)
            return f;
    return nullptr;
}

} // namespace testsupport
