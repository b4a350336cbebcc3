// Printing on the paper the pages were composed on: Letter pages on a printer loaded with
// Letter, read back from the PDF the printer gets (pdfinfo, pdftotext -bbox), and nothing
// printed on a printer that has not the paper.
//
// The tests on a real print queue run where VANTIKO_TEST_LETTER_PRINTER names a CUPS queue of a
// printer loaded with Letter that takes no custom sizes and cannot print to the paper's edge,
// for instance one made from tests/printout/data/letter_printer.ppd:
//   lpadmin -p VantikoLetterOffice -E -v file:///dev/null -P tests/printout/data/letter_printer.ppd
// The test command runs them so on a scheduler of their own (scripts/with-print-queue.sh).
#include "pdf_words.h"
#include "platform/ui/page_print.h"
#include "printout_fixture.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

constexpr double kMmPerPt = 25.4 / 72.0;

QString run(const QString& tool, const QStringList& args)
{
    const QString path = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(path.isEmpty()) << tool.toStdString() << " (poppler-utils) is installed by scripts/install-deps.sh";
    QProcess p;
    p.start(path, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The size of every page in millimetres, as pdfinfo reads the file's page boxes.
std::vector<QSizeF> pageSizes(const QString& pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    static const QRegularExpression size(QStringLiteral(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)"));
    std::vector<QSizeF> sizes;
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(1).toDouble() * kMmPerPt, m.captured(2).toDouble() * kMmPerPt);
    }
    return sizes;
}

const QSizeF kLetter(215.9, 279.4);

// A printer whose driver takes Letter alone and refuses any other paper it is set to.
class LetterOnlyPrinter : public QPrinter {
public:
    LetterOnlyPrinter()
        : QPrinter(QPrinter::HighResolution)
    {
        setOutputFormat(QPrinter::PdfFormat);
        QPrinter::setPageSize(QPageSize(QPageSize::Letter));
    }
    bool setPageSize(const QPageSize& size) override { return isLetter(size) && QPrinter::setPageSize(size); }
    bool setPageLayout(const QPageLayout& layout) override
    {
        return isLetter(layout.pageSize()) && QPrinter::setPageLayout(layout);
    }

private:
    static bool isLetter(const QPageSize& size) { return size.isEquivalentTo(QPageSize(QPageSize::Letter)); }
};

} // namespace

class PrintPaper : public PrintoutTest {
protected:
    // The demo project with both examples and a long band, so that it runs over pages.
    void compose(const QSizeF& paper)
    {
        saveExamples();
        addBandOfLines(3, 45);
        canvas.setPaperSize(paper);
        printout::Composition comp(canvas, *DBK);
        ASSERT_TRUE(comp.compose());
        ASSERT_GE(canvas.pageCount(), 3);
    }

    // Every page of the file is `paper` and holds its composed page whole: the page's first and
    // last texts where the canvas has them (the sender at the top, the footer at the bottom).
    void expectPagesOn(const QString& pdf, const QSizeF& paper)
    {
        const std::vector<QSizeF> sizes = pageSizes(pdf);
        ASSERT_EQ(int(sizes.size()), canvas.pageCount());
        for (const QSizeF& s : sizes) {
            EXPECT_NEAR(s.width(), paper.width(), 0.3);
            EXPECT_NEAR(s.height(), paper.height(), 0.3);
        }
        const std::vector<Word> all = pdfWords(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), pdf);
        for (int p = 0; p < canvas.pageCount(); ++p) {
            double top = 1e9, bottom = 0;
            QStringList footer;
            for (const Word& w : all) {
                if (w.page != p)
                    continue;
                EXPECT_TRUE(QRectF(QPointF(0, 0), paper).contains(w.box)) << "page " << p + 1 << ": " << w.text.toStdString();
                top = std::min(top, w.box.top());
                bottom = std::max(bottom, w.box.bottom());
                if (w.box.top() > paper.height() - canvas.margins().bottom())
                    footer << w.text;
            }
            // The sender's first line at the top margin, the footer 3 mm below the bottom margin.
            EXPECT_NEAR(top, canvas.margins().top(), 1.5) << "page " << p + 1;
            EXPECT_GT(bottom, paper.height() - canvas.margins().bottom() + 3) << "page " << p + 1;
            EXPECT_LT(bottom, paper.height()) << "page " << p + 1;
            EXPECT_EQ(footer.join(u' '),
                      QStringLiteral("Halvex QZR, 3.99 Seite: %1 von %2").arg(p + 1).arg(canvas.pageCount()));
        }
    }

    // The Letter queue named for the tests; the test is skipped where none is named, and fails
    // where the one named is not found (CUPS_SERVER names the scheduler, when not the system's).
    void findLetterQueue()
    {
        const QString name = qEnvironmentVariable("VANTIKO_TEST_LETTER_PRINTER");
        if (name.isEmpty())
            GTEST_SKIP() << "VANTIKO_TEST_LETTER_PRINTER names no print queue";
        queue = QPrinterInfo::printerInfo(name);
        ASSERT_FALSE(queue.isNull()) << "no print queue " << name.toStdString() << " on the scheduler at "
                                     << qEnvironmentVariable("CUPS_SERVER", QStringLiteral("the system's")).toStdString();
    }

    QPrinterInfo queue;
    platform::PageCanvas canvas; // the real printing font
    QTemporaryDir dir;
};

