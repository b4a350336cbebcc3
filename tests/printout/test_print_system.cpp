// The print system as the printout meets it: printer descriptions whose area no paper meets, an
// instance of a queue that refuses jobs or is stopped, a print system that does not answer, from
// the start (a scheduler that takes the connection and never answers) or from the moment the form
// is open (the test's scheduler stopped), and one behind a print server on a slow network; the
// print system's thread itself.
//
// The queue tests run where VANTIKO_TEST_NO_AREA_PRINTER, VANTIKO_TEST_OVERSIZED_AREA_PRINTER,
// VANTIKO_TEST_INVERTED_AREA_PRINTER and VANTIKO_TEST_INVERTED_DOWN_AREA_PRINTER name queues of
// the printer descriptions of those names under data/, VANTIKO_TEST_INSTANCE_PRINTER the queue of
// an office printer that the test makes an instance of, refuses, stops and starts,
// VANTIKO_TEST_A5_PRINTER the queue of a printer with A5 only (a5_printer.ppd), and
// VANTIKO_TEST_SCHEDULER_PID the scheduler, which the test stops and continues; the tests behind
// a slow print server where VANTIKO_TEST_SLOW_PRINTER names an office printer's queue. The test
// command runs them so on schedulers of their own (scripts/with-print-queue.sh). The tests of a
// print system that does not answer bring theirs.
#include "cups_calls.h"
#include "delaying_proxy.h"
#include "pdf_words.h"
#include "platform/language.h"
#include "platform/page_render.h"
#include "platform/ui/page_print.h"
#include "platform/ui/print_system.h"
#include "printout/printout.h"
#include "printout/ui/form008.h"
#include "printout_fixture.h"
#include "printout_form.h"
#include "support/gui_thread_blocked.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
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
// The bound the tests give the print system where they wait for it to pass.
constexpr std::chrono::milliseconds kShortBound = 1500ms;
// The GUI thread is blocked at most this long at a time while the print system is asked (what the
// user sees as a form that answers): its own waits are a few milliseconds, whatever the machine's
// load. A wait for the print system, which the tests keep a second or more for each question (or
// for good), shows far above it.
constexpr std::chrono::milliseconds kGuiAnswers = 500ms;

// While it lives: how long the GUI thread is blocked at a stretch, and its calls that talk to the
// print system.
struct GuiThreadWatch {
    GuiThreadBlocked blocked;
    CupsCallsOnThisThread cups;
};

// The GUI thread did not wait for the print system: it talked to none and was never blocked long.
testing::AssertionResult answered(GuiThreadWatch& watch)
{
    if (watch.cups.count() > 0)
        return testing::AssertionFailure() << "the GUI thread talked to the print system " << watch.cups.count()
                                           << " times, first in " << watch.cups.first();
    if (watch.blocked.longest() >= kGuiAnswers)
        return testing::AssertionFailure()
               << "the GUI thread was blocked " << watch.blocked.longest().count() << " ms at a stretch";
    return testing::AssertionSuccess();
}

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

    static void print(TForm008* form) { pressPrint(form); }

    KeptVariable keptDefault{"LPDEST"};
    QTemporaryDir dir;
};

