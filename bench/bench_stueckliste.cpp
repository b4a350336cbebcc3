// What the user waits for after every option choice that finds the band's article: the full
// rebuild of the band's bill of materials (parts list, definitions, matrices, formulas,
// articles, prices, totals) for a band of 40 lines, on the demo catalogue with every table the
// rebuild reads scaled to ten times its rows. Beside it, its floor: the very statements the
// rebuild ran (recorded once), stepped with the raw SQLite API.
// Instructions of one warm rebuild (the last of the rebuilds, each dumped on its own):
//   valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='configurator::Konfigurator::Set_PLBSLItem(bool, QString const&, bool, bool, bool, bool)'
//     --dump-after='configurator::Konfigurator::Set_PLBSLItem(bool, QString const&, bool, bool, bool, bool)'
//     bench/bench_stueckliste --benchmark_filter=BM_Set_PLBSLItem_FullRebuild --benchmark_min_time=0.001
//     --benchmark_repetitions=2
#include "configurator/konfigurator.h"
#include "core/auswahlmatrix.h"
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/grid.h"
#include "core/lichtband.h"
#include "core/masks.h"
#include "core/projekt_records.h"
#include "core/stueckliste_definition.h"
#include "datafolder.h"
#include "fastest_times.h"
#include "formulas/formeln.h"
#include "platform/database.h"
#include "raw_rows.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

using platform::Database;
using platform::Value;

namespace {

constexpr int kExtraLines = 34; // beside the six of the series: 40 lines
constexpr int kCopies = 9; // every table ten times its rows

// Copies every row of the table `kCopies` times under new keys; `changed` gives, per column,
// the expression of copy n (bound as ?1).
void scale(Database& db, const QString& table, const QString& key, const std::vector<std::pair<QString, QString>>& changed)
{
    QStringList columns, values;
    for (platform::Recordset rs = db.openRecordset(QStringLiteral("PRAGMA table_info(%1)").arg(table)); !rs.eof();
         rs.moveNext()) {
        const QString name = rs.field(QStringLiteral("name")).toText();
        columns << name;
        QString expr = name;
        for (const auto& [column, e] : changed)
            if (column == name)
                expr = e;
        values << expr;
    }
    const qint64 top = db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table)).toInteger().value_or(0);
    for (int n = 1; n <= kCopies; ++n)
        db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 <= %5")
                       .arg(table, columns.join(u','), values.join(u','), key, QString::number(top)),
                   {Value(n)});
}

struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    std::unique_ptr<configurator::Konfigurator> k;
    // Each statement is recorded with its parameters written into the text, so it can be prepared
    // again without binding.
    std::vector<std::string> statements; // what one rebuild ran
    // Same order as statements; these are finalized in main before the database is released.
    std::vector<sqlite3_stmt*> prepared; // the same, prepared for the floor
};

