/*
 * Runs pdftotext with -bbox, writing to standard output, and picks page and word tags out of the
 * HTML with one regular expression. Each page tag advances the page index. Each word becomes a
 * Word with its box converted from points to millimetres and four HTML entities decoded.
 */
#pragma once
// The words of a PDF file where they stand, as pdftotext -bbox (poppler-utils) reports them.
#include <QPointF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <vector>

namespace testsupport {

struct Word {
    int page;
    QRectF box; // millimetres from the paper's top left corner
    QString text;
};

inline std::vector<Word> pdfWords(const QString& pdftotext, const QString& pdf)
{
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // If pdftotext has not finished within 30 seconds, the result is empty rather than a partial
    // list.
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    // There are 72 points and 25.4 mm to the inch, so an xMin of 72 becomes 25.4 mm.
    constexpr double mmPerPt = 25.4 / 72.0;
    std::vector<Word> words;
    // Starts at -1 so the first page tag makes it 0, and page indexes count from 0.
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&amp;"), QLatin1String("&"))
            .replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""));
        words.push_back({page,
                         QRectF(QPointF(m.captured(1).toDouble() * mmPerPt, m.captured(2).toDouble() * mmPerPt),
                                QPointF(m.captured(3).toDouble() * mmPerPt, m.captured(4).toDouble() * mmPerPt)),
                         text});
    }
    return words;
}

} // namespace testsupport