TEST_F(PrintPaper, APdfPrinterLoadedWithLetterPrintsLetterPagesHoldingTheComposedPagesWhole)
{
    compose(kLetter);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("letter.pdf"));
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QString error;
    ASSERT_TRUE(platform::printDocument(canvas, printer, &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    expectPagesOn(pdf, kLetter);
}

// The print system refuses margins a printer cannot print on, and with them the whole layout:
// the paper is set first, then the smallest margins the printer allows.
TEST_F(PrintPaper, APrintQueueLoadedWithLetterPrintsOnLetter)
{
    findLetterQueue();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_FALSE(queue.supportsCustomPageSizes()) << "a queue of a printer that takes only its own papers";
    const QSizeF paper = platform::printerPaperSize(queue.printerName());
    ASSERT_NEAR(paper.width(), kLetter.width(), 0.3) << "the pages are composed on the printer's paper";
    ASSERT_NEAR(paper.height(), kLetter.height(), 0.3);
    compose(paper);

    // The printer's own engine, writing the job it would send into a file instead.
    QPrinter printer(queue, QPrinter::HighResolution);
    const QString job = dir.filePath(QStringLiteral("druckauftrag"));
    printer.setOutputFileName(job);
    ASSERT_EQ(printer.outputFormat(), QPrinter::NativeFormat);
    QString error;
    ASSERT_TRUE(platform::printDocument(canvas, printer, &error)) << error.toStdString();
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    EXPECT_GT(printer.pageLayout().margins().top(), 0) << "the printer's smallest margins, not none";
    expectPagesOn(job, kLetter);
}

TEST_F(PrintPaper, APrinterWithoutThePaperPrintsNothingAndSaysSo)
{
    findLetterQueue();
    if (IsSkipped() || HasFatalFailure())
        return;
    compose(QPageSize(QPageSize::A5).size(QPageSize::Millimeter));
    QString error;
    EXPECT_FALSE(platform::printDocument(canvas, queue.printerName(), &error));
    EXPECT_EQ(error, QStringLiteral("Der Drucker \"%1\" hat kein Papier im Format A5 (148,0 x 210,0 mm); es wurde nichts "
                                    "gedruckt.")
                         .arg(queue.printerName()));
}

// A printer refusing the paper the pages are on prints nothing and says so, though it is
// handed over as a printer already set up.
TEST_F(PrintPaper, APrinterRefusingThePaperPrintsNothingAndSaysSo)
{
    compose(QPageSize(QPageSize::A5).size(QPageSize::Millimeter));
    LetterOnlyPrinter printer;
    const QString pdf = dir.filePath(QStringLiteral("a5.pdf"));
    printer.setOutputFileName(pdf);
    QString error;
    EXPECT_FALSE(platform::printDocument(canvas, printer, &error));
    EXPECT_EQ(error, QStringLiteral("Der Drucker \"%1\" hat kein Papier im Format A5 (148,0 x 210,0 mm); es wurde nichts "
                                    "gedruckt.")
                         .arg(printer.printerName()));
    EXPECT_FALSE(QFile::exists(pdf));
}
