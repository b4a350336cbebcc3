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
#include "platform/paper.h"
#include "platform/ui/cups_destinations.h"
#include "platform/ui/print_job.h"
#include "platform/ui/print_system.h"
#include "printout/printout.h"
#include "printout/ui/form008.h"
#include "printout_fixture.h"
#include "printout_form.h"
#include "scheduler_jobs.h"
#include "support/gui_thread_blocked.h"
#include "support/kept_variable.h"
#include "support/sanitizers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPageSize>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <functional>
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

// The scheduler the program's libcups talks to: the one it found first, whatever CUPS_SERVER names
// since (a proxy of a later test).
Scheduler programsScheduler()
{
    return Scheduler(QByteArray(cupsServer()));
}

// The jobs the scheduler has had for a queue, done or not.
int jobsOf(const QString& queue)
{
    return int(programsScheduler().jobs(queue).size());
}

// The document of the queue's last job, as the scheduler keeps it in its spool folder.
QString lastJobDocument(const QString& queue)
{
    const std::vector<SchedulerJob> jobs = programsScheduler().jobs(queue);
    return Scheduler::documentOf(jobs.empty() ? 0 : jobs.back().id);
}

bool runs(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The size of a PDF file's first page in millimetres, as pdfinfo reads its page box.
std::optional<QSizeF> firstPageSize(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(30000))
        return std::nullopt;
    static const QRegularExpression size(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(p.readAllStandardOutput()));
    if (!m.hasMatch())
        return std::nullopt;
    constexpr double kMmPerPt = 25.4 / 72.0;
    return QSizeF(m.captured(1).toDouble() * kMmPerPt, m.captured(2).toDouble() * kMmPerPt);
}

