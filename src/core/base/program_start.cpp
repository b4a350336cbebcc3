/*
 * Runs the base start routines in order: utility unit, user set, rights table.
 */
#include "core/base/program_start.h"

#include "core/base/benutzer.h"
#include "core/base/utility_unit.h"

namespace core {

void startBaseUnits()
{
    Init_Unit098_Global();
    Init_BenutzerSet(BenutzerSet);
    Init_BenutzerRechteTabelleSet();
}

} // namespace core
