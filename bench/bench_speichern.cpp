// What a user waits for on "Speichern" with the largest project: 21 bands of 40 lines, saved
// the first time (every row inserted), saved after changes (rows changed, added and deleted),
// and saved again unchanged; on an empty data folder and on one with the demo rows (whose key
// counters make every insert look its table's counter up among many). Beside the first save its
// floor: the very rows it writes, every column with the same value, inserted with the raw
// SQLite API, one statement per table prepared once, in one transaction. The ratio of the two
// (fastest of the repetitions, CPU time) is printed at the end.
// Instructions of one warm first save (the last of the saves, each dumped on its own):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*save(platform::Database&)'
//     --dump-after='*save(platform::Database&)' bench/bench_speichern --benchmark_filter='BM_Speichere_Erstmals/leer'
//     --benchmark_min_time=0.001 --benchmark_repetitions=2
#include "../tests/configurator/grosses_projekt.h"
#include "configurator/konfigurator.h"
#include "core/band_columns.h"
#include "core/base/benutzer.h"
#include "core/base/stamps.h"
#include "datafolder.h"
#include "platform/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Project key under which the large project is built, saved and read back; the floor binds it as
// the parent of every band row, and storedRows compares only this project's rows.
constexpr int kProjekt = 7;

enum class Folder { Empty, Demo };

// Members are destroyed in reverse order, so db is released before dir removes the folder that
// holds its file.
struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
};

// withDemoRows picks between an empty data folder and one with the demo rows. The global
// BenutzerSet.rliBEID is set to 1 before any save runs.
Fixture makeFixture(bool withDemoRows)
{
    Fixture f;
    datatool::buildDataFolder(f.dir.path(), withDemoRows);
    f.db = Database::open(f.dir.filePath(QStringLiteral("Didirezu.MDB")));
    BenutzerSet.rliBEID = 1;
    return f;
}

// Each folder's fixture is a function-local static, built on first use and shared by every
// benchmark on that folder. Rows left by one benchmark stay for the next, so each benchmark
// empties the tables before it builds its project.
Database& database(Folder folder)
{
    if (folder == Folder::Empty) {
        static Fixture empty = makeFixture(false);
        return *empty.db;
    }
    static Fixture demo = makeFixture(true);
    return *demo.db;
}

// Both tables are emptied for every project, not just kProjekt, so a run starts with no stored
// bands or lines at all.
void emptyTables(Database& db)
{
    db.execute(QStringLiteral("DELETE FROM TProjektLichtbandStuecklisten"));
    db.execute(QStringLiteral("DELETE FROM TProjektLichtband"));
}

// A new Konfigurator is made for each call, so two saves share only the database and the project
// held in memory.
bool save(Database& db)
{
    configurator::Konfigurator k(db);
    return k.saveBands();
}

// Emptying the tables and rebuilding the project with generation 1 happens while the clock is
// paused, so the timed save finds nothing stored and has to insert every row.
void BM_Speichere_Erstmals(benchmark::State& state, Folder folder)
{
    Database& db = database(folder);
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables(db);
        testsupport::buildGrossesProjekt(db, kProjekt, 1);
        state.ResumeTiming();
        if (!save(db))
            state.SkipWithError("the save failed");
    }
}