// A picture of noise on the canvas's last page, 100 mm square and inside the margins: a PDF of
// some megabytes, which compresses to nothing less.
void addNoise(platform::PageCanvas& canvas)
{
    QImage noise(1200, 1200, QImage::Format_RGB32);
    quint32 seed = 1;
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        for (int x = 0; x < noise.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    noise.setDotsPerMeterX(12000);
    noise.setDotsPerMeterY(12000);
    canvas.draw(40, 60, noise, 1.0);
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
    // Asked as the program asks (Qt's own question reads the queue's printer description, and
    // libcups leaves some of what it reads of one that prints on both sides behind).
    static QString queueNamed(const char* variable)
    {
        const QString name = qEnvironmentVariable(variable);
        platform::PrintSystemCall call;
        EXPECT_TRUE(name.isEmpty() || platform::PrintDestination(name, call).known())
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
        const platform::PrinterPaper paper = platform::printerPaper(name);
        EXPECT_TRUE(platform::samePaper(paper.paper, kA4));
        EXPECT_EQ(paper.margins, QMarginsF());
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

// The user's settings for a printer go with the job, and the program sets the paper alone: an
// instance's options, the user's own defaults for a queue, the server's default for a queue where
// the user says nothing. An instance with a paper of its own gets the quote composed and printed on
// that paper; pages composed on another paper print nothing there, and the user is told.
TEST_F(PrintSystem, AJobCarriesTheUsersSettingsForThePrinterAndIsComposedOnThePaperTheyName)
{
    const QString duplex = queueNamed("VANTIKO_TEST_DUPLEX_PRINTER");
    const QString userSet = queueNamed("VANTIKO_TEST_DUPLEX_USER_PRINTER");
    const QString serverSet = queueNamed("VANTIKO_TEST_DUPLEX_SERVER_PRINTER");
    if (duplex.isEmpty() || userSet.isEmpty() || serverSet.isEmpty())
        GTEST_SKIP() << "VANTIKO_TEST_DUPLEX_PRINTER, VANTIKO_TEST_DUPLEX_USER_PRINTER and "
                        "VANTIKO_TEST_DUPLEX_SERVER_PRINTER name no print queues";
    const QStringList twice = {QStringLiteral("-o"), QStringLiteral("copies=2"),
                               QStringLiteral("-o"), QStringLiteral("sides=two-sided-long-edge"),
                               QStringLiteral("-o"), QStringLiteral("number-up=2")};
    ASSERT_TRUE(
        runs(QStringLiteral("lpoptions"), QStringList{QStringLiteral("-p"), duplex + QStringLiteral("/twice")} + twice));
    ASSERT_TRUE(runs(QStringLiteral("lpoptions"), QStringList{QStringLiteral("-p"), userSet} + twice));
    ASSERT_TRUE(runs(QStringLiteral("lpoptions"), {QStringLiteral("-p"), duplex + QStringLiteral("/letter"),
                                                   QStringLiteral("-o"), QStringLiteral("media=Letter")}));
    ASSERT_TRUE(runs(QStringLiteral("/usr/sbin/lpadmin"), {QStringLiteral("-p"), serverSet, QStringLiteral("-o"),
                                                           QStringLiteral("sides-default=two-sided-long-edge")}));
    saveExamples();
    const QSizeF letter(215.9, 279.4);
    const char* const onA4 = "iso_a4_210x297mm";
    const struct {
        const char* what;
        QString printer;
        const char* copies;
        const char* sides;
        const char* numberUp;
        const char* media;
        QSizeF paper;
    } cases[] = {
        {"an instance's options", duplex + QStringLiteral("/twice"), "2", "two-sided-long-edge", "2", onA4, kA4},
        {"the user's defaults for a queue", userSet, "2", "two-sided-long-edge", "2", onA4, kA4},
        {"the server's default for a queue", serverSet, "1", "two-sided-long-edge", "1", onA4, kA4},
        {"an instance's paper", duplex + QStringLiteral("/letter"), "1", "one-sided", "1", "na_letter_8.5x11in", letter},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString queue = c.printer.section(u'/', 0, 0);
        // The user's default printer, as lpoptions keeps it.
        ASSERT_TRUE(runs(QStringLiteral("lpoptions"), {QStringLiteral("-d"), c.printer}));
        makeDefault(QString());
        dialogs.shown.clear();
        TForm008* form = openPrintoutForm();
        ASSERT_EQ(form->printers()->currentText(), c.printer);
        EXPECT_TRUE(platform::samePaper(form->canvas().paperSize(), c.paper)) << "composed on the printer's paper";
        const std::size_t before = Scheduler().jobs(queue).size();
        print(form);
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
        const std::vector<SchedulerJob> jobs = Scheduler().jobs(queue);
        ASSERT_EQ(jobs.size(), before + 1);
        const QMap<QString, QString> job = Scheduler().attributes(jobs.back().id);
        EXPECT_EQ(job.value(QStringLiteral("copies"), QStringLiteral("1")).toStdString(), c.copies);
        EXPECT_EQ(job.value(QStringLiteral("sides"), QStringLiteral("one-sided")).toStdString(), c.sides);
        EXPECT_EQ(job.value(QStringLiteral("number-up"), QStringLiteral("1")).toStdString(), c.numberUp);
        EXPECT_EQ(job.value(QStringLiteral("media")).toStdString(), c.media) << "the paper the pages are on";
        const std::optional<QSizeF> page = firstPageSize(jobs.back().document);
        ASSERT_TRUE(page.has_value()) << jobs.back().document.toStdString();
        EXPECT_TRUE(platform::samePaper(*page, c.paper)) << page->width() << " x " << page->height() << " mm";
        closePrintoutForm(form);
    }

    // Pages composed on A4 for the queue, printed on its instance with Letter: nothing, and the
    // user is told.
    ASSERT_TRUE(runs(QStringLiteral("lpoptions"), {QStringLiteral("-d"), duplex}));
    dialogs.shown.clear();
    TForm008* form = openPrintoutForm();
    ASSERT_EQ(form->printers()->currentText(), duplex);
    choosePrinter(form, duplex + QStringLiteral("/letter"));
    const std::size_t before = Scheduler().jobs(duplex).size();
    print(form);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" Fehlermeldung "));
    EXPECT_EQ(dialogs.shown[0].text.toStdString(),
              QStringLiteral("Der Drucker \"%1/letter\" ist auf Papier im Format Letter / ANSI A (215,9 x 279,4 mm) "
                             "eingestellt, die Seiten sind aber auf A4 (210,0 x 297,0 mm) gesetzt; es "
                             "wurde nichts gedruckt.")
                  .arg(duplex)
                  .toStdString());
    EXPECT_EQ(Scheduler().jobs(duplex).size(), before) << "nothing printed";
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
            qputenv("CUPS_SERVER", proxy->address());
        }
        proxy->setDelay(std::chrono::milliseconds(0));
        makeDefault(printer);
        saveExamples();
    }

    // The jobs of the printer, asked of the scheduler itself.
    int jobs() const { return int(Scheduler(scheduler).jobs(printer).size()); }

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

