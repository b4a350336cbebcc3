// The print system as the printout meets it: printer descriptions whose area no paper meets, and
// an instance of a queue that refuses jobs or is stopped.
//
// The tests run where VANTIKO_TEST_NO_AREA_PRINTER, VANTIKO_TEST_OVERSIZED_AREA_PRINTER and
// VANTIKO_TEST_INVERTED_AREA_PRINTER name queues of the printer descriptions of those names under
// data/, and VANTIKO_TEST_INSTANCE_PRINTER the queue of an office printer that the test makes an
// instance of, refuses, stops and starts. The test command runs them so on a scheduler of their
// own (scripts/with-print-queue.sh).
#include "pdf_words.h"
#include "platform/language.h"
#include "platform/ui/page_print.h"
#include "printout/ui/form008.h"
#include "printout_fixture.h"
#include "printout_form.h"

#include <QComboBox>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <cups/cups.h>

using namespace testsupport;

namespace {

const QSizeF kA4(210, 297);

// The jobs the scheduler has had for a queue, done or not.
int jobsOf(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
}

// An environment variable as it was, put back when this goes.
class KeptVariable {
public:
    explicit KeptVariable(const char* name)
        : name_(name)
        , value_(qgetenv(name))
    {
    }
    ~KeptVariable()
    {
        if (value_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, value_);
    }
    KeptVariable(const KeptVariable&) = delete;
    KeptVariable& operator=(const KeptVariable&) = delete;

private:
    const char* name_;
    QByteArray value_;
};

bool runs(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class PrintSystem : public PrintoutTest {
protected:
    void TearDown() override
    {
        platform::setProgramLanguage(QLocale::German);
        PrintoutTest::TearDown();
    }

    // The queue a variable names; empty where it names none (the test is skipped then).
    static QString queueNamed(const char* variable)
    {
        const QString name = qEnvironmentVariable(variable);
        EXPECT_TRUE(name.isEmpty() || !QPrinterInfo::printerInfo(name).isNull())
            << "no print queue " << name.toStdString() << " on the scheduler at " << qgetenv("CUPS_SERVER").toStdString();
        return name;
    }

    // The printer the user's print system names first (as CUPS reads it); none: the one the
    // lpoptions files name.
    static void makeDefault(const QString& printer)
    {
        if (printer.isEmpty())
            qunsetenv("LPDEST");
        else
            qputenv("LPDEST", printer.toUtf8());
    }

    static void print(TForm008* form) { QTest::mouseClick(form->button(QStringLiteral("Button02")), Qt::LeftButton); }

    KeptVariable keptDefault{"LPDEST"};
    QTemporaryDir dir;
};

// A printer description without an area the printer prints, or with one larger than the sheet
// or inverted, says nothing of the printer's margins: the quote is composed with the settings'
// margins, as for the PDF file, and printed; the printer's engine puts every word where it was
// composed.
TEST_F(PrintSystem, AnAreaNoPaperMeetsCountsAsUnknownTheSettingsMarginsApplyAndTheQuoteIsPrinted)
{
    const char* const variables[] = {"VANTIKO_TEST_NO_AREA_PRINTER", "VANTIKO_TEST_OVERSIZED_AREA_PRINTER",
                                     "VANTIKO_TEST_INVERTED_AREA_PRINTER"};
    for (const char* variable : variables)
        if (qEnvironmentVariableIsEmpty(variable))
            GTEST_SKIP() << variable << " names no print queue";
    saveExamples();
    addBandOfLines(3, 45);
    platform::PageCanvas forPdf;
    ASSERT_TRUE(printout::Composition(forPdf, *DBK).compose());
    const QMarginsF settings = forPdf.margins();

    for (const char* variable : variables) {
        const QString name = queueNamed(variable);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(platform::printerMargins(name, kA4), QMarginsF());
        makeDefault(name);
        dialogs.shown.clear();
        const int jobs = jobsOf(name);
        TForm008* form = openPrintoutForm();
        ASSERT_EQ(form->printers()->currentText(), name);
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
        EXPECT_EQ(form->canvas().margins(), settings);
        EXPECT_GE(form->canvas().pageCount(), 3);
        print(form);
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
        EXPECT_EQ(jobsOf(name), jobs + 1) << "the quote handed to the printer";

        // What the printer's engine makes of the pages: every word on the sheet, the first line
        // at the top margin.
        QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
        const QString job = dir.filePath(QStringLiteral("druckauftrag"));
        printer.setOutputFileName(job);
        QString error;
        ASSERT_TRUE(platform::printDocument(form->canvas(), printer, &error)) << error.toStdString();
        const std::vector<Word> words = pdfWords(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), job);
        ASSERT_GT(words.size(), 300u);
        double top = kA4.height();
        for (const Word& w : words) {
            EXPECT_TRUE(QRectF(QPointF(0, 0), kA4).contains(w.box)) << w.text.toStdString();
            if (w.page == 0)
                top = std::min(top, w.box.top());
        }
        EXPECT_NEAR(top, settings.top(), 1.5);
        closePrintoutForm(form);
    }
}

// An instance of a queue ("Office/draft", made with lpoptions) is asked for as what it is: the
// queue's instance. Its queue refusing jobs gets none, and the user is told; its queue stopped
// keeps the job, and the user is told it waits.
TEST_F(PrintSystem, AnInstanceOfAQueueThatRefusesJobsOrIsStoppedIsToldOf)
{
    const QString queue = queueNamed("VANTIKO_TEST_INSTANCE_PRINTER");
    if (queue.isEmpty())
        GTEST_SKIP() << "VANTIKO_TEST_INSTANCE_PRINTER names no print queue";
    const QString instance = queue + QStringLiteral("/draft");
    ASSERT_TRUE(runs(QStringLiteral("lpoptions"),
                     {QStringLiteral("-p"), instance, QStringLiteral("-o"), QStringLiteral("print-quality=3")}));
    // The queue the user's default printer, kept beside the instance as lpoptions keeps it (libcups
    // does not find an LPDEST printer that has instances).
    ASSERT_TRUE(runs(QStringLiteral("lpoptions"), {QStringLiteral("-d"), queue}));
    makeDefault(QString());
    saveExamples();
    TForm008* form = openPrintoutForm();
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    // Listed beside its queue, and chosen there.
    const int listed = form->printers()->findText(instance);
    ASSERT_GE(listed, 0);
    form->printers()->setCurrentIndex(listed);
    ASSERT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    const int jobs = jobsOf(queue);

    ASSERT_TRUE(runs(QStringLiteral("cupsreject"), {queue}));
    print(form);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" Fehlermeldung "));
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("Der Drucker \"%1\" nimmt keine Aufträge an; es wurde nichts gedruckt.").arg(instance));
    EXPECT_EQ(jobsOf(queue), jobs);

    ASSERT_TRUE(runs(QStringLiteral("cupsaccept"), {queue}));
    ASSERT_TRUE(runs(QStringLiteral("cupsdisable"), {queue}));
    print(form);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(dialogs.shown[1].text,
              QStringLiteral("Der Drucker \"%1\" ist angehalten: der Auftrag wartet in seiner Warteschlange, bis der "
                             "Drucker wieder gestartet wird.")
                  .arg(instance));
    EXPECT_EQ(jobsOf(queue), jobs + 1) << "the job waits in the queue";
    EXPECT_TRUE(runs(QStringLiteral("cupsenable"), {queue}));
    closePrintoutForm(form);
}
