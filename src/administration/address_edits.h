#pragma once
// The postal address as the project, company and customer forms edit it (Edit6 to Edit11), and
// the text edits of those forms mapped to their columns and the characters each takes.
#include "core/party_columns.h"

#include <QString>

#include <array>
#include <cstddef>
#include <iterator>
#include <span>

namespace administration {

struct AddressEdits {
    QString strasse; // Edit6
    QString plz; // Edit7
    QString postfach; // Edit8
    QString pfplz; // Edit9
    QString land; // Edit10
    QString ort; // Edit11
};

// A text of a party's edits by the column of the address block it keeps.
template <typename Edits> struct EditColumn {
    QString Edits::*edit;
    const core::AddressColumn* column;
};

// The address edits of the company and the customer, in the forms' order.
inline constexpr EditColumn<AddressEdits> kAddressEditColumns[] = {
    {&AddressEdits::strasse, &core::address::Strasse},   {&AddressEdits::plz, &core::address::PLZ},
    {&AddressEdits::postfach, &core::address::Postfach}, {&AddressEdits::pfplz, &core::address::PFPLZ},
    {&AddressEdits::land, &core::address::Land},         {&AddressEdits::ort, &core::address::Ort},
};

// One text edit: its column, its field among the edits and in the snapshot, and the characters
// the column takes.
template <typename Edits, typename Snapshot> struct PartyText {
    const char* column = nullptr;
    QString Edits::*edit = nullptr;
    QString Snapshot::*snapshot = nullptr;
    int capacity = 0;
};

// The party's text edits: the name lines `names`, then the address block, each by its column in
// the party's column table (with the party's column prefix).
template <typename Edits, typename Snapshot, std::size_t N, std::size_t M>
constexpr auto partyTexts(const core::PartyColumn<Snapshot> (&columns)[N], const char* prefix,
                          const EditColumn<Edits> (&names)[M])
{
    std::array<PartyText<Edits, Snapshot>, M + std::size(kAddressEditColumns)> out{};
    std::size_t i = 0;
    const auto add = [&](QString Edits::*edit, const core::AddressColumn& part) {
        const core::PartyColumn<Snapshot>& c = core::addressColumn(columns, prefix, part);
        out[i++] = {c.name, edit, c.field, part.capacity};
    };
    for (const EditColumn<Edits>& n : names)
        add(n.edit, *n.column);
    for (const EditColumn<AddressEdits>& a : kAddressEditColumns)
        add(a.edit, *a.column);
    return out;
}

// The characters the edit of `edit` admits: its column's capacity.
template <typename Edits, typename Snapshot>
int textCapacity(std::span<const PartyText<Edits, Snapshot>> texts, QString Edits::*edit)
{
    for (const auto& c : texts)
        if (c.edit == edit)
            return c.capacity;
    return 0;
}

} // namespace administration