// Cancel stops a job the scheduler does not have whole yet: while the queue is asked, with none of
// the document at the scheduler, or with some of it there, the scheduler gets no job and the user
// is told nothing. Once the scheduler has the whole document, the job prints, and the user is told
// so. Print stays off, and the job's window says that the job is being cancelled, until what
// became of it is known.
TEST_F(PrintSystemBehindASlowServer, ACancelledJobPrintsOnlyWhereTheSchedulerHadItWholeAndTheUserIsToldSo)
{
    TForm008* form = openPrintoutForm();
    ASSERT_EQ(form->printers()->currentText(), printer);
    // A document larger than the sockets on its way hold: its hand-over is under way for as long
    // as the scheduler does not take it.
    addNoise(form->canvas());
    using Proxy = DelayingProxy;
    int asked = 0;
    std::size_t before = 0;
    const struct {
        const char* when;
        std::function<void()> hold;
        std::function<bool()> reached;
        bool prints;
    } moments[] = {
        {"while the queue is asked", [&] { proxy->holdAnswersTo(Proxy::kGetPrinterAttributes); },
         [&] { return proxy->requestsOf(Proxy::kGetPrinterAttributes) > asked; }, false},
        {"with none of the document at the scheduler", [&] { proxy->holdDocument(Proxy::kPrintJob, 0); },
         [&] { return proxy->holding(); }, false},
        {"in the middle of the document", [&] { proxy->holdDocument(Proxy::kPrintJob, 256 * 1024); },
         [&] { return proxy->holding(); }, false},
        {"once the scheduler has the whole document", [&] { proxy->holdAnswersTo(Proxy::kPrintJob); },
         [&] { return Scheduler(scheduler).jobs(printer).size() > before; }, true},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(m.when);
        dialogs.shown.clear();
        before = Scheduler(scheduler).jobs(printer).size();
        asked = proxy->requestsOf(Proxy::kGetPrinterAttributes);
        m.hold();
        QTest::mouseClick(form->button(QStringLiteral("Button02")), Qt::LeftButton);
        ASSERT_TRUE(form->printing());
        ASSERT_TRUE(QTest::qWaitFor(m.reached, kPrintSystemAnswerMs));
        ASSERT_NE(form->printingWindow(), nullptr);
        auto* cancel = form->printingWindow()->findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Abbrechen"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_TRUE(form->printing()) << "the job's outcome is not known yet";
        EXPECT_FALSE(form->button(QStringLiteral("Button02"))->isEnabled());
        ASSERT_NE(form->printingWindow(), nullptr);
        EXPECT_TRUE(form->printingWindow()->isVisible());
        EXPECT_EQ(form->printingWindow()->labelText(), QStringLiteral("Der Auftrag wird abgebrochen …"));
        proxy->release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->printing(); }, kPrintSystemAnswerMs));
        EXPECT_TRUE(form->button(QStringLiteral("Button02"))->isEnabled());
        const std::vector<SchedulerJob> jobs = Scheduler(scheduler).jobs(printer);
        if (!m.prints) {
            EXPECT_EQ(jobs.size(), before) << "the scheduler has no job";
            EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
            continue;
        }
        ASSERT_EQ(jobs.size(), before + 1);
        EXPECT_NE(jobs.back().state, IPP_JSTATE_CANCELED) << "the job prints";
        EXPECT_NE(jobs.back().state, IPP_JSTATE_ABORTED);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Hinweis"));
        EXPECT_EQ(dialogs.shown[0].text,
                  QStringLiteral("Der Auftrag hatte den Drucker \"%1\" schon erreicht, als er abgebrochen wurde: er wird "
                                 "gedruckt.")
                      .arg(printer));
    }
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