// A printer description without an area the printer prints, or with one larger than the sheet
// or inverted (both ways, or down the sheet only), says nothing of the printer's margins: the quote is composed with the
// settings' margins, as for the PDF file, and printed; the printer's engine puts every word where it was composed.
TEST_F(PrintSystem, AnAreaNoPaperMeetsCountsAsUnknownTheSettingsMarginsApplyAndTheQuoteIsPrinted)
{
    const char* const variables[] = {"VANTIKO_TEST_NO_AREA_PRINTER", "VANTIKO_TEST_OVERSIZED_AREA_PRINTER",
                                     "VANTIKO_TEST_INVERTED_AREA_PRINTER", "VANTIKO_TEST_INVERTED_DOWN_AREA_PRINTER"};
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
    choosePrinter(form, instance);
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
// of the printer shown first, another printer is chosen: the form goes on at once, and once the
// print system has not answered within its bound, the quote is composed on A4 and the user told.
// Printing does not hold the form either, and says after the bound that nothing was printed; once
// the print system answers again, printing prints, once.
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

    KeptVariable keptBound{"VANTIKO_PRINT_SYSTEM_WAIT_MS"};
    qputenv("VANTIKO_PRINT_SYSTEM_WAIT_MS", QByteArray::number(qint64(kShortBound.count())));
    ASSERT_EQ(::kill(scheduler, SIGSTOP), 0);
    struct Continued {
        pid_t pid;
        ~Continued() { ::kill(pid, SIGCONT); }
    } continued{scheduler};
    GuiThreadWatch watch;
    auto start = std::chrono::steady_clock::now();
    form->printers()->setCurrentIndex(form->printers()->findText(office));
    EXPECT_FALSE(form->button(QStringLiteral("Button02"))->isEnabled()) << "Print waits for the printer's paper";
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 2; }, kPrintSystemAnswerMs));
    EXPECT_GE(std::chrono::steady_clock::now() - start, kShortBound) << "told only after the bound";
    EXPECT_EQ(dialogs.shown[1].title, QStringLiteral("Note"));
    EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("The print system does not answer: the pages are composed on A4, without "
                                                    "the margins of the printer \"%1\".")
                                         .arg(office));
    EXPECT_TRUE(platform::samePaper(form->canvas().paperSize(), kA4));
    EXPECT_FALSE(form->canvas().page(0).ops.empty()) << "the quote composed";
    EXPECT_TRUE(form->button(QStringLiteral("Button02"))->isEnabled());

    start = std::chrono::steady_clock::now();
    print(form);
    EXPECT_GE(std::chrono::steady_clock::now() - start, kShortBound) << "told only after the bound";
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[2].title, QStringLiteral(" E R R O R "));
    EXPECT_EQ(dialogs.shown[2].text, QStringLiteral("The print system does not answer; nothing was printed."));
    EXPECT_TRUE(answered(watch)) << "the form answered while the print system did not";

    // Answering again, with the time it takes: the late answer of the printer's paper changes no
    // word to the user, and the job given up is not sent.
    qunsetenv("VANTIKO_PRINT_SYSTEM_WAIT_MS");
    ASSERT_EQ(::kill(scheduler, SIGCONT), 0);
    print(form);
    EXPECT_EQ(dialogs.shown.size(), 3u) << dialogs.shown.back().text.toStdString();
    EXPECT_EQ(jobsOf(office), jobs + 1) << "one job: the one sent once the print system answered";
    closePrintoutForm(form);
}

// A print system that does not answer at all: libcups waits minutes for a scheduler that takes
// the connection and says nothing. The form is there at once with the preview and the PDF file,
// the printers being asked for; the user is told once the bound has passed. Printing on a printer
// says so too, after the bound. The scheduler gone, its answer (no printers) is taken.
class PrintSystemNotAnswering : public PrintSystem {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scheduler.listening()) << std::strerror(errno);
        qputenv("CUPS_SERVER", scheduler.path());
        qputenv("VANTIKO_PRINT_SYSTEM_WAIT_MS", QByteArray::number(qint64(kShortBound.count())));
        PrintSystem::SetUp();
    }

    SilentScheduler scheduler;
    KeptVariable keptServer{"CUPS_SERVER"};
    KeptVariable keptBound{"VANTIKO_PRINT_SYSTEM_WAIT_MS"};
};

