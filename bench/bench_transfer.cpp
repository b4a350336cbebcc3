// A merge of 1,000 projects with 21 bands of 40 lines each into an empty target, beside the
// raw SQLite copy of the same rows (INSERT ... SELECT through ATTACH).
// Instructions of one warm merge: valgrind --tool=callgrind --collect-atstart=no
// --toggle-collect='*runTransfer*' bench/bench_transfer --benchmark_filter=BM_Transfer, run with
// --benchmark_repetitions=2 less the same run with 1. Of the floor: --toggle-collect on
// '*BM_RawCopy(benchmark::State&)', 'platform::Database::open(QString const&)',
// 'QFile::copy(QString const&, QString const&)' and 'QFile::remove(QString const&)' (the setup
// toggled off again), --dump-after='*BM_RawCopy(benchmark::State&)', the second dump.
#include "datafolder.h"
#include "fastest_times.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "transfer/transfer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// BENCH_TRANSFER_PROJECTS makes the run smaller, for a profiler.
const int kProjects = [] {
    bool ok = false;
    // qEnvironmentVariableIntValue leaves ok false when the variable is unset or not a number, and
    // zero or negative counts fall back to 1000 too. With BENCH_TRANSFER_PROJECTS=10 the run has
    // 10 projects, 210 bands and 8,400 lines.
    const int n = qEnvironmentVariableIntValue("BENCH_TRANSFER_PROJECTS", &ok);
    return ok && n > 0 ? n : 1000;
}();
// Per project: 21 band rows, each with 40 list rows. At 1,000 projects that makes 21,000 band rows
// and 840,000 list rows.
const int kBands = 21;
const int kLines = 40;

// The band tables, for a schema that does not hold them yet.
const char* kBandTables = R"(
CREATE TABLE IF NOT EXISTS TSchutzarten (SAID INTEGER PRIMARY KEY AUTOINCREMENT, SABez TEXT COLLATE NOCASE_DE, SAAktKZ INTEGER DEFAULT -1);
CREATE TABLE IF NOT EXISTS TProjektLichtband (PLBID INTEGER PRIMARY KEY AUTOINCREMENT, PID INTEGER, PLBNr INTEGER,
 PLBLBSerie TEXT COLLATE NOCASE_DE, PLBLBSerieKurz TEXT COLLATE NOCASE_DE, ArtNr TEXT COLLATE NOCASE_DE, KDIDStr TEXT COLLATE NOCASE_DE,
 AFVariantNr INTEGER, PLBAnzFelder INTEGER, PLBAufbauStr TEXT, PLBAufbauKurzBezStr TEXT, PLBAufbauKurzStr TEXT, PLBSAIDStr TEXT,
 PLBSABez TEXT COLLATE NOCASE_DE, PLBSAKurzStr TEXT, PLBSALIDStr TEXT, PLBSALTIDStr TEXT, PLBSALTBez TEXT, PLBWatIDStr TEXT,
 PLBWatBez TEXT COLLATE NOCASE_DE, PLBWatLMP TEXT, PLBWatWatt TEXT, PLBWatKurzStr TEXT, PLBVGIDStr TEXT, PLBVGStr TEXT COLLATE NOCASE_DE,
 PLBLBReiheStr TEXT, PLBFarbTragID INTEGER, PLBFarbTragBez TEXT, PLBFarbTragKurzBez TEXT, PLBVDBez TEXT, PLBVDKurzBez TEXT,
 PLBVDKurzBez2 TEXT, PLBAufhAFIDStr TEXT, PLBAufhKDIDStr TEXT, PLBAufhArtIDStr TEXT, PLBAufhAFVariantNrStr TEXT, PLBAufhBez TEXT,
 PLBRefStr TEXT, PLBRefFarbID INTEGER, PLBRefFarbBez TEXT, PLBRefFarbKurzBez TEXT, PLBIRefStr TEXT, PLBIRefFarbID INTEGER,
 PLBIRefFarbBez TEXT, PLBIRefFarbKurzBez TEXT, PLBRastStr TEXT, PLBRastFarbID INTEGER, PLBRastFarbBez TEXT, PLBRastFarbKurzBez TEXT,
 PLBEnddeckelFarbBez TEXT, PLBEnddeckelFarbKurzBez TEXT, PLBBlindEhtStr TEXT, PLBBlindEhtMitReflektor INTEGER, PLBNESTStr TEXT,
 PLBNESTArtID INTEGER, PLBNESTArtLaenge INTEGER, PLBLBStr TEXT, PLBAbschlag INTEGER, PLBPAID INTEGER, PLBRabatt CURRENCY,
 PLBPWID INTEGER, PLBAnzLB INTEGER, PLBMaxLBLaenge REAL, PLBMaxLBEinheiten INTEGER, PLBMeldungMaxLBEinheiten INTEGER,
 PLBEinheiten INTEGER, PLBBlindeinheiten INTEGER, PLBErfDatum TEXT, PLBErfZeit TEXT, PLBErfUser INTEGER, PLBAendDatum TEXT,
 PLBAendZeit TEXT, PLBAendUser INTEGER, PLBAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE INDEX IF NOT EXISTS TProjektLichtband_PID ON TProjektLichtband (PID, PLBNr);
CREATE TABLE IF NOT EXISTS TProjektLichtbandStuecklisten (PLBSLID INTEGER PRIMARY KEY AUTOINCREMENT, PLBID INTEGER,
 PLBSLZeilenNr INTEGER, PLBSLSonder INTEGER, PLBSLSLTBez TEXT, PLBSLArtID INTEGER, PLBSLArtNr TEXT COLLATE NOCASE_DE,
 PLBSLArtName1 TEXT, PLBSLAFID INTEGER, PLBSLKDID INTEGER, PLBSLAFVariantNr INTEGER, PLBSLAFNr TEXT, PLBSLAFName1 TEXT,
 PLBSLFunktion1 TEXT, PLBSLFunktionsTyp1 INTEGER, PLBSLFunktion2 TEXT, PLBSLFunktionsTyp2 INTEGER, PLBSLFormelErgebnis TEXT,
 PLBSLMengeEinzeln REAL, PLBSLMengejeLichtband REAL, PLBSLMengePosition REAL, PLBSLMengePositionErmittelt REAL,
 PLBLPPAID INTEGER, PLBSLListenPreis CURRENCY, PLBSLVKPreis CURRENCY, PLBSLErfDatum TEXT, PLBSLErfZeit TEXT,
 PLBSLErfUser INTEGER, PLBSLAendDatum TEXT, PLBSLAendZeit TEXT, PLBSLAendUser INTEGER, PLBSLAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE INDEX IF NOT EXISTS TProjektLichtbandStuecklisten_PLBID ON TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr);
)";

