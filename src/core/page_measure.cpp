#include "core/page_measure.h"

#include "core/base/numbers.h"
#include "core/base/strings.h"

#include <QLoggingCategory>
#include <QPointer>

namespace {

QPointer<platform::PageCanvas> VGmPreview;

constexpr int kMaxLine = 255;

// Hundredths of a millimetre to whole millimetres, rounded up on the first decimal.
int toMillimetres(int gmUnits)
{
    return int(Runden(gmUnits / 100.0, 0, immer_Aufrunden));
}

platform::PageCanvas* canvas()
{
    if (!VGmPreview)
        qWarning("page measurement without a registered page canvas");
    return VGmPreview.data();
}

// The next line of `text` (not empty) at most `width` mm wide, by cutting the first 255
// characters at their last blank while too wide. When the cut leaves nothing (a blank before a
// word wider than the line), the leading blanks and as much of that word as fits are the line,
// at least one character, so that breaking always ends.
QString nextLine(const QString& text, int width)
{
    QString candidate = text.left(kMaxLine);
    while (candidate.contains(u' ') && TW_Millimeter(candidate) > width) {
        const QString cut = Get_bis_Zeichen_von_hinten(candidate, QStringLiteral(" "), 1);
        if (cut.isEmpty()) {
            qsizetype end = 0;
            while (end < candidate.size() && candidate.at(end) == u' ')
                ++end;
            const qsizetype blanks = end;
            while (end < candidate.size() && candidate.at(end) != u' '
                   && (end == blanks || TW_Millimeter(candidate.left(end + 1)) <= width))
                ++end;
            return candidate.left(std::max<qsizetype>(end, 1));
        }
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
        const QString line = nextLine(rest, WWidth);
        rest.remove(0, line.size());
        if (TW_Millimeter(line) <= WWidth)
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
