/*
 * Builds one generic window per form number in kForms. It is captioned from its mask when that is
 * found, says it is not available yet, and gets buttons chosen by its number. Button80 goes back
 * or to the main menu, Button81 goes back, Button82 hands over to the successor and Button02 opens
 * form 12. Closing reports formClosed once, and the FormActivation object calls FormActivate only
 * while the form is still open.
 */
#include "core/ui/placeholder_forms.h"

#include "core/mask_records.h"
#include "core/masks.h"
#include "core/navigation.h"
#include "core/projekt_records.h"
#include "core/ui/mask_form.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace core::ui {

namespace {

// One row per form number: the mask it takes its captions from, and the form that Button82 hands
// over to.
struct FormInfo {
    int nr;
    const char* mask;
    int successor; // opened by Button82, 0 = none
};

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

// A linear search. A number missing from the table gives null, which means no mask name and no
// successor.
const FormInfo* info(int nr)
{
    for (const FormInfo& f : kForms)
        if (f.nr == nr)
            return &f;
    return nullptr;
}

} // namespace

PlaceholderForm* PlaceholderForm::create(int formNr, QWidget* owner)
{
    auto* form = new PlaceholderForm(formNr, owner);
    // Shown before the activation, so the activation finds a visible window.
    form->show();
    // The activation runs now, not when the window system gets round to it: the navigation
    // decides right after the creation whether the new form has already ended.
    form->activation_->activateNow();
    return form;
}

PlaceholderForm::PlaceholderForm(int formNr, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , formNr_(formNr)
{
    // The form deletes itself once closed, so the pointer that create returned must not be used
    // after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    // Example: form 6 is named "Form006".
    setObjectName(QStringLiteral("Form%1").arg(formNr, 3, 10, QLatin1Char('0')));
    // Without its mask the stand-in is captioned with the mask's name.
    maskFound_ = Get_MaskSetByBez(maskName());
    setWindowTitle(maskName());
    if (maskFound_)
        applyWindowCaption(this);
    // The configurator names the open project in its caption.
    if (formNr == 6)
        setWindowTitle(windowTitle() + QStringLiteral("  ") + VProjekt.VPName1 + QStringLiteral(" / ") + VProjekt.VPOrt);

    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(this);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignCenter);
    // Built from the final title, so it comes after the mask caption and the project suffix.
    label_->setText(windowTitle() + QStringLiteral("\n\nDieses Fenster ist noch nicht verfügbar."));
    layout->addWidget(label_, 1);
    auto* row = new QHBoxLayout;
    layout->addLayout(row);

    const FormInfo* f = info(formNr);
    const int successor = f ? f->successor : 0;
    if (successor) {
        addButton(QStringLiteral("Button82"), QStringLiteral("&Weiter"), &PlaceholderForm::forward);
        // Enabled only when a form is registered for the successor's number.
        button(QStringLiteral("Button82"))->setEnabled(hasForm(successor));
    }
    if (formNr == 3)
        addButton(QStringLiteral("Button02"), QStringLiteral("&Projektinformationen"), &PlaceholderForm::projectInformation);
    // Example: form 3 gets Button82, Button02, Button81 and Button80 "Hauptmenü". Form 12 and form
    // 6 get only Button81. Forms 2 and 7 get Button82 and Button80 "Zurück".
    if (formNr == 3 || formNr == 5 || formNr == 6 || formNr == 12)
        addButton(QStringLiteral("Button81"), QStringLiteral("&Zurück"), &PlaceholderForm::back);
    if (formNr == 2 || formNr == 7)
        addButton(QStringLiteral("Button80"), QStringLiteral("&Zurück"), &PlaceholderForm::back);
    else if (formNr != 12 && formNr != 6)
        addButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), &PlaceholderForm::backToMain);
    resize(480, 220);
    // Activations that arrive after the close are ignored.
    activation_ = new FormActivation(this, [this](Activation) {
        if (!closed_)
            FormActivate();
    });
}

QString PlaceholderForm::maskName() const
{
    const FormInfo* f = info(formNr_);
    return f ? QString::fromUtf8(f->mask) : QString();
}

QPushButton* PlaceholderForm::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

void PlaceholderForm::addButton(const QString& name, const QString& fallback, void (PlaceholderForm::*handler)())
{
    QString caption = fallback;
    // The mask text replaces the fallback only when the field has content; otherwise maskText
    // leaves the caption unchanged.
    if (maskFound_)
        maskText(name, caption);
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, handler);
    // Item 1 is the button row, added right after the label in the constructor, so addButton must
    // not run before that row exists.
    static_cast<QBoxLayout*>(layout()->itemAt(1)->layout())->addWidget(b);
}

void PlaceholderForm::FormActivate()
{
    formActivated();
}

void PlaceholderForm::closeEvent(QCloseEvent* event)
{
    // The close is always accepted. closed_ makes sure formClosed is reported only once, even if a
    // second close event comes.
    event->accept();
    if (closed_)
        return;
    closed_ = true;
    formClosed(formNr_);
}

void PlaceholderForm::backToMain()
{
    // Runs before close(), and so before closeEvent reports this form as closed.
    InitFromMaskUntil(1);
    close();
}

void PlaceholderForm::back()
{
    close();
}

void PlaceholderForm::forward()
{
    const FormInfo* f = info(formNr_);
    // The form closes only when the hand-over succeeds; if it fails, the form stays open.
    if (f && f->successor && handOver(formNr_, f->successor))
        close();
}

void PlaceholderForm::projectInformation()
{
    // Form 12 is opened with this form's number before this one closes.
    Activate_Form(12, formNr_);
    close();
}

} // namespace core::ui
