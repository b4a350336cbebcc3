#pragma once
// The company and customer forms' edits and the edits' values, both ways: each form gives which
// edit shows which text as a table, the communication entries in three edits of their own.
#include "administration/party_form.h"
#include "core/ui/event_handler.h"

#include <QLineEdit>
#include <QString>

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

// A form's save as the company and customer forms run it: the name edit takes the focus when the
// name is missing, and what is stored becomes the snapshot. True when saved.
template <typename Save, typename Snapshot> bool runPartySave(Save save, QLineEdit* nameEdit, Snapshot snapshot)
{
    PartySave result = PartySave::Failed;
    if (!core::ui::runHandler([&] { result = save(); }))
        return false;
    if (result == PartySave::MissingName)
        nameEdit->setFocus();
    if (result == PartySave::Saved)
        snapshot(); // what is stored now is no longer a change
    return result == PartySave::Saved;
}

} // namespace administration::ui
