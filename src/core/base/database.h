#pragma once
// The database connection and the small record-set routines every reader uses.
#include "platform/recordset.h"

#include <QString>
#include <memory>

// The open database, from start-up to the end of the program.
inline std::shared_ptr<platform::Database> DBK;

// Opens DatenPfad/Didirezu.MDB into DBK. Throws platform::DbError (naming the reason; nothing is
// created) also for a file that is no database of this system (empty, or without its tables).
void Create_Master();

// The set has rows: moves to the first one. No (and no move) for an empty or unopened set.
bool RMoveFirst(platform::Recordset& RS);
// The criterion found a row; the set stays on it.
bool RFindFirst(platform::Recordset& RS, const QString& WDaten, const platform::Params& params = {});
// The column's value as text; Null gives the empty text. Not trimmed.
QString GetFieldData(const platform::Recordset& WRS, const QString& WFieldName);

namespace core {

inline const QString kDatabaseFileName = QStringLiteral("Didirezu.MDB");
QString databasePath();

// Shows a database error the way the readers report it: the code as a signed decimal number
// and nothing else, in a plain message box.
void showDbError(const platform::DbError& error);

// Opens a reader's record set; an error is shown as its code and gives a closed set, which
// counts as having no rows.
platform::Recordset openShown(const QString& source, const platform::Params& params = {});
// The same without a message (the settings, language and user readers fail silently).
platform::Recordset openSilent(const QString& source, const platform::Params& params = {});

// A key text is used only when it is a whole number; anything else counts as "not found".
bool isKeyText(const QString& text);

// The convention for inputs: trimmed, and Null when empty.
platform::Value inputValue(const QString& text);

} // namespace core