// VOMAR 1500 gets 34 accessory rows in its grid and definitions; article 4 lists them: fixed
// parts, formula quantities and rail-colour matrix parts in turn.
void addLines(Database& db)
{
    for (int i = 1; i <= kExtraLines; ++i) {
        const int lfdNr = 60 + 10 * i;
        const QString name = QStringLiteral("Zubehör %1").arg(i);
        db.execute(QStringLiteral("INSERT INTO TStuecklistenTypen (SLTID, SLTBez, SLTAktKZ) VALUES (?, ?, -1)"),
                   {100 + i, name});
        db.execute(QStringLiteral("INSERT INTO TMaskenFelder (MFID, MaskID, MFNr, MFBez, MFAktKZ) VALUES (?, 6, ?, ?, -1)"),
                   {9800 + i, QStringLiteral("8%1").arg(i, 2, 10, QLatin1Char('0')), name});
        db.execute(QStringLiteral(
                       "INSERT INTO TGridInhalt (GIID, GID, MaskID, GIRichtung, GILfdNr, MFID, SLLfdNr, "
                       "GIEditierbar, GIAusrichtung, GIWert_nicht_unterschreiten, GIWert_ohne_Nachkomma, "
                       "GIPruefe_Wert, GIShow_rules, GIAktKZ) VALUES (?, 61, 6, 'Y', ?, ?, ?, 0, 'L', 0, 0, 0, 0, -1)"),
                   {9000 + i, 12 + i, 9800 + i, lfdNr});
        const bool matrix = i % 3 == 0;
        db.execute(QStringLiteral("INSERT INTO TStuecklistenDefinitionKopf (SLDKID, LSKPID, GID, SLLfdNr, SLTID, SLDKBez, "
                                  "SLDKAktKZ) VALUES (?, 1, 61, ?, ?, ?, -1)"),
                   {100 + i, lfdNr, 100 + i, name});
        db.execute(QStringLiteral("INSERT INTO TStuecklistenDefinitionPos (SLDPID, SLDKID, SLDPLfdNr, SLDPAufbau, ArtID, "
                                  "SLFunktion1, SLDPAktKZ) VALUES (?, ?, ?, NULL, 0, ?, -1)"),
                   {100 + i, 100 + i, 6 + i, matrix ? Value(QStringLiteral("TS1")) : Value()});
        if (matrix)
            db.execute(QStringLiteral("INSERT INTO TStueckliste (SLID, SLArtID_Top, SLLfdNr, SLFunktion1, SLFunktionsTyp1, "
                                      "SLFunktion2, SLFunktionsTyp2, SLFormelErgebnis, SLMenge, SLAktKZ) "
                                      "VALUES (?, 4, ?, 'TS1', 2, 'TRS', 4, 'ERG2', 0, -1)"),
                       {9500 + i, lfdNr});
        else if (i % 3 == 1)
            db.execute(QStringLiteral("INSERT INTO TStueckliste (SLID, SLArtID_Top, SLLfdNr, SLArtID, SLMenge, SLAktKZ) "
                                      "VALUES (?, 4, ?, 53, ?, -1)"),
                       {9500 + i, lfdNr, 1 + i % 4});
        else
            db.execute(QStringLiteral("INSERT INTO TStueckliste (SLID, SLArtID_Top, SLLfdNr, SLArtID, SLFunktion2, "
                                      "SLFunktionsTyp2, SLFormelErgebnis, SLMenge, SLAktKZ) "
                                      "VALUES (?, 4, ?, 20, 'AUF', 4, 'ERG3', 0, -1)"),
                       {9500 + i, lfdNr});
    }
}

// In each table, the key and the keys it refers to move by the same 100000 * n, so a copy refers
// to copies of the same generation. A price of article 4 in copy 2 points to 200004, which the
// TArtikel copy 2 also has. Text columns get "#n" appended, for example "X" becomes "X#2".
void scaleCatalogue(Database& db)
{
    scale(db, QStringLiteral("TArtikel"), QStringLiteral("ArtID"),
          {{QStringLiteral("ArtID"), QStringLiteral("ArtID + 100000 * ?1")},
           {QStringLiteral("ArtNr"), QStringLiteral("ArtNr || '#' || ?1")}});
    scale(db, QStringLiteral("TArtikelFremd"), QStringLiteral("AFID"),
          {{QStringLiteral("AFID"), QStringLiteral("AFID + 100000 * ?1")},
           {QStringLiteral("ArtID"), QStringLiteral("ArtID + 100000 * ?1")},
           {QStringLiteral("AFNr"), QStringLiteral("AFNr || '#' || ?1")}});
    scale(db, QStringLiteral("TPreis"), QStringLiteral("PRSID"),
          {{QStringLiteral("PRSID"), QStringLiteral("PRSID + 100000 * ?1")},
           {QStringLiteral("ArtID"), QStringLiteral("ArtID + 100000 * ?1")}});
    scale(db, QStringLiteral("TStueckliste"), QStringLiteral("SLID"),
          {{QStringLiteral("SLID"), QStringLiteral("SLID + 100000 * ?1")},
           {QStringLiteral("SLArtID_Top"), QStringLiteral("SLArtID_Top + 100000 * ?1")},
           {QStringLiteral("SLArtID"), QStringLiteral("SLArtID + 100000 * ?1")}});
    scale(db, QStringLiteral("TAuswahlMatrixKopf"), QStringLiteral("AMKID"),
          {{QStringLiteral("AMKID"), QStringLiteral("AMKID + 100000 * ?1")},
           {QStringLiteral("AMKBez"), QStringLiteral("AMKBez || '#' || ?1")}});
    scale(db, QStringLiteral("TAuswahlMatrixSpalten"), QStringLiteral("AMSID"),
          {{QStringLiteral("AMSID"), QStringLiteral("AMSID + 100000 * ?1")},
           {QStringLiteral("AMKID"), QStringLiteral("AMKID + 100000 * ?1")}});
    scale(db, QStringLiteral("TAuswahlMatrixSpaltenWert"), QStringLiteral("AMSWID"),
          {{QStringLiteral("AMSWID"), QStringLiteral("AMSWID + 100000 * ?1")},
           {QStringLiteral("AMSID"), QStringLiteral("AMSID + 100000 * ?1")}});
    scale(db, QStringLiteral("TAuswahlMatrixWert"), QStringLiteral("AMWID"),
          {{QStringLiteral("AMWID"), QStringLiteral("AMWID + 100000 * ?1")},
           {QStringLiteral("AMKID"), QStringLiteral("AMKID + 100000 * ?1")}});
    scale(db, QStringLiteral("TAuspraegung"), QStringLiteral("AID"),
          {{QStringLiteral("AID"), QStringLiteral("AID + 100000 * ?1")},
           {QStringLiteral("ABez"), QStringLiteral("ABez || '#' || ?1")}});
    scale(db, QStringLiteral("TLichtbandFelder"), QStringLiteral("FeldID"),
          {{QStringLiteral("FeldID"), QStringLiteral("FeldID + 100000 * ?1")},
           {QStringLiteral("ArtID"), QStringLiteral("ArtID + 100000 * ?1")}});
}