TEST_F(PrintSystemNotAnswering, TheFormIsThereAtOnceWithThePdfFileAndSaysSoAfterTheBoundAndPrintingSaysSoToo)
{
    saveExamples();
    addBandOfLines(3, 45);
    const auto opened = std::chrono::steady_clock::now();
    auto* form = new TForm008;
    // At once: the printers being asked for, the PDF file beside them; Print waits for a choice.
    ASSERT_EQ(form->printers()->count(), 2);
    EXPECT_EQ(form->printers()->currentText(), QStringLiteral("Das Drucksystem wird gefragt …"));
    EXPECT_EQ(form->printers()->itemText(1), TForm008::pdfEntry());
    EXPECT_FALSE(form->button(QStringLiteral("Button02"))->isEnabled());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->compositions() == 1; }, kPrintSystemAnswerMs));
    EXPECT_TRUE(platform::samePaper(form->canvas().paperSize(), kA4));
    EXPECT_GE(form->canvas().pageCount(), 3);
    // From here the form waits for the print system, and for nothing else but the pages it writes.
    GuiThreadWatch watch;
    const QString keep = qEnvironmentVariable("VANTIKO_KEEP_WINDOWS");
    if (!keep.isEmpty())
        form->grab().save(QDir(keep).filePath(QStringLiteral("printout-asking-the-print-system.png")));

    // The PDF file meanwhile.
    const QString pdf = dir.filePath(QStringLiteral("angebot.pdf"));
    dialogs.files.push_back(pdf);
    form->printers()->setCurrentIndex(1);
    print(form);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(form->printers()->currentText(), TForm008::pdfEntry());

    const QString notice =
        QStringLiteral("Das Drucksystem antwortet nicht: es ist kein Drucker aufgeführt. Die Seiten können als "
                       "PDF-Datei gespeichert werden.");
    const auto told = [&] {
        return std::count_if(dialogs.shown.begin(), dialogs.shown.end(), [&](const auto& d) { return d.text == notice; });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return told() == 1; }, kPrintSystemAnswerMs));
    EXPECT_GE(std::chrono::steady_clock::now() - opened, kShortBound) << "told only after the bound";
    EXPECT_GE(scheduler.connections(), 1) << "the print system asked the scheduler named in CUPS_SERVER";
    EXPECT_EQ(std::count_if(dialogs.shown.begin(), dialogs.shown.end(), [](const auto& d) { return d.kind == "saveFile"; }),
              1);
    EXPECT_GE(form->printers()->findText(QStringLiteral("Das Drucksystem wird gefragt …")), 0) << "still asked";
    if (!keep.isEmpty())
        form->grab().save(QDir(keep).filePath(QStringLiteral("printout-no-print-system.png")));

    platform::setProgramLanguage(QLocale::English);
    const auto printing = std::chrono::steady_clock::now();
    QString error;
    EXPECT_FALSE(printOnPrinter(form->canvas(), QStringLiteral("VantikoOffice"), &error));
    EXPECT_GE(std::chrono::steady_clock::now() - printing, kShortBound);
    EXPECT_EQ(error, QStringLiteral("The print system does not answer; nothing was printed."));
    EXPECT_TRUE(answered(watch)) << "the form answered while the print system did not";

    // Gone, the scheduler is a print system that answers: it has no printers.
    scheduler.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->printersListed(); }, kPrintSystemAnswerMs));
    ASSERT_EQ(form->printers()->count(), 1);
    EXPECT_EQ(form->printers()->currentText(), TForm008::pdfEntry());
    EXPECT_EQ(told(), 1);
    closePrintoutForm(form);
}

// A print server on a slow network, between libcups and the scheduler (VANTIKO_TEST_SLOW_PRINTER
// names the queue of an office printer there, made the default printer): each request answered up
// to three seconds late lists the printers and prints exactly one job, however often Print is
// pressed; the job shows that it is under way, and the form answers throughout. One that holds
// every answer past the bound is told of, and its answer, once it comes, lists the printers.
class PrintSystemBehindASlowServer : public PrintSystem {
protected:
    void SetUp() override
    {
        PrintSystem::SetUp();
        printer = queueNamed("VANTIKO_TEST_SLOW_PRINTER");
        if (printer.isEmpty())
            GTEST_SKIP() << "VANTIKO_TEST_SLOW_PRINTER names no print queue";
        // One proxy for the process, named before the print system's thread first asks: libcups
        // keeps the server it found first.
        if (!proxy) {
            scheduler = qgetenv("CUPS_SERVER");
            proxy = std::make_unique<DelayingProxy>(scheduler);
            ASSERT_TRUE(proxy->listening()) << std::strerror(errno);
            qputenv("CUPS_SERVER", proxy->path());
        }
        proxy->setDelay(std::chrono::milliseconds(0));
        makeDefault(printer);
        saveExamples();
    }

    // The jobs of the printer, asked of the scheduler itself.
    int jobs() const
    {
        http_t* http = httpConnect2(scheduler.constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 30000, nullptr);
        cups_job_t* list = nullptr;
        const int count = http ? cupsGetJobs2(http, &list, printer.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL) : -1;
        cupsFreeJobs(count, list);
        httpClose(http);
        return count;
    }

