// Printing on the paper the pages were composed on: Letter pages on a printer loaded with
// Letter, read back from the PDF the printer gets (pdfinfo, pdftotext -bbox), and nothing
// printed on a printer that has not the paper. On paper too narrow for the quote's fixed places
// nothing is composed, printed or written, and the user is told how wide a paper it needs.
//
// The tests on a real print queue run where VANTIKO_TEST_LETTER_PRINTER names a CUPS queue of a
// printer loaded with Letter that takes no custom sizes and cannot print to the paper's edge,
// for instance one made from tests/printout/data/letter_printer.ppd:
//   lpadmin -p VantikoLetterOffice -E -v file:///dev/null -P tests/printout/data/letter_printer.ppd
// and where VANTIKO_TEST_A5_PRINTER names the queue of a printer that has A5 only
// (tests/printout/data/a5_printer.ppd), VANTIKO_TEST_OFFICE_PRINTER one with A4
// (office_printer.ppd), VANTIKO_TEST_WIDE_BORDER_PRINTER one that cannot print the outer 25 mm
// (wide_border_printer.ppd), VANTIKO_TEST_BORDER20_PRINTER and VANTIKO_TEST_BORDER30_PRINTER
// ones that cannot print the right-hand 20 or 30 mm (border20_printer.ppd, border30_printer.ppd),
// VANTIKO_TEST_SIDES_BORDER_PRINTER one with another border on each side (sides_border_printer.ppd)
// and VANTIKO_TEST_STATE_PRINTER one the test may stop, make refuse jobs and delete;
// VANTIKO_TEST_SCHEDULER_PID names their scheduler, which a test stops while the printout form
// composes. The test command runs them so on a scheduler of their own (scripts/with-print-queue.sh).
#include "layout_check.h"
#include "pdf_words.h"
#include "platform/language.h"
#include "platform/paper.h"
#include "platform/ui/cups_destinations.h"
#include "platform/ui/page_preview.h"
#include "platform/ui/print_system.h"
#include "printout/ui/form008.h"
#include "printout_fixture.h"
#include "printout_form.h"
#include "scheduler_jobs.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <string>

#include <sys/types.h>

using namespace testsupport;
using platform::samePaper;

namespace {

constexpr double kMmPerPt = 25.4 / 72.0;
constexpr double kPtPerMm = 72.0 / 25.4;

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
const QSizeF kA5(148, 210);

// The jobs the scheduler has had for a queue, done or not.
int jobCount(const QString& queue)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o"), queue});
    p.waitForFinished(30000);
    return int(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size());
}

// The width the refusal names, in the program's language; 0 when the text is not that refusal
// (`paper` is the paper as it names it; `printerMargins`: the printer's margins named as the cause).
int neededWidthIn(const printout::Notice& refusal, const QString& paper, bool printerMargins = false)
{
    const bool german = platform::programLanguage() == QLocale::German;
    const QRegularExpression text(
        german
            ? QStringLiteral("^Das Papier %1 ist( mit den Rändern, auf die der Drucker nicht druckt,)? für das Angebot zu "
                             "schmal: es braucht Papier von mindestens (\\d+) mm Breite(, etwa A4)?\\. Es wird nichts "
                             "gedruckt\\. Ein anderer Drucker oder die PDF-Datei kann gewählt werden\\.$")
                  .arg(QRegularExpression::escape(paper))
            : QStringLiteral("^The paper %1 is too narrow for the quote( with the margins the printer cannot print on)?: it "
                             "needs paper at least (\\d+) mm wide(, such as A4)?\\. Nothing is printed\\. Another printer "
                             "or the PDF file can be chosen\\.$")
                  .arg(QRegularExpression::escape(paper)));
    const QRegularExpressionMatch m = text.match(refusal.text);
    if (!m.hasMatch() || refusal.title != (german ? QStringLiteral(" Fehlermeldung ") : QStringLiteral(" E R R O R ")))
        return 0;
    const int width = m.captured(2).toInt();
    // A4 is named exactly where it is wide enough; the printer's margins where they count.
    if (m.captured(1).isEmpty() == printerMargins)
        return 0;
    return m.captured(3).isEmpty() == (width > 210) ? width : 0;
}

// What the user is told when the pages reach into the border `border` (mm) of the printer `name`.
std::string intoBorderText(const QString& name, const QMarginsF& border)
{
    const double widest = std::max({border.left(), border.top(), border.right(), border.bottom()});
    return QStringLiteral("Der Drucker \"%1\" kann %2 mm am Rand des Blatts nicht bedrucken, die Seiten reichen aber "
                          "dorthin; es wurde nichts gedruckt.")
        .arg(name, QLocale().toString(widest, 'f', 1))
        .toStdString();
}

// What the printout form draws: the strip of thumbnails built anew (every page's, each time) and
// the page shown painted.
class Drawings : public QObject {
public:
    explicit Drawings(TForm008* form)
        : sheet_(form->preview()->widget())
    {
        auto* strip = form->findChild<platform::PageThumbnails*>();
        connect(strip->model(), &QAbstractItemModel::modelReset, this, [this] { ++thumbnails; });
        sheet_->installEventFilter(this);
    }
    int thumbnails = 0;
    int pages = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == sheet_ && event->type() == QEvent::Paint)
            ++pages;
        return false;
    }

private:
    QWidget* sheet_;
};

// Every drawing asked for so far, done.
void drawAsked()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The smallest margins (millimetres) the named printer keeps on `paper`: none where it has not
// that paper or does not say.
QMarginsF marginsOn(const QString& printer, const QSizeF& paper)
{
    platform::PrintSystemCall call;
    const std::optional<platform::PrinterPaper> found = platform::PrintDestination(printer, call).paper(paper);
    return found ? found->margins : QMarginsF();
}

