#include "core/base/stamps.h"

#include "core/base/benutzer.h"
#include "core/base/dates.h"
#include "platform/locale.h"

#include <QDate>
#include <QTime>

using platform::Recordset;
using platform::Value;

namespace core {

QString stampDateText() { return QDate::currentDate().toString(platform::shortDateFormat()); }

QString stampTimeText()
{
    return CVT_DateStrToLocalDateStr(QStringLiteral("30.12.1899"), QStringLiteral("DD.MM.YYYY")) + u' '
           + platform::formatTime(QTime::currentTime());
}

void stampNewRow(Recordset& rs, const QString& prefix, const QString& activeColumn)
{
    rs.setField(prefix + QStringLiteral("ErfDatum"), Value(stampDateText()));
    rs.setField(prefix + QStringLiteral("ErfZeit"), Value(stampTimeText()));
    rs.setField(prefix + QStringLiteral("ErfUser"), Value(BenutzerSet.rliBEID));
    rs.setField(prefix + QStringLiteral("AendDatum"), Value());
    rs.setField(prefix + QStringLiteral("AendZeit"), Value());
    rs.setField(prefix + QStringLiteral("AendUser"), Value());
    rs.setField(activeColumn.isEmpty() ? prefix + QStringLiteral("AktKZ") : activeColumn, Value(-1));
}

void stampChangedRow(Recordset& rs, const QString& prefix)
{
    rs.setField(prefix + QStringLiteral("AendDatum"), Value(stampDateText()));
    rs.setField(prefix + QStringLiteral("AendZeit"), Value(stampTimeText()));
    rs.setField(prefix + QStringLiteral("AendUser"), Value(BenutzerSet.rliBEID));
}

} // namespace core
