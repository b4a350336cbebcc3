#pragma once
// The program locale and the texts of numbers and dates. All user-visible number and date
// texts go through here so that what one routine writes another can read.
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <optional>

namespace platform {

// Sets the program locale (QLocale::setDefault): `name` such as "de_DE", or the system's when
// empty. The short date format is taken from it, made numeric (see shortDateFormat()). C and
// POSIX (named, or the system's) stand for no locale: the program's language gives the
// conventions then (German: "01.06.2024", "0,00"; English those of en_US), also after it changes.
void setProgramLocale(const QString& name = QString());
// The program's language, told by its setter (German until then): its conventions stand in
// where no locale is chosen.
void followProgramLanguage(QLocale::Language language);
QLocale programLocale();

// The short date format in Qt's tokens ("dd.MM.yyyy" for de_DE). It is numeric in every locale
// (day, month and year as numbers, the year with four digits), because the date routines of
// the system rearrange such texts: a month name becomes the month number ("d MM yyyy" under C).
// The system's stored formats write minutes as "nn"; dates carry no minutes, so both agree.
QString shortDateFormat();
// The date in the short date format, with the digits 0 to 9.
QString formatDate(const QDate& date);
QDate parseDate(const QString& text); // invalid when it does not parse
// A date as the user types it: what parseDate reads, or the digits alone in the format's order,
// two for the day and the month and two or four for the year ("15072024" and "150724" for
// dd.MM.yyyy, "07152024" for M/d/yyyy). Invalid when it names no date.
QDate parseTypedDate(const QString& text);
QString formatTime(const QTime& time); // "hh:mm:ss" with the locale's time separator
QChar decimalSeparator();
QChar timeSeparator();

// Date values in the database are days since 30.12.1899 with the time as the fraction.
double toSerialDate(const QDateTime& value);
double toSerialDate(const QDate& value);
QDateTime fromSerialDate(double serial);
// Text of a serial date as the program shows it: the date, a blank and the time when the
// time is not midnight; the time alone when the date part is the zero date.
QString formatSerialDate(double serial);
// Parses a date, a date and time, or a time text (local forms); nullopt when it does not parse.
std::optional<double> parseSerialDate(const QString& text);

// A floating-point number as the program shows it: up to 15 significant digits, no
// grouping, locale decimal separator, no trailing zeros, no ".0" for whole numbers.
QString formatNumber(double value);
// Fixed decimals with grouping ("1.234,50").
QString formatFixed(double value, int decimals);
// A number in the locale's form (grouping allowed) or with a point; nullopt otherwise.
std::optional<double> parseNumber(const QString& text);

} // namespace platform
