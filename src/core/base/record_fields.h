#pragma once
// Reading columns into bounded record fields: a Null number gives 0, a Null
// text the empty text, a text is cut to its field's capacity.
#include "platform/recordset.h"

#include <QString>
#include <optional>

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

// Numbers read through the value's text form, trimmed, so that a number column may hold a
// number or numeric text; anything else counts as "not a number".
// A whole number; nullopt for Null, decimals, blanks inside or any other text.
std::optional<qint64> wholeNumber(const platform::Value& value);

// A whole number of at least 1 that fits an int (keys, sequence numbers).
std::optional<int> positiveNumber(const platform::Value& value);

// A whole number that fits an int, of any sign.
std::optional<int> intNumber(const platform::Value& value);

// A key's text as the readers keep it beside the number: trimmed.
QString keyText(const platform::Value& value);

// The value's text cut to `length` characters; Null gives the empty text.
QString cutText(const platform::Value& value, qsizetype length);

} // namespace core
