#pragma once
// The company and customer forms' edits and the edits' values, both ways: each form gives which
// edit shows which name line as a table, the address block's edits and the three of the
// communication entries are the same in both. And the flow both forms share: building
// the edits, reading at creation, saving and deleting.
#include "administration/address_edits.h"
#include "administration/frame.h"
#include "administration/kommunikation.h"
#include "administration/kunde.h"
#include "administration/party_form.h"
#include "core/base/database.h"
#include "core/mask_records.h"
#include "core/ui/event_handler.h"
#include "platform/dialogs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <span>

namespace administration::ui {

// One text edit of a form: the member, its object name, the text it shows, and its label with
// the label's mask field (none for a further line under the label above).
template <typename Form, typename Edits> struct PartyEdit {
    QLineEdit* Form::*edit = nullptr;
    const char* name = nullptr;
    QString Edits::*field = nullptr;
    const char* label = nullptr;
    const char* caption = nullptr;
};

// The address block as both forms show it, below their name lines.
template <typename Form>
inline constexpr PartyEdit<Form, AddressEdits> kAddressEdits[] = {
    {&Form::Edit6, "Edit6", &AddressEdits::strasse, "Label3", "Strasse"},
    {&Form::Edit7, "Edit7", &AddressEdits::plz, "Label5", "Postleitzahl"},
    {&Form::Edit8, "Edit8", &AddressEdits::postfach, "Label6", "Postfach"},
    {&Form::Edit9, "Edit9", &AddressEdits::pfplz, "Label7", "Postfach-PLZ"},
    {&Form::Edit10, "Edit10", &AddressEdits::land, "Label8", "Land"},
    {&Form::Edit11, "Edit11", &AddressEdits::ort, "Label4", "Ort"},
};

// The communication entries as both forms show them, below the address block; each admits the
// characters of an entry.
template <typename Form>
inline constexpr PartyEdit<Form, KomEntries> kKomEdits[] = {
    {&Form::Edit12, "Edit12", &KomEntries::telefon, "Label9", "Telefon"},
    {&Form::Edit13, "Edit13", &KomEntries::fax, "Label10", "Telefax"},
    {&Form::Edit14, "Edit14", &KomEntries::email, "Label11", "e-Mail"},
};

// A form's text edits: its name lines, then the address block.
template <typename Form, typename Edits, std::size_t N> constexpr auto partyEdits(const PartyEdit<Form, Edits> (&names)[N])
{
    std::array<PartyEdit<Form, Edits>, N + std::size(kAddressEdits<Form>)> out{};
    std::size_t i = 0;
    for (const auto& n : names)
        out[i++] = n;
    for (const auto& a : kAddressEdits<Form>)
        out[i++] = {a.edit, a.name, a.field, a.label, a.caption};
    return out;
}

// Text edits into `layout`, each admitting its column's capacity; `edit` and `label` are the
// form's makers of them.
template <typename Form, typename Edits, typename MakeEdit, typename MakeLabel>
void addEdits(Form& form, QFormLayout* layout, std::span<const PartyEdit<Form, Edits>> edits,
              const std::function<int(QString Edits::*)>& capacity, MakeEdit edit, MakeLabel label)
{
    for (const auto& e : edits) {
        form.*e.edit = edit(e.name, capacity(e.field));
        if (e.label)
            layout->addRow(label(e.label, e.caption), form.*e.edit);
        else
            layout->addRow(QString(), form.*e.edit);
    }
}

// The form's text edits into `layout`, each admitting its column's capacity.
template <typename Form, typename Edits, typename Snapshot, typename MakeEdit, typename MakeLabel>
void addTextEdits(Form& form, QFormLayout* layout, std::span<const PartyEdit<Form, Edits>> edits,
                  std::span<const PartyText<Edits, Snapshot>> texts, MakeEdit edit, MakeLabel label)
{
    addEdits<Form, Edits>(
        form, layout, edits, [texts](QString Edits::*field) { return textCapacity(texts, field); }, edit, label);
}

// The form's text edits and then its communication edits into `layout`.
template <typename Form, typename Edits, std::size_t N, typename Snapshot, typename MakeEdit, typename MakeLabel>
void addPartyEdits(Form& form, QFormLayout* layout, const std::array<PartyEdit<Form, Edits>, N>& edits,
                   std::span<const PartyText<Edits, Snapshot>> texts, MakeEdit edit, MakeLabel label)
{
    addTextEdits(form, layout, std::span<const PartyEdit<Form, Edits>>(edits), texts, edit, label);
    addEdits<Form, KomEntries>(
        form, layout, kKomEdits<Form>, [](QString KomEntries::*) { return kKomNrCapacity; }, edit, label);
}

// The texts into the text edits through `show` (the form's way to show a stored text).
template <typename Form, typename Texts, typename Edits, typename Show>
void showEditTexts(const Form& form, const Texts& texts, const Edits& e, Show show)
{
    for (const auto& c : texts)
        show(form.*c.edit, e.*c.field);
}

// The texts the text edits hold into `e`.
template <typename Form, typename Texts, typename Edits> void readEditTexts(const Form& form, const Texts& texts, Edits& e)
{
    for (const auto& c : texts)
        e.*c.field = (form.*c.edit)->text();
}

// The values into the edits through `show`, the communication entries included.
template <typename Form, typename Texts, typename Edits, typename Show>
void showPartyEdits(const Form& form, const Texts& texts, const Edits& e, Show show)
{
    showEditTexts(form, texts, e, show);
    showEditTexts(form, kKomEdits<Form>, e.kom, show);
}

// The values the edits hold.
template <typename Edits, typename Form, typename Texts> Edits partyEditsOf(const Form& form, const Texts& texts)
{
    Edits e;
    readEditTexts(form, texts, e);
    readEditTexts(form, kKomEdits<Form>, e.kom);
    return e;
}

// The form's reading once per instance: the kinds of entries and the party (the reader takes the
// snapshot). Empty edits without a database.
template <typename Edits, typename Read> Edits readPartyEdits(KomArten& kinds, Read read)
{
    Edits e;
    if (DBK) {
        kinds = Lese_Kommunikationsarten(*DBK);
        read(*DBK, e, kinds);
    }
    return e;
}

// A form's save as the company and customer forms run it: the name edit takes the focus when the
// name is missing, and what is stored becomes the snapshot. True when saved.
template <typename Save, typename Edits>
bool runPartySave(Save save, const Edits& edits, const KomArten& kinds, QLineEdit* nameEdit)
{
    if (!DBK)
        return false;
    PartySave result = PartySave::Failed;
    if (!core::ui::runHandler([&] { result = save(*DBK, edits, kinds, ActMS); }))
        return false;
    if (result == PartySave::MissingName)
        nameEdit->setFocus();
    if (result == PartySave::Saved)
        takeSnapshot(edits); // what is stored now is no longer a change
    return result == PartySave::Saved;
}

// A form's delete once the user agrees: the emptied edits, none when the user declined or the
// delete failed (its error was shown).
template <typename Edits, typename Delete> std::optional<Edits> runPartyDelete(Delete remove)
{
    if (!platform::dialogs().question(kNoticeTitle, kDeleteQuestion) || !DBK)
        return std::nullopt;
    Edits e;
    if (!core::ui::runHandler([&] { remove(*DBK, e); }))
        return std::nullopt;
    return e;
}

} // namespace administration::ui
