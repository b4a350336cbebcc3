#include "core/page_measure.h"

#include "core/base/strings.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {

QPointer<platform::PageCanvas> VGmPreview;

constexpr int kMaxLine = 255;

// Hundredths of a millimetre to whole millimetres, rounded up on the first decimal (the
// hundredths digit does not count): Runden(gmUnits / 100, 0, immer_Aufrunden) in whole numbers,
// as every text measured goes through here.
int toMillimetres(int gmUnits)
{
    const qint64 magnitude = gmUnits < 0 ? -qint64(gmUnits) : qint64(gmUnits);
    const qint64 mm = magnitude / 100 + ((magnitude / 10) % 10 != 0 ? 1 : 0);
    return int(gmUnits < 0 ? -mm : mm);
}

platform::PageCanvas* canvas()
{
    if (!VGmPreview)
        qWarning("page measurement without a registered page canvas");
    return VGmPreview.data();
}

// The longest front of `text` that fits `width` mm, at least one character, so that breaking
// always ends. Widths grow with the length, so halving the range finds it.
qsizetype fittingFront(const QString& text, int width)
{
    qsizetype fits = 1, tooWide = text.size() + 1;
    while (tooWide - fits > 1) {
        const qsizetype mid = (fits + tooWide) / 2;
        if (TW_Millimeter(text.left(mid)) <= width)
            fits = mid;
        else
            tooWide = mid;
    }
    return fits;
}

// The next line of `text` (not empty) at most `width` mm wide, by cutting the first 255
// characters at their last blank while too wide. A word wider than the line (alone, or after
// the blank the previous line left) is cut where it no longer fits, and so is every piece of it.
QString nextLine(const QString& text, int width)
{
    QString candidate = text.left(kMaxLine);
    while (TW_Millimeter(candidate) > width) {
        const QString cut =
            candidate.contains(u' ') ? Get_bis_Zeichen_von_hinten(candidate, QStringLiteral(" "), 1) : QString();
        if (cut.isEmpty())
            return candidate.left(fittingFront(candidate, width));
        candidate = cut;
    }
    return candidate;
}

} // namespace

bool Set_GmPreview(platform::PageCanvas* WGmPreview)
{
    VGmPreview = WGmPreview;
    return !VGmPreview.isNull();
}

int TH_Millimeter()
{
    platform::PageCanvas* c = canvas();
    if (!c)
        return 0;
    static const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                 "!\"§$%&/()=?#|*+~<>-_,;.:@");
    return toMillimetres(c->textHeight(sample));
}

int TW_Millimeter(const QString& WDaten)
{
    platform::PageCanvas* c = canvas();
    return c ? toMillimetres(c->textWidth(WDaten)) : 0;
}

int AnzahlZeilen(const QString& WDaten, int WWidth)
{
    QString rest = WDaten;
    int count = 0;
    while (!rest.isEmpty()) {
        rest.remove(0, nextLine(rest, WWidth).size());
        ++count;
    }
    return count;
}

QString Extract_Line(QString& WDaten, int WWidth)
{
    if (WDaten.isEmpty())
        return QString();
    const QString line = nextLine(WDaten, WWidth);
    WDaten.remove(0, line.size());
    return line;
}
