// The printout form opened until the printers are listed and Print is on, as the print selection
// opens it: on the demo project (project 1, one page) and on project 2 given 21 bands of 40 lines
// (some twenty pages). Beside it its floor, the raw form of the same work: the print system asked
// once for its printers, the document composed once on the paper of the printer shown, and its
// pages painted once (the page shown at the preview's zoom, each thumbnail).
//
// The printers are those of the print system the program sees; a private scheduler with one
// queue, or with forty:
//   bash scripts/with-print-queue.sh Q tests/printout/data/office_printer.ppd -- build/bench/bench_printout_form
//   queues=$(for i in $(seq 40); do echo Q$i tests/printout/data/office_printer.ppd; done)
//   bash scripts/with-print-queue.sh $queues -- build/bench/bench_printout_form
// Instructions, every thread's (the print system is asked on a thread of its own): run it under
//   valgrind --tool=callgrind --dump-instr=no --callgrind-out-file=/tmp/form.%p
// each opening and each floor then writes a file of its own ("open project 1", ...), whose
// "summary:" line is its count; the first opening of a run is the cold one (fonts, masks and the
// print system first met).
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/masks.h"
#include "core/page_measure.h"
#include "fastest_times.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/page_canvas.h"
#include "platform/page_render.h"
#include "platform/ui/cups_destinations.h"
#include "printout/lichtbaender.h"
#include "printout/printout.h"
#include "printout/printout_data.h"
#include "printout/ui/form008.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_CALLGRIND 1
#endif

