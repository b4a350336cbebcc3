#include "platform/locale.h"

#include "platform/decimal.h"
#include "platform/whole_number.h"

#include <cmath>
#include <vector>

namespace platform {

namespace {

constexpr qint64 MSecsPerDay = 86400000;

QDate zeroDate() { return QDate(1899, 12, 30); }

// The short date format of the locale the program runs with, its year widened to four digits;
// recomputed when the program locale changes.
struct DateFormatCache {
    QLocale locale = QLocale::c();
    QString format;
    bool filled = false;
};
DateFormatCache& dateFormatCache()
{
    static DateFormatCache cache;
    return cache;
}

// "dd.MM.yy" -> "dd.MM.yyyy"; quoted literals are left alone.
QString widenYear(const QString& format)
{
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            result += c;
            ++i;
            continue;
        }
        if (!quoted && c == QLatin1Char('y')) {
            qsizetype run = 0;
            while (i + run < format.size() && format.at(i + run) == QLatin1Char('y'))
                ++run;
            result += run < 4 ? QStringLiteral("yyyy") : format.mid(i, run);
            i += run;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

enum class DatePart { Day, Month, Year };

// The order of day, month and year in a numeric date format, and its separator characters;
// empty when the format is not purely numeric (month names, weekdays).
struct NumericDateFormat {
    std::vector<DatePart> order;
    QString separators;
};

NumericDateFormat numericDateFormat(const QString& format)
{
    NumericDateFormat result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            ++i;
            continue;
        }
        if (quoted || !c.isLetter()) {
            if (!c.isSpace() && !result.separators.contains(c))
                result.separators += c;
            ++i;
            continue;
        }
        qsizetype run = 0;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        i += run;
        if (c == QLatin1Char('d') && run <= 2)
            result.order.push_back(DatePart::Day);
        else if (c == QLatin1Char('M') && run <= 2)
            result.order.push_back(DatePart::Month);
        else if (c == QLatin1Char('y'))
            result.order.push_back(DatePart::Year);
        else
            return {};
    }
    if (result.order.size() != 3)
        return {};
    return result;
}

// Two-digit years fall into the 100 years starting 50 years before today.
int widenTwoDigitYear(int year)
{
    const int centuryBase = QDate::currentDate().year() - 50;
    year += centuryBase / 100 * 100;
    if (year < centuryBase)
        year += 100;
    return year;
}

// Day, month and year as numbers in the locale's order, one separator between them, blanks
// around them allowed ("1.6.05", "01.06.2005"); without the year, the current year.
QDate parseNumericDate(const QString& text, const NumericDateFormat& format)
{
    QStringList numbers;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text.at(i).isSpace())
            ++i;
    };
    while (numbers.size() < 3) {
        skipBlanks();
        const qsizetype start = i;
        while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
            ++i;
        if (i == start)
            return {};
        numbers << text.mid(start, i - start);
        skipBlanks();
        if (i == n)
            break;
        if (!format.separators.contains(text.at(i)))
            return {};
        ++i;
        skipBlanks();
        if (i == n)
            break; // "1.6." is read as "1.6"
    }
    if (i != n || numbers.size() < 2)
        return {};

    int day = 0, month = 0, year = QDate::currentDate().year();
    qsizetype next = 0;
    for (DatePart part : format.order) {
        if (part == DatePart::Year && numbers.size() == 2)
            continue;
        const QString& number = numbers.at(next++);
        switch (part) {
        case DatePart::Day:
            if (number.size() > 2)
                return {};
            day = number.toInt();
            break;
        case DatePart::Month:
            if (number.size() > 2)
                return {};
            month = number.toInt();
            break;
        case DatePart::Year:
            if (number.size() > 4)
                return {};
            year = number.size() <= 2 ? widenTwoDigitYear(number.toInt()) : number.toInt();
            break;
        }
    }
    return QDate(year, month, day);
}

// "10:30", "10:30:15" with the locale's time separator (a colon is always understood).
std::optional<QTime> parseTime(const QString& text)
{
    const QChar separator = timeSeparator();
    QStringList parts;
    QString current;
    for (QChar c : text) {
        if (c == separator || c == QLatin1Char(':')) {
            parts << current;
            current.clear();
        } else if (c.isDigit() && c.unicode() < 128 && current.size() < 2) {
            current += c;
        } else {
            return std::nullopt;
        }
    }
    parts << current;
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    for (const QString& part : parts)
        if (part.isEmpty())
            return std::nullopt;
    QTime time(parts.at(0).toInt(), parts.at(1).toInt(), parts.size() == 3 ? parts.at(2).toInt() : 0);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// A serial date's whole days and its time of day (OLE convention: the fraction is the time even
// for days before the zero date, so -1.25 is 29.12.1899 06:00).
struct SerialParts {
    qint64 days = 0;
    qint64 msecs = 0;
};

// Empty for a value that is no date: not finite, or beyond the days a whole number holds.
std::optional<SerialParts> splitSerial(double serial)
{
    const auto days = truncatedTo<qint64>(serial);
    if (!days)
        return std::nullopt;
    SerialParts parts{*days, std::llround(std::abs(serial - std::trunc(serial)) * MSecsPerDay)};
    if (parts.msecs >= MSecsPerDay) {
        parts.msecs -= MSecsPerDay;
        parts.days += 1;
    }
    return parts;
}

double joinSerial(qint64 days, qint64 msecs)
{
    const double fraction = double(msecs) / MSecsPerDay;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

} // namespace

void setProgramLocale(const QString& name)
{
    QLocale locale = name.isEmpty() ? QLocale::system() : QLocale(name);
    // An unknown name gives Qt's C locale; the system's serves the user better then.
    if (locale.language() == QLocale::C && name != QLatin1String("C") && name != QLatin1String("POSIX"))
        locale = QLocale::system();
    QLocale::setDefault(locale);
}

QLocale programLocale()
{
    return QLocale();
}

QString shortDateFormat()
{
    DateFormatCache& cache = dateFormatCache();
    const QLocale locale;
    if (!cache.filled || cache.locale != locale) {
        cache.locale = locale;
        cache.format = widenYear(locale.dateFormat(QLocale::ShortFormat));
        cache.filled = true;
    }
    return cache.format;
}

QString formatDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return programLocale().toString(date, shortDateFormat());
}

