// A printout of 21 bands x 40 lines: reading, composing and writing the PDF file, beside the
// floor of reading the same rows raw.
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/lichtband.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/page_measure.h"
#include "core/projekt_records.h"
#include "datafolder.h"
#include "platform/locale.h"
#include "platform/page_render.h"
#include "printout/band_tables.h"
#include "printout/lichtbaender.h"
#include "printout/printout.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBands = 21;
constexpr int kLines = 40;

QTemporaryDir* folder = nullptr;

void setUpData()
{
    folder = new QTemporaryDir;
    datatool::buildDataFolder(folder->path(), true);
    DBK = platform::Database::open(folder->filePath(QStringLiteral("Didirezu.MDB")));
    DatenPfad = folder->path();
    KDIDStr_Halvex = QStringLiteral("1");
    liLanguageID = 1;
    DBK->executeScript(QString::fromUtf8(testsupport::kBandTables));
    platform::Transaction t(*DBK);
    for (int b = 1; b <= kBands; ++b) {
        DBK->execute(QStringLiteral("INSERT INTO TProjektLichtband (PID, PLBNr, ArtNr, PLBPWID, PLBEinheiten, PLBAktKZ)"
                                    " VALUES (1, ?, ?, 1, 3, -1)"),
                     {b, QStringLiteral("ART-%1").arg(b)});
        const qint64 plbid = DBK->scalar(QStringLiteral("SELECT MAX(PLBID) FROM TProjektLichtband")).toInteger().value_or(0);
        for (int l = 1; l <= kLines; ++l)
            DBK->execute(QStringLiteral("INSERT INTO TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr, PLBSLArtNr,"
                                        " PLBSLArtName1, PLBSLMengePosition, PLBSLMengePositionErmittelt, PLBSLVKPreis,"
                                        " PLBSLAktKZ) VALUES (?, ?, ?, ?, ?, ?, ?, -1)"),
                         {plbid, l, QStringLiteral("A-%1").arg(l),
                          QStringLiteral("Position %1 des Lichtbands %2").arg(l).arg(b), double(l % 5), double(l % 4),
                          12.3456 + l});
    }
    t.commit();
    Read_DefinitionSet();
    Read_Masken_Area(printout::kMaskName);
    Init_TProjekt(VProjekt);
    VProjekt.VPIDStr = QStringLiteral("1");
    VProjekt.VPName1 = QStringLiteral("Logistikhalle Nord");
    VProjekt.VKDIDStr = QStringLiteral("3");
}

void BM_Printout_ComposeAndWritePdf(benchmark::State& state)
{
    const QString pdf = folder->filePath(QStringLiteral("bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        platform::PageCanvas canvas;
        printout::Composition composition(canvas, *DBK);
        composition.compose();
        if (!platform::writePdf(canvas, pdf))
            state.SkipWithError("PDF not written");
        pages = canvas.pageCount();
    }
    state.counters["pages"] = pages;
    // A copy of the document to look at, when asked for.
    if (const QString keep = qEnvironmentVariable("BENCH_PRINTOUT_KEEP"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }
}

// The floor: the same band and line rows read with the record-set layer, nothing composed.
void BM_Printout_Floor(benchmark::State& state)
{
    for (auto _ : state) {
        int values = 0;
        platform::Recordset bands =
            DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtband WHERE PID = 1 ORDER BY PLBNr"));
        for (; !bands.eof(); bands.moveNext()) {
            platform::Recordset lines =
                DBK->openRecordset(QStringLiteral(
                                       "SELECT * FROM TProjektLichtbandStuecklisten WHERE PLBID = ? ORDER BY PLBSLZeilenNr"),
                                   {bands.field(QStringLiteral("PLBID"))});
            for (; !lines.eof(); lines.moveNext())
                for (int i = 0; i < lines.fieldCount(); ++i)
                    values += !lines.field(i).isNull();
        }
        benchmark::DoNotOptimize(values);
    }
}

BENCHMARK(BM_Printout_ComposeAndWritePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Printout_Floor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    platform::setProgramLocale(QStringLiteral("de_DE"));
    setUpData();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printout::freeBands();
    Set_GmPreview(nullptr);
    DBK.reset();
    delete folder;
    return 0;
}
