/*
 * Reads record fields as integers, texts, trimmed texts and yes flags with fixed defaults, and
 * turns key numbers into texts.
 */
#include "core/catalogue_fields.h"

#include "core/unit098_global.h"

namespace core {

int fieldInt(const platform::Recordset& rs, const QString& name)
{
    const auto v = rs.field(name).toInteger();
    // A field without an integer value reads as 0.
    return v ? int(*v) : 0;
}

QString fieldText(const platform::Recordset& rs, const QString& name, int capacity)
{
    const QString text = rs.field(name).toText();
    // A capacity of 0 or less keeps the whole text.
    return capacity > 0 ? text.left(capacity) : text;
}

QString fieldTextTrimmed(const platform::Recordset& rs, const QString& name, int capacity)
{
    const QString text = trimRightBlanks(rs.field(name).toText());
    return capacity > 0 ? text.left(capacity) : text;
}

bool fieldYes(const platform::Recordset& rs, const QString& name)
{
    const auto v = rs.field(name).toInteger();
    // Only -1 is yes; 1, 0 and Null are no.
    return v && *v == -1;
}

QString keyText(int key) { return key == 0 ? QString() : QString::number(key); }

} // namespace core
