#pragma once
// The change stamps of the tables: who created or last changed a row, and when.
#include "platform/database.h"

#include <QString>

#include <utility>
#include <vector>

namespace core {

// The stamp texts: today's date in the short date format, and the time on the database's zero
// date ("30.12.1899 14:05:09" in local order).
QString stampDateText();
QString stampTimeText();

// Writes the creation stamps (change stamps Null) and the active flag -1 of a new row, or the
// change stamps of an edited row; `prefix` is the table's column prefix ("P", "KD", "D", ...),
// `activeColumn` the active-flag column where it does not follow the prefix.
void stampNewRow(platform::Recordset& rs, const QString& prefix, const QString& activeColumn = QString());
void stampChangedRow(platform::Recordset& rs, const QString& prefix);

// The same columns with their values, for a writer that builds its own statement (on a table
// whose stamp columns are texts: a statement converts nothing).
using StampColumns = std::vector<std::pair<QString, platform::Value>>;
StampColumns newRowStamps(const QString& prefix, const QString& activeColumn = QString());
StampColumns changedRowStamps(const QString& prefix);

} // namespace core
