/*
 * Rearranges a date text from one format into another. It cuts the day, month and year out at the
 * positions their letters hold in the source format and writes them into the matching slots of the
 * target. It also adds days to dates, with the day count given as a number or as text. Day slots
 * may be written DD or TT, and year slots YYYY, YY, JJJJ or JJ.
 */
#include "core/base/dates.h"

#include "core/base/strings.h"
#include "platform/locale.h"

#include <optional>

namespace {

// Puts `part` into the first slot of `pattern`: a two-letter slot is padded to two characters,
// a one-letter slot only filled when the part is empty.
void fillSlot(QString& pattern, const QString& part, QStringView twoLetter, QStringView twoLetterAlt, QStringView oneLetter,
              QStringView oneLetterAlt)
{
    qsizetype pos = pattern.indexOf(twoLetter);
    if (pos < 0 && !twoLetterAlt.isEmpty())
        pos = pattern.indexOf(twoLetterAlt);
    if (pos >= 0) {
        // Two-letter example: part "5" becomes "05", and an empty part becomes "00".
        QString value = part;
        if (value.isEmpty())
            value = QStringLiteral("00");
        else if (value.size() == 1)
            value.prepend(u'0');
        pattern.replace(pos, 2, value);
        return;
    }
    pos = pattern.indexOf(oneLetter);
    if (pos < 0 && !oneLetterAlt.isEmpty())
        pos = pattern.indexOf(oneLetterAlt);
    if (pos >= 0)
        pattern.replace(pos, 1, part.isEmpty() ? QStringLiteral("0") : part);
}

QString partAt(const QString& date, const QString& format, QStringView slot)
{
    const qsizetype pos = format.indexOf(slot);
    return pos < 0 ? QString() : date.mid(pos, slot.size());
}

} // namespace

namespace core {

QString convertDateText(const QString& fromDate, const QString& fromFormat, const QString& targetFormat)
{
    QString pattern = Grossbuchstaben(trimBlanks(targetFormat));
    const QString source = Grossbuchstaben(trimBlanks(fromFormat));
    // Date and source format must line up character for character. From "DD.MM.YYYY", the text
    // "12.34.5678" gives day "12", month "34" and year "5678", and the target "YYYY-MM-DD" then
    // becomes "5678-34-12".
    const QString date = trimBlanks(fromDate);

    QString day = partAt(date, source, u"DD");
    if (!source.contains(u"DD"))
        day = partAt(date, source, u"TT");
    const QString month = partAt(date, source, u"MM");
    QString year;
    // Four-letter slots are tried first, because "YY" is also contained in "YYYY".
    for (QStringView slot : {QStringView(u"YYYY"), QStringView(u"YY"), QStringView(u"JJJJ"), QStringView(u"JJ")}) {
        if (source.contains(slot)) {
            year = partAt(date, source, slot);
            break;
        }
    }

    fillSlot(pattern, day, u"DD", u"TT", u"D", u"T");
    fillSlot(pattern, month, u"MM", {}, u"M", {});

    // The whole year text goes into the slot whatever its length, so a two-digit year from "YY"
    // fills a "YYYY" slot with two characters. A source without a year slot empties the target's
    // year slot.
    for (QStringView slot : {QStringView(u"YYYY"), QStringView(u"JJJJ"), QStringView(u"YY"), QStringView(u"JJ")}) {
        const qsizetype pos = pattern.indexOf(slot);
        if (pos >= 0) {
            pattern.replace(pos, slot.size(), year);
            break;
        }
    }
    return pattern;
}

} // namespace core

QDate Add_DaysByLongInt(const QDate& Datum, qint32 Tage)
{
    return Datum.addDays(Tage);
}

QDateTime Add_DaysByLongInt(const QDateTime& Datum, qint32 Tage)
{
    return Datum.addDays(Tage);
}

namespace {

std::optional<qint32> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint32 n = core::trimBlanks(text).toInt(&ok, 10);
    // toInt fails, giving nullopt, for text that is not a base-10 number or that lies outside
    // qint32.
    return ok ? std::optional<qint32>(n) : std::nullopt;
}

} // namespace

QDate Add_DaysByStr(const QDate& Datum, const QString& Tage)
{
    const std::optional<qint32> n = wholeNumber(Tage);
    return n ? Add_DaysByLongInt(Datum, *n) : QDate::currentDate();
}

QDateTime Add_DaysByStr(const QDateTime& Datum, const QString& Tage)
{
    const std::optional<qint32> n = wholeNumber(Tage);
    return n ? Add_DaysByLongInt(Datum, *n) : QDateTime(QDate::currentDate(), QTime(0, 0));
}

QString CVT_DateStrToLocalDateStr(const QString& FromDate, const QString& FromDateFormat)
{
    return core::convertDateText(FromDate, FromDateFormat, platform::shortDateFormat());
}