// The document of the last job the scheduler CUPS_SERVER names has had for `queue`, and the paper
// the job asked for ("media"); empty when it has had none.
std::pair<QString, QString> lastJob(const QString& queue)
{
    const Scheduler scheduler;
    const std::vector<SchedulerJob> jobs = scheduler.jobs(queue);
    if (jobs.empty())
        return {};
    return {jobs.back().document, scheduler.attributes(jobs.back().id).value(QStringLiteral("media"))};
}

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

    // The queue the variable names for the tests; the test is skipped where none is named, and
    // fails where the one named is not found (CUPS_SERVER names the scheduler, when not the
    // system's).
    void findQueue(const char* variable)
    {
        const QString name = qEnvironmentVariable(variable);
        if (name.isEmpty())
            GTEST_SKIP() << variable << " names no print queue";
        queue = QPrinterInfo::printerInfo(name);
        ASSERT_FALSE(queue.isNull()) << "no print queue " << name.toStdString() << " on the scheduler at "
                                     << qEnvironmentVariable("CUPS_SERVER", QStringLiteral("the system's")).toStdString();
    }
    void findLetterQueue() { findQueue("VANTIKO_TEST_LETTER_PRINTER"); }

    // The queue the variable names, made this user's default printer.
    void useQueueAsDefault(const char* variable)
    {
        findQueue(variable);
        if (IsSkipped() || HasFatalFailure())
            return;
        makeDefault(queue.printerName());
    }
    // The printer made this user's default printer, as CUPS reads it.
    void makeDefault(const QString& name)
    {
        if (!restoreDefault)
            defaultBefore = qgetenv("LPDEST");
        qputenv("LPDEST", name.toUtf8());
        restoreDefault = true;
        ASSERT_EQ(platform::printerChoice().shown, name);
    }
    // The A5 queue named for the tests, made this user's default printer.
    void useA5QueueAsDefault()
    {
        useQueueAsDefault("VANTIKO_TEST_A5_PRINTER");
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString name = queue.printerName();
        ASSERT_FALSE(queue.supportsCustomPageSizes());
        ASSERT_EQ(queue.supportedPageSizes().size(), 1);
        const QSizeF paper = platform::printerPaper(name).paper;
        ASSERT_NEAR(paper.width(), kA5.width(), 0.3);
        ASSERT_NEAR(paper.height(), kA5.height(), 0.3);
    }
    void TearDown() override
    {
        if (restoreDefault) {
            if (defaultBefore.isNull())
                qunsetenv("LPDEST");
            else
                qputenv("LPDEST", defaultBefore);
        }
        platform::setProgramLanguage(QLocale::German);
        PrintoutTest::TearDown();
    }

    // A composition of project 1 on `paper` with a canvas of its own; the band list is read anew.
    struct Composed {
        bool ok = false;
        std::vector<printout::Notice> notices;
        printout::Notice refusal;
        QStringList problems; // what the layout check finds
        int texts = 0;
    };
    Composed composeOn(const QSizeF& paper)
    {
        printout::freeBands();
        platform::PageCanvas c;
        c.setPaperSize(paper);
        printout::Composition comp(c, *DBK);
        Composed r;
        r.ok = comp.compose();
        r.notices = comp.notices();
        r.refusal = comp.refusal();
        r.problems = layoutProblems(c);
        for (const PlacedText& t : placedTexts(c))
            r.texts += !t.op->text.trimmed().isEmpty();
        return r;
    }

    // The printout form shown and composed, as the print selection opens it.
    TForm008* openForm() { return openPrintoutForm(); }
    static void closeForm(TForm008* form) { closePrintoutForm(form); }

    // The codes of the open project (telephone, fax, e-mail, the lines' article numbers) that
    // the pages do not show whole on one line.
    static QStringList splitCodes(const platform::PageCanvas& pages)
    {
        QSet<QString> texts;
        for (const PlacedText& t : placedTexts(pages))
            texts << t.op->text.trimmed();
        QStringList codes = {VFirma.VTelefon, VFirma.VFax, VFirma.VeMail};
        for (const TProjektLichtbandSet* b = FirstPLB; b; b = b->Nach)
            for (const TProjektLichtbandStuecklistenSet* l = b->FirstPLBSL; l; l = l->Nach)
                codes << (!l->VAFNr.trimmed().isEmpty() ? l->VAFNr : l->VArtNr);
        EXPECT_GT(codes.size(), 10) << "the lines' article numbers among them";
        QStringList split;
        for (const QString& code : codes)
            if (!code.trimmed().isEmpty() && !texts.contains(code.trimmed()))
                split << code.trimmed();
        return split;
    }

    // The composed quote has every code whole and reads well (the headings above the codes are no
    // more overlapped than the codes are split), and the printer gets it, once.
    void expectPrintsWhole(TForm008* form, const QString& printer)
    {
        const QStringList split = splitCodes(form->canvas());
        EXPECT_TRUE(split.isEmpty()) << split.join(u' ').toStdString() << " split";
        const QStringList found = layoutProblems(form->canvas());
        EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
        const int jobs = jobCount(printer);
        pressPrint(form);
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return jobCount(printer) == jobs + 1; }, 10000)) << "printed";
    }

    // A queue `name` on the tests' scheduler of a printer with one paper, `width` points wide (as
    // its description writes them) and A4 high, that cannot print `border` (millimetres).
    QString makePrinter(const QString& name, double width, const QMarginsF& border)
    {
        const double height = 297 * kPtPerMm;
        const auto pt = [](double points) { return QString::number(points, 'f', 2); };
        const QString size = QStringLiteral("%1 %2").arg(pt(width), pt(height));
        QFile ppd(dir.filePath(name + QStringLiteral(".ppd")));
        EXPECT_TRUE(ppd.open(QIODevice::WriteOnly));
        const QStringList lines = {
            QStringLiteral(R"(*PPD-Adobe: "4.3")"),
            QStringLiteral(R"(*FormatVersion: "4.3")"),
            QStringLiteral(R"(*FileVersion: "1.0")"),
            QStringLiteral("*LanguageVersion: English"),
            QStringLiteral("*LanguageEncoding: ISOLatin1"),
            QStringLiteral(R"(*PCFileName: "ONEPAPER.PPD")"),
            QStringLiteral(R"(*Manufacturer: "Vantiko Test")"),
            QStringLiteral(R"ppd(*Product: "(One Paper Printer)")ppd"),
            QStringLiteral(R"(*ModelName: "Vantiko One Paper Printer")"),
            QStringLiteral(R"(*ShortNickName: "Vantiko One Paper Printer")"),
            QStringLiteral(R"(*NickName: "Vantiko One Paper Printer")"),
            QStringLiteral(R"ppd(*PSVersion: "(3010.000) 0")ppd"),
            QStringLiteral(R"(*LanguageLevel: "3")"),
            QStringLiteral(R"(*cupsFilter: "application/vnd.cups-postscript 0 -")"),
            QStringLiteral("*OpenUI *PageSize/Media Size: PickOne"),
            QStringLiteral("*DefaultPageSize: Paper"),
            QStringLiteral(R"(*PageSize Paper/Paper: "<</PageSize[%1]>>setpagedevice")").arg(size),
            QStringLiteral("*CloseUI: *PageSize"),
            QStringLiteral("*OpenUI *PageRegion: PickOne"),
            QStringLiteral("*DefaultPageRegion: Paper"),
            QStringLiteral(R"(*PageRegion Paper/Paper: "<</PageSize[%1]>>setpagedevice")").arg(size),
            QStringLiteral("*CloseUI: *PageRegion"),
            QStringLiteral("*DefaultImageableArea: Paper"),
            QStringLiteral(R"(*ImageableArea Paper/Paper: "%1 %2 %3 %4")")
                .arg(pt(border.left() * kPtPerMm), pt(border.bottom() * kPtPerMm), pt(width - border.right() * kPtPerMm),
                     pt(height - border.top() * kPtPerMm)),
            QStringLiteral("*DefaultPaperDimension: Paper"),
            QStringLiteral(R"(*PaperDimension Paper/Paper: "%1")").arg(size),
        };
        ppd.write(lines.join(u'\n').toLatin1() + '\n');
        ppd.close();
        QProcess lpadmin;
        lpadmin.start(QStringLiteral("/usr/sbin/lpadmin"),
                      {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("file:///dev/null"), QStringLiteral("-P"), ppd.fileName()});
        EXPECT_TRUE(lpadmin.waitForFinished(30000) && lpadmin.exitCode() == 0) << lpadmin.readAllStandardError().toStdString();
        return name;
    }

    QPrinterInfo queue;
    platform::PageCanvas canvas; // the real printing font
    QTemporaryDir dir;
    QByteArray defaultBefore;
    bool restoreDefault = false;
};

