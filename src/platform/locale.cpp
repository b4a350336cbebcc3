#include "platform/locale.h"

#include "platform/decimal.h"
#include "platform/whole_number.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

constexpr qint64 MSecsPerDay = 86400000;

QDate zeroDate()
{
    return QDate(1899, 12, 30);
}

// The short date format of the locale the program runs with, made numeric (numericShortFormat);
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

enum class DatePart { Day, Month, Year };

// One piece of a date format in Qt's tokens: a run of one pattern letter ("dd", "MMM"), a quoted
// word (with its quotes), or one other character.
struct FormatPiece {
    enum class Kind { Letters, Quoted, Other } kind;
    QStringView text;
};

std::vector<FormatPiece> formatPieces(const QString& format)
{
    std::vector<FormatPiece> pieces;
    const QStringView all(format);
    for (qsizetype i = 0; i < all.size();) {
        const QChar c = all.at(i);
        qsizetype end = i + 1;
        FormatPiece::Kind kind = FormatPiece::Kind::Other;
        if (c == QLatin1Char('\'')) {
            kind = FormatPiece::Kind::Quoted;
            const qsizetype close = all.indexOf(QLatin1Char('\''), i + 1);
            end = close < 0 ? all.size() : close + 1;
        } else if (c.isLetter()) {
            kind = FormatPiece::Kind::Letters;
            while (end < all.size() && all.at(end) == c)
                ++end;
        }
        pieces.push_back({kind, all.mid(i, end - i)});
        i = end;
    }
    return pieces;
}

// A numeric date format: day, month and year in the locale's order and the literal text (blanks
// removed) before, between and after them. Empty `order` for a format that is not numeric.
struct NumericDateFormat {
    std::vector<DatePart> order;
    QStringList literals; // order.size() + 1 texts
};

NumericDateFormat numericDateFormat(const QString& format)
{
    NumericDateFormat result;
    QString literal;
    for (const FormatPiece& piece : formatPieces(format)) {
        if (piece.kind == FormatPiece::Kind::Quoted)
            return {}; // a quoted word
        if (piece.kind == FormatPiece::Kind::Other) {
            literal += piece.text;
            continue;
        }
        const QChar c = piece.text.front();
        const qsizetype run = piece.text.size();
        DatePart part;
        if (c == QLatin1Char('d') && run <= 2)
            part = DatePart::Day;
        else if (c == QLatin1Char('M') && run <= 2)
            part = DatePart::Month;
        else if (c == QLatin1Char('y') && (run == 2 || run == 4))
            part = DatePart::Year;
        else
            return {};
        result.literals << literal;
        literal.clear();
        result.order.push_back(part);
    }
    result.literals << literal;
    if (result.order.size() != 3 || !result.literals.front().trimmed().isEmpty())
        return {};
    for (DatePart part : {DatePart::Day, DatePart::Month, DatePart::Year})
        if (std::count(result.order.begin(), result.order.end(), part) != 1)
            return {};
    return result;
}

