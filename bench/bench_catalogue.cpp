// What every bill-of-materials line costs on each recalculation: one determination of result
// values from a selection matrix of 6 columns x 3,000 rows, and one price read through the
// longest fall-back chain (I1, I2, I3, I4, I5, IB) on a catalogue of 20,000 articles with 7
// prices each. Each beside its floor: the same statements prepared, bound and stepped with the
// raw SQLite API.
#include "core/auswahlmatrix.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/lichtband.h"
#include "core/preise.h"
#include "datafolder.h"
#include "platform/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

using namespace platform;

namespace {

// Matrix rows are numbered 1 to 3,000 (AMSWZNr), and this is exactly the number of combinations
// the first five columns can form: 10 x 5 x 3 x 4 x 5.
constexpr int kRows = 3000;
constexpr int kArticles = 20000;
// The prices of this article for PAID 3 to 7 are written as Null, which leaves only IB and EK with
// amounts.
constexpr int kMeasuredArticle = 12345;
const QString kMatrix = QStringLiteral("Bench-Matrix");

// Column codes and how many values each has; row r takes the value r / divisor % count, so the
// first five columns give every row a combination of its own.
struct Column {
    const char* code;
    int count;
    int divisor;
};
const Column kColumns[] = {{"LBTYP", 10, 1},  {"WATT", 5, 10},  {"LMP", 3, 50},
                           {"FARBT", 4, 150}, {"VORG", 5, 600}, {"FARBL", 7, 1}};

QString valueText(int column, int n)
{
    switch (column) {
    case 0: return QStringLiteral("S%1").arg(n);
    // The watt values run 18, 36, 54, 72 and 90.
    case 1: return QStringLiteral("%1 W").arg(18 + 18 * n);
    case 2: return QString::number(n + 1);
    case 3: return QStringLiteral("F%1").arg(n);
    case 4: return QStringLiteral("EVG%1").arg(n);
    default: return QStringLiteral("L%1").arg(n);
    }
}

struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    // valueKey[c][n] is the TAuspraegung key of value n of column c; 10 is the largest count,
    // which LBTYP has.
    int valueKey[6][10] = {};
};

Fixture& fixture()
{
    // Built once by the first call, in one transaction; every later call and every benchmark
    // returns this same fixture.
    static Fixture f = [] {
        Fixture built;
        datatool::buildDataFolder(built.dir.path(), false);
        built.db = Database::open(built.dir.filePath(QStringLiteral("Didirezu.MDB")));
        Database& db = *built.db;
        Transaction tx(db);
        db.execute(
            QStringLiteral("INSERT INTO TPreisWaehrung (PWID, PWWaehrungBez, PWWaehrungBanken) VALUES (1, 'Euro', 'EUR')"));
        // The keys are index + 1: PAID 1 is IB, 2 is EK, 3 is I5 and so on up to 7, which is I1.
        const char* types[] = {"IB", "EK", "I5", "I4", "I3", "I2", "I1"};
        for (int i = 0; i < 7; ++i)
            db.execute(QStringLiteral("INSERT INTO TPreisart (PAID, PABez) VALUES (?, ?)"), {i + 1, types[i]});
        // a catalogue of characteristic values in which the matrix's values come last
        for (int i = 0; i < 2000; ++i)
            db.execute(QStringLiteral("INSERT INTO TAuspraegung (ABez) VALUES (?)"), {QStringLiteral("Wert %1").arg(i)});
        db.execute(QStringLiteral("INSERT INTO TAuswahlMatrixKopf (AMKID, AMKBez) VALUES (1, ?)"), {kMatrix});
        for (int c = 0; c < 6; ++c) {
            db.execute(QStringLiteral("INSERT INTO TMerkmal (MID, MBez) VALUES (?, ?)"), {c + 1, kColumns[c].code});
            db.execute(QStringLiteral("INSERT INTO TAuswahlMatrixSpalten (AMSID, AMKID, MID, AMSNr) VALUES (?, 1, ?, ?)"),
                       {c + 1, c + 1, c + 1});
            for (int n = 0; n < kColumns[c].count; ++n) {
                db.execute(QStringLiteral("INSERT INTO TAuspraegung (ABez) VALUES (?)"), {valueText(c, n)});
                // The 2,000 filler values came first, so every matrix value gets a key above
                // 2,000.
                built.valueKey[c][n] = int(*db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toInteger());
            }
        }
        for (int r = 1; r <= kRows; ++r) {
            for (int c = 0; c < 6; ++c)
                db.execute(QStringLiteral("INSERT INTO TAuswahlMatrixSpaltenWert (AMSID, AMSWZNr, AID) VALUES (?, ?, ?)"),
                           {c + 1, r, built.valueKey[c][(r / kColumns[c].divisor) % kColumns[c].count]});
            db.execute(QStringLiteral("INSERT INTO TAuswahlMatrixWert (AMKID, AMWZNr, AMWWert) VALUES (1, ?, ?)"),
                       {r, QStringLiteral("ART-%1").arg(r, 5, 10, QLatin1Char('0'))});
        }
        // 20,000 articles with all seven prices; the measured one has Null amounts for I1 to I5
        for (int a = 1; a <= kArticles; ++a)
            for (int t = 1; t <= 7; ++t) {
                const bool none = a == kMeasuredArticle && t >= 3;
                db.execute(QStringLiteral("INSERT INTO TPreis (ArtID, KDID, PAID, PWID, PRSWert) VALUES (?, 1, ?, 1, ?)"),
                           {a, t, none ? Value() : Value(Currency::fromRaw(10000LL * (a % 997) + t))});
            }
        tx.commit();
        return built;
    }();
    return f;
}