namespace {

constexpr int kDemoProject = 1;
constexpr int kLongProject = 2;
constexpr int kBands = 21;
constexpr int kLines = 40;

QTemporaryDir* folder = nullptr;
platform::ScriptedDialogs* told = nullptr;

void setUpData()
{
    folder = new QTemporaryDir;
    testsupport::openDemoFolder(folder->path());
    testsupport::addBandsOfLines(*DBK, kLongProject, kBands, kLines);
    Read_DefinitionSet();
    Read_Masken_Area(printout::kMaskName);
}

// The counts of one piece of work start here under callgrind...
void startCounting()
{
#ifdef BENCH_CALLGRIND
    CALLGRIND_ZERO_STATS;
#endif
}

// ... and are written to a file of their own here.
void stopCounting(const char* what)
{
#ifdef BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(what);
#else
    (void)what;
#endif
}

// Whether the form has listed the printers: the form that asks the print system while it opens
// says so, one that asked before it was shown has them from the start.
template <class Form> bool printersListed(const Form& form)
{
    if constexpr (requires { form.printersListed(); })
        return form.printersListed();
    else
        return true;
}

// The form composed, its printers listed (one of them at least) and Print on.
bool ready(const TForm008& form)
{
    return form.compositions() == 1 && printersListed(form) && form.printers()->count() > 1
           && form.button(QStringLiteral("Button02"))->isEnabled();
}

// Opens the form, waits for it to be ready, and paints what it shows then; false when it was not
// ready within a minute.
[[gnu::noinline]] bool openUntilPrintersListed(TForm008*& form)
{
    form = new TForm008;
    form->show();
    const QDeadlineTimer deadline(std::chrono::minutes(1));
    QTimer wake; // the deadline is seen even when nothing else happens
    wake.start(100);
    while (!ready(*form) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    return ready(*form);
}

void BM_PrintoutForm_OpenUntilPrintersListed(benchmark::State& state)
{
    testsupport::openProject(*DBK, int(state.range(0)));
    const std::string counted = "open project " + std::to_string(state.range(0));
    int pages = 0;
    for (auto _ : state) {
        told->shown.clear();
        TForm008* form = nullptr;
        startCounting();
        const auto start = std::chrono::steady_clock::now();
        const bool listed = openUntilPrintersListed(form);
        const auto end = std::chrono::steady_clock::now();
        stopCounting(counted.c_str());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        pages = form->canvas().pageCount();
        if (!listed)
            state.SkipWithError("the printers were not listed, or Print did not come on");
        else if (!told->shown.empty())
            state.SkipWithError(("the user was told: " + told->shown.front().text.toStdString()).c_str());
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["pages"] = pages;
}

// The floor: the printers asked on this thread, the document composed once on the shown
// printer's paper with its margins, and painted once as the form shows it: the page at the
// preview's zoom (55 % on a 96 dpi screen) and every page as a thumbnail (56 x 80 pixels).
[[gnu::noinline]] int composeAndPaintOnce()
{
    const platform::PrinterChoice choice = platform::printerChoice();
    platform::PageCanvas canvas;
    canvas.setPaperSize(choice.paper.paper);
    Set_GmPreview(&canvas);
    int painted = 0;
    {
        printout::Composition composition(canvas, *DBK);
        composition.setPrinterMargins(choice.paper.margins);
        if (composition.compose()) {
            const double zoom = 0.55 * 96 / platform::kMmPerInch;
            QImage page(int(std::ceil(canvas.pageWidth() * zoom)), int(std::ceil(canvas.pageHeight() * zoom)),
                        QImage::Format_ARGB32_Premultiplied);
            {
                QPainter painter(&page);
                platform::RenderOptions options;
                options.dotsPerMm = zoom;
                options.marginGuides = true;
                options.paintPaper = true;
                platform::renderPage(painter, canvas, 0, options);
            }
            const QSize thumbnail(56, 80);
            const double s = std::min(thumbnail.width() / canvas.pageWidth(), thumbnail.height() / canvas.pageHeight());
            for (int i = 0; i < canvas.pageCount(); ++i) {
                QImage image(thumbnail, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                QPainter painter(&image);
                platform::RenderOptions options;
                options.dotsPerMm = s;
                options.paintPaper = true;
                platform::renderPage(painter, canvas, i, options);
            }
            painted = canvas.pageCount();
        }
    }
    Set_GmPreview(nullptr);
    printout::freeBands();
    return choice.names.isEmpty() ? 0 : painted;
}

void BM_PrintoutForm_Floor(benchmark::State& state)
{
    testsupport::openProject(*DBK, int(state.range(0)));
    const std::string counted = "floor project " + std::to_string(state.range(0));
    int pages = 0;
    for (auto _ : state) {
        startCounting();
        const auto start = std::chrono::steady_clock::now();
        pages = composeAndPaintOnce();
        const auto end = std::chrono::steady_clock::now();
        stopCounting(counted.c_str());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (pages == 0)
            state.SkipWithError("no printer listed, or nothing composed");
    }
    state.counters["pages"] = pages;
}

// Wall time: the form waits for another thread, whose work the GUI thread's processor time leaves out.
BENCHMARK(BM_PrintoutForm_OpenUntilPrintersListed)
    ->ArgName("project")
    ->Arg(kDemoProject)
    ->Arg(kLongProject)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintoutForm_Floor)->ArgName("project")->Arg(kDemoProject)->Arg(kLongProject)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    platform::setProgramLocale(QStringLiteral("de_DE"));
    setUpData();
    platform::ScriptedDialogs dialogs;
    told = &dialogs;
    const platform::ScopedDialogs installed(dialogs);
    benchmark::Initialize(&argc, argv);
    benchsupport::FastestTimes reporter([](const benchsupport::FastestTimes& t) {
        for (const int project : {kDemoProject, kLongProject}) {
            const std::string arg = "/project:" + std::to_string(project) + "/manual_time";
            const double work = t.real("BM_PrintoutForm_OpenUntilPrintersListed" + arg);
            const double floor = t.real("BM_PrintoutForm_Floor" + arg);
            if (work > 0 && floor > 0)
                std::printf("printout form / floor, project %d: work %.3f ms, floor %.3f ms, ratio %.3f (fastest wall time "
                            "of each)\n",
                            project, work, floor, work / floor);
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printout::freeBands();
    Set_GmPreview(nullptr);
    DBK.reset();
    delete folder;
    return 0;
}
