/*
 * Builds the own-company form TForm004 and runs its reading, saving, deleting and leaving. The
 * constructor, showEdits and edits() all go by one edit table, so the same edit holds the same
 * field when the form is laid out, filled and read. FormCreate fills the edits from the stored
 * company. Saving returns to the main window only on success, and the main-menu button first
 * offers to save any changes.
 */
#include "administration/ui/firma_form.h"

#include "administration/ui/party_edits.h"

#include "core/base/database.h"
#include "core/base/key_generators.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/startup.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace administration::ui {

namespace {

// Which edit shows which text.
constexpr PartyEdit<TForm004, CompanyEdits> kCompanyNameEdits[] = {
    {&TForm004::Edit2, "Edit2", &CompanyEdits::name1, "Label2", "Name"},
    {&TForm004::Edit3, "Edit3", &CompanyEdits::name2},
};
// partyEdits builds the full edit table from the name rows; the constructor, showEdits() and
// edits() all use this one table.
constexpr auto kCompanyTextEdits = partyEdits(kCompanyNameEdits);

} // namespace

TForm004::TForm004(QWidget* owner)
    : AdminForm(4, owner)
{
    auto* form = new QFormLayout(body());
    form->setLabelAlignment(Qt::AlignRight);
    addPartyEdits(
        *this, form, kCompanyTextEdits, std::span<const CompanyText>(kCompanyTexts),
        [this](const char* name, int capacity) { return boldEdit(name, capacity); },
        [this](const char* name, const char* field) { return maskLabel(name, field); });

    addButton(QStringLiteral("Button01"), QString(), &TForm004::Button01Click)->setDefault(true);
    addButton(QStringLiteral("Button02"), QString(), &TForm004::Button02Click);
    addButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), &TForm004::Button80Click);
    resize(640, 440);
}

void TForm004::FormCreate()
{
    Init_MaskText();
    Init_Button();
    showEdits(readPartyEdits<CompanyEdits>(kinds_, &Lese_Firma));
    Edit2->setFocus();
}

void TForm004::showEdits(const CompanyEdits& e)
{
    showPartyEdits(*this, kCompanyTextEdits, e, [](QLineEdit* edit, const QString& text) { showText(edit, text); });
}

CompanyEdits TForm004::edits() const
{
    return partyEditsOf<CompanyEdits>(*this, kCompanyTextEdits);
}

bool TForm004::Speichere_Firma()
{
    return runPartySave(&administration::Speichere_Firma, edits(), kinds_, Edit2);
}

bool TForm004::Pruefe_ob_Aenderungen()
{
    return askToSave(companyChanged(edits()), kDataQuestion, [this] { return Speichere_Firma(); });
}

void TForm004::Button01Click()
{
    if (Speichere_Firma())
        backToMain();
}

void TForm004::Button02Click()
{
    // Only when runPartyDelete yields edits are they shown and the focus put back on the first
    // name; otherwise the form stays as it is.
    if (const auto e = runPartyDelete<CompanyEdits>(&deleteCompany)) {
        showEdits(*e);
        Edit2->setFocus();
    }
}

void TForm004::closeEvent(QCloseEvent* event)
{
    // Read before the frame's handler, which may mark the form closed; the hand-over keys are then
    // cleared only when this close ends a form that was still open.
    const bool open = !isClosed();
    AdminForm::closeEvent(event);
    if (open)
        Init_Unit098_PGM_Variable();
}

void TForm004::Button80Click()
{
    // A false answer (the user cancelled, or the save failed) keeps the user on the form.
    if (Pruefe_ob_Aenderungen())
        backToMain();
}

} // namespace administration::ui