    QString printer;
    static inline QByteArray scheduler;
    static inline std::unique_ptr<DelayingProxy> proxy;
};

// A print server answering each request after so many milliseconds, the form in that language.
struct ServerDelay {
    int delayMs;
    QLocale::Language language;
};

class PrintSystemBehindAServerThatTakes : public PrintSystemBehindASlowServer,
                                          public testing::WithParamInterface<ServerDelay> { };

TEST_P(PrintSystemBehindAServerThatTakes, ListsThePrintersAndPrintsOneJobWhileTheFormAnswers)
{
    // What the first form of a process does once (the fonts, the PDF writer) is not measured.
    platform::PageCanvas first;
    ASSERT_TRUE(printout::Composition(first, *DBK).compose());
    ASSERT_TRUE(platform::writePdf(first, dir.filePath(QStringLiteral("first.pdf"))));
    const ServerDelay& c = GetParam();
    platform::setProgramLanguage(c.language);
    const bool german = c.language == QLocale::German;
    proxy->setDelay(std::chrono::milliseconds(c.delayMs));
    dialogs.shown.clear();
    const int before = jobs();
    GuiThreadWatch watch;
    const int requests = proxy->requests();
    auto* form = new TForm008;
    EXPECT_EQ(form->printers()->currentText(),
              german ? QStringLiteral("Das Drucksystem wird gefragt …") : QStringLiteral("Asking the print system …"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QString keep = qEnvironmentVariable("VANTIKO_KEEP_WINDOWS");
    const auto keepPicture = [&](QWidget* window, const char* what) {
        if (!keep.isEmpty())
            window->grab().save(QDir(keep).filePath(QStringLiteral("printout-%1-%2ms-%3.png")
                                                        .arg(QString::fromLatin1(what))
                                                        .arg(c.delayMs)
                                                        .arg(QLocale::languageToString(c.language))));
    };
    if (!form->printersListed())
        keepPicture(form, "asking");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->compositions() == 1 && form->printersListed(); }, kPrintSystemAnswerMs));
    EXPECT_EQ(form->printers()->currentText(), printer);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    keepPicture(form, "listed");

    // Print, and Print again while the job is handed over: one job.
    QTest::mouseClick(form->button(QStringLiteral("Button02")), Qt::LeftButton);
    if (form->printing()) {
        ASSERT_NE(form->printingWindow(), nullptr);
        EXPECT_TRUE(form->printingWindow()->isVisible());
        EXPECT_EQ(form->printingWindow()->labelText(), (german ? QStringLiteral("Der Auftrag geht an den Drucker \"%1\" …")
                                                               : QStringLiteral("The job goes to the printer \"%1\" …"))
                                                           .arg(printer));
        keepPicture(form->printingWindow(), "printing");
    }
    QTest::mouseClick(form->button(QStringLiteral("Button02")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->printing(); }, kPrintSystemAnswerMs));
    // Measured before the test asks the scheduler itself, on this thread.
    EXPECT_TRUE(answered(watch)) << "the form answered while the print system took its time";
    std::cout << c.delayMs << " ms a request: " << proxy->requests() - requests << " requests, the GUI thread blocked "
              << watch.blocked.longest().count() << " ms at most, the event loop's largest gap "
              << watch.blocked.largestGap().count() << " ms\n";
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    EXPECT_EQ(jobs(), before + 1);
    closePrintoutForm(form);
}

// Each delay is a case of its own, so that the longest can run beside the others.
INSTANTIATE_TEST_SUITE_P(Delays, PrintSystemBehindAServerThatTakes,
                         testing::Values(ServerDelay{0, QLocale::German}, ServerDelay{200, QLocale::English},
                                         ServerDelay{1000, QLocale::German}, ServerDelay{3000, QLocale::English}),
                         [](const testing::TestParamInfo<ServerDelay>& delay) {
                             return std::to_string(delay.param.delayMs) + "ms";
                         });

