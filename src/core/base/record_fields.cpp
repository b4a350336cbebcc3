/*
 * Converts record-set values into the bounded numbers and texts that record fields hold, mapping
 * Null and non-numeric values to 0, the empty text or nullopt. The whole-number readers share
 * wholeNumber, which positiveNumber and intNumber then narrow to int ranges.
 */
#include "core/base/record_fields.h"

#include "core/base/database.h"
#include "core/base/strings.h"

#include <limits>

namespace core {

int fieldInt(const platform::Recordset& rs, const QString& name)
{
    const auto v = rs.field(name).toInteger();
    return v ? int(*v) : 0;
}

QString fieldText(const platform::Recordset& rs, const QString& name, int capacity)
{
    const QString text = rs.field(name).toText();
    return capacity > 0 ? text.left(capacity) : text;
}

QString fieldTextTrimmed(const platform::Recordset& rs, const QString& name, int capacity)
{
    // Blanks are trimmed before the cut, so the cut may still leave a trailing blank: "a  b" with
    // capacity 2 gives "a ".
    const QString text = trimRightBlanks(rs.field(name).toText());
    return capacity > 0 ? text.left(capacity) : text;
}

bool fieldYes(const platform::Recordset& rs, const QString& name)
{
    return rs.field(name).isYes();
}

QString keyText(int key)
{
    return key == 0 ? QString() : QString::number(key);
}

void fieldKey(const platform::Recordset& rs, const QString& name, int& value, QString& text, KeyText how)
{
    const platform::Value v = rs.field(name);
    const auto whole = v.toInteger();
    // Example: a stored 0 gives "" for EmptyForZero and "0" for EmptyForNull, while Null gives ""
    // for both and "0" for Always.
    value = whole ? int(*whole) : 0;
    switch (how) {
    case KeyText::EmptyForZero: text = keyText(value); break;
    case KeyText::Always: text = QString::number(value); break;
    case KeyText::EmptyForNull: text = v.isNull() ? QString() : QString::number(value); break;
    }
}

std::optional<qint64> wholeNumber(const platform::Value& value)
{
    if (const std::int64_t* n = value.integer())
        return *n;
    if (value.isNull())
        return std::nullopt;
    // Text such as " 12 " is trimmed to 12, and toLongLong's ok flag rejects a value outside the
    // 64-bit range.
    const QString text = value.toText().trimmed();
    if (!isKeyText(text))
        return std::nullopt;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<int> positiveNumber(const platform::Value& value)
{
    return detail::positiveInt(wholeNumber(value));
}

std::optional<int> intNumber(const platform::Value& value)
{
    return detail::anyInt(wholeNumber(value));
}

QString keyText(const platform::Value& value)
{
    if (const std::int64_t* n = value.integer())
        return QString::number(*n);
    // A non-numeric text is returned trimmed, not rejected.
    return value.toText().trimmed();
}

QString cutText(const platform::Value& value, qsizetype length)
{
    if (const QString* text = value.text())
        return text->left(length);
    return value.toText().left(length);
}

} // namespace core
