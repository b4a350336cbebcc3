/*
 * Text helpers that trim only characters up to code 32, pad, cut text at the nth separator from
 * the front or the back, filter digits, check allowed characters and upper-case letters. The view
 * overloads of the trimmers find the bounds, and the string overloads copy those bounds out of the
 * original. The cutting routines trim trailing blanks with trimRightBlanks and shorten a copy step
 * by step.
 */
#include "core/base/strings.h"

#include <algorithm>

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= 32;
}

} // namespace

namespace core {

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString trimBlanks(const QString& text)
{
    const QStringView trimmed = trimBlanks(QStringView(text));
    // The view's offset in the original gives the start. An empty result copies nothing, so its
    // start is taken as 0.
    return text.mid(trimmed.isEmpty() ? 0 : trimmed.data() - text.constData(), trimmed.size());
}

QStringView trimRightBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && isBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString trimRightBlanks(const QString& text)
{
    // The trimmed view always starts at 0, so its length is enough.
    return text.left(trimRightBlanks(QStringView(text)).size());
}

} // namespace core

QString Check_Hochkomma(const QString& Daten)
{
    QString r = Daten;
    r.replace(u'\'', QStringLiteral("''"));
    return r;
}

QString PadR(const QString& Daten, int Laenge)
{
    return PadChR(Daten, u' ', Laenge);
}

QString PadChL(const QString& Daten, QChar Zeichen, int Laenge)
{
    // Data that is already long enough, or a length at or below the current size, comes back
    // unchanged; ("7", '0', 3) gives "007".
    return Daten.size() >= Laenge ? Daten : QString(Laenge - Daten.size(), Zeichen) + Daten;
}

QString PadChR(const QString& Daten, QChar Zeichen, int Laenge)
{
    return Daten.size() >= Laenge ? Daten : Daten + QString(Laenge - Daten.size(), Zeichen);
}

QString Get_bis_Zeichen(const QString& Daten, const QString& WZeichen, int AnzZeichen)
{
    // An empty separator, empty data, a count below 1 or a separator that never occurs returns
    // Daten whole.
    if (WZeichen.isEmpty() || Daten.isEmpty() || AnzZeichen <= 0 || !Daten.contains(WZeichen))
        return Daten;
    QString rest = Daten;
    QString result;
    // With "," and a count of 2, "a,b,c" adds "a," on pass 1 and "b" on pass 2, giving "a,b". If
    // there are fewer separators than the count, the result runs up to the first character of the
    // last separator and the rest is dropped.
    for (int n = 1;; ++n) {
        const qsizetype pos = rest.indexOf(WZeichen);
        if (pos < 0)
            break;
        if (n == AnzZeichen) {
            result += rest.left(pos);
            break;
        }
        // Up to and including the first character of the separator only.
        result += rest.left(pos + 1);
        rest.remove(0, pos + 1);
    }
    return result;
}

QString Get_ab_Zeichen(const QString& Daten, const QString& WZeichen, int AbZeichen)
{
    if (Daten.isEmpty() || WZeichen.isEmpty() || AbZeichen <= 0)
        return QString();
    // Trailing blanks are cut first, so blanks at the end never count as separators.
    QString rest = core::trimRightBlanks(Daten);
    // Each pass removes text up to and including the first character of a separator, so "a b c"
    // with " " and 1 gives "b c"; too few separators give an empty text.
    for (int n = 0; n < AbZeichen; ++n) {
        const qsizetype pos = rest.indexOf(WZeichen);
        if (pos < 0)
            return QString();
        rest.remove(0, pos + 1);
    }
    return rest;
}

QString Get_bis_Zeichen_von_hinten(const QString& Daten, const QString& WZeichen, int BisZeichen)
{
    if (Daten.isEmpty())
        return QString();
    if (WZeichen.size() != 1 || BisZeichen <= 0 || !Daten.contains(WZeichen))
        return Daten;
    const QChar sep = WZeichen.at(0);
    QString rest = core::trimRightBlanks(Daten);
    int deleted = 0;
    // Chops characters off the end, so "a.b.c" with "." and 2 gives "a". Too few separators in the
    // trimmed text give an empty result.
    while (!rest.isEmpty()) {
        const QChar c = rest.back();
        rest.chop(1);
        if (c == sep && ++deleted == BisZeichen)
            return rest;
    }
    return QString();
}

QString Get_ab_Zeichen_von_hinten(const QString& Daten, const QString& WZeichen, int AbZeichen)
{
    if (Daten.isEmpty() || WZeichen.size() != 1 || AbZeichen <= 0 || !Daten.contains(WZeichen))
        return QString();
    const QChar sep = WZeichen.at(0);
    const QString text = core::trimRightBlanks(Daten);
    int found = 0;
    // Scans from the end, so "a.b.c" with "." and 2 gives "b.c". Too few separators return the
    // whole trimmed text.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text.at(i) == sep && ++found == AbZeichen)
            return text.mid(i + 1);
    }
    return text;
}

QString Change_Zeichen(const QString& Daten, QChar AltZeichen, QChar NeuZeichen)
{
    QString r = Daten;
    if (AltZeichen != NeuZeichen)
        r.replace(AltZeichen, NeuZeichen);
    return r;
}

QString Loesche_alles_ausser_Zahlen(const QString& Daten)
{
    QString r;
    for (QChar c : Daten)
        if (core::isAsciiDigit(c))
            r += c;
    return r;
}

QString Loesche_alle_Zahlen(const QString& Daten)
{
    QString r;
    for (QChar c : Daten)
        if (!core::isAsciiDigit(c))
            r += c;
    return r;
}

QString Loesche_alles_ausser_Zahlen_und_Punkten(const QString& Daten)
{
    QString r;
    for (QChar c : Daten) {
        if (core::isAsciiDigit(c))
            r += c;
        else if (c == u'.')
            r += u'?';
    }
    return r;
}

bool Sind_nur_Zahlen_vorhanden(const QString& Daten)
{
    // An empty text counts as digits only.
    return std::all_of(Daten.begin(), Daten.end(), core::isAsciiDigit);
}

bool Check_String(const QString& Daten, bool WZahlen, bool WPunkt, bool WKomma, bool WBindestrich, bool WUnterstrich,
                  bool WLeerzeichen)
{
    // An empty text is refused. Characters outside the six checked classes always pass.
    if (Daten.isEmpty())
        return false;
    for (QChar c : Daten) {
        if ((core::isAsciiDigit(c) && !WZahlen) || (c == u'.' && !WPunkt) || (c == u',' && !WKomma)
            || (c == u'-' && !WBindestrich) || (c == u'_' && !WUnterstrich) || (c == u' ' && !WLeerzeichen))
            return false;
    }
    return true;
}

QString Grossbuchstaben(const QString& Daten)
{
    QString r = Daten;
    for (QChar& c : r) {
        const char16_t u = c.unicode();
        // Only a to z and ä, ö, ü change; ß and every other character stay as they are.
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - (u'a' - u'A')));
        else if (u == u'ä')
            c = QChar(u'Ä');
        else if (u == u'ö')
            c = QChar(u'Ö');
        else if (u == u'ü')
            c = QChar(u'Ü');
    }
    return r;
}

bool Pruefe_ob_Daten_in_ListBox(const QStringList& Items, const QString& Daten)
{
    return Items.contains(Daten, Qt::CaseSensitive);
}