// The PDF file of pages composed on Letter: Letter pages, each holding its composed page whole.
TEST_F(PrintPaper, APdfFileOfLetterPagesHasLetterPagesHoldingTheComposedPagesWhole)
{
    compose(kLetter);
    const QString pdf = dir.filePath(QStringLiteral("letter.pdf"));
    QString error;
    ASSERT_TRUE(platform::writePdf(canvas, pdf, &error)) << error.toStdString();
    expectPagesOn(pdf, kLetter);
}

// A queue loaded with Letter: the pages are composed on its paper, and the job asks the printer
// for Letter and holds Letter pages, each with its composed page whole.
TEST_F(PrintPaper, APrintQueueLoadedWithLetterPrintsOnLetter)
{
    findLetterQueue();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_FALSE(queue.supportsCustomPageSizes()) << "a queue of a printer that takes only its own papers";
    const platform::PrinterPaper paper = platform::printerPaper(queue.printerName());
    ASSERT_NEAR(paper.paper.width(), kLetter.width(), 0.3) << "the pages are composed on the printer's paper";
    ASSERT_NEAR(paper.paper.height(), kLetter.height(), 0.3);
    EXPECT_GT(paper.margins.top(), 0) << "the printer's smallest margins, not none";
    compose(paper.paper);

    const int jobs = jobCount(queue.printerName());
    QString error;
    ASSERT_TRUE(printOnPrinter(canvas, queue.printerName(), &error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobCount(queue.printerName()) == jobs + 1; }, 10000));
    const auto [job, media] = lastJob(queue.printerName());
    EXPECT_EQ(media.toStdString(), "na_letter_8.5x11in") << "the paper the scheduler was asked for";
    expectPagesOn(job, kLetter);
}

TEST_F(PrintPaper, APrinterWithoutThePaperPrintsNothingAndSaysSo)
{
    findLetterQueue();
    if (IsSkipped() || HasFatalFailure())
        return;
    compose(QPageSize(QPageSize::Legal).size(QPageSize::Millimeter));
    const int jobs = jobCount(queue.printerName());
    QString error;
    EXPECT_FALSE(printOnPrinter(canvas, queue.printerName(), &error));
    EXPECT_EQ(error, QStringLiteral("Der Drucker \"%1\" hat kein Papier im Format Legal (215,9 x 355,6 mm); es wurde "
                                    "nichts gedruckt.")
                         .arg(queue.printerName()));
    platform::setProgramLanguage(QLocale::English);
    EXPECT_FALSE(printOnPrinter(canvas, queue.printerName(), &error));
    EXPECT_EQ(error, QStringLiteral("The printer \"%1\" has no paper of the size Legal (215,9 x 355,6 mm); nothing was "
                                    "printed.")
                         .arg(queue.printerName()));
    EXPECT_FALSE(printOnPrinter(canvas, QStringLiteral("VantikoNoSuchPrinter"), &error));
    EXPECT_EQ(error, QStringLiteral("The printer \"VantikoNoSuchPrinter\" cannot print."));

    // The printout window tells it so in the program's language, under its error title.
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        platform::setProgramLanguage(language);
        dialogs.shown.clear();
        TForm008* form = openForm();
        ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
        form->canvas().setPaperSize(QPageSize(QPageSize::Legal).size(QPageSize::Millimeter));
        choosePrinter(form, queue.printerName());
        pressPrint(form);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        const bool german = language == QLocale::German;
        EXPECT_EQ(dialogs.shown[0].title, german ? QStringLiteral(" Fehlermeldung ") : QStringLiteral(" E R R O R "));
        EXPECT_TRUE(dialogs.shown[0].text.startsWith(german ? QStringLiteral("Der Drucker \"") : QStringLiteral("The printer \"")))
            << dialogs.shown[0].text.toStdString();
        closeForm(form);
    }
    EXPECT_EQ(jobCount(queue.printerName()), jobs) << "nothing sent to the printer";
}

