#pragma once
// The project form without widgets: its edits as values, reading the open project, the change
// check, the save with compare-and-set and stamps, and the delete with the project's customer.
// The open project travels in VProjekt and the core's key texts (VPKomIDStr, VFIDStr,
// VKDIDStr, VKDKomIDStr).
#include "administration/project_edits.h"
#include "core/masks.h"
#include "platform/database.h"

#include <QString>

namespace administration {

// Empty edits, today's date, empty key texts and an empty VProjekt (a new project).
void Init_Form003(ProjectEdits& edits);

enum class ProjectRead { New, Read, NotFound, Failed };
// Reads the project of VProjekt.VPIDStr into `edits` and VProjekt, or prepares a new one (empty
// key). A key that is not a whole number counts as not found. Failed: the query could not be
// opened (its code was shown); the edits are then left as they were.
ProjectRead Lese_Projekt(platform::Database& db, ProjectEdits& edits);

// The edits differ from the project as read or last saved (`shown`: the edits as they were
// then). VProjekt holds the texts cut to their capacity; a stored text longer than that is
// shown whole and compared whole, so that a text nobody touched is no change.
bool projectChanged(const ProjectEdits& edits, const ProjectEdits& shown);

// Continuing from a new project needs it saved; the user declined.
inline const QString kProjectNotSaved =
    QStringLiteral("Das Projekt wurde nicht gespeichert! Ohne gespeichertes Projekt kann nicht weitergearbeitet werden.");

enum class ProjectSave { Saved, MissingBearbeiter, MissingName, Failed };
// Saves the edits (required fields first, their messages from `mask`). Errors while writing are
// thrown; a table that cannot be opened gives Failed without a message.
ProjectSave Speichere_Projekt(platform::Database& db, const ProjectEdits& edits, TMaskSet* mask);

// Marks the open project deleted, and its customer with the customer's active communication
// rows when no other active project refers to that customer and it is not the maker's own.
// Nothing happens for a new project. One transaction; errors are thrown.
void deleteProject(platform::Database& db);

} // namespace administration