// The locale's short date format made numeric: a month name becomes the month number, a
// two-digit year four digits; a quoted word (the Bulgarian "г." for the year) and marks that
// only steer the writing direction are dropped, the data's code page has neither.
// "d MMM yy" -> "d MM yyyy", "d.MM.yy 'г'." -> "d.MM.yyyy".
QString numericShortFormat(const QString& format)
{
    QString result;
    bool afterQuote = false;
    for (const FormatPiece& piece : formatPieces(format)) {
        const bool abbreviationPoint = afterQuote && piece.text == u".";
        afterQuote = false;
        switch (piece.kind) {
        case FormatPiece::Kind::Quoted:
            while (result.endsWith(QLatin1Char(' ')))
                result.chop(1);
            afterQuote = true;
            break;
        case FormatPiece::Kind::Other:
            if (piece.text.front().category() != QChar::Other_Format && !abbreviationPoint)
                result += piece.text;
            break;
        case FormatPiece::Kind::Letters:
            if (piece.text.front() == QLatin1Char('y') && piece.text.size() < 4)
                result += QStringLiteral("yyyy");
            else if (piece.text.front() == QLatin1Char('M') && piece.text.size() > 2)
                result += QStringLiteral("MM");
            else
                result += piece.text;
            break;
        }
    }
    // A format still not numeric (a weekday, say) gives way to the form the data were first
    // written in.
    if (numericDateFormat(result).order.empty())
        return QStringLiteral("dd.MM.yyyy");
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

QString withoutBlanks(QStringView text)
{
    QString visible;
    for (QChar c : text)
        if (!c.isSpace())
            visible += c;
    return visible;
}

// The text between two numbers against the format's literal there: the same characters, blanks
// anywhere around them; a literal of blanks alone ("d MM yyyy") needs at least one blank.
bool gapMatches(QStringView gap, const QString& literal)
{
    const QString visible = withoutBlanks(gap);
    const QString expected = withoutBlanks(literal);
    if (expected.isEmpty())
        return visible.isEmpty() && !gap.isEmpty();
    return visible == expected;
}

// Day, month and year as numbers in the locale's order with the format's separators between
// them, blanks around them allowed ("1.6.05", " 01. 06. 2005 "); the year with two digits or
// four; without the year, the current year ("1.6" and "1.6." in a day-month-year format).
QDate parseNumericDate(const QString& text, const NumericDateFormat& format)
{
    // The digit runs and the texts around them.
    QStringList numbers;
    QList<QStringView> gaps;
    const qsizetype n = text.size();
    qsizetype i = 0;
    qsizetype gapStart = 0;
    while (i < n) {
        if (text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
            const qsizetype start = i;
            while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'))
                ++i;
            gaps << QStringView(text).mid(gapStart, start - gapStart);
            numbers << text.mid(start, i - start);
            gapStart = i;
        } else {
            ++i;
        }
    }
    gaps << QStringView(text).mid(gapStart);
    if (numbers.size() < 2 || numbers.size() > 3 || !gaps.front().trimmed().isEmpty())
        return {};

    // The parts given, with the format's literal between each and the next.
    const bool withYear = numbers.size() == 3;
    std::vector<DatePart> parts;
    QStringList between;
    QString pending;
    for (size_t k = 0; k < format.order.size(); ++k) {
        if (format.order[k] == DatePart::Year && !withYear) {
            pending += format.literals.at(qsizetype(k) + 1);
            continue;
        }
        if (!parts.empty())
            between << pending;
        parts.push_back(format.order[k]);
        pending = format.literals.at(qsizetype(k) + 1);
    }
    for (qsizetype k = 0; k < between.size(); ++k)
        if (!gapMatches(gaps.at(k + 1), between.at(k)))
            return {};
    // After the last number: nothing but blanks, or the literal that follows it ("1.6.").
    const QStringView tail = gaps.back();
    if (!tail.trimmed().isEmpty() && !gapMatches(tail, pending))
        return {};

    int day = 0, month = 0, year = QDate::currentDate().year();
    for (size_t k = 0; k < parts.size(); ++k) {
        const QString& number = numbers.at(qsizetype(k));
        switch (parts[k]) {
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
            // Two digits or four: "1.6.202" is a year mistyped, not the year 202.
            if (number.size() != 2 && number.size() != 4)
                return {};
            year = number.size() == 2 ? widenTwoDigitYear(number.toInt()) : number.toInt();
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

// Without a locale of its own the program takes the conventions of its language.
struct LanguageConventions {
    bool inUse = false;
    QLocale::Language language = QLocale::German; // the program's, as its setter tells it
};
LanguageConventions& languageConventions()
{
    static LanguageConventions conventions;
    return conventions;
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
    // C and POSIX choose no conventions (Qt's C writes "0.00" beside a German "1,45" and names the
    // month in its dates): the program's language gives them, and goes on giving them.
    LanguageConventions& conventions = languageConventions();
    conventions.inUse = locale.language() == QLocale::C;
    QLocale::setDefault(conventions.inUse ? QLocale(conventions.language) : locale);
}

void followProgramLanguage(QLocale::Language language)
{
    LanguageConventions& conventions = languageConventions();
    conventions.language = language;
    if (conventions.inUse)
        QLocale::setDefault(QLocale(language));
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
        cache.format = numericShortFormat(locale.dateFormat(QLocale::ShortFormat));
        cache.filled = true;
    }
    return cache.format;
}

QString formatDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    // Digits 0 to 9 whatever digits the locale writes: the data's code page knows no others.
    return date.toString(shortDateFormat());
}

QDate parseDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    return parseNumericDate(trimmed, numericDateFormat(shortDateFormat()));
}

QDate parseTypedDate(const QString& text)
{
    const QString trimmed = text.trimmed();
    const bool digitsAlone = (trimmed.size() == 6 || trimmed.size() == 8)
                             && std::all_of(trimmed.begin(), trimmed.end(),
                                            [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    if (!digitsAlone)
        return parseDate(trimmed);
    // The digits cut into their parts, the format's separators put between them.
    const NumericDateFormat format = numericDateFormat(shortDateFormat());
    QString withSeparators;
    qsizetype at = 0;
    for (size_t k = 0; k < format.order.size(); ++k) {
        const qsizetype width = format.order[k] == DatePart::Year ? trimmed.size() - 4 : 2;
        withSeparators += trimmed.mid(at, width) + format.literals.at(qsizetype(k) + 1);
        at += width;
    }
    return parseNumericDate(withSeparators.trimmed(), format);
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