// Called by SQLite for each statement while tracing is on, with p as the statement. The expanded
// text has the bound values written in and is freed with sqlite3_free; a null result is skipped.
int traceStatement(unsigned, void* context, void* p, void*)
{
    auto* out = static_cast<std::vector<std::string>*>(context);
    if (char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p))) {
        out->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

// Example A's band, every choice made, three units.
void chooseBand(TProjektLichtbandSet& b)
{
    b.VLBSerie = QStringLiteral("VOMAR 1500");
    b.VLBSerieKurz = QStringLiteral("1500");
    b.VArtID = 4;
    b.VArtIDStr = QStringLiteral("4");
    b.VArtNr = QStringLiteral("1500-158-GT-RIR");
    b.VWatIDStr = QStringLiteral("1");
    b.VWatLMP = QStringLiteral("T8");
    b.VWatWatt = QStringLiteral("58");
    b.VFarbTragKurzBez = QStringLiteral("SI");
    b.VEnddeckelFarbKurzBez = QStringLiteral("SI");
    b.VAufhArtIDStr = QStringLiteral("21");
    b.VBlindEhtStr = QStringLiteral("BLE1500");
    b.VNESTStr = QStringLiteral("NE5-M");
    // Both VEinheiten and VMaxLBEinheiten are set to 3.
    b.VEinheiten = b.VMaxLBEinheiten = 3;
}

Fixture& fixture()
{
    // The lambda runs once. The added lines and the scaled catalogue are committed in one
    // transaction before the globals are set and the Read_ functions run, so those functions read
    // the scaled tables.
    static Fixture shared = [] {
        Fixture f;
        datatool::buildDataFolder(f.dir.path(), true);
        f.db = Database::open(f.dir.filePath(QStringLiteral("Didirezu.MDB")));
        {
            platform::Transaction tx(*f.db);
            addLines(*f.db);
            scaleCatalogue(*f.db);
            tx.commit();
        }
        DBK = f.db;
        liLanguageID = 1;
        sLanguageID = QStringLiteral("1");
        KDID_Halvex = 1;
        KDIDStr_Halvex = QStringLiteral("1");
        Read_Masken(false);
        Read_Grid();
        Read_DefinitionSet();
        Read_Auspraegung();
        Read_StuecklistenDefinitionSet();
        Init_Unit100();
        VProjekt.VPID = 3;
        VProjekt.VPIDStr = QStringLiteral("3");
        f.k = std::make_unique<configurator::Konfigurator>(*f.db);
        f.k->CreateParams();
        f.k->FormCreate();
        // ActPLB is used only after CreateParams and FormCreate have run on the Konfigurator.
        chooseBand(*ActPLB);
        int lines = 0;
        for (auto* l = ActPLB->FirstPLBSL; l; l = l->Nach)
            ++lines;
        // A wrong line count is only printed; the fixture is built anyway.
        if (lines != 6 + kExtraLines)
            std::fprintf(stderr, "the band has %d lines\n", lines);
        // Tracing is on for exactly one rebuild, so statements holds only what a single rebuild
        // runs. Passing mask 0 turns tracing off again.
        sqlite3_trace_v2(f.db->handle(), SQLITE_TRACE_STMT, traceStatement, &f.statements);
        f.k->Set_PLBSLItem(true, QString(), false, false, false, true);
        sqlite3_trace_v2(f.db->handle(), 0, nullptr, nullptr);
        for (const std::string& sql : f.statements) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(f.db->handle(), sql.c_str(), -1, &stmt, nullptr);
            f.prepared.push_back(stmt);
        }
        return f;
    }();
    return shared;
}

