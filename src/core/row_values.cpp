/*
 * Reads numbers and key texts out of a row value: a stored integer is taken as it is, and any
 * other non-Null value through its trimmed text, which must pass isKeyText and fit qint64; the int
 * variants then bound that result.
 */
#include "core/row_values.h"

#include "core/unit098_projekt.h"

#include <limits>

namespace core {

std::optional<qint64> wholeNumber(const platform::Value& value)
{
    if (const std::int64_t* n = value.integer())
        return *n;
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toText().trimmed();
    if (!isKeyText(text))
        return std::nullopt;
    bool ok = false;
    // Text beyond qint64's range fails here and gives nullopt.
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<int> positiveNumber(const platform::Value& value)
{
    const std::optional<qint64> n = wholeNumber(value);
    // 0, negatives and anything above the int maximum give nullopt; "2147483648" gives nullopt.
    if (!n || *n < 1 || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

std::optional<int> intNumber(const platform::Value& value)
{
    const std::optional<qint64> n = wholeNumber(value);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

QString keyText(const platform::Value& value)
{
    if (const std::int64_t* n = value.integer())
        return QString::number(*n);
    return value.toText().trimmed();
}

QString cutText(const platform::Value& value, qsizetype length)
{
    // A text value is cut directly; other kinds go through toText first.
    if (const QString* text = value.text())
        return text->left(length);
    return value.toText().left(length);
}

} // namespace core
