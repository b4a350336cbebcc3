// Reading N rows through a dynaset versus stepping the same query with the raw SQLite API.
// The raw loop converts each column into the value a reader keeps (number or QString), so both
// sides deliver the same data; the ratio of the two is printed at the end.
// Instructions of one warm read of 10,000 rows (the second of two runs, each dumped on its own):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*readDynaset(platform::Database&)'
//     --dump-after='*readDynaset(platform::Database&)' bench/bench_recordset --benchmark_filter='BM_Dynaset/10000$'
//     --benchmark_min_time=0.001 --benchmark_repetitions=2
#include "fastest_times.h"
#include "platform/database.h"
#include "raw_rows.h"

#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

using namespace platform;

namespace {

const QString kQuery = QStringLiteral("SELECT * FROM TArtikel WHERE ArtAktKZ = -1 ORDER BY ArtID");
// Readers name their columns with literals.
const QString kColumns[] = {QStringLiteral("ArtID"),      QStringLiteral("ArtNr"),     QStringLiteral("ArtBez"),
                            QStringLiteral("ArtBez2"),    QStringLiteral("ArtLaenge"), QStringLiteral("ArtPreis"),
                            QStringLiteral("ArtGewicht"), QStringLiteral("ArtAktKZ")};

std::shared_ptr<Database> fixture(int rows)
{
    static std::map<int, std::pair<std::unique_ptr<QTemporaryDir>, std::shared_ptr<Database>>> cache;
    auto& slot = cache[rows];
    if (!slot.second) {
        slot.first = std::make_unique<QTemporaryDir>();
        slot.second = Database::create(slot.first->filePath(QStringLiteral("bench.db")));
        Database& db = *slot.second;
        db.executeScript(QStringLiteral(
            "CREATE TABLE TArtikel (ArtID INTEGER PRIMARY KEY AUTOINCREMENT, ArtNr TEXT COLLATE NOCASE_DE,"
            " ArtBez TEXT COLLATE NOCASE_DE, ArtBez2 TEXT COLLATE NOCASE_DE, ArtLaenge INTEGER, ArtPreis CURRENCY,"
            " ArtGewicht REAL, ArtAktKZ INTEGER NOT NULL DEFAULT -1)"));
        Transaction tx(db);
        for (int i = 0; i < rows; ++i)
            db.execute(QStringLiteral("INSERT INTO TArtikel (ArtNr, ArtBez, ArtBez2, ArtLaenge, ArtPreis, ArtGewicht)"
                                      " VALUES (?, ?, ?, ?, ?, ?)"),
                       {Value(QStringLiteral("A-%1").arg(i, 7, 10, QLatin1Char('0'))),
                        Value(QStringLiteral("Lichtbandträger %1 für Leuchten").arg(i)),
                        i % 3 ? Value(QStringLiteral("weiß")) : Value(), Value(1000 + i % 500),
                        Value(Currency::fromRaw(12345 + i)), Value(0.25 * i)});
        tx.commit();
    }
    return slot.second;
}

// One read of every row and column, a function of its own for the profiler.
[[gnu::noinline]] std::int64_t readDynaset(Database& db)
{
    std::int64_t sum = 0;
    Recordset rs = db.openRecordset(kQuery);
    for (; !rs.eof(); rs.moveNext()) {
        for (const QString& c : kColumns) {
            const Value v = rs.field(c);
            sum += v.text() ? v.text()->size() : 1;
        }
    }
    return sum;
}

void BM_Dynaset(benchmark::State& state)
{
    auto db = fixture(int(state.range(0)));
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum += readDynaset(*db);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RawStep(benchmark::State& state)
{
    auto db = fixture(int(state.range(0)));
    const QByteArray sql = kQuery.toUtf8();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum += benchsupport::readAll(db->handle(), sql.constData());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The earlier floor, three calls of the statement per column, for comparison.
void BM_RawStepThreeCalls(benchmark::State& state)
{
    auto db = fixture(int(state.range(0)));
    const QByteArray sql = kQuery.toUtf8();
    std::int64_t sum = 0;
    for (auto _ : state) {
        sum += benchsupport::readAll(db->handle(), sql.constData(), benchsupport::stepAllThreeCalls);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Dynaset)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStep)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawStepThreeCalls)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::FastestTimes reporter([](const benchsupport::FastestTimes& t) {
        for (const char* rows : {"10000", "100000"})
            t.printRatio(std::string("dynaset, ") + rows + " rows", std::string("BM_Dynaset/") + rows,
                         std::string("BM_RawStep/") + rows, "ms");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
