/*
 * Compares texts for the NOCASE_DE collation in two passes. The first pass uses a key in which
 * each character is case folded and reduced to the first character of its canonical decomposition,
 * with ß becoming "ss". Only when those keys tie does the second pass compare the case-folded
 * texts themselves. The SQLite callback compares pure-ASCII bytes directly, folding A–Z to a–z,
 * which gives the same order as the keys; any other input is decoded from UTF-8 and passed to
 * jetCompare.
 */
#include "platform/nocase_de.h"

namespace platform {
namespace {

// The letter without its accent, case folded; ß counts as "ss" for the order.
void appendPrimary(QString& out, QChar c)
{
    const QChar folded = c.toCaseFolded();
    if (folded.unicode() < 0x80) {
        out.append(folded);
        return;
    }
    if (folded.unicode() == 0x00DF) { // ß
        out.append(QLatin1String("ss"));
        return;
    }
    // An accented letter such as ä decomposes canonically into a plus a combining mark, so taking
    // the first character files ä beside a.
    if (folded.decompositionTag() == QChar::Canonical) {
        const QString dec = folded.decomposition();
        if (!dec.isEmpty()) {
            out.append(dec.at(0).toCaseFolded());
            return;
        }
    }
    out.append(folded);
}

QString primaryKey(const QString& s)
{
    QString key;
    key.reserve(s.size());
    for (QChar c : s)
        appendPrimary(key, c);
    return key;
}

int sign(int v)
{
    return (v > 0) - (v < 0);
}

inline unsigned char asciiFold(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

bool isAscii(const unsigned char* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] & 0x80)
            return false;
    return true;
}

} // namespace

int jetCompare(const QString& a, const QString& b)
{
    const int primary = QString::compare(primaryKey(a), primaryKey(b), Qt::CaseSensitive);
    if (primary != 0)
        return sign(primary);
    // Reached only when the keys tie, as for "Äpfel" and "apfel": the accent then decides, and
    // folded ä (U+00E4) sorts after a.
    return sign(QString::compare(a.toCaseFolded(), b.toCaseFolded(), Qt::CaseSensitive));
}

int nocaseDeCompare(void*, int na, const void* pa, int nb, const void* pb)
{
    auto a = static_cast<const unsigned char*>(pa);
    auto b = static_cast<const unsigned char*>(pb);
    // Most texts are plain ASCII: the same order without building strings.
    if (isAscii(a, na) && isAscii(b, nb)) {
        const int n = na < nb ? na : nb;
        for (int i = 0; i < n; ++i) {
            const unsigned char ca = asciiFold(a[i]), cb = asciiFold(b[i]);
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        // A text that is a prefix of the other comes first: "ab" before "abc".
        return na == nb ? 0 : (na < nb ? -1 : 1);
    }
    return jetCompare(QString::fromUtf8(reinterpret_cast<const char*>(a), na),
                      QString::fromUtf8(reinterpret_cast<const char*>(b), nb));
}

} // namespace platform
