#pragma once
// The project form's edits as values, and its text edits by their columns.
#include "administration/address_edits.h"
#include "core/project_columns.h"
#include "core/projekt_records.h"

#include <QDate>
#include <QString>

namespace administration {

// What the controls of the project form hold. The remark is kept with CRLF line ends.
struct ProjectEdits : AddressEdits {
    QString nr; // Edit1, PNr
    QString name1; // Edit2, PName1
    QString name2; // Edit3
    QString name3; // Edit4
    QString bearbeiter; // Edit5, PBearbeiter
    QDate datum; // DateTimePicker1, PDatum
    QString bemerk; // Memo1, PBemerk
};

// The text edits by their columns: the number, the name lines and the person in charge, then
// the address block.
inline constexpr EditColumn<ProjectEdits> kProjectNames[] = {
    {&ProjectEdits::nr, &core::project::Nr},
    {&ProjectEdits::name1, &core::address::Name1},
    {&ProjectEdits::name2, &core::address::Name2},
    {&ProjectEdits::name3, &core::address::Name3},
    {&ProjectEdits::bearbeiter, &core::project::Bearbeiter},
};
using ProjectText = PartyText<ProjectEdits, TProjektSet>;
inline constexpr auto kProjectTexts = partyTexts(core::kProjectColumns, core::kProjectPrefix, kProjectNames);

} // namespace administration
