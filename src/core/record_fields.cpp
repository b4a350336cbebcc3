/*
 * Turns one recordset column into a record field: numbers go through the value's integer
 * conversion, with 0 when it gives none, and texts are cut to a capacity when one is given.
 */
#include "core/record_fields.h"

#include "core/unit098_global.h"

namespace core {

int fieldInt(const platform::Recordset& rs, const QString& name)
{
    const auto v = rs.field(name).toInteger();
    return v ? int(*v) : 0;
}

QString fieldText(const platform::Recordset& rs, const QString& name, int capacity)
{
    const QString text = rs.field(name).toText();
    // A capacity of 0 or below leaves the text whole; "Abcdef" with capacity 3 gives "Abc".
    return capacity > 0 ? text.left(capacity) : text;
}

QString fieldTextTrimmed(const platform::Recordset& rs, const QString& name, int capacity)
{
    // Trailing blanks go before the cut, so the capacity counts only kept characters.
    const QString text = trimRightBlanks(rs.field(name).toText());
    return capacity > 0 ? text.left(capacity) : text;
}

bool fieldYes(const platform::Recordset& rs, const QString& name)
{
    const auto v = rs.field(name).toInteger();
    return v && *v == -1;
}

QString keyText(int key) { return key == 0 ? QString() : QString::number(key); }

void fieldKey(const platform::Recordset& rs, const QString& name, int& value, QString& text, KeyText how)
{
    const platform::Value v = rs.field(name);
    const auto whole = v.toInteger();
    value = whole ? int(*whole) : 0;
    switch (how) {
    case KeyText::EmptyForZero: text = keyText(value); break;
    case KeyText::Always: text = QString::number(value); break;
    // Only this case tells Null from a stored 0: the 0 gives "0", Null the empty text.
    case KeyText::EmptyForNull: text = v.isNull() ? QString() : QString::number(value); break;
    }
}

} // namespace core