// Run into both source and target, so every key the generated rows name exists on either side:
// article 'LB-100', customer 1, customer article 2, price type 7, wattage '1x58W'. Read with
// fromUtf8 for its non-ASCII text, where the ASCII kBandTables gets by with QLatin1String.
const char* kReference = R"(
INSERT INTO TBenutzer (Benutzer) VALUES ('Admin');
INSERT INTO TKundenTypen (KDTypBez) VALUES ('Projektkunden');
INSERT INTO TKunden (KDTyp, KDNr, KDName1, KDOrt) VALUES (1, 'H1', 'Halvex Didirezu GmbH', 'Orlanfeld');
INSERT INTO TArtikel (ArtNr, ArtName1) VALUES ('LB-100', 'Lichtband'), ('EVG-1', 'Vorschaltgerät');
INSERT INTO TArtikelFremd (ArtID, KDID, AFVariantNr, AFNr, AFName1) VALUES (1, 1, 0, 'K-LB', 'Band'), (2, 1, 0, 'K-EVG', 'EVG');
INSERT INTO TPreisart (PAID, PABez) VALUES (2, 'EK'), (7, 'I1');
INSERT INTO TWattage (WatBez, WatLMP, WatWatt) VALUES ('1x58W', 'T8', '58');
)";

// dir owns the temporary folder, and both database paths lie inside it.
struct Files {
    QTemporaryDir dir;
    QString source;
    QString emptyTarget;
};

