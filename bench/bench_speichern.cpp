// What a user waits for on "Speichern" with the largest project: 21 bands of 40 lines, saved
// the first time (every row inserted), saved after changes (rows changed, added and deleted),
// and saved again unchanged. Beside it the floor: the same rows inserted with the raw SQLite
// API, one prepared statement per table, in one transaction.
#include "../tests/configurator/grosses_projekt.h"
#include "configurator/konfigurator.h"
#include "core/base/benutzer.h"
#include "datafolder.h"
#include "platform/recordset.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

using namespace platform;

namespace {

constexpr int kProjekt = 7;

struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

Fixture& fixture()
{
    static Fixture shared = [] {
        Fixture f;
        datatool::buildDataFolder(f.dir.path(), false);
        f.db = Database::open(f.dir.filePath(QStringLiteral("Didirezu.MDB")));
        BenutzerSet.rliBEID = 1;
        return f;
    }();
    return shared;
}

void emptyTables(Database& db)
{
    db.execute(QStringLiteral("DELETE FROM TProjektLichtbandStuecklisten"));
    db.execute(QStringLiteral("DELETE FROM TProjektLichtband"));
}

bool save(Database& db)
{
    configurator::Konfigurator k(db);
    return k.saveBands();
}

void BM_Speichere_Erstmals(benchmark::State& state)
{
    Database& db = *fixture().db;
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables(db);
        testsupport::buildGrossesProjekt(db, kProjekt, 1);
        state.ResumeTiming();
        if (!save(db))
            state.SkipWithError("the save failed");
    }
}

void BM_Speichere_Geaendert(benchmark::State& state)
{
    Database& db = *fixture().db;
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables(db);
        testsupport::buildGrossesProjekt(db, kProjekt, 1);
        save(db);
        testsupport::buildGrossesProjekt(db, kProjekt, 2);
        state.ResumeTiming();
        if (!save(db))
            state.SkipWithError("the save failed");
    }
}

void BM_Speichere_Unveraendert(benchmark::State& state)
{
    Database& db = *fixture().db;
    emptyTables(db);
    testsupport::buildGrossesProjekt(db, kProjekt, 1);
    save(db);
    for (auto _ : state) {
        if (!save(db))
            state.SkipWithError("the save failed");
    }
}

// The 21 band rows and 735 line rows of the first save, inserted without the layer.
void BM_Speichere_Floor(benchmark::State& state)
{
    Database& db = *fixture().db;
    sqlite3* h = db.handle();
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables(db);
        state.ResumeTiming();
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* band = nullptr;
        sqlite3_stmt* line = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO TProjektLichtband (PID, PLBNr, PLBLBSerie, ArtNr, PLBAnzLB, PLBEinheiten, "
                           "PLBErfDatum, PLBErfZeit, PLBErfUser, PLBAktKZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, -1)",
                           -1, &band, nullptr);
        sqlite3_prepare_v2(h,
                           "INSERT INTO TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr, PLBSLSLTBez, PLBSLArtID, "
                           "PLBSLArtNr, PLBSLArtName1, PLBSLMengeEinzeln, PLBSLMengejeLichtband, PLBSLMengePosition, "
                           "PLBSLMengePositionErmittelt, PLBLPPAID, PLBSLListenPreis, PLBSLVKPreis, PLBSLErfDatum, "
                           "PLBSLErfZeit, PLBSLErfUser, PLBSLAktKZ) "
                           "VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 5, ?, ?, ?, ?, 1, -1)",
                           -1, &line, nullptr);
        for (int nr = 1; nr <= testsupport::kGrosseBaender; ++nr) {
            sqlite3_bind_int(band, 1, kProjekt);
            sqlite3_bind_int(band, 2, nr);
            sqlite3_bind_text(band, 3, "VOMAR 1500", -1, SQLITE_STATIC);
            sqlite3_bind_text(band, 4, "1500-158-GT-RIR/1", -1, SQLITE_STATIC);
            sqlite3_bind_int(band, 5, 1);
            sqlite3_bind_int(band, 6, 3 + nr % 5);
            sqlite3_bind_text(band, 7, "15.12.2026", -1, SQLITE_STATIC);
            sqlite3_bind_text(band, 8, "30.12.1899 01:02:03", -1, SQLITE_STATIC);
            sqlite3_step(band);
            sqlite3_reset(band);
            const sqlite3_int64 key = sqlite3_last_insert_rowid(h);
            for (int row = 1; row <= testsupport::kGrosseZeilen; ++row) {
                if (row % 7 == 0)
                    continue;
                const QByteArray type = QStringLiteral("Zeile %1").arg(row).toUtf8();
                const QByteArray art = QStringLiteral("ART-%1-1").arg(row).toUtf8();
                const QByteArray name = QStringLiteral("Artikel %1 der Generation 1").arg(row).toUtf8();
                sqlite3_bind_int64(line, 1, key);
                sqlite3_bind_int(line, 2, row);
                sqlite3_bind_text(line, 3, type.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(line, 4, row);
                sqlite3_bind_text(line, 5, art.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(line, 6, name.constData(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_double(line, 7, row % 3 + 1);
                sqlite3_bind_double(line, 8, row % 3 + 1);
                sqlite3_bind_double(line, 9, row % 3 + 1);
                sqlite3_bind_double(line, 10, 12.3456 + row / 100.0);
                sqlite3_bind_double(line, 11, 12.3456 + row / 100.0);
                sqlite3_bind_text(line, 12, "15.12.2026", -1, SQLITE_STATIC);
                sqlite3_bind_text(line, 13, "30.12.1899 01:02:03", -1, SQLITE_STATIC);
                sqlite3_step(line);
                sqlite3_reset(line);
            }
        }
        sqlite3_finalize(band);
        sqlite3_finalize(line);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
}

BENCHMARK(BM_Speichere_Erstmals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichere_Geaendert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichere_Unveraendert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichere_Floor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    deleteAllBands();
    return 0;
}
