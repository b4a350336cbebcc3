#pragma once
// How the readers take numbers out of a row: through the value's text form, trimmed, so that a
// number column may hold a number or numeric text; anything else counts as "not a number".
#include "platform/value.h"

#include <QString>
#include <optional>

namespace core {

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
