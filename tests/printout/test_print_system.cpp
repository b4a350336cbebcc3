// The print system as the printout meets it: printer descriptions whose area no paper meets, an
// instance of a queue that refuses jobs or is stopped, and a print system that does not answer,
// from the start (a scheduler that takes the connection and never answers) or from the moment the
// form is open (the test's scheduler stopped).
//
// The queue tests run where VANTIKO_TEST_NO_AREA_PRINTER, VANTIKO_TEST_OVERSIZED_AREA_PRINTER and
// VANTIKO_TEST_INVERTED_AREA_PRINTER name queues of the printer descriptions of those names under
// data/, VANTIKO_TEST_INSTANCE_PRINTER the queue of an office printer that the test makes an
// instance of, refuses, stops and starts, VANTIKO_TEST_A5_PRINTER the queue of a printer with A5
// only (a5_printer.ppd), and VANTIKO_TEST_SCHEDULER_PID the scheduler, which the test stops and
// continues. The test command runs them so on a scheduler of their own
// (scripts/with-print-queue.sh). The tests of a print system that does not answer bring theirs.
#include "pdf_words.h"
#include "platform/language.h"
#include "platform/ui/page_print.h"
#include "printout/ui/form008.h"
#include "printout_fixture.h"
#include "printout_form.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace testsupport;
using namespace std::chrono_literals;

namespace {

const QSizeF kA4(210, 297);
// What the program promises: the form is up, or the user told, within this time.
constexpr auto kAtOnce = 5s;

// A scheduler that takes every connection and never answers, on a unix socket of its own.
class SilentScheduler {
public:
    SilentScheduler()
    {
        path_ = dir_.filePath(QStringLiteral("cups.sock")).toLocal8Bit();
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.constData(), sizeof(address.sun_path) - 1);
        listening_ = listener_ >= 0 && ::pipe2(stop_, O_CLOEXEC) == 0
                     && ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                     && ::listen(listener_, 16) == 0;
        if (listening_)
            thread_ = std::thread([this] { takeConnections(); });
    }
    ~SilentScheduler() { close(); }
    SilentScheduler(const SilentScheduler&) = delete;
    SilentScheduler& operator=(const SilentScheduler&) = delete;

    bool listening() const { return listening_; }
    const QByteArray& path() const { return path_; }
    int connections() const { return taken_.load(); }

    // Gone: every connection it holds is closed, and no new one is taken.
    void close()
    {
        if (thread_.joinable()) {
            (void)!::write(stop_[1], "x", 1);
            thread_.join();
        }
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0)
                ::close(fd);
        listener_ = stop_[0] = stop_[1] = -1;
        ::unlink(path_.constData());
    }

private:
    void takeConnections()
    {
        std::vector<int> held;
        for (;;) {
            pollfd fds[] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || fds[1].revents)
                break;
            if (const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC); fd >= 0) {
                held.push_back(fd);
                ++taken_;
            }
        }
        for (int fd : held)
            ::close(fd);
    }

    QTemporaryDir dir_;
    QByteArray path_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    bool listening_ = false;
    std::atomic<int> taken_{0};
    std::thread thread_;
};

// The jobs the scheduler has had for a queue, done or not.
int jobsOf(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(count, jobs);
    return count;
}

// The document of the queue's last job, as the scheduler keeps it in its spool folder.
QString lastJobDocument(const QString& queue)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int i = 0; i < count; ++i)
        last = std::max(last, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return QDir(qEnvironmentVariable("CUPS_SERVERROOT"))
        .filePath(QStringLiteral("spool/d%1-001").arg(last, 5, 10, QLatin1Char('0')));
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

        // What the printer got: every page of the quote, every word on the sheet, the first line
        // at the top margin.
        const QString job = lastJobDocument(name);
        const std::vector<Word> words = pdfWords(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), job);
        ASSERT_GT(words.size(), 300u) << job.toStdString();
        EXPECT_EQ(words.back().page + 1, form->canvas().pageCount());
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

