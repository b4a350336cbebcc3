#pragma once
// The database connection, the small record-set routines every reader uses, the two key
// generators of the communication entries, and the table conventions (change stamps, Null).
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

// The next free communication group key and sequence number within a group.
QString Get_Next_KomIDStr();
QString Get_Next_KomID_LfdNrByStr(const QString& WKomID);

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

// The stamp texts: today's date in the short date format, and the time on the database's zero
// date ("30.12.1899 14:05:09" in local order).
QString stampDateText();
QString stampTimeText();

// Writes the creation stamps (change stamps Null) and the active flag -1 of a new row, or the
// change stamps of an edited row; `prefix` is the table's column prefix ("P", "KD", "D", ...),
// `activeColumn` the active-flag column where it does not follow the prefix.
void stampNewRow(platform::Recordset& rs, const QString& prefix, const QString& activeColumn = QString());
void stampChangedRow(platform::Recordset& rs, const QString& prefix);

// The convention for inputs: trimmed, and Null when empty.
platform::Value inputValue(const QString& text);

} // namespace core