// The job cancelled while the print system has not answered: nothing is sent, and the user is told
// nothing; Print then sends the job, once.
TEST_F(PrintSystemBehindASlowServer, AJobCancelledBeforeThePrintSystemAnswersIsNotSent)
{
    TForm008* form = openPrintoutForm();
    ASSERT_EQ(form->printers()->currentText(), printer);
    const int before = jobs();
    proxy->hold();
    QTest::mouseClick(form->button(QStringLiteral("Button02")), Qt::LeftButton);
    ASSERT_TRUE(form->printing());
    ASSERT_NE(form->printingWindow(), nullptr);
    auto* cancel = form->printingWindow()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("Abbrechen"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(form->printing());
    EXPECT_EQ(form->printingWindow(), nullptr);
    EXPECT_TRUE(form->button(QStringLiteral("Button02"))->isEnabled());
    proxy->release();
    // The questions are answered one after the other: once a later one is, the job's is done.
    bool later = false;
    platform::askPrintSystem(
        form, [] { return true; }, [&](std::optional<bool> answer) { later = answer.value_or(false); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return later; }, kPrintSystemAnswerMs));
    EXPECT_EQ(jobs(), before) << "the job cancelled is not sent";
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();

    pressPrint(form);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    EXPECT_EQ(jobs(), before + 1);
    closePrintoutForm(form);
}

TEST_F(PrintSystemBehindASlowServer, APrintSystemSilentPastTheBoundIsToldOfAndItsLateAnswerListsThePrintersUnlessTheUserChose)
{
    KeptVariable keptBound{"VANTIKO_PRINT_SYSTEM_WAIT_MS"};
    qputenv("VANTIKO_PRINT_SYSTEM_WAIT_MS", QByteArray::number(qint64(kShortBound.count())));
    for (const bool userChose : {false, true}) {
        SCOPED_TRACE(userChose ? "the PDF file chosen meanwhile" : "nothing chosen");
        proxy->hold();
        dialogs.shown.clear();
        const auto opened = std::chrono::steady_clock::now();
        auto* form = new TForm008;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        if (userChose)
            form->printers()->setCurrentIndex(form->printers()->count() - 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }, kPrintSystemAnswerMs));
        EXPECT_GE(std::chrono::steady_clock::now() - opened, kShortBound);
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Das Drucksystem antwortet nicht: es ist kein Drucker aufgeführt. Die "
                                                        "Seiten können als PDF-Datei gespeichert werden."));
        EXPECT_EQ(form->printers()->currentText(), TForm008::pdfEntry());
        EXPECT_TRUE(form->button(QStringLiteral("Button02"))->isEnabled());

        proxy->release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->printersListed(); }, kPrintSystemAnswerMs));
        EXPECT_EQ(form->printers()->findText(QStringLiteral("Das Drucksystem wird gefragt …")), -1);
        EXPECT_GE(form->printers()->findText(printer), 0);
        EXPECT_EQ(form->printers()->currentText(), userChose ? TForm008::pdfEntry() : printer);
        EXPECT_TRUE(form->button(QStringLiteral("Button02"))->isEnabled());
        EXPECT_EQ(dialogs.shown.size(), 1u) << dialogs.shown.back().text.toStdString();
        closePrintoutForm(form);
    }
}