// The untimed save stores generation 1; rebuilding with generation 2 then alters the project in
// memory, so the timed save writes only the changed, added and deleted rows. The result of the
// untimed save is not checked.
void BM_Speichere_Geaendert(benchmark::State& state, Folder folder)
{
    Database& db = database(folder);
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

// The project is built and saved once, before the loop. Each timed save then finds the stored rows
// matching the project in memory, and nothing is reset between iterations.
void BM_Speichere_Unveraendert(benchmark::State& state, Folder folder)
{
    Database& db = database(folder);
    emptyTables(db);
    testsupport::buildGrossesProjekt(db, kProjekt, 1);
    save(db);
    for (auto _ : state) {
        if (!save(db))
            state.SkipWithError("the save failed");
    }
}

// A value as the raw API binds it, a text in UTF-8.
struct RawValue {
    // One of SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT or SQLITE_TEXT; insertRow reads only the
    // field that matches it.
    int type = SQLITE_NULL;
    std::int64_t integer = 0;
    double real = 0;
    // The row keeps the UTF-8 bytes, so insertRow can bind them with SQLITE_STATIC for as long as
    // the row exists.
    QByteArray text;
};
using RawRow = std::vector<RawValue>;

// The kinds are tried as text, then integer, then real, then money. Money is stored as a float
// through toStoredReal, and becomes 0 when that gives no value. A Value that matches none of these
// stays NULL.
RawValue rawValue(const Value& v)
{
    RawValue r;
    if (const QString* t = v.text()) {
        r.type = SQLITE_TEXT;
        r.text = t->toUtf8();
    } else if (const std::int64_t* i = v.integer()) {
        r.type = SQLITE_INTEGER;
        r.integer = *i;
    } else if (const double* d = v.real()) {
        r.type = SQLITE_FLOAT;
        r.real = *d;
    } else if (const Currency* m = v.money()) {
        r.type = SQLITE_FLOAT;
        r.real = m->toStoredReal().value_or(0);
    }
    return r;
}

// A record's row after its key and its parent's: each column the save writes, then the stamps
// of a new row.
template <typename C, typename R> RawRow rawRow(std::span<const C> table, const R& record, const core::StampColumns& stamps)
{
    // Only columns flagged saved are kept, in table order, and the stamps follow. This is the
    // order in which insertSql lists the names, so value i binds to parameter i + 2, after the
    // parent's key.
    RawRow row;
    for (const C& c : table)
        if (c.saved)
            row.push_back(rawValue(core::columnValue(c, record)));
    for (const auto& stamp : stamps)
        row.push_back(rawValue(stamp.second));
    return row;
}

// The insert of such rows: the engine gives the key, as the table's counter would.
template <typename C>
std::string insertSql(const char* table, const char* parent, std::span<const C> columns, const QStringList& names,
                      const core::StampColumns& stamps)
{
    // The parent column comes first, so the list holds one more name than the row has values.
    // Example: parent, two saved columns and one stamp make 4 names, and "?," repeated 3 times
    // plus the final "?" gives 4 placeholders. names is indexed by column position, so it has to
    // line up with columns.
    QStringList list{QString::fromLatin1(parent)};
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].saved)
            list << names[qsizetype(i)];
    for (const auto& stamp : stamps)
        list << stamp.first;
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3?)")
        .arg(QString::fromLatin1(table), list.join(u','), QStringLiteral("?,").repeated(list.size() - 1))
        .toStdString();
}

// The rows the first save of the project in memory writes, their values made before the clock runs.
struct FirstSaveRows {
    std::string bandSql;
    std::string lineSql;
    std::vector<RawRow> bands;
    // Runs parallel to bands: lines[b] holds the lines of bands[b], and rawFirstSave pairs them by
    // that index.
    std::vector<std::vector<RawRow>> lines; // each band's lines in use
};

// The stamps are made once, so every band row shares the same stamp values, and every line row
// shares the line stamps. Bands are walked through the global FirstPLB list, and lines without
// VUsed are left out, so the timed loop only has to bind values.
FirstSaveRows firstSaveRows()
{
    const core::StampColumns bandStamps = core::newRowStamps(QStringLiteral("PLB"));
    const core::StampColumns lineStamps = core::newRowStamps(QStringLiteral("PLBSL"));
    FirstSaveRows rows;
    rows.bandSql = insertSql("TProjektLichtband", "PID", core::bandColumnTable(), core::bandColumnNames(), bandStamps);
    rows.lineSql =
        insertSql("TProjektLichtbandStuecklisten", "PLBID", core::lineColumnTable(), core::lineColumnNames(), lineStamps);
    for (auto* b = FirstPLB; b; b = b->Nach) {
        rows.bands.push_back(rawRow(core::bandColumnTable(), *b, bandStamps));
        auto& lines = rows.lines.emplace_back();
        for (auto* l = b->FirstPLBSL; l; l = l->Nach)
            if (l->VUsed)
                lines.push_back(rawRow(core::lineColumnTable(), *l, lineStamps));
    }
    return rows;
}

