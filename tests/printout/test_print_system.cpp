// The print system as the printout meets it: printer descriptions whose area no paper meets.
//
// The tests run where VANTIKO_TEST_NO_AREA_PRINTER, VANTIKO_TEST_OVERSIZED_AREA_PRINTER and
// VANTIKO_TEST_INVERTED_AREA_PRINTER name queues of the printer descriptions of those names under
// data/. The test command runs them so on a scheduler of their own (scripts/with-print-queue.sh).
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