void BM_Set_PLBSLItem_FullRebuild(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // The same call as the one that was recorded. DoNotOptimize keeps the total, which is the
        // result the rebuild computes.
        f.k->Set_PLBSLItem(true, QString(), false, false, false, true);
        benchmark::DoNotOptimize(ActPLB->VGesamtSumme);
    }
    // Counted after the loop and reported with the count of recorded statements, so each run shows
    // how much work one rebuild did.
    int used = 0;
    for (auto* l = ActPLB->FirstPLBSL; l; l = l->Nach)
        used += l->VUsed;
    state.counters["used_lines"] = used;
    state.counters["statements"] = double(f.statements.size());
}

// The recorded statements stepped without the layer. The connection keeps each statement it has
// prepared for the next read of the same text, so the floor's statements are prepared once, with
// the fixture, and stepped again each round.
void BM_Set_PLBSLItem_Floor(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        std::int64_t sum = 0;
        // Adds up what stepAll returns, and resets each statement so the next round steps it from
        // the start.
        for (sqlite3_stmt* stmt : f.prepared) {
            sum += benchsupport::stepAll(stmt);
            sqlite3_reset(stmt);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// With BENCH_PROFILE set: the slowest recorded statements.
void profileStatements()
{
    Fixture& f = fixture();
    std::vector<std::pair<double, std::string>> times;
    for (const std::string& sql : f.statements) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 20; ++i)
            benchsupport::readAll(f.db->handle(), sql.c_str());
        // The nanoseconds are divided by 20 runs and by 1000, giving microseconds per run.
        times.emplace_back(double(t.nsecsElapsed()) / 20000.0, sql);
    }
    std::map<std::string, int> kinds;
    for (const std::string& sql : f.statements)
        ++kinds[sql.substr(0, 60)];
    for (const auto& [kind, count] : kinds)
        std::fprintf(stderr, "%4d x %s\n", count, kind.c_str());
    // The reverse iterators sort from slowest to fastest; then at most 8 are printed.
    std::sort(times.rbegin(), times.rend());
    for (std::size_t i = 0; i < times.size() && i < 8; ++i)
        std::fprintf(stderr, "%8.1f us  %s\n", times[i].first, times[i].second.c_str());
    // The plan of each kind of statement, once.
    std::map<std::string, std::string> plans;
    for (const std::string& sql : f.statements)
        plans.emplace(sql.substr(0, 60), sql);
    for (const auto& [kind, sql] : plans) {
        std::fprintf(stderr, "\n%s\n", sql.c_str());
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(f.db->handle(), ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            std::fprintf(stderr, "    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
    }
}

BENCHMARK(BM_Set_PLBSLItem_FullRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Set_PLBSLItem_Floor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The masks take their default colours from the palette.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    fixture(); // built outside the measured functions, so that instruction counts leave it out
    if (!qEnvironmentVariableIsEmpty("BENCH_PROFILE"))
        profileStatements();
    benchsupport::FastestTimes reporter([](const benchsupport::FastestTimes& t) {
        t.printRatio("bill-of-materials rebuild", "BM_Set_PLBSLItem_FullRebuild", "BM_Set_PLBSLItem_Floor", "us");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The recorded statements are finalized first, then the Konfigurator and the global lists are
    // released, and DBK is reset last. This releases the connection's global reference only after
    // nothing uses it any more.
    for (sqlite3_stmt* stmt : fixture().prepared)
        sqlite3_finalize(stmt);
    fixture().k.reset();
    deleteAllBands();
    deleteAllPartsListDefinitions();
    Del_AuswahlMatrix();
    deleteAllMatrixColumns();
    deleteAllCharacteristics();
    core::formulas().clear();
    DBK.reset();
    return 0;
}