// The quote's fixed places (the right-hand column at 140 and 160 mm, the position table's columns
// from the margins) need a paper of some width: on narrower paper nothing at all is composed,
// and the refusal names the width; on paper of that width the quote stands whole on the paper.
// Wider margins need wider paper.
TEST_F(PrintPaper, OnPaperTooNarrowForTheQuoteNothingIsComposedAndTheWidthItNeedsIsNamed)
{
    saveExamples();
    addBandOfLines(3, 45);
    struct Case {
        const char* margins; // "Rand links" and "Rand rechts"; null for the defaults
        QSizeF narrow;
        const char* name;
    };
    const Case cases[] = {
        {nullptr, kA5, "A5 (148,0 x 210,0 mm)"},
        {nullptr, QSizeF(176, 250), "B5 (176,0 x 250,0 mm)"},
        {"40 30", QPageSize(QPageSize::A4).size(QPageSize::Millimeter), "A4 (210,0 x 297,0 mm)"},
    };
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        platform::setProgramLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (c.margins ? " with the margins " : "") << (c.margins ? c.margins : "") << " in "
                         << QLocale::languageToString(language).toStdString());
            if (c.margins) {
                const QStringList lr = QString::fromLatin1(c.margins).split(u' ');
                setSetting(QStringLiteral("Rand links"), lr[0]);
                setSetting(QStringLiteral("Rand rechts"), lr[1]);
            }
            const Composed refused = composeOn(c.narrow);
            EXPECT_FALSE(refused.ok);
            EXPECT_EQ(refused.texts, 0) << "nothing composed";
            ASSERT_EQ(refused.notices.size(), 1u);
            EXPECT_EQ(refused.notices[0].text, refused.refusal.text);
            const int needed = neededWidthIn(refused.refusal, QString::fromLatin1(c.name));
            ASSERT_GT(needed, c.narrow.width())
                << refused.refusal.title.toStdString() << "|" << refused.refusal.text.toStdString();

            // On paper of that width the quote reads well; a millimetre less is refused again.
            const Composed fits = composeOn(QSizeF(needed, 297));
            EXPECT_TRUE(fits.ok);
            EXPECT_TRUE(fits.notices.empty());
            EXPECT_TRUE(fits.refusal.text.isEmpty());
            EXPECT_GT(fits.texts, 300);
            // Whole on the paper. With the margins of the office the quote reads well; with wide
            // ones the table's headings "Artikelnummer" and "ermittelt" touch, as on A4 today.
            const QStringList beyond = fits.problems.filter(QStringLiteral("beyond the margins"));
            EXPECT_TRUE(beyond.isEmpty()) << beyond.join(u'\n').toStdString();
            if (!c.margins) {
                EXPECT_TRUE(fits.problems.isEmpty()) << fits.problems.join(u'\n').toStdString();
            }
            const Composed less = composeOn(QSizeF(needed - 1, 297));
            EXPECT_FALSE(less.ok);
            EXPECT_EQ(less.texts, 0);
            EXPECT_EQ(neededWidthIn(less.refusal, QStringLiteral("%1,0 x 297,0 mm").arg(needed - 1)), needed);
            if (c.margins) {
                setSetting(QStringLiteral("Rand links"), QStringLiteral("10"));
                setSetting(QStringLiteral("Rand rechts"), QStringLiteral("10"));
            }
        }
        // The papers of the office: A4 and Letter.
        for (const QSizeF& paper : {QPageSize(QPageSize::A4).size(QPageSize::Millimeter), kLetter}) {
            const Composed office = composeOn(paper);
            EXPECT_TRUE(office.ok) << office.refusal.text.toStdString();
            EXPECT_TRUE(office.problems.isEmpty()) << office.problems.join(u'\n').toStdString();
        }
    }
}

// The codes of the quote - article numbers, telephone, fax and e-mail - are never split: on
// paper of the width the refusal names they stand whole, each on one line.
TEST_F(PrintPaper, OnPaperOfTheWidthTheRefusalNamesNoCodeIsSplit)
{
    const struct {
        const char* name;
        std::function<void()> fill;
    } quotes[] = {{"the demo", [this] { saveExamples(); }}, {"21 x 40", [this] {
                                                                 for (int b = 1; b <= 21; ++b)
                                                                     addBandOfLines(b, 40);
                                                             }}};
    for (const auto& q : quotes) {
        SCOPED_TRACE(q.name);
        data.exec(QStringLiteral("DELETE FROM TProjektLichtbandStuecklisten"));
        data.exec(QStringLiteral("DELETE FROM TProjektLichtband"));
        q.fill();
        const Composed refused = composeOn(kA5);
        const int needed = neededWidthIn(refused.refusal, QStringLiteral("A5 (148,0 x 210,0 mm)"));
        ASSERT_GT(needed, 148) << refused.refusal.text.toStdString();
        printout::freeBands();
        platform::PageCanvas c;
        c.setPaperSize(QSizeF(needed, 297));
        printout::Composition comp(c, *DBK);
        ASSERT_TRUE(comp.compose());
        keepPdfIfAsked(c, QStringLiteral("codes-%1mm-%2").arg(needed).arg(QString::fromLatin1(q.name).left(2).trimmed()));
        const QStringList split = splitCodes(c);
        EXPECT_TRUE(split.isEmpty()) << split.join(u' ').toStdString() << " split at " << needed << " mm";
    }
}

// A text beside a place leaves the place no width: what goes there stays whole on its line
// instead of a character on each line.
TEST_F(PrintPaper, APlaceWithoutWidthKeepsItsTextWhole)
{
    saveExamples();
    ASSERT_TRUE(Get_MaskSetByBez(printout::kMaskName));
    TMaskFeldInhaltSet* content = nullptr;
    ASSERT_TRUE(Get_MaskFeldInhaltSetByBez(QStringLiteral("eingegeben"), liLanguageID, ActMS, &content));
    content->WFeldData = QStringLiteral("eingegeben vom Kunden am Telefon");
    canvas.setPaperSize(QPageSize(QPageSize::A4).size(QPageSize::Millimeter));
    printout::Composition comp(canvas, *DBK);
    ASSERT_TRUE(comp.compose());
    int captions = 0, single = 0;
    for (const PlacedText& t : placedTexts(canvas)) {
        captions += t.op->text == QStringLiteral("in Euro");
        single += t.op->text.size() == 1 && t.op->text.at(0).isLetter();
    }
    EXPECT_EQ(captions, 4) << "twice under each band's prices";
    EXPECT_EQ(single, 0);
}

