// The project written as a PDF file with the real printing font and read back as text: its
// totals, and its words where they stand (pdftotext -bbox) as the customer reads them.
#include "layout_check.h"
#include "pdf_words.h"
#include "printout_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Returns the zero-based page of the first word whose text matches exactly, or -1 if no word
// matches.
int pageOf(const std::vector<Word>& words, const QString& text)
{
    for (const Word& w : words)
        if (w.text == text)
            return w.page;
    return -1;
}

} // namespace

using PrintoutPdf = PrintoutTest;

TEST_F(PrintoutPdf, TheDemoProjectWithBothExamplesReadsBackWithItsTotalsAndNothingHidden)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext (poppler-utils) is installed by scripts/install-deps.sh";
    saveExamples();
    platform::PageCanvas canvas; // the real printing font
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    EXPECT_TRUE(comp.notices().empty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("projekt.pdf"));
    ASSERT_TRUE(platform::writePdf(canvas, pdf));
    keepPdfIfAsked(canvas, QStringLiteral("demo"));
    QProcess p;
    // -layout keeps the columns apart, and "-" sends the text to standard output instead of a
    // file.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());

    // Band totals 788,38 and 2.532,74; net 3.321,12; VAT 19 % 631,01; total 3.952,13.
    for (const char* expected :
         {"788,38", "2.532,74", "3.321,12 €", "Mwst 19% :", "631,01 €", "3.952,13 €", "595,24", "47,08"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // pdftotext ends each page with a form feed, so the count of form feeds must equal the page
    // count.
    EXPECT_EQ(text.count(QChar(u'\f')), canvas.pageCount()) << "one form feed per page";
    EXPECT_GE(canvas.pageCount(), 2);
    // \s+ allows for the varying spaces that -layout puts between the footer's words.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Seite:\\s+1 von %1").arg(canvas.pageCount()))));
    EXPECT_TRUE(text.contains(QStringLiteral("Halvex QZR, 3.99")));
    EXPECT_TRUE(text.contains(QStringLiteral("Logistikhalle Nord")));

    // The words where they stand: none over another, none beyond the margins but the footer's,
    // on the project bar only its own, every band total beside its last line.
    const std::vector<Word> words = pdfWords(pdftotext, pdf);
    ASSERT_GT(words.size(), 100u);
    // The words come in page order, so the last word's zero-based page plus one is the page count,
    // which shows the last page has text.
    EXPECT_EQ(words.back().page + 1, canvas.pageCount());
    const QMarginsF m = canvas.margins();
    const QRectF frame(QPointF(m.left(), m.top()), QPointF(canvas.pageWidth() - m.right(), canvas.pageHeight() - m.bottom()));
    // Allows a tenth of a point for rounding in the reported word boxes.
    constexpr double eps = 0.1;
    const QStringList barWords =
        (QStringLiteral("Projekt: ") + VProjekt.VPName1 + u' ' + VProjekt.VPOrt).split(u' ', Qt::SkipEmptyParts);
    for (int page = 0; page < canvas.pageCount(); ++page) {
        QRectF bar;
        // If a page has several solid rectangles, the last one drawn is taken as the bar.
        for (const platform::PageOp& op : canvas.page(page).ops)
            if (op.kind == platform::PageOp::Rectangle && op.brush.solid)
                bar = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
        ASSERT_FALSE(bar.isNull()) << "page " << page + 1;
        QStringList footer;
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Word& w = words[i];
            if (w.page != page)
                continue;
            // The word's box is shrunk by eps, so words that only touch are not counted as lying
            // over each other.
            const QRectF inner = w.box.adjusted(eps, eps, -eps, -eps);
            // Words that start below the frame are footer words and are exempt from the margin
            // check.
            if (w.box.top() > frame.bottom()) {
                footer << w.text;
                continue;
            }
            EXPECT_TRUE(frame.adjusted(-eps, -eps, eps, eps).contains(w.box))
                << "page " << page + 1 << ": \"" << w.text.toStdString() << "\" beyond the margins";
            if (inner.intersects(bar)) {
                EXPECT_TRUE(barWords.contains(w.text))
                    << "page " << page + 1 << ": \"" << w.text.toStdString() << "\" on the bar";
            }
            // Each pair is checked once, moving forward only while the page stays the same; this
            // relies on the words being grouped by page.
            for (std::size_t j = i + 1; j < words.size() && words[j].page == page; ++j)
                EXPECT_FALSE(inner.intersects(words[j].box)) << "page " << page + 1 << ": \"" << w.text.toStdString()
                                                             << "\" over \"" << words[j].text.toStdString() << "\"";
        }
        EXPECT_EQ(footer.join(u' '),
                  QStringLiteral("Halvex QZR, 3.99 Seite: %1 von %2").arg(page + 1).arg(canvas.pageCount()));
    }
    EXPECT_NE(pageOf(words, QStringLiteral("Datum:")), -1) << "the print date is read";
    // Each band total must stand on the same page as a word of that band's last line. The footer's
    // "Seite:" carries a colon, so it does not match "Seite" here.
    EXPECT_EQ(pageOf(words, QStringLiteral("Mitte")), pageOf(words, QStringLiteral("788,38")));
    EXPECT_EQ(pageOf(words, QStringLiteral("Seite")), pageOf(words, QStringLiteral("2.532,74")));
}
