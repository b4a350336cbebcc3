/*
 * Builds a row's creation and change stamp columns from one reading of the clock, and writes them
 * into a recordset. stampNow reads the settable clock once. newRowStamps and changedRowStamps turn
 * that stamp, a column prefix and the current user's number into column and value pairs.
 * stampNewRow and stampChangedRow set those pairs on the recordset, one field at a time.
 */
#include "core/base/stamps.h"

#include "core/base/benutzer.h"
#include "core/base/dates.h"
#include "platform/locale.h"

#include <QDate>
#include <QTime>

using platform::Recordset;
using platform::Value;

namespace core {

namespace {

std::function<QDateTime()>& stampClock()
{
    // A function-local static, so the clock exists before any caller sets it; it starts empty.
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

void setStampClock(std::function<QDateTime()> clock)
{
    stampClock() = std::move(clock);
}

Stamp stampNow()
{
    // An empty clock falls back to the system's local time, and both texts below come from this
    // single reading.
    const QDateTime now = stampClock() ? stampClock()() : QDateTime::currentDateTime();
    return {platform::formatDate(now.date()),
            CVT_DateStrToLocalDateStr(QStringLiteral("30.12.1899"), QStringLiteral("DD.MM.YYYY")) + u' '
                + platform::formatTime(now.time())};
}

StampColumns newRowStamps(const QString& prefix, const QString& activeColumn, const Stamp& at)
{
    // With an empty activeColumn the flag column is the prefix plus AktKZ, so prefix "P" gives
    // "PAktKZ"; the three change columns go in as Null values.
    return {
        {prefix + QStringLiteral("ErfDatum"), Value(at.date)},
        {prefix + QStringLiteral("ErfZeit"), Value(at.time)},
        {prefix + QStringLiteral("ErfUser"), Value(BenutzerSet.rliBEID)},
        {prefix + QStringLiteral("AendDatum"), Value()},
        {prefix + QStringLiteral("AendZeit"), Value()},
        {prefix + QStringLiteral("AendUser"), Value()},
        {activeColumn.isEmpty() ? prefix + QStringLiteral("AktKZ") : activeColumn, Value(-1)},
    };
}

StampColumns changedRowStamps(const QString& prefix, const Stamp& at)
{
    return {
        {prefix + QStringLiteral("AendDatum"), Value(at.date)},
        {prefix + QStringLiteral("AendZeit"), Value(at.time)},
        {prefix + QStringLiteral("AendUser"), Value(BenutzerSet.rliBEID)},
    };
}

void stampNewRow(Recordset& rs, const QString& prefix, const QString& activeColumn, const Stamp& at)
{
    for (const auto& [column, value] : newRowStamps(prefix, activeColumn, at))
        rs.setField(column, value);
}

void stampChangedRow(Recordset& rs, const QString& prefix, const Stamp& at)
{
    for (const auto& [column, value] : changedRowStamps(prefix, at))
        rs.setField(column, value);
}

} // namespace core
