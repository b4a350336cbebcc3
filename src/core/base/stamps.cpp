#include "core/base/stamps.h"

#include "core/base/benutzer.h"
#include "core/base/dates.h"
#include "platform/locale.h"

#include <QDate>
#include <QTime>

using platform::Recordset;
using platform::Value;

namespace core {

QString stampDateText()
{
    return platform::formatDate(QDate::currentDate());
}

QString stampTimeText()
{
    return CVT_DateStrToLocalDateStr(QStringLiteral("30.12.1899"), QStringLiteral("DD.MM.YYYY")) + u' '
           + platform::formatTime(QTime::currentTime());
}

StampColumns newRowStamps(const QString& prefix, const QString& activeColumn)
{
    return {
        {prefix + QStringLiteral("ErfDatum"), Value(stampDateText())},
        {prefix + QStringLiteral("ErfZeit"), Value(stampTimeText())},
        {prefix + QStringLiteral("ErfUser"), Value(BenutzerSet.rliBEID)},
        {prefix + QStringLiteral("AendDatum"), Value()},
        {prefix + QStringLiteral("AendZeit"), Value()},
        {prefix + QStringLiteral("AendUser"), Value()},
        {activeColumn.isEmpty() ? prefix + QStringLiteral("AktKZ") : activeColumn, Value(-1)},
    };
}

StampColumns changedRowStamps(const QString& prefix)
{
    return {
        {prefix + QStringLiteral("AendDatum"), Value(stampDateText())},
        {prefix + QStringLiteral("AendZeit"), Value(stampTimeText())},
        {prefix + QStringLiteral("AendUser"), Value(BenutzerSet.rliBEID)},
    };
}

void stampNewRow(Recordset& rs, const QString& prefix, const QString& activeColumn)
{
    for (const auto& [column, value] : newRowStamps(prefix, activeColumn))
        rs.setField(column, value);
}

void stampChangedRow(Recordset& rs, const QString& prefix)
{
    for (const auto& [column, value] : changedRowStamps(prefix))
        rs.setField(column, value);
}

} // namespace core