// The print system's thread as an asker meets it, without a print system: answers come in the
// asker's event loop, a question that throws is answered with nothing and the thread goes on, an
// answer for an asker that has gone or given up is dropped, and what a question holds goes
// without the asker ever waiting for it.
namespace {

// Holds a question on the print system's thread until the test opens it.
class Gate {
public:
    void pass()
    {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [&] { return open_; });
    }
    void open()
    {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Takes a while to go (longer than the GUI may take to answer), and says when it begins to.
struct SlowToGo {
    std::shared_ptr<std::atomic<bool>> going;
    SlowToGo(const SlowToGo&) = default;
    SlowToGo(SlowToGo&&) = default;
    explicit SlowToGo(std::shared_ptr<std::atomic<bool>> flag)
        : going(std::move(flag))
    {
    }
    ~SlowToGo()
    {
        if (!going)
            return;
        *going = true;
        std::this_thread::sleep_for(kGuiAnswers + 500ms);
    }
};

} // namespace

TEST(PrintSystemQuestions, AQuestionThatThrowsIsAnsweredWithNothingAndTheThreadGoesOn)
{
    QObject asker;
    std::vector<std::optional<int>> answers;
    platform::askPrintSystem(
        &asker, []() -> int { throw std::runtime_error("the print system's library failed"); },
        [&](std::optional<int> answer) { answers.push_back(answer); });
    platform::askPrintSystem(
        &asker, [] { return 7; }, [&](std::optional<int> answer) { answers.push_back(answer); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, kPrintSystemAnswerMs));
    EXPECT_EQ(answers[0], std::nullopt);
    EXPECT_EQ(answers[1], 7);
}

TEST(PrintSystemQuestions, AnAnswerForAnAskerThatHasGoneOrGivenUpIsDropped)
{
    auto gate = std::make_shared<Gate>();
    auto gone = std::make_unique<QObject>();
    QObject asker;
    std::vector<int> answers;
    std::atomic<int> begun{0};
    // Under way when the asker goes, or gives up: the answer comes to nobody.
    platform::askPrintSystem(
        gone.get(),
        [gate, &begun] {
            ++begun;
            gate->pass();
            return 1;
        },
        [&](std::optional<int> answer) { answers.push_back(answer.value_or(-1)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return begun == 1; }, kPrintSystemAnswerMs));
    gone.reset();
    // Given up before it began: it never does.
    const auto notBegun = platform::askPrintSystem(
        &asker,
        [&begun] {
            ++begun;
            return 2;
        },
        [&](std::optional<int> answer) { answers.push_back(answer.value_or(-1)); });
    EXPECT_FALSE(notBegun->giveUp()) << "not under way";
    bool committed = false;
    const auto committing = platform::askPrintSystem(
        &asker,
        [&begun, &committed](platform::PrintSystemCall& call) {
            ++begun;
            committed = call.commit();
            return 3;
        },
        [&](std::optional<int> answer) { answers.push_back(answer.value_or(-1)); });
    platform::askPrintSystem(
        &asker, [] { return 4; }, [&](std::optional<int> answer) { answers.push_back(answer.value_or(-1)); });
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, kPrintSystemAnswerMs));
    EXPECT_EQ(answers, (std::vector<int>{3, 4}));
    EXPECT_EQ(begun, 2) << "the question given up never began";
    EXPECT_TRUE(committed);
    EXPECT_TRUE(committing->giveUp()) << "given up after its point of no return";
}

TEST(PrintSystemQuestions, WhatAQuestionHoldsGoesWithoutTheAskerWaitingForIt)
{
    QObject asker;
    auto going = std::make_shared<std::atomic<bool>>(false);
    std::vector<int> answers;
    platform::askPrintSystem(
        &asker, [held = SlowToGo(going)] { return held.going ? 1 : 0; },
        [&](std::optional<int> answer) { answers.push_back(answer.value_or(-1)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return going->load(); }, kPrintSystemAnswerMs));
    // The question's captures take their time to go: asking again meanwhile does not wait for them.
    GuiThreadWatch watch;
    EXPECT_LT(blockedIn([&] {
                  platform::askPrintSystem(
                      &asker, [] { return 2; }, [&](std::optional<int> answer) { answers.push_back(answer.value_or(-1)); });
              }),
              kGuiAnswers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.size() == 2; }, kPrintSystemAnswerMs));
    EXPECT_EQ(answers, (std::vector<int>{1, 2}));
    EXPECT_TRUE(answered(watch));
}

// What the tests above read of the GUI thread: a question put to the print system on the GUI
// thread itself is seen, however soon the print system answers (here at once: no scheduler at the
// socket named).
TEST(PrintSystemQuestions, AQuestionPutOnTheGuiThreadIsSeen)
{
    const QTemporaryDir nowhere;
    cupsSetServer(nowhere.filePath(QStringLiteral("cups.sock")).toLocal8Bit().constData());
    GuiThreadWatch watch;
    const platform::PrinterChoice choice = platform::printerChoice();
    const testing::AssertionResult seen = answered(watch);
    cupsSetServer(nullptr);
    EXPECT_TRUE(choice.names.isEmpty());
    EXPECT_FALSE(seen);
    EXPECT_GT(watch.cups.count(), 0);
}