// The program's state for one band whose values match exactly one matrix row and whose line 1
// is the measured article at price level I1.
void installBand()
{
    Fixture& f = fixture();
    // The band is built only on the first call, because DBK stays set to the fixture's connection
    // afterwards; all four benchmarks share it.
    if (DBK == f.db)
        return;
    DBK = f.db;
    KDIDStr_Halvex = QStringLiteral("1");
    Init_AuspraegungSet();
    Read_Auspraegung();
    Init_ProjektLichtbandSet();
    Crt_PLBItem(true);
    TProjektLichtbandSet& b = *ActPLB;
    // These are row 1234's values, traced as at the fill: S4, 72, 1, F0 and EVG2.
    const int row = 1234;
    b.VLBSerieKurz = valueText(0, row % 10);
    b.VWatWatt = QString::number(18 + 18 * ((row / 10) % 5));
    b.VWatLMP = QString::number((row / 50) % 3 + 1);
    b.VFarbTragKurzBez = valueText(3, (row / 150) % 4);
    b.VVGAuspraegBez = valueText(4, (row / 600) % 5);
    // Price level I1 starts the longest chain, and every step before IB finds a Null amount.
    b.VPABez = QStringLiteral("I1");
    b.VPWIDStr = QStringLiteral("1");
    Crt_PLBSLItem(ActPLB, true);
    ActPLB->ActPLBSL->VZeilenNr = 1;
    ActPLB->ActPLBSL->VArtIDStr = QString::number(kMeasuredArticle);
}

void BM_Ermittle_Artikel_aus_AuswahlMatrix(benchmark::State& state)
{
    installBand();
    for (auto _ : state) {
        const bool found = Ermittle_Artikel_aus_AuswahlMatrix(kMatrix, QString());
        // Any count other than one marks the run as failed; this is checked in every iteration.
        if (!found || VArtNrAnz != 1)
            state.SkipWithError("the band should match one row");
        benchmark::DoNotOptimize(VArtNrAnz);
    }
}

