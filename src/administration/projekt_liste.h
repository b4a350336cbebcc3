#pragma once
// The project list and the print selection without widgets: the rows of ATProjekt laid out by
// the mask's grid layout, the key of a row, the soft delete and the print selection's reading.
#include "core/base/database.h"
#include "core/masks.h"
#include "core/projekt_records.h"
#include "platform/database.h"

#include <QString>
#include <vector>

namespace administration {

// A reader's record set; an error is shown as its numeric code and gives a closed set.
using core::openShown;

// The grid's contents: row 0 is the heading row, so rows[i] is grid row i + 1; every row has
// `colCount` cells.
struct ProjectListRows {
    bool filled = false; // the layout was found and the query opened
    int colCount = 0;
    std::vector<std::vector<QString>> rows;
};
// Reads ATProjekt following the layout "StringGrid1" of `mask`; reports a missing layout and a
// query that cannot be opened.
ProjectListRows Lese_TProjekt(platform::Database& db, TMaskSet* mask);

// The column of the layout's "X" entry headed by "P.ID."; 0 when there is none.
int projectKeyColumn(TMaskSet* mask);

// Marks the project of that key deleted (PAktKZ 0 with change stamps). A key that is not a
// whole number or names no row changes nothing. Answers whether a row was marked; throws
// platform::DbError when the table cannot be read or the row not written (then nothing changed).
bool deactivateProject(platform::Database& db, const QString& keyText);

// What a TProjekt row gives the project record. The print selection keeps key texts empty for
// keys of 0; the project form writes every key that is not Null and the date's day number.
enum class ProjectRecordUse { Print, Edit };
void readProjectRow(const platform::Recordset& rs, TProjektSet& out, ProjectRecordUse use);

// The print selection: the active project of that key into `out` (cleared first). False, and
// `out` cleared, when the key is empty, not a whole number or names no active project. Throws
// platform::DbError, `out` cleared, when the table cannot be read.
bool readProjectForPrint(platform::Database& db, const QString& keyText, TProjektSet& out);

inline const QString kMissingGridMessage = QStringLiteral(
    "Das Element \"StringGrid1\" konnte nicht gefunden werden!  Bitte setzen Sie sich mit Halvex in Verbindung!");
inline const QString kNoProjectForPrint =
    QStringLiteral("Der Datensatz für das Projekt mit dieser Nummer wurde nicht gefunden!!!");

} // namespace administration
