#pragma once
// The change stamps of the tables: who created or last changed a row, and when.
#include "platform/database.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace core {

// A stamp's texts, both of one reading of the clock: the date in the short date format, and the
// time on the database's zero date ("30.12.1899 14:05:09" in local order). Read apart, a save
// at midnight would carry the day before with the time after it.
struct Stamp {
    QString date;
    QString time;
};
Stamp stampNow();

// The clock the stamps read, the local time of the system unless set; an empty one puts that
// back. Tests set the moment a stamp is taken at.
void setStampClock(std::function<QDateTime()> clock);

// Writes the creation stamps (change stamps Null) and the active flag -1 of a new row, or the
// change stamps of an edited row; `prefix` is the table's column prefix ("P", "KD", "D", ...),
// `activeColumn` the active-flag column where it does not follow the prefix. The clock is read
// now, unless the writer gives the stamp it took for other columns of the row too.
void stampNewRow(platform::Recordset& rs, const QString& prefix, const QString& activeColumn = QString(),
                 const Stamp& at = stampNow());
void stampChangedRow(platform::Recordset& rs, const QString& prefix, const Stamp& at = stampNow());

// The same columns with their values, for a writer that builds its own statement (on a table
// whose stamp columns are texts: a statement converts nothing).
using StampColumns = std::vector<std::pair<QString, platform::Value>>;
StampColumns newRowStamps(const QString& prefix, const QString& activeColumn = QString(), const Stamp& at = stampNow());
StampColumns changedRowStamps(const QString& prefix, const Stamp& at = stampNow());

} // namespace core
