#pragma once
// The company and customer forms' edits and the edits' values, both ways: each form gives which
// edit shows which text as a table, the communication entries in three edits of their own. And
// the flow both forms share: reading at creation, saving and deleting.
#include "administration/frame.h"
#include "administration/kommunikation.h"
#include "administration/kunde.h"
#include "administration/party_form.h"
#include "core/base/database.h"
#include "core/mask_records.h"
#include "core/ui/event_handler.h"
#include "platform/dialogs.h"

#include <QLineEdit>
#include <QString>

#include <optional>

namespace administration::ui {

template <typename Form, typename Edits> struct PartyEdit {
    QLineEdit* Form::*edit;
    QString Edits::*field;
};

template <typename Form> struct KomEdits {
    QLineEdit* Form::*telefon;
    QLineEdit* Form::*fax;
    QLineEdit* Form::*email;
};

// The values into the edits through `show` (the form's way to show a stored text).
template <typename Form, typename Texts, typename Edits, typename Show>
void showPartyEdits(const Form& form, const Texts& texts, KomEdits<Form> kom, const Edits& e, Show show)
{
    for (const auto& c : texts)
        show(form.*c.edit, e.*c.field);
    show(form.*kom.telefon, e.kom.telefon);
    show(form.*kom.fax, e.kom.fax);
    show(form.*kom.email, e.kom.email);
}

// The values the edits hold.
template <typename Edits, typename Form, typename Texts>
Edits partyEditsOf(const Form& form, const Texts& texts, KomEdits<Form> kom)
{
    Edits e;
    for (const auto& c : texts)
        e.*c.field = (form.*c.edit)->text();
    e.kom = {(form.*kom.telefon)->text(), (form.*kom.fax)->text(), (form.*kom.email)->text()};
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
