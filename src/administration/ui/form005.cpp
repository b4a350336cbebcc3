/*
 * Builds and runs the customer form. A table maps the three name-line edits to CustomerEdits
 * fields, and partyEdits appends the shared address block, so one table drives building the edits,
 * showing values and reading them back. FormCreate reads the communication kinds into kinds_ and
 * the customer into the edits. Saving, deleting and the change check all go through the shared
 * party helpers, with edits() as the current values, before the form hands over to form 6 or
 * leaves.
 */
#include "administration/ui/form005.h"

#include "administration/ui/party_edits.h"

#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/navigation.h"
#include "core/ui/mask_form.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace administration::ui {

namespace {

// Which edit shows which text.
constexpr PartyEdit<TForm005, CustomerEdits> kCustomerNameEdits[] = {
    {&TForm005::Edit2, "Edit2", &CustomerEdits::name1, "Label2", "Name"},
    {&TForm005::Edit3, "Edit3", &CustomerEdits::name2},
    {&TForm005::Edit4, "Edit4", &CustomerEdits::name3},
};
// Nine entries: the three name lines, then the six address edits of kAddressEdits<TForm005>; the
// communication edits are not in it and are added by the party helpers on their own.
constexpr auto kCustomerTextEdits = partyEdits(kCustomerNameEdits);

} // namespace

TForm005::TForm005(QWidget* owner)
    : AdminForm(5, owner)
{
    auto* form = new QFormLayout(body());
    form->setLabelAlignment(Qt::AlignRight);
    // Each text edit admits the capacity that kCustomerTexts gives its column, and the
    // communication edits admit kKomNrCapacity; Edit3 and Edit4 have no label and sit in rows with
    // an empty caption under the name.
    addPartyEdits(
        *this, form, kCustomerTextEdits, std::span<const CustomerText>(kCustomerTexts),
        [this](const char* name, int capacity) { return boldEdit(name, capacity); },
        [this](const char* name, const char* field) { return maskLabel(name, field); });

    addButton(QStringLiteral("Button01"), QString(), &TForm005::Button01Click)->setDefault(true);
    addButton(QStringLiteral("Button02"), QString(), &TForm005::Button02Click);
    addButton(QStringLiteral("Button80"), QStringLiteral("&Hauptmenü"), &TForm005::Button80Click);
    addButton(QStringLiteral("Button81"), QStringLiteral("&Zurück"), &TForm005::Button81Click);
    addButton(QStringLiteral("Button82"), QStringLiteral("&Weiter"), &TForm005::Button82Click);
    resize(640, 480);
}

void TForm005::FormCreate()
{
    Init_MaskText();
    Init_Button();
    // Without a database readPartyEdits leaves kinds_ as it is and returns empty edits, so the
    // form opens with empty fields.
    showEdits(readPartyEdits<CustomerEdits>(kinds_, &Lese_Kunde));
    Edit2->setFocus();
}

void TForm005::showEdits(const CustomerEdits& e)
{
    showPartyEdits(*this, kCustomerTextEdits, e, [](QLineEdit* edit, const QString& text) { showText(edit, text); });
}

CustomerEdits TForm005::edits() const
{
    return partyEditsOf<CustomerEdits>(*this, kCustomerTextEdits);
}

bool TForm005::Speichere_Kunde()
{
    // False without a database, when the handler fails, or when the name is missing, in which case
    // Edit2 takes the focus; only a successful save takes the snapshot.
    return runPartySave(&administration::Speichere_Kunde, edits(), kinds_, Edit2);
}

bool TForm005::Pruefe_ob_Aenderungen()
{
    return askToSave(customerChanged(edits()), kCustomerQuestion, [this] { return Speichere_Kunde(); });
}

void TForm005::Weiter()
{
    // The form closes only when handOver reports true; otherwise it stays open.
    if (core::handOver(5, 6))
        close();
}

void TForm005::Button01Click()
{
    if (Speichere_Kunde())
        Weiter();
}

void TForm005::Button02Click()
{
    // runPartyDelete asks first and yields the emptied edits only when the user agreed and the
    // delete ran, so after a decline or a failure the shown values stay.
    if (const auto e = runPartyDelete<CustomerEdits>(&deleteCustomer)) {
        showEdits(*e);
        Edit2->setFocus();
    }
}

void TForm005::Button80Click()
{
    // Returns to the main window only when Pruefe_ob_Aenderungen reports true.
    if (Pruefe_ob_Aenderungen())
        backToMain();
}

void TForm005::Button81Click()
{
    Pruefe_ob_Aenderungen(); // leaves whatever the answer
    close();
}

void TForm005::Button82Click()
{
    Pruefe_ob_Aenderungen(); // continues whatever the answer
    Weiter();
}

} // namespace administration::ui
