#pragma once
// The stored columns that describe a customer (TKunden) and a company (TFirma), each once: its
// name, the field of the record that keeps it, and whether it belongs to the party's natural
// key, by which Datrano finds the party in another file. Datrano copies all of them; the forms
// edit the ones they show. A new column of a party is one row here.
#include "core/projekt_records.h"

#include <QString>

#include <cstddef>
#include <stdexcept>

namespace core {

template <typename Record> struct PartyColumn {
    const char* name;
    QString Record::*field = nullptr; // none where the record does not keep the column
    bool key = true;
};

// clang-format off
inline constexpr PartyColumn<TKundeSet> kCustomerColumns[] = {
    {"KDNr", &TKundeSet::VKDNr},
    {"KDName1", &TKundeSet::VKDName1},
    {"KDName2", &TKundeSet::VKDName2},
    {"KDName3", &TKundeSet::VKDName3},
    {"KDName4", &TKundeSet::VKDName4},
    {"KDStrasse", &TKundeSet::VKDStrasse},
    {"KDPLZ", &TKundeSet::VKDPLZ},
    {"KDPostfach", &TKundeSet::VKDPostfach},
    {"KDPFPLZ", &TKundeSet::VKDPFPLZ},
    {"KDLand", &TKundeSet::VKDLand},
    {"KDOrt", &TKundeSet::VKDOrt},
    {"KDBem", &TKundeSet::VKDBem, false},
};

inline constexpr PartyColumn<TFirmaSet> kCompanyColumns[] = {
    {"FNr"},
    {"FName1", &TFirmaSet::VFName1},
    {"FName2", &TFirmaSet::VFName2},
    {"FName3", &TFirmaSet::VFName3},
    {"FName4", &TFirmaSet::VFName4},
    {"FStrasse", &TFirmaSet::VFStrasse},
    {"FPLZ", &TFirmaSet::VFPLZ},
    {"FPostfach", &TFirmaSet::VFPostfach},
    {"FPFPLZ", &TFirmaSet::VFPFPLZ},
    {"FLand", &TFirmaSet::VFLand},
    {"FOrt", &TFirmaSet::VFOrt},
    {"FBem", nullptr, false},
};
// clang-format on

// The name of the column a record field keeps; a field that is not in the table does not
// compile where the name is a constant.
template <typename Record, std::size_t N>
constexpr const char* partyColumnName(const PartyColumn<Record> (&columns)[N], QString Record::*field)
{
    for (const PartyColumn<Record>& c : columns)
        if (c.field == field)
            return c.name;
    throw std::logic_error("the field is not in the party's column table");
}

} // namespace core