// Binds the parent's key and the row to the statement's parameters and inserts it.
bool insertRow(sqlite3_stmt* stmt, std::int64_t parent, const RawRow& row)
{
    // Parameter 1 is always the parent's key and the row's values start at 2. Every parameter is
    // bound again on each call, and the reset lets the statement be stepped again. The result is
    // true only if the step reached SQLITE_DONE.
    sqlite3_bind_int64(stmt, 1, parent);
    int index = 2;
    for (const RawValue& v : row) {
        switch (v.type) {
        case SQLITE_INTEGER: sqlite3_bind_int64(stmt, index, v.integer); break;
        case SQLITE_FLOAT: sqlite3_bind_double(stmt, index, v.real); break;
        case SQLITE_TEXT: sqlite3_bind_text(stmt, index, v.text.constData(), int(v.text.size()), SQLITE_STATIC); break;
        default: sqlite3_bind_null(stmt, index);
        }
        ++index;
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

// Both statements are prepared once with SQLITE_PREPARE_PERSISTENT and are reused for every round.
// They are finalized when the object goes out of scope.
struct RawStatements {
    sqlite3_stmt* band = nullptr;
    sqlite3_stmt* line = nullptr;
    RawStatements(sqlite3* h, const FirstSaveRows& rows)
    {
        sqlite3_prepare_v3(h, rows.bandSql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &band, nullptr);
        sqlite3_prepare_v3(h, rows.lineSql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &line, nullptr);
    }
    ~RawStatements()
    {
        sqlite3_finalize(band);
        sqlite3_finalize(line);
    }
};

bool rawFirstSave(sqlite3* h, const RawStatements& s, const FirstSaveRows& rows)
{
    // BEGIN IMMEDIATE takes the write lock before the first insert.
    bool ok = sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (std::size_t b = 0; ok && b < rows.bands.size(); ++b) {
        ok = insertRow(s.band, kProjekt, rows.bands[b]);
        // The band's key has to be read right after its insert: the first line insert changes the
        // last rowid.
        const sqlite3_int64 key = sqlite3_last_insert_rowid(h);
        for (const RawRow& line : rows.lines[b])
            ok = ok && insertRow(s.line, key, line);
    }
    // Commits on success and rolls back otherwise. It reports true only when the inserts and the
    // commit or rollback all succeeded.
    return sqlite3_exec(h, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// The project's stored rows as text, without the keys (each line under its band's number) and
// the creation time.
std::string storedRows(sqlite3* h)
{
    sqlite3_stmt* stmt = nullptr;
    // The LEFT JOIN keeps bands that have no lines. The ordering by band number and line number
    // makes the text independent of insert order, so the save and the floor can be compared string
    // for string.
    sqlite3_prepare_v2(h,
                       "SELECT b.*, l.* FROM TProjektLichtband b LEFT JOIN TProjektLichtbandStuecklisten l "
                       "ON l.PLBID=b.PLBID WHERE b.PID=? ORDER BY b.PLBNr, l.PLBSLZeilenNr",
                       -1, &stmt, nullptr);
    sqlite3_bind_int(stmt, 1, kProjekt);
    std::string out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const std::string name = sqlite3_column_name(stmt, c);
            if (name == "PLBID" || name == "PLBSLID" || name == "PLBErfZeit" || name == "PLBSLErfZeit")
                continue;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            // Each value is written as its name, its SQLite type code and its text, so a value of
            // the same text but a different type still makes the strings differ.
            out += name + '=' + std::to_string(sqlite3_column_type(stmt, c)) + ':' + (text ? text : "") + '|';
        }
        out += '\n';
    }
    sqlite3_finalize(stmt);
    return out;
}

// The rows of the first save, inserted without the layer.
void BM_Speichere_Floor(benchmark::State& state, Folder folder)
{
    Database& db = database(folder);
    sqlite3* h = db.handle();
    emptyTables(db);
    testsupport::buildGrossesProjekt(db, kProjekt, 1);
    // The rows and statements are taken from the project as built, before the real save runs.
    const FirstSaveRows rows = firstSaveRows();
    const RawStatements statements(h, rows);
    // It writes what the save writes.
    save(db);
    const std::string saved = storedRows(h);
    emptyTables(db);
    // The raw insert runs once against the text of the real save. A mismatch marks the benchmark
    // as failed before any timing starts.
    if (!rawFirstSave(h, statements, rows) || storedRows(h) != saved) {
        state.SkipWithError("the floor writes other rows than the save");
        return;
    }
    // Only the raw insert is timed; emptying the tables is paused.
    for (auto _ : state) {
        state.PauseTiming();
        emptyTables(db);
        state.ResumeTiming();
        if (!rawFirstSave(h, statements, rows))
            state.SkipWithError("the raw insert failed");
    }
}

// The earlier floor: 11 of the band columns and 17 of the line columns, the texts formatted in
// the timed loop.
void BM_Speichere_FloorElfSpalten(benchmark::State& state)
{
    Database& db = database(Folder::Empty);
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
            // Gives 3 to 7 units; for example, nr 1 gives 4.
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
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because the QByteArrays are
                // destroyed at the end of each line.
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

// Every capture on a folder shares that folder's static database, which is why each benchmark
// empties the tables before it writes. The unit is milliseconds for all of them, so RatioReporter
// divides times of the same unit.
BENCHMARK_CAPTURE(BM_Speichere_Erstmals, leer, Folder::Empty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Speichere_Floor, leer, Folder::Empty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Speichere_Erstmals, demo, Folder::Demo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Speichere_Floor, demo, Folder::Demo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Speichere_Geaendert, leer, Folder::Empty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Speichere_Geaendert, demo, Folder::Demo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Speichere_Unveraendert, leer, Folder::Empty)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Speichere_Unveraendert, demo, Folder::Demo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichere_FloorElfSpalten)->Unit(benchmark::kMillisecond);

// The ratio of the first save to its floor on each folder, each the fastest of its runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // For each benchmark name, keeps the lowest adjusted CPU time among plain iteration runs.
    // Aggregate rows and runs that failed are ignored.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred)
                continue;
            const std::string name = r.benchmark_name();
            const double cpu = r.GetAdjustedCPUTime();
            const auto it = fastest_.find(name);
            if (it == fastest_.end() || cpu < it->second)
                fastest_[name] = cpu;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A ratio is printed only when both times exist, for example when neither benchmark was
        // filtered out or failed.
        for (const char* folder : {"leer", "demo"}) {
            const double work = time(std::string("BM_Speichere_Erstmals/") + folder);
            const double floor = time(std::string("BM_Speichere_Floor/") + folder);
            if (work > 0 && floor > 0)
                std::printf("first save, %s folder: save %.3f ms, floor %.3f ms, ratio %.3f\n", folder, work, floor,
                            work / floor);
        }
        const double work = time("BM_Speichere_Erstmals/leer");
        const double earlier = time("BM_Speichere_FloorElfSpalten");
        if (work > 0 && earlier > 0)
            std::printf("first save, leer folder, against the earlier floor of 11 band columns: ratio %.3f\n", work / earlier);
    }

private:
    // Returns 0 for a name that has no kept run, and the callers test for that with > 0.
    double time(const std::string& name) const
    {
        const auto it = fastest_.find(name);
        return it == fastest_.end() ? 0 : it->second;
    }
    std::map<std::string, double> fastest_;
};

} // namespace

int main(int argc, char** argv)
{
    // The Qt application object exists before any benchmark uses Qt classes, and Initialize
    // removes the benchmark flags from argc and argv.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Runs after Shutdown; the static fixtures still exist at this point.
    deleteAllBands();
    return 0;
}
