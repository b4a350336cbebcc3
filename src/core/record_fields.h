#pragma once
// Reading columns into bounded record fields: a Null number gives 0, a Null
// text the empty text, a text is cut to its field's capacity.
#include "platform/recordset.h"

#include <QString>

namespace core {

// The column as a whole number; Null or anything that is not a whole number gives 0.
int fieldInt(const platform::Recordset& rs, const QString& name);
// The column as text, cut to `capacity` characters (no cut for 0); Null gives "".
QString fieldText(const platform::Recordset& rs, const QString& name, int capacity = 0);
// The same without trailing blanks.
QString fieldTextTrimmed(const platform::Recordset& rs, const QString& name, int capacity = 0);
// Yes exactly when the column holds -1.
bool fieldYes(const platform::Recordset& rs, const QString& name);
// The text twin of a key held by a record: its decimal text, empty for 0.
QString keyText(int key);

// How a record's text twin of a number reads.
enum class KeyText {
    EmptyForZero, // empty for 0
    Always,       // the decimal text, "0" for Null
    EmptyForNull, // empty for Null only
};
// A number column into a record's number and its text twin; Null counts as 0.
void fieldKey(const platform::Recordset& rs, const QString& name, int& value, QString& text,
              KeyText how = KeyText::EmptyForZero);

} // namespace core
