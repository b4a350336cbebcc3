#pragma once
// The stored text columns of a project (TProjekt), each once, as the parties keep theirs: its
// name and the field of the record that keeps it. The name lines and the address are the
// address block's columns after the project's prefix, with their capacities; the number and
// the person in charge have theirs below. The project form edits them, the readers cut them to
// their capacities, Datrano copies them and finds a project by them. A new text column of the
// project is one row here.
#include "core/party_columns.h"
#include "core/projekt_records.h"

namespace core {

inline constexpr char kProjectPrefix[] = "P";

// The project's own columns beside the address block, with the characters each takes.
namespace project {
inline constexpr AddressColumn Nr{"Nr", 30};
inline constexpr AddressColumn Bearbeiter{"Bearbeiter", 60};
} // namespace project

// clang-format off
inline constexpr PartyColumn<TProjektSet> kProjectColumns[] = {
    {"PNr", &TProjektSet::VPNr},
    {"PName1", &TProjektSet::VPName1},
    {"PName2", &TProjektSet::VPName2},
    {"PName3", &TProjektSet::VPName3},
    {"PBearbeiter", &TProjektSet::VPBearbeiter},
    {"PStrasse", &TProjektSet::VPStrasse},
    {"PPLZ", &TProjektSet::VPPLZ},
    {"PPostfach", &TProjektSet::VPPostfach},
    {"PPFPLZ", &TProjektSet::VPPFPLZ},
    {"PLand", &TProjektSet::VPLand},
    {"POrt", &TProjektSet::VPOrt},
};
// clang-format on

} // namespace core