QDate parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString format = shortDateFormat();
    const NumericDateFormat numeric = numericDateFormat(format);
    if (!numeric.order.empty())
        return parseNumericDate(trimmed, numeric);
    return programLocale().toDate(trimmed, format);
}

QString formatTime(const QTime& time)
{
    if (!time.isValid())
        return QString();
    const QChar separator = timeSeparator();
    auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return two(time.hour()) + separator + two(time.minute()) + separator + two(time.second());
}

QChar decimalSeparator()
{
    const QString point = programLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

QChar timeSeparator()
{
    // The first character after the hours in the locale's time format ("HH:mm" gives ':').
    const QString format = programLocale().timeFormat(QLocale::ShortFormat);
    qsizetype i = 0;
    while (i < format.size() && format.at(i) != QLatin1Char('h') && format.at(i) != QLatin1Char('H'))
        ++i;
    if (i < format.size()) {
        while (i < format.size() && (format.at(i) == QLatin1Char('h') || format.at(i) == QLatin1Char('H')))
            ++i;
        if (i < format.size() && !format.at(i).isLetterOrNumber() && !format.at(i).isSpace()
            && format.at(i) != QLatin1Char('\''))
            return format.at(i);
    }
    return QLatin1Char(':');
}

double toSerialDate(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    return joinSerial(zeroDate().daysTo(value.date()), value.time().msecsSinceStartOfDay());
}

double toSerialDate(const QDate& value)
{
    if (!value.isValid())
        return 0;
    return double(zeroDate().daysTo(value));
}

QDateTime fromSerialDate(double serial)
{
    const auto parts = splitSerial(serial);
    if (!parts)
        return {};
    return QDateTime(zeroDate().addDays(parts->days), QTime::fromMSecsSinceStartOfDay(int(parts->msecs)));
}

QString formatSerialDate(double serial)
{
    const auto parts = splitSerial(serial);
    if (!parts)
        return QString();
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(parts->msecs));
    if (parts->days == 0)
        return formatTime(time);
    QString text = formatDate(zeroDate().addDays(parts->days));
    if (parts->msecs >= 1000)
        text += QLatin1Char(' ') + formatTime(time);
    return text;
}

std::optional<double> parseSerialDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const QDate date = parseDate(trimmed);
    if (date.isValid())
        return toSerialDate(date);
    if (const auto time = parseTime(trimmed))
        return joinSerial(0, time->msecsSinceStartOfDay());
    const qsizetype blank = trimmed.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    const QDate datePart = parseDate(trimmed.left(blank));
    const auto timePart = parseTime(trimmed.mid(blank + 1));
    if (!datePart.isValid() || !timePart)
        return std::nullopt;
    return joinSerial(zeroDate().daysTo(datePart), timePart->msecsSinceStartOfDay());
}

QString formatNumber(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = Decimal::fromDouble(value, 15);
    if (d.isZero())
        return QStringLiteral("0");
    // Position of the first digit: 0 for 1..9, -1 for 0.1..0.9.
    const long long magnitude = static_cast<long long>(d.digits.size()) - 1 + d.exponent;
    const QLocale locale = programLocale();
    if (magnitude < 15 && magnitude >= -5)
        return d.plainText(locale);
    QString text = d.negative ? QStringLiteral("-") : QString();
    text += QLatin1Char(d.digits.front());
    if (d.digits.size() > 1)
        text += locale.decimalPoint() + QString::fromLatin1(d.digits.data() + 1, qsizetype(d.digits.size() - 1));
    text += QLatin1Char('E') + QString::number(magnitude);
    return text;
}

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return formatNumber(value);
    return Decimal::fromDouble(value).fixedText(decimals, programLocale());
}

std::optional<double> parseNumber(const QString& text)
{
    if (const auto d = Decimal::parse(text, programLocale()))
        return d->toDouble();
    return std::nullopt;
}

} // namespace platform