// The column query and the generated statement, bound and stepped without the layer.
void BM_Ermittle_Floor(benchmark::State& state)
{
    installBand();
    Fixture& f = fixture();
    sqlite3* db = f.db->handle();
    const int row = 1234;
    // Only active rows count (AktKZ = -1), and the columns come in AMSNr order, as in the fill.
    const QByteArray columnsSql =
        "SELECT a.AMSID, a.AMKID, b.MBez FROM TAuswahlMatrixSpalten a, TMerkmal b, TAuswahlMatrixKopf c "
        "WHERE a.MID = b.MID AND a.AMKID = c.AMKID AND c.AMKBez = ? AND a.AMSAktKZ = -1 AND b.MAktKZ = -1 "
        "AND c.AMKAktKZ = -1 ORDER BY a.AMSNr, a.AMSID";
    QByteArray tables, conditions;
    // Each column gets an alias a to f on TAuswahlMatrixSpaltenWert, tied to alias a's row number;
    // only the first five columns are also bound to a value key, and the sixth only joins.
    for (int c = 0; c < 6; ++c) {
        const QByteArray alias(1, char('a' + c));
        tables += (c == 0 ? "FROM TAuswahlMatrixSpaltenWert " : ", TAuswahlMatrixSpaltenWert ") + alias;
        conditions += (c == 0 ? "WHERE (" : "AND (") + alias + ".AMSID=?) AND (" + alias
                      + ".AMSWAktKZ=-1) AND (a.AMSWZNr=" + alias + ".AMSWZNr) ";
        if (c < 5)
            conditions += "AND (" + alias + ".AID=?) ";
    }
    const QByteArray sql = "SELECT w.AMWWert FROM (SELECT a.AMSWZNr, a.AMSWID " + tables + " " + conditions
                           + ") m INNER JOIN TAuswahlMatrixWert w ON w.AMKID = ? AND w.AMWZNr = m.AMSWZNr "
                             "ORDER BY m.AMSWZNr, m.AMSWID, w.AMWID";
    const QByteArray name = kMatrix.toUtf8();
    int found = 0;
    for (auto _ : state) {
        sqlite3_stmt* cols = nullptr;
        // Preparing and finalizing inside the loop makes each iteration pay for the preparation.
        sqlite3_prepare_v2(db, columnsSql.constData(), -1, &cols, nullptr);
        sqlite3_bind_text(cols, 1, name.constData(), int(name.size()), SQLITE_STATIC);
        while (sqlite3_step(cols) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(cols, 2));
        sqlite3_finalize(cols);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        // Parameters are bound in the order the conditions were appended: AMSID then AID for
        // columns 1 to 5 (?1 to ?10), AMSID alone for column 6 (?11), and the header's AMKID last
        // (?12).
        int p = 1;
        for (int c = 0; c < 6; ++c) {
            sqlite3_bind_int(stmt, p++, c + 1);
            if (c < 5)
                sqlite3_bind_int(stmt, p++, f.valueKey[c][(row / kColumns[c].divisor) % kColumns[c].count]);
        }
        sqlite3_bind_int(stmt, p, 1);
        found = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            found += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))).size() > 0;
        sqlite3_finalize(stmt);
    }
    // The check runs once after the loop, against the last iteration's count.
    if (found != 1)
        state.SkipWithError("the floor should match one row");
}

void BM_Lese_Preis_LongestChain(benchmark::State& state)
{
    installBand();
    TPreisDatenSet daten;
    for (auto _ : state) {
        // IB is expected because I1 to I5 of the measured article hold no amounts.
        if (!Lese_Preis(1, daten) || daten.PABez != QLatin1String("IB"))
            state.SkipWithError("the chain should end at IB");
        benchmark::DoNotOptimize(daten.Preis);
    }
}

// The reader's one statement for the whole chain, bound and stepped without the layer.
void BM_Lese_Preis_Floor(benchmark::State& state)
{
    installBand();
    sqlite3* db = fixture().db->handle();
    const char* sql = "SELECT a.PAID, a.PRSWert, a.PLID, b.PABez, b.PABezAlt FROM TPreis a, TPreisart b "
                      "WHERE a.ArtID = ? AND a.KDID = ? AND a.PWID = ? AND a.PAID = b.PAID "
                      "AND a.PRSAktKZ = -1 AND b.PAAktKZ = -1 AND b.PABez IN (?, ?, ?, ?, ?, ?) ORDER BY a.PRSID";
    const char* chain[] = {"I1", "I2", "I3", "I4", "I5", "IB"};
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, kMeasuredArticle);
        sqlite3_bind_int(stmt, 2, 1);
        sqlite3_bind_int(stmt, 3, 1);
        for (int i = 0; i < 6; ++i)
            sqlite3_bind_text(stmt, 4 + i, chain[i], -1, SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // sqlite3_column_double reads a Null amount as 0.0.
            benchmark::DoNotOptimize(sqlite3_column_double(stmt, 1));
            // Each iteration also pays for decoding the price type's name into a QString.
            benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3))));
        }
        sqlite3_finalize(stmt);
    }
}

BENCHMARK(BM_Ermittle_Artikel_aus_AuswahlMatrix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ermittle_Floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lese_Preis_LongestChain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lese_Preis_Floor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The application exists for the whole run, before the fixture is built.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Bands and characteristics are deleted before the connection they were read through goes.
    deleteAllBands();
    deleteAllCharacteristics();
    // This drops DBK's reference only; the fixture's static keeps its own until statics are
    // destroyed.
    DBK.reset();
    return 0;
}
