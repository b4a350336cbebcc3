#pragma once
// The postal address as the project, company and customer forms edit it (Edit6 to Edit11).
#include "core/party_columns.h"

#include <QString>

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

} // namespace administration