// Built once for the whole run and removed with everything the runs wrote when the program ends.
Files& files()
{
    // A function-local static is built on the first call only. Its unique_ptr is destroyed at
    // exit, and QTemporaryDir then deletes the folder with every copy the runs made.
    static const std::unique_ptr<Files> shared = [] {
        auto f = std::make_unique<Files>();
        const QString src = f->dir.filePath(QStringLiteral("quelle"));
        const QString tgt = f->dir.filePath(QStringLiteral("ziel"));
        // buildDataFolder throws when the folder already holds the database. False leaves out the
        // demo rows.
        datatool::buildDataFolder(src, false);
        datatool::buildDataFolder(tgt, false);
        f->source = QDir(src).filePath(QStringLiteral("Didirezu.MDB"));
        f->emptyTarget = QDir(tgt).filePath(QStringLiteral("Didirezu.MDB"));
        // Both files get the band tables and reference rows, so the target has the same schema but
        // no projects.
        for (const QString& path : {f->source, f->emptyTarget}) {
            auto db = platform::Database::open(path);
            db->executeScript(QLatin1String(kBandTables));
            db->executeScript(QString::fromUtf8(kReference));
        }
        // All three generated tables are filled under one transaction, committed only after the
        // script succeeds.
        auto db = platform::Database::open(f->source);
        platform::Transaction tx(*db);
        db->executeScript(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO TProjekt (PNr, PName1, POrt, PDatum, KDID, PErfUser, PAktKZ) "
                "SELECT 'P' || i, 'Projekt ' || i, 'Ort', 45000 + i, 1, 1, -1 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %2 - 1) "
                "INSERT INTO TProjektLichtband (PID, PLBNr, ArtNr, KDIDStr, AFVariantNr, PLBWatBez, PLBVDBez, PLBVDKurzBez2, PLBErfUser, PLBAktKZ) "
                "SELECT 1 + i / %3, i % %3 + 1, 'LB-100', '1', 0, '1x58W', '5x2,5', '5', 1, -1 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %4 - 1) "
                "INSERT INTO TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr, PLBSLArtNr, PLBSLAFID, PLBSLKDID, PLBSLAFVariantNr, "
                "PLBLPPAID, PLBSLMengeEinzeln, PLBSLVKPreis, PLBSLErfUser, PLBSLAktKZ) "
                "SELECT 1 + i / %5, i % %5 + 1, 'EVG-1', 2, 1, 0, 7, 1.5, 12.25, 1, -1 FROM n;")
                .arg(kProjects)
                .arg(kProjects * kBands)
                .arg(kBands)
                .arg(kProjects * kBands * kLines)
                .arg(kLines));
        tx.commit();
        return f;
    }();
    return *shared;
}

// QFile::copy does not overwrite an existing file, so the previous iteration's copy is removed
// first. Each call thus yields an unmerged copy of the empty target.
QString freshTarget(const QString& name)
{
    const QString path = files().dir.filePath(name);
    QFile::remove(path);
    QFile::copy(files().emptyTarget, path);
    return path;
}

void BM_Transfer(benchmark::State& state)
{
    platform::StderrDialogs quiet;
    for (auto _ : state) {
        // Copying the target and opening both databases stay outside the timing, so only
        // runTransfer is measured.
        state.PauseTiming();
        const QString target = freshTarget(QStringLiteral("merge.MDB"));
        auto src = platform::Database::open(files().source);
        auto tgt = platform::Database::open(target);
        state.ResumeTiming();
        const transfer::RunResult r = transfer::runTransfer(*src, *tgt);
        // An errored run is skipped by FastestTimes, and printRatio then prints no ratio line.
        if (!r.complete)
            state.SkipWithError(r.error.toUtf8().constData());
    }
    state.counters["lines"] = kProjects * kBands * kLines;
}
// One merge per repetition, because a second merge into the same target would not start empty.
// More samples come from --benchmark_repetitions, and the reporter keeps the fastest.
BENCHMARK(BM_Transfer)->Unit(benchmark::kMillisecond)->Iterations(1);

// The floor: the same rows copied by SQLite itself, keys carried over.
void BM_RawCopy(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = freshTarget(QStringLiteral("raw.MDB"));
        auto tgt = platform::Database::open(target);
        state.ResumeTiming();
        // ATTACH is timed as part of the copy. It comes before the transaction because SQLite
        // refuses ATTACH inside an open transaction. The path goes in as a bound parameter.
        tgt->execute(QStringLiteral("ATTACH DATABASE ? AS q"), {platform::Value(files().source)});
        platform::Transaction tx(*tgt);
        // SELECT * copies every column, keys included, in stored order. Both files were built by
        // the same steps, so their column orders agree. The AktKZ = -1 filter matches every
        // generated row.
        tgt->execute(QStringLiteral("INSERT INTO main.TProjekt SELECT * FROM q.TProjekt WHERE PAktKZ = -1"));
        tgt->execute(
            QStringLiteral("INSERT INTO main.TProjektLichtband SELECT * FROM q.TProjektLichtband WHERE PLBAktKZ = -1"));
        tgt->execute(QStringLiteral("INSERT INTO main.TProjektLichtbandStuecklisten SELECT * FROM q.TProjektLichtbandStuecklisten "
                                    "WHERE PLBSLAktKZ = -1"));
        tx.commit();
        // DETACH comes after the commit, since SQLite will not detach a database while a
        // transaction uses it.
        tgt->execute(QStringLiteral("DETACH DATABASE q"));
    }
}
BENCHMARK(BM_RawCopy)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The names must match the table's, including the "/iterations:1" suffix that Iterations(1)
    // adds. A mismatch makes cpu() return 0, and then no line is printed.
    benchsupport::FastestTimes reporter([](const benchsupport::FastestTimes& t) {
        t.printRatio("merge of 1,000 projects", "BM_Transfer/iterations:1", "BM_RawCopy/iterations:1", "ms");
    });
    // The ratio line appears after the table, once Finalize has run.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
