// Importing a price file of 20,000 lines (read, checked, old prices deleted, new ones written in
// one transaction) beside its floor: the same 20,000 rows inserted with one prepared statement
// of the raw SQLite API in one transaction. The ratio is printed at the end.
#include "administration/einkaufspreise_import.h"
#include "datafolder.h"
#include "platform/locale.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>

using namespace platform;

namespace {

constexpr int kLines = 20000;

struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    administration::PurchasePriceKeys keys;
    QByteArray file;
};

Fixture& fixture()
{
    static Fixture f;
    if (!f.db) {
        setProgramLocale(QStringLiteral("de_DE"));
        datatool::buildDataFolder(f.dir.path(), true);
        f.db = Database::open(f.dir.filePath(QStringLiteral("Didirezu.MDB")));
        Database& db = *f.db;
        Transaction tx(db);
        f.file = "ArtNr;Preis\r\n";
        for (int i = 0; i < kLines; ++i) {
            const QString nr = QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO TArtikel (ArtNr, ArtName1, TypID) VALUES (?, ?, 2)"),
                       {Value(nr), Value(QStringLiteral("Artikel %1").arg(i))});
            f.file += nr.toLatin1() + ';' + QByteArray::number(1000 + i % 9000) + ",50\r\n";
        }
        tx.commit();
        f.keys = administration::readPurchasePriceKeys(db, QStringLiteral("EUR"), QStringLiteral("1"));
    }
    return f;
}

void BM_Import(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto r = administration::importPurchasePrices(*f.db, f.keys, f.file);
        if (r.imported != kLines)
            state.SkipWithError("not every line was imported");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The floor: delete the old rows and insert the same rows (article key and price known in advance).
void BM_RawInsert(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.db->handle();
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "DELETE FROM TPreis WHERE KDID = 1 AND PAID = 2 AND PWID = 1 AND PRSAktKZ = -1", nullptr, nullptr,
                     nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO TPreis (ArtID, KDID, PAID, PRSWert, PWID, PRSDatum, PLID, PRSGueltigAb, "
                           "PRSGueltigBis, PRSErfDatum, PRSErfZeit, PRSErfUser, PRSAktKZ) "
                           "VALUES (?, 1, 2, ?, 1, '01.06.2024', NULL, '30.12.1899', '30.12.9999', '01.06.2024', "
                           "'30.12.1899 10:00:00', 1, -1)",
                           -1, &stmt, nullptr);
        for (int i = 0; i < kLines; ++i) {
            sqlite3_bind_int64(stmt, 1, i + 1);
            sqlite3_bind_double(stmt, 2, 1000.5 + i % 9000);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsert)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double import = times_["BM_Import"], raw = times_["BM_RawInsert"];
        if (import > 0 && raw > 0)
            std::printf("import of %d lines: %.1f ms, raw insert %.1f ms, ratio %.2f\n", kLines, import, raw, import / raw);
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
