// The first activation's loading of masks and grid layouts at scale: 60 masks x 40 fields x 5
// languages and 60 layouts x 30 cells, loaded through the real loaders, beside reading the same
// rows with the raw SQLite API (one statement per table or view, each value converted into what
// a reader keeps). The ratio of the two is printed at the end.
// Instructions of one warm load, masks and grids (the second of two runs, each dumped on its own):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*loadOnce()'
//     --dump-after='*loadOnce()' bench/bench_masks
//     --benchmark_filter=BM_Loaders --benchmark_min_time=0.001 --benchmark_repetitions=2
#include "core/base/database.h"
#include "core/grid.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "fastest_times.h"
#include "platform/database.h"
#include "raw_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace platform;

namespace {

constexpr int kMasks = 60;
constexpr int kFields = 40;
constexpr int kLanguages = 5;
constexpr int kCells = 30;

QString schemaText(const char* file)
{
    const QDir data(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../data/schema")));
    QFile f(data.filePath(QString::fromLatin1(file)));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
    return QString::fromUtf8(f.readAll());
}

std::shared_ptr<Database> fixture()
{
    static QTemporaryDir dir;
    static std::shared_ptr<Database> db;
    if (db)
        return db;
    db = Database::create(dir.filePath(QStringLiteral("bench.db")));
    db->executeScript(schemaText("11_masks.sql"));
    db->executeScript(schemaText("12_grids.sql"));
    Transaction tx(*db);
    int mfid = 0;
    for (int m = 1; m <= kMasks; ++m) {
        db->execute(QStringLiteral("INSERT INTO TMasken (MaskID, MaskBez, MaskAktKZ) VALUES (?, ?, -1)"),
                    {Value(m), Value(QStringLiteral("Maske %1").arg(m, 2, 10, QLatin1Char('0')))});
        db->execute(QStringLiteral("INSERT INTO TGrid (GID, GName, GAktKZ) VALUES (?, 'StringGrid1', -1)"), {Value(m)});
        for (int f = 1; f <= kFields; ++f) {
            ++mfid;
            db->execute(QStringLiteral("INSERT INTO TMaskenFelder (MFID, MaskID, MFNr, MFBez, MFDBTabelle, MFDBFeldName, "
                                       "MFDBFeldTyp, MFAktKZ) VALUES (?, ?, ?, ?, 'TProjekt', ?, 'A', -1)"),
                        {Value(mfid), Value(m), Value(QStringLiteral("%1").arg(f, 2, 10, QLatin1Char('0'))),
                         Value(QStringLiteral("Feld%1").arg(f)), Value(QStringLiteral("PName%1").arg(f))});
            for (int l = 1; l <= kLanguages; ++l)
                db->execute(QStringLiteral("INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, "
                                           "MIFeldFontCharset, MIFeldFontColor, MIFeldFontHeight, MIFeldFontName, "
                                           "MIFeldFontPitch, MIFeldFontSize, MIFeldFontStyle, MIAktKZ) "
                                           "VALUES (?, ?, ?, 75, 'DEFAULT_CHARSET', 'clWindowText', -11, "
                                           "'MS Sans Serif', 'fpDefault', 8, '0000', -1)"),
                            {Value(mfid), Value(l), Value(QStringLiteral("Beschriftung %1 in Sprache %2").arg(f).arg(l))});
            if (f <= kCells)
                db->execute(QStringLiteral("INSERT INTO TGridInhalt (GID, MaskID, GIRichtung, GILfdNr, MFID, SLLfdNr, "
                                           "GIEditierbar, GIAusrichtung, GIAktKZ) VALUES (?, ?, ?, ?, ?, ?, -1, 'R', -1)"),
                            {Value(m), Value(m), Value(f <= 20 ? "X" : "Y"), Value(f), Value(mfid),
                             f > 20 ? Value(f * 10) : Value()});
        }
    }
    tx.commit();
    return db;
}

void clearMasks()
{
    while (FirstMS)
        Del_MSItem(FirstMS);
}

// One load as the first activation does it, a function of its own for the profiler: it reads
// what the loaders built after the last of them has returned, so that the last call is no jump
// out of it (the profiler would take that for its end and miss the grids).
[[gnu::noinline]] std::int64_t loadOnce()
{
    Read_Masken(false);
    Read_Grid();
    return LastMS ? LastMS->FirstGS->MaxEntryX : 0;
}

void BM_Loaders(benchmark::State& state)
{
    DBK = fixture();
    std::int64_t cells = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clearMasks();
        state.ResumeTiming();
        benchmark::DoNotOptimize(cells += loadOnce());
    }
    if (core::masks().count() != kMasks)
        state.SkipWithError("not every mask was loaded");
    clearMasks();
    DBK.reset();
}

// The rows the loaders read, each statement stepped to its end with `step`.
std::int64_t readLoadersRows(sqlite3* db, std::int64_t (*step)(sqlite3_stmt*))
{
    std::int64_t sum = 0;
    sum += benchsupport::readAll(db, "SELECT * FROM TMasken WHERE MaskAktKZ=-1 ORDER BY MaskBez, MaskID", step);
    sum += benchsupport::readAll(db, "SELECT * FROM TMaskenFelder WHERE MFAktKZ=-1 ORDER BY MaskID, MFNr, MFBez", step);
    sum += benchsupport::readAll(db, "SELECT * FROM ATMaskenFeldInhalt_Mod2 WHERE MIAktKZ=-1", step);
    sum += benchsupport::readAll(db, "SELECT * FROM ATGridInhalt", step);
    return sum;
}

void BM_RawRead(benchmark::State& state)
{
    auto db = fixture();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum += readLoadersRows(db->handle(), benchsupport::stepAll);
        benchmark::DoNotOptimize(sum);
    }
}

// The earlier floor, three calls of the statement per column, for comparison.
void BM_RawReadThreeCalls(benchmark::State& state)
{
    auto db = fixture();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum += readLoadersRows(db->handle(), benchsupport::stepAllThreeCalls);
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_Loaders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawReadThreeCalls)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The loaders let the event loop run, as they do in the program.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchsupport::FastestTimes reporter([](const benchsupport::FastestTimes& t) {
        t.printRatio("masks and grids, first activation", "BM_Loaders", "BM_RawRead", "ms");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
