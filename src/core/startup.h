#pragma once
// Start-up, first-activation loading and shutdown of the core units, the hand-over of the
// install-time settings and the maker's own customer row. The state these routines reset is in
// core/base/globals.h.
#include "core/base/database.h"

#include <QString>

#include <functional>

// The first step of Vantiko's start: the units every program has (core::startBaseUnits), then
// the navigation's form stack, saved values and held forms, each by its own Init_ routine.
namespace core {
void startCoreUnits();

// The start of a unit above the core (the formula unit, ...): the main window runs each after
// the core's own start, in the order they were added. The program adds them before it creates
// the main window, so that the core does not depend on the units built on it.
void addUnitStart(std::function<void()> start);
void startUpperUnits();
} // namespace core

namespace core {
// Tells the user why the program cannot start, in the language of the file where it can be
// read: the database cannot be opened (path and reason), or another running program holds it
// (who).
void reportStartFailure(const platform::DbError& error);
} // namespace core

void Init_Unit098_Projekt_Variables();
// Settings file, database and its lock, hand-overs, language, main-menu mask, empty lists.
// Throws platform::DbError when the database cannot be opened, platform::DataFileInUse when
// another running program holds it; nothing is written then.
void Init_Unit098_Projekt_First();
// The first-activation loading; returns at once when it has run or is running.
void Init_Unit098_Projekt_Second();
void Exit_Unit098_Projekt();

void Init_Unit098_PGM();
void Init_Unit098_PGM_Variable();
void Exit_Unit098_PGM();
void Lese_KDIDStr_Halvex(core::Connection db);
void Lese_KDIDStr_Halvex();

inline const QString kMissingProgramMessage =
    QStringLiteral("Program \"&1\" could not be found!  Please call Halvex Didirezu.");

namespace core {

// Steps of the loading, for tests: each is called only while the program is not ending.
struct LoadSteps {
    void (*masks)();
    void (*grids)();
    void (*settings)();
    void (*values)();
    void (*bomDefinitions)();
};
LoadSteps& loadSteps();

// The logo folder and the stored logo value joined with exactly one backslash; the folder
// alone for an empty value. A value that already begins with the folder (the hand-over ran
// before but the settings file could not be changed) is kept as it is.
QString joinLogoFolder(const QString& folder, const QString& stored);

// Where a sibling program is looked for: DatenPfad, a separator, the file name.
QString siblingPath(const QString& dataFolder, const QString& fileName);

} // namespace core