// A printer that has A5 only, made the default printer: the printout composes nothing on its
// paper and says which paper the quote needs; the printer gets nothing. The PDF file chosen
// instead gets the quote composed on A4.
// With VANTIKO_KEEP_WINDOWS=<folder> the window is kept as a picture there.
TEST_F(PrintPaper, AnA5PrinterMadeTheDefaultGetsNothingAndTheUserIsToldWhichPaperTheQuoteNeeds)
{
    useA5QueueAsDefault();
    if (IsSkipped() || HasFatalFailure())
        return;
    saveExamples();
    addBandOfLines(3, 45);
    const int jobsBefore = jobCount(queue.printerName());
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        platform::setProgramLanguage(language);
        dialogs.shown.clear();
        TForm008* form = openForm();
        ASSERT_EQ(form->compositions(), 1);
        EXPECT_EQ(form->printers()->currentText(), queue.printerName()) << "the default printer shown first";
        ASSERT_EQ(dialogs.shown.size(), 1u);
        const auto told = dialogs.shown[0];
        EXPECT_EQ(told.kind, QStringLiteral("message"));
        const int needed = neededWidthIn({told.title, told.text}, QStringLiteral("A5 (148,0 x 210,0 mm)"));
        EXPECT_GT(needed, 148) << told.title.toStdString() << "|" << told.text.toStdString();
        EXPECT_LE(needed, 210) << "A4 is enough";
        EXPECT_EQ(form->canvas().pageCount(), 1);
        EXPECT_TRUE(form->canvas().page(0).ops.empty()) << "nothing composed";
        const QString keep = qEnvironmentVariable("VANTIKO_KEEP_WINDOWS");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            form->grab().save(
                QDir(keep).filePath(QStringLiteral("printout-a5-%1.png").arg(QLocale::languageToString(language))));
        }

        // Print on the A5 printer: nothing printed, told again.
        pressPrint(form);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].text, told.text);
        // The PDF file chosen instead: the quote is composed on its paper, A4, and written.
        const QString pdf = dir.filePath(QStringLiteral("a5.pdf"));
        dialogs.files.push_back(pdf);
        form->printers()->setCurrentIndex(form->printers()->count() - 1);
        ASSERT_EQ(dialogs.shown.size(), 2u) << dialogs.shown.back().text.toStdString();
        EXPECT_GT(form->canvas().pageCount(), 1);
        pressPrint(form);
        ASSERT_EQ(dialogs.shown.size(), 3u);
        EXPECT_EQ(dialogs.shown[2].kind, QStringLiteral("saveFile"));
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_EQ(pageSizes(pdf).size(), std::size_t(form->canvas().pageCount()));
        QFile::remove(pdf);
        dialogs.files.clear();
        closeForm(form);
    }
    EXPECT_EQ(jobCount(queue.printerName()), jobsBefore) << "nothing sent to the printer";

    // The queue counts what it is sent: an A5 page of its own reaches it.
    platform::PageCanvas page;
    page.setPaperSize(kA5);
    page.textOut(20, 20, QStringLiteral("A5"));
    QString error;
    EXPECT_TRUE(printOnPrinter(page, queue.printerName(), &error)) << error.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return jobCount(queue.printerName()) == jobsBefore + 1; }, 10000));
}

// A5 made the default printer refuses the quote; the office printer chosen then gets it, composed
// on its A4, and the PDF file chosen after it gets the same pages.
TEST_F(PrintPaper, AfterARefusalTheOfficePrinterChosenPrintsTheQuoteAndThenThePdfFileGetsIt)
{
    const QString office = qEnvironmentVariable("VANTIKO_TEST_OFFICE_PRINTER");
    useA5QueueAsDefault();
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_FALSE(office.isEmpty()) << "VANTIKO_TEST_OFFICE_PRINTER names the queue of an A4 printer beside the A5 one";
    saveExamples();
    addBandOfLines(3, 45);
    const int a5Jobs = jobCount(queue.printerName());
    const int officeJobs = jobCount(office);
    TForm008* form = openForm();
    ASSERT_EQ(form->compositions(), 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_GT(neededWidthIn({dialogs.shown[0].title, dialogs.shown[0].text}, QStringLiteral("A5 (148,0 x 210,0 mm)")), 148)
        << dialogs.shown[0].text.toStdString();

    const int officeIndex = form->printers()->findText(office);
    ASSERT_GE(officeIndex, 0);
    choosePrinter(form, office);
    ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.shown.back().text.toStdString();
    EXPECT_TRUE(samePaper(form->canvas().paperSize(), QPageSize(QPageSize::A4).size(QPageSize::Millimeter)));
    const int pages = form->canvas().pageCount();
    EXPECT_GE(pages, 3);
    pressPrint(form);
    ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.shown.back().text.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return jobCount(office) == officeJobs + 1; }, 10000)) << "printed on the office printer";

    const QString pdf = dir.filePath(QStringLiteral("buero.pdf"));
    dialogs.files.push_back(pdf);
    form->printers()->setCurrentIndex(form->printers()->count() - 1);
    EXPECT_EQ(form->canvas().pageCount(), pages) << "the composed pages stay";
    pressPrint(form);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, QStringLiteral("saveFile"));
    const std::vector<QSizeF> sizes = pageSizes(pdf);
    ASSERT_EQ(int(sizes.size()), pages);
    EXPECT_NEAR(sizes[0].width(), 210, 0.3);
    closeForm(form);
    EXPECT_EQ(jobCount(queue.printerName()), a5Jobs) << "nothing sent to the A5 printer";
}