// Jobs over a slow network to a remote print server (a TCP proxy in front of the scheduler, named
// to libcups in CUPS_SERVER), which answers each request a second or three late and brings every
// other piece of what it is sent as late, as a network that loses pieces and sends them again:
// every job the hand-over gives as sent reaches the scheduler whole, and none is left behind
// waiting for its document. Twenty hand-overs at once, each on connections of its own, as the
// print system's thread has them one after the other.
class PrintSystemOverASlowNetwork : public PrintoutTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PrintoutTest::SetUp();
        printer = qEnvironmentVariable("VANTIKO_TEST_SLOW_PRINTER");
        if (printer.isEmpty())
            GTEST_SKIP() << "VANTIKO_TEST_SLOW_PRINTER names no print queue";
        scheduler = qgetenv("CUPS_SERVER");
        proxy = std::make_unique<DelayingProxy>(scheduler, DelayingProxy::Transport::Tcp);
        ASSERT_TRUE(proxy->listening()) << std::strerror(errno);
        proxy->setDelay(std::chrono::milliseconds(GetParam()));
        proxy->setLatePieces(std::chrono::milliseconds(GetParam() + 500));
        qputenv("CUPS_SERVER", proxy->address());
    }
    void TearDown() override
    {
        if (!scheduler.isNull())
            qputenv("CUPS_SERVER", scheduler);
        proxy.reset();
        PrintoutTest::TearDown();
    }

    QString printer;
    QByteArray scheduler;
    std::unique_ptr<DelayingProxy> proxy;
    QTemporaryDir dir;
};

TEST_P(PrintSystemOverASlowNetwork, TwentyJobsAtOnceReachTheSchedulerWholeAndNoneWaitsForItsDocument)
{
    saveExamples();
    addBandOfLines(3, 45);
    platform::PageCanvas pages;
    ASSERT_TRUE(printout::Composition(pages, *DBK).compose());
    const QString pdf = dir.filePath(QStringLiteral("angebot.pdf"));
    ASSERT_TRUE(platform::writePdf(pages, pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray document = file.readAll();
    const std::optional<QRectF> inked = platform::inkedArea(pages);
    const std::size_t before = Scheduler(scheduler).jobs(printer).size();

    constexpr int kJobs = 20;
    std::vector<platform::HandOver::Outcome> outcomes(kJobs, platform::HandOver::Failed);
    std::vector<std::thread> handing;
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < kJobs; ++i)
        handing.emplace_back([&, i] {
            platform::PrintSystemCall call;
            outcomes[std::size_t(i)] = platform::handOver(printer, pages.paperSize(), inked, document, call).outcome;
        });
    for (std::thread& t : handing)
        t.join();
    std::cout << kJobs << " jobs at " << GetParam() << " ms a request: "
              << std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count()
              << " ms, " << proxy->requests() << " requests\n";
    EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), platform::HandOver::Sent), kJobs);

    // Every job the scheduler got is done, with the whole document; none waits for one.
    const Scheduler direct(scheduler);
    std::vector<SchedulerJob> jobs;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            jobs = direct.jobs(printer);
            return std::all_of(jobs.begin(), jobs.end(), [](const SchedulerJob& j) { return j.state >= IPP_JSTATE_CANCELED; });
        },
        kPrintSystemAnswerMs));
    ASSERT_EQ(jobs.size(), before + kJobs);
    for (std::size_t i = before; i < jobs.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "job " << jobs[i].id);
        EXPECT_EQ(jobs[i].state, IPP_JSTATE_COMPLETED);
        EXPECT_EQ(QFileInfo(jobs[i].document).size(), document.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Network, PrintSystemOverASlowNetwork, testing::Values(1000, 3000),
                         [](const testing::TestParamInfo<int>& delay) { return std::to_string(delay.param) + "ms"; });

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
