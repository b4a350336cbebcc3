#pragma once
// Date arithmetic and date texts.
#include <QDate>
#include <QDateTime>
#include <QString>

QDate Add_DaysByLongInt(const QDate& Datum, qint32 Tage);
QDateTime Add_DaysByLongInt(const QDateTime& Datum, qint32 Tage); // time of day kept
// A text that is not a whole number of days gives today.
QDate Add_DaysByStr(const QDate& Datum, const QString& Tage);
QDateTime Add_DaysByStr(const QDateTime& Datum, const QString& Tage);
// The date text rearranged into the locale's short date format.
QString CVT_DateStrToLocalDateStr(const QString& FromDate, const QString& FromDateFormat);

namespace core {

// The date text rearranged into `targetFormat`; CVT_DateStrToLocalDateStr with a pattern of
// the caller's choice.
QString convertDateText(const QString& fromDate, const QString& fromFormat, const QString& targetFormat);

} // namespace core