// The thumbnails and the page are drawn once per composition: the pages composed on A4 while the
// print system has not answered yet, then composed anew on the paper of the printer shown first
// (Letter), and not drawn again where that printer's paper gives the same pages (an office
// printer's A4 whose margins lie within the settings'). What is shown then is the pages as they
// are. With VANTIKO_KEEP_WINDOWS=<folder> the window after each recomposition is kept as a
// picture there.
TEST_F(PrintPaper, EachCompositionDrawsTheThumbnailsAndThePageOnceAndNotAgainForTheSamePages)
{
    const QString office = qEnvironmentVariable("VANTIKO_TEST_OFFICE_PRINTER");
    const pid_t scheduler = qEnvironmentVariableIntValue("VANTIKO_TEST_SCHEDULER_PID");
    findLetterQueue();
    if (IsSkipped() || HasFatalFailure())
        return;
    if (office.isEmpty() || scheduler <= 0)
        GTEST_SKIP() << "VANTIKO_TEST_OFFICE_PRINTER and VANTIKO_TEST_SCHEDULER_PID name no print queue and scheduler";
    // Pages enough that every thumbnail drawn again would be seen.
    saveExamples();
    addBandOfLines(3, 45);
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const struct {
        const char* what;
        QString printer;
        QSizeF paper;
        int drawn; // by the recomposition on the printer's paper
    } cases[] = {
        {"Letter: other pages", queue.printerName(), kLetter, 1},
        {"the office printer's A4: the same pages", office, a4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        makeDefault(c.printer);
        // The print system held until the pages have been composed on A4.
        ASSERT_EQ(::kill(scheduler, SIGSTOP), 0);
        const auto continued = qScopeGuard([scheduler] { ::kill(scheduler, SIGCONT); });
        auto* form = new TForm008;
        Drawings drawn(form);
        form->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->compositions() == 1; }, kPrintSystemAnswerMs));
        drawAsked();
        ASSERT_FALSE(form->printersListed());
        EXPECT_TRUE(samePaper(form->canvas().paperSize(), a4));
        ASSERT_GE(form->canvas().pageCount(), 3);
        EXPECT_EQ(drawn.thumbnails, 1) << "the first composition";

        drawn.thumbnails = drawn.pages = 0;
        ASSERT_EQ(::kill(scheduler, SIGCONT), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->printersListed(); }, kPrintSystemAnswerMs));
        drawAsked();
        EXPECT_EQ(form->printers()->currentText(), c.printer);
        EXPECT_TRUE(samePaper(form->canvas().paperSize(), c.paper));
        EXPECT_EQ(drawn.thumbnails, c.drawn) << "the recomposition";
        EXPECT_EQ(drawn.pages, c.drawn) << "the recomposition";

        // The thumbnails and the sheet's size as a preview made for the pages anew has them.
        platform::PagePreview fresh;
        fresh.setZoom(form->preview()->zoom());
        fresh.setGutter(form->preview()->gutter());
        platform::PageThumbnails freshStrip(&fresh);
        fresh.setCanvas(&form->canvas());
        EXPECT_EQ(form->preview()->widget()->size(), fresh.widget()->size());
        const auto* strip = form->findChild<platform::PageThumbnails*>();
        ASSERT_EQ(strip->count(), freshStrip.count());
        for (int i = 0; i < strip->count(); ++i) {
            EXPECT_EQ(strip->item(i)->text(), freshStrip.item(i)->text());
            EXPECT_EQ(strip->item(i)->icon().pixmap(strip->iconSize()).toImage(),
                      freshStrip.item(i)->icon().pixmap(freshStrip.iconSize()).toImage())
                << "thumbnail " << i + 1;
        }
        const QString keep = qEnvironmentVariable("VANTIKO_KEEP_WINDOWS");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            form->grab().save(QDir(keep).filePath(QStringLiteral("printout-%1.png").arg(c.printer)));
        }
        closeForm(form);
    }
}

// A printer that cannot print the outer 25 mm of the sheet: on its A4 the quote does not fit
// within those margins, so nothing is printed and the user is told; on its A3 the quote keeps
// them, and no word of the job stands where the printer prints nothing.
TEST_F(PrintPaper, APrinterThatCannotPrintTheOuter25MmGetsNoWordThereOrNothingAndTheUserIsTold)
{
    useQueueAsDefault("VANTIKO_TEST_WIDE_BORDER_PRINTER");
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString name = queue.printerName();
    saveExamples();
    addBandOfLines(3, 45);
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QMarginsF border = marginsOn(name, a4);
    for (const double side : {border.left(), border.top(), border.right(), border.bottom()})
        ASSERT_NEAR(side, 25, 0.1) << "71 points, as its printer description says";

    const int jobs = jobCount(name);
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        platform::setProgramLanguage(language);
        dialogs.shown.clear();
        TForm008* form = openForm();
        ASSERT_EQ(form->compositions(), 1);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        const int needed =
            neededWidthIn({dialogs.shown[0].title, dialogs.shown[0].text}, QStringLiteral("A4 (210,0 x 297,0 mm)"), true);
        EXPECT_GT(needed, 210) << dialogs.shown[0].text.toStdString();
        EXPECT_TRUE(form->canvas().page(0).ops.empty()) << "nothing composed";
        pressPrint(form);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].text, dialogs.shown[0].text);
        closeForm(form);
    }
    EXPECT_EQ(jobCount(name), jobs) << "nothing sent to the printer";

    const QSizeF a3(297, 420);
    canvas.setPaperSize(a3);
    printout::freeBands();
    printout::Composition comp(canvas, *DBK);
    comp.setPrinterMargins(marginsOn(name, a3));
    ASSERT_TRUE(comp.compose()) << comp.refusal().text.toStdString();
    keepPdfIfAsked(canvas, QStringLiteral("wide-border-a3"));
    QString error;
    ASSERT_TRUE(printOnPrinter(canvas, name, &error)) << error.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobCount(name) == jobs + 1; }, 10000));
    const auto [job, media] = lastJob(name);
    EXPECT_EQ(media.toStdString(), "iso_a3_297x420mm");
    const std::vector<Word> words = pdfWords(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), job);
    ASSERT_GT(words.size(), 300u);
    const QRectF printable(QPointF(25.1, 25.1), QPointF(a3.width() - 25.1, a3.height() - 25.1));
    QStringList outside;
    for (const Word& w : words)
        if (!printable.contains(w.box))
            outside << w.text;
    EXPECT_TRUE(outside.isEmpty()) << outside.size() << " words where the printer prints nothing: "
                                   << outside.mid(0, 20).join(u' ').toStdString();

    // Pages composed for another printer (here for a PDF file, on A4 with the settings' margins)
    // reach into its border: nothing is printed, and the user is told.
    platform::PageCanvas pdfPages;
    pdfPages.setPaperSize(a4);
    printout::freeBands();
    ASSERT_TRUE(printout::Composition(pdfPages, *DBK).compose());
    // Its widest margin, as the printer gives it.
    const QString widest =
        QLocale().toString(std::max({border.left(), border.top(), border.right(), border.bottom()}), 'f', 1);
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        platform::setProgramLanguage(language);
        EXPECT_FALSE(printOnPrinter(pdfPages, name, &error));
        EXPECT_EQ(error.toStdString(),
                  (language == QLocale::German
                       ? QStringLiteral("Der Drucker \"%1\" kann %2 mm am Rand des Blatts nicht bedrucken, die Seiten reichen "
                                        "aber dorthin; es wurde nichts gedruckt.")
                       : QStringLiteral("The printer \"%1\" cannot print within %2 mm of the sheet's edge, but the pages "
                                        "reach there; nothing was printed."))
                      .arg(name, widest)
                      .toStdString());
    }
    EXPECT_EQ(jobCount(name), jobs + 1) << "only the pages on A3 sent to the printer";
}

