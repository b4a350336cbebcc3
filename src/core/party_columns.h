#pragma once
// The stored columns that describe a customer (TKunden) and a company (TFirma), each once: its
// name, the field of the record that keeps it, and whether it belongs to the party's natural
// key, by which Datrano finds the party in another file. Datrano copies all of them; the forms
// edit the ones they show. A new column of a party is one row here. Both parties share the
// address block, said once below with the characters each of its columns takes.
#include "core/maker.h"
#include "core/projekt_records.h"

#include <QString>

#include <cstddef>
#include <stdexcept>

namespace core {

// One column of the address block: its name after the party's prefix, and the characters it
// takes (the forms' edits admit as many, the printout's readers cut there).
struct AddressColumn {
    const char* suffix;
    int capacity;
};

namespace address {
inline constexpr AddressColumn Name1{"Name1", 60};
inline constexpr AddressColumn Name2{"Name2", 60};
inline constexpr AddressColumn Name3{"Name3", 60};
inline constexpr AddressColumn Name4{"Name4", 60};
inline constexpr AddressColumn Strasse{"Strasse", 60};
inline constexpr AddressColumn PLZ{"PLZ", 20};
inline constexpr AddressColumn Postfach{"Postfach", 60};
inline constexpr AddressColumn PFPLZ{"PFPLZ", 20};
inline constexpr AddressColumn Land{"Land", 30};
inline constexpr AddressColumn Ort{"Ort", 60};
} // namespace address

inline constexpr const AddressColumn* kAddressBlock[] = {
    &address::Name1, &address::Name2,    &address::Name3, &address::Name4, &address::Strasse,
    &address::PLZ,   &address::Postfach, &address::PFPLZ, &address::Land,  &address::Ort,
};

template <typename Record> struct PartyColumn {
    const char* name;
    QString Record::*field = nullptr; // none where the record does not keep the column
    bool key = true;
};

// The prefix of each party's column names.
inline constexpr char kCustomerPrefix[] = "KD";
inline constexpr char kCompanyPrefix[] = "F";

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

// Whether `name` is `prefix` followed by `suffix`.
constexpr bool isPrefixedName(const char* name, const char* prefix, const char* suffix)
{
    for (; *prefix; ++prefix, ++name)
        if (*name != *prefix)
            return false;
    for (; *suffix; ++suffix, ++name)
        if (*name != *suffix)
            return false;
    return *name == '\0';
}

// The party's column of an address column; a party without it does not compile where the
// column is a constant.
template <typename Record, std::size_t N>
constexpr const PartyColumn<Record>& addressColumn(const PartyColumn<Record> (&columns)[N], const char* prefix,
                                                   const AddressColumn& part)
{
    for (const PartyColumn<Record>& c : columns)
        if (isPrefixedName(c.name, prefix, part.suffix))
            return c;
    throw std::logic_error("the party has no such address column");
}

// Every column of the address block is a column of the party, with a field of its record.
template <typename Record, std::size_t N>
constexpr bool holdsAddressBlock(const PartyColumn<Record> (&columns)[N], const char* prefix)
{
    for (const AddressColumn* part : kAddressBlock)
        if (!addressColumn(columns, prefix, *part).field)
            return false;
    return true;
}
static_assert(holdsAddressBlock(kCustomerColumns, kCustomerPrefix));
static_assert(holdsAddressBlock(kCompanyColumns, kCompanyPrefix));

// The condition that finds the maker's own row of a party by the prefixes of its name and town
// (the database's LIKE, as it compares text); `prefix` is the party's, with a table alias where
// the statement needs one ("c.F").
inline QString makerRowCondition(const QString& prefix)
{
    return QStringLiteral("(%1%2 LIKE '%3*') AND (%1%4 LIKE '%5*')")
        .arg(prefix, QLatin1String(address::Name1.suffix), kMakerName, QLatin1String(address::Ort.suffix), kMakerTown);
}

} // namespace core