// A print system that stops answering while the form is open. The quote refused on the A5 paper
// of the printer shown first, another printer is chosen: its paper not known, the quote is composed
// on A4 and the user told. Printing tells the user at once and prints nothing; once the print
// system answers again, printing prints.
TEST_F(PrintSystem, APrintSystemThatStopsAnsweringWhileTheFormIsOpenIsToldOfAndPrintsOnceItAnswersAgain)
{
    const QString a5 = queueNamed("VANTIKO_TEST_A5_PRINTER");
    const QString office = queueNamed("VANTIKO_TEST_INSTANCE_PRINTER");
    const pid_t scheduler = qEnvironmentVariableIntValue("VANTIKO_TEST_SCHEDULER_PID");
    if (a5.isEmpty() || office.isEmpty() || scheduler <= 0)
        GTEST_SKIP() << "VANTIKO_TEST_A5_PRINTER, VANTIKO_TEST_INSTANCE_PRINTER and VANTIKO_TEST_SCHEDULER_PID name no "
                        "print queues";
    makeDefault(a5);
    saveExamples();
    platform::setProgramLanguage(QLocale::English);
    TForm008* form = openPrintoutForm();
    ASSERT_EQ(form->printers()->currentText(), a5);
    ASSERT_EQ(dialogs.shown.size(), 1u) << "the quote refused for A5";
    const int jobs = jobsOf(office);

    ASSERT_EQ(::kill(scheduler, SIGSTOP), 0);
    struct Continued {
        pid_t pid;
        ~Continued() { ::kill(pid, SIGCONT); }
    } continued{scheduler};
    auto start = std::chrono::steady_clock::now();
    form->printers()->setCurrentIndex(form->printers()->findText(office));
    EXPECT_LT(std::chrono::steady_clock::now() - start, kAtOnce);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, QStringLiteral("Note"));
    EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("The print system does not answer: the pages are composed on A4, without "
                                                    "the margins of the printer \"%1\".")
                                         .arg(office));
    EXPECT_TRUE(platform::samePaper(form->canvas().paperSize(), kA4));
    EXPECT_FALSE(form->canvas().page(0).ops.empty()) << "the quote composed";

    start = std::chrono::steady_clock::now();
    print(form);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kAtOnce);
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].title, QStringLiteral(" E R R O R "));
    EXPECT_EQ(dialogs.shown[2].text, QStringLiteral("The print system does not answer; nothing was printed."));

    ASSERT_EQ(::kill(scheduler, SIGCONT), 0);
    print(form);
    EXPECT_EQ(dialogs.shown.size(), 3u) << dialogs.shown.back().text.toStdString();
    EXPECT_EQ(jobsOf(office), jobs + 1) << "one job: the one sent once the print system answered";
    closePrintoutForm(form);
}

// A print system that does not answer at all: libcups waits minutes for a scheduler that takes
// the connection and says nothing. The form opens at once all the same and says so; it lists the
// PDF file alone, and the preview and the PDF file are there. Printing says so too.
class PrintSystemNotAnswering : public PrintSystem {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scheduler.listening()) << std::strerror(errno);
        qputenv("CUPS_SERVER", scheduler.path());
        PrintSystem::SetUp();
    }

    SilentScheduler scheduler;
    KeptVariable keptServer{"CUPS_SERVER"};
};

TEST_F(PrintSystemNotAnswering, TheFormOpensAtOnceAndSaysSoThePreviewAndThePdfFileStayAndPrintingSaysSoToo)
{
    saveExamples();
    addBandOfLines(3, 45);
    const auto start = std::chrono::steady_clock::now();
    TForm008* form = openPrintoutForm();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kAtOnce);
    EXPECT_GE(scheduler.connections(), 1) << "the print system asked the scheduler named in CUPS_SERVER";
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Hinweis"));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Das Drucksystem antwortet nicht: es ist kein Drucker aufgeführt. Die "
                                                    "Seiten können als PDF-Datei gespeichert werden."));
    ASSERT_EQ(form->printers()->count(), 1);
    EXPECT_EQ(form->printers()->currentText(), TForm008::pdfEntry());
    EXPECT_TRUE(platform::samePaper(form->canvas().paperSize(), kA4));
    EXPECT_GE(form->canvas().pageCount(), 3);
    const QString keep = qEnvironmentVariable("VANTIKO_KEEP_WINDOWS");
    if (!keep.isEmpty())
        form->grab().save(QDir(keep).filePath(QStringLiteral("printout-no-print-system.png")));

    const QString pdf = dir.filePath(QStringLiteral("angebot.pdf"));
    dialogs.files.push_back(pdf);
    print(form);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].kind, QStringLiteral("saveFile"));
    EXPECT_TRUE(QFile::exists(pdf));

    platform::setProgramLanguage(QLocale::English);
    const auto printing = std::chrono::steady_clock::now();
    QString error;
    EXPECT_FALSE(platform::printDocument(form->canvas(), QStringLiteral("VantikoOffice"), &error));
    EXPECT_LT(std::chrono::steady_clock::now() - printing, kAtOnce);
    EXPECT_EQ(error, QStringLiteral("The print system does not answer; nothing was printed."));
    closePrintoutForm(form);

    // Gone, the scheduler is a print system that answers: there are no printers.
    scheduler.close();
    const platform::PrinterChoice none = platform::printerChoice();
    EXPECT_TRUE(none.answered);
    EXPECT_TRUE(none.names.isEmpty());
}