// A printer's border splits no code that stands whole on A4 with the settings' margins: on
// printers that cannot print the right-hand 20 or 30 mm, the outer 25 mm, or another border on
// each side of the sheet, the quote is composed on A4 with its codes whole and printed, or refused
// naming a width. A printer with paper of that width and that border prints the quote with its
// codes whole, however its description gives the paper (in whole points, the width then arriving
// narrower); on a paper a millimetre narrower, however it arrives, the quote is refused again.
TEST_F(PrintPaper, ABorderOfThePrinterSplitsNoCodeOnItsPaperNorAtTheWidthItsRefusalNames)
{
    const struct {
        const char* name;
        std::function<void()> fill;
    } quotes[] = {{"demo",
                   [this] {
                       saveExamples();
                       addBandOfLines(3, 4);
                   }},
                  {"short-numbers", [this] { addBandOfLines(3, 12); }}};
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    bool composedOnA4 = false, refused = false;
    for (const char* printer : {"VANTIKO_TEST_BORDER20_PRINTER", "VANTIKO_TEST_WIDE_BORDER_PRINTER",
                                "VANTIKO_TEST_BORDER30_PRINTER", "VANTIKO_TEST_SIDES_BORDER_PRINTER"}) {
        useQueueAsDefault(printer);
        if (IsSkipped() || HasFatalFailure())
            return;
        const QString name = queue.printerName();
        const QMarginsF border = marginsOn(name, a4);
        ASSERT_GT(border.right(), 19.9) << name.toStdString();
        for (const auto& q : quotes) {
            SCOPED_TRACE(testing::Message() << name.toStdString() << ", " << q.name);
            data.exec(QStringLiteral("DELETE FROM TProjektLichtbandStuecklisten"));
            data.exec(QStringLiteral("DELETE FROM TProjektLichtband"));
            q.fill();
            makeDefault(name);
            dialogs.shown.clear();
            TForm008* form = openForm();
            if (dialogs.shown.empty()) {
                composedOnA4 = true;
                EXPECT_TRUE(samePaper(form->canvas().paperSize(), a4));
                expectPrintsWhole(form, name);
                closeForm(form);
                continue;
            }
            refused = true;
            ASSERT_EQ(dialogs.shown.size(), 1u);
            const int needed =
                neededWidthIn({dialogs.shown[0].title, dialogs.shown[0].text}, QStringLiteral("A4 (210,0 x 297,0 mm)"), true);
            ASSERT_GT(needed, 210) << dialogs.shown[0].text.toStdString();
            closeForm(form);
            for (const int width : {needed, needed - 1}) {
                SCOPED_TRACE(testing::Message() << "paper " << width << " mm wide");
                // In whole points: the named width as narrow as it may come, a millimetre less as wide.
                const double points = width * kPtPerMm;
                const QString onPaper =
                    makePrinter(QStringLiteral("VantikoW%1%2").arg(width).arg(QString::fromLatin1(printer).section(u'_', 2, 2)),
                                width == needed ? std::floor(points) : std::ceil(points), border);
                makeDefault(onPaper);
                dialogs.shown.clear();
                form = openForm();
                if (width == needed) {
                    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
                    keepPdfIfAsked(form->canvas(),
                                   QStringLiteral("%1-%2mm-%3").arg(name).arg(needed).arg(QString::fromLatin1(q.name)));
                    expectPrintsWhole(form, onPaper);
                } else {
                    ASSERT_EQ(dialogs.shown.size(), 1u);
                    EXPECT_EQ(neededWidthIn({dialogs.shown[0].title, dialogs.shown[0].text},
                                            platform::paperName(form->canvas().paperSize()), true),
                              needed)
                        << dialogs.shown[0].text.toStdString();
                }
                closeForm(form);
            }
        }
    }
    EXPECT_TRUE(composedOnA4 && refused) << "both ways taken";
}

// One word in the border the printer cannot print, on any one side of the sheet and on any page,
// and nothing is printed; the same word inside the border is printed.
TEST_F(PrintPaper, OneWordInAnySideOfThePrintersBorderAndNothingIsPrinted)
{
    findQueue("VANTIKO_TEST_WIDE_BORDER_PRINTER");
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString name = queue.printerName();
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QMarginsF border = marginsOn(name, a4);
    ASSERT_NEAR(border.bottom(), 25, 0.1);
    const struct {
        const char* where;
        double x, y; // the word's top left corner, mm
        bool prints;
        int page; // the page it stands on, after pages inside the border
    } cases[] = {{"14 mm above the lower edge", 100, a4.height() - 14 - 5, false, 0},
                 {"14 mm below the upper edge", 100, 14, false, 0},
                 {"14 mm from the left edge", 14, 150, false, 0},
                 {"14 mm from the right edge", a4.width() - 14 - 12, 150, false, 0},
                 {"inside the border", 100, 150, true, 0},
                 {"14 mm from the left edge of the second page", 14, 150, false, 1}};
    const int jobs = jobCount(name);
    int printed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        platform::PageCanvas page;
        page.setPaperSize(a4);
        for (int before = 0; before < c.page; ++before) {
            page.textOut(100, 150, QStringLiteral("Wort"));
            page.newPage();
        }
        page.textOut(c.x, c.y, QStringLiteral("Wort"));
        QString error;
        EXPECT_EQ(printOnPrinter(page, name, &error), c.prints) << error.toStdString();
        if (c.prints) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            ++printed;
        } else {
            EXPECT_EQ(error.toStdString(), intoBorderText(name, border));
        }
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return jobCount(name) == jobs + printed; }, 10000));
    EXPECT_EQ(jobCount(name), jobs + printed) << "only the page inside the border is sent";
}

// A paper a millimetre off a standard size is a paper of its own: a printer with paper 211 mm wide
// gets the quote composed and printed on that paper, not on A4.
TEST_F(PrintPaper, APaperNearAStandardSizeIsComposedAndPrintedAsItIs)
{
    findQueue("VANTIKO_TEST_OFFICE_PRINTER");
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString name = makePrinter(QStringLiteral("VantikoW211"), 211 * kPtPerMm, QMarginsF(5, 5, 5, 5));
    makeDefault(name);
    saveExamples();
    dialogs.shown.clear();
    TForm008* form = openForm();
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    EXPECT_NEAR(form->canvas().paperSize().width(), 211, 0.1);
    EXPECT_NEAR(form->canvas().paperSize().height(), 297, 0.1);
    const int jobs = jobCount(name);
    pressPrint(form);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobCount(name) == jobs + 1; }, 10000)) << "printed";
    const std::vector<QSizeF> sizes = pageSizes(lastJob(name).first);
    ASSERT_EQ(int(sizes.size()), form->canvas().pageCount());
    for (const QSizeF& s : sizes) {
        EXPECT_NEAR(s.width(), 211, 0.3);
        EXPECT_NEAR(s.height(), 297, 0.3);
    }
    closeForm(form);
}

// Pages composed without a refusal stay as they are when another printer is chosen, however they
// came about (the office printer shown first, or chosen after the A5 printer shown first refused
// the quote): on the printer with the 25 mm border they are then refused for that border.
TEST_F(PrintPaper, PagesComposedForAnotherPrinterStayAndThePrinterWithTheWideBorderRefusesThem)
{
    const QString office = qEnvironmentVariable("VANTIKO_TEST_OFFICE_PRINTER");
    const QString wide = qEnvironmentVariable("VANTIKO_TEST_WIDE_BORDER_PRINTER");
    const QString a5 = qEnvironmentVariable("VANTIKO_TEST_A5_PRINTER");
    if (office.isEmpty() || wide.isEmpty() || a5.isEmpty())
        GTEST_SKIP() << "the A5, office and wide-border print queues are not named";
    saveExamples();
    addBandOfLines(3, 45);
    const struct {
        const char* shownFirst;
        QStringList chosen; // before the wide-border printer
        std::size_t refusals;
    } cases[] = {{"VANTIKO_TEST_OFFICE_PRINTER", {}, 0}, {"VANTIKO_TEST_A5_PRINTER", {office}, 1}};
    const int wideJobs = jobCount(wide);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownFirst);
        useQueueAsDefault(c.shownFirst);
        if (HasFatalFailure())
            return;
        dialogs.shown.clear();
        TForm008* form = openForm();
        for (const QString& printer : c.chosen)
            choosePrinter(form, printer);
        ASSERT_EQ(dialogs.shown.size(), c.refusals);
        ASSERT_EQ(form->printers()->currentText(), office);
        const int pages = form->canvas().pageCount();
        ASSERT_GE(pages, 3);
        const QMarginsF margins = form->canvas().margins();

        choosePrinter(form, wide);
        ASSERT_EQ(dialogs.shown.size(), c.refusals) << dialogs.shown.back().text.toStdString();
        EXPECT_EQ(form->canvas().pageCount(), pages) << "not composed again";
        EXPECT_EQ(form->canvas().margins(), margins);
        pressPrint(form);
        ASSERT_EQ(dialogs.shown.size(), c.refusals + 1);
        EXPECT_EQ(dialogs.shown.back().text.toStdString(),
                  intoBorderText(wide, marginsOn(wide, QPageSize(QPageSize::A4).size(QPageSize::Millimeter))));
        closeForm(form);
    }
    EXPECT_EQ(jobCount(wide), wideJobs) << "nothing sent to the printer with the wide border";
}

// A queue that does not accept jobs gets none, and the user is told; a stopped one keeps the job,
// and the user is told it waits there; one deleted while the form is open cannot print.
TEST_F(PrintPaper, AQueueNotAcceptingJobsStoppedOrDeletedIsToldOf)
{
    useQueueAsDefault("VANTIKO_TEST_STATE_PRINTER");
    if (IsSkipped() || HasFatalFailure())
        return;
    const QString name = queue.printerName();
    saveExamples();
    const auto admin = [&](const char* tool, const QStringList& args) {
        QProcess p;
        p.start(QString::fromLatin1(tool), args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        platform::setProgramLanguage(language);
        const bool german = language == QLocale::German;
        dialogs.shown.clear();
        TForm008* form = openForm();
        ASSERT_EQ(form->printers()->currentText(), name);
        ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
        const int jobs = jobCount(name);

        ASSERT_TRUE(admin("cupsreject", {name}));
        pressPrint(form);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, german ? QStringLiteral(" Fehlermeldung ") : QStringLiteral(" E R R O R "));
        EXPECT_EQ(dialogs.shown[0].text,
                  (german ? QStringLiteral("Der Drucker \"%1\" nimmt keine Aufträge an; es wurde nichts gedruckt.")
                          : QStringLiteral("The printer \"%1\" is not accepting jobs; nothing was printed."))
                      .arg(name));
        EXPECT_EQ(jobCount(name), jobs);

        ASSERT_TRUE(admin("cupsaccept", {name}));
        ASSERT_TRUE(admin("cupsdisable", {name}));
        pressPrint(form);
        ASSERT_EQ(dialogs.shown.size(), 2u);
        EXPECT_EQ(dialogs.shown[1].title, german ? QStringLiteral("Hinweis") : QStringLiteral("Note"));
        EXPECT_EQ(dialogs.shown[1].text,
                  (german ? QStringLiteral("Der Drucker \"%1\" ist angehalten: der Auftrag wartet in seiner Warteschlange, "
                                           "bis der Drucker wieder gestartet wird.")
                          : QStringLiteral("The printer \"%1\" is stopped: the job waits in its queue until the printer is "
                                           "started again."))
                      .arg(name));
        EXPECT_TRUE(QTest::qWaitFor([&] { return jobCount(name) == jobs + 1; }, 10000)) << "the job waits in the queue";
        ASSERT_TRUE(admin("cupsenable", {name}));
        closeForm(form);
    }

    dialogs.shown.clear();
    TForm008* form = openForm();
    ASSERT_TRUE(admin("lpadmin", {QStringLiteral("-x"), name}));
    pressPrint(form);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" E R R O R "));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("The printer \"%1\" cannot print.").arg(name));
    closeForm(form);
}
