// A printout of 21 bands x 40 lines: reading, composing and writing the PDF file, beside two
// floors: reading the same rows with the record-set layer, and the raw form of the whole work -
// the rows read with the raw SQLite API and the composed pages' text runs, rules and boxes
// drawn straight onto a PDF writer.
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

#include "raw_rows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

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

// A copy of a benchmark's PDF file in the folder BENCH_PRINTOUT_KEEP names, to look at.
void keepCopy(const QString& pdf)
{
    const QString keep = qEnvironmentVariable("BENCH_PRINTOUT_KEEP");
    if (keep.isEmpty())
        return;
    const QString copy = QDir(keep).filePath(QFileInfo(pdf).fileName());
    QFile::remove(copy);
    QFile::copy(pdf, copy);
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
    keepCopy(pdf);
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

// One drawing of the composed document, in millimetres, with what the page painter would work
// out already worked out: right-aligned texts moved to their left edge, baselines placed, the
// footer's captions resolved for the page.
struct RawOp {
    platform::PageOp::Kind kind;
    double x1, y1, x2, y2;
    QString text;
    int font; // index into RawDocument::fonts
    platform::PageBrush brush;
    QImage picture;
};

struct RawDocument {
    QSizeF paper;
    std::vector<QFont> fonts;
    std::vector<std::vector<RawOp>> pages;
};

// The document the composition makes, taken apart once into the drawings a raw writer needs.
RawDocument rawDocument()
{
    platform::PageCanvas canvas;
    printout::Composition composition(canvas, *DBK);
    composition.compose();
    RawDocument doc;
    doc.paper = canvas.paperSize();
    std::vector<platform::PageFont> known;
    auto fontIndex = [&](const platform::PageFont& f) {
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i] == f)
                return int(i);
        known.push_back(f);
        doc.fonts.push_back(platform::printingFont(f));
        return int(known.size() - 1);
    };
    const platform::TextMetrics& m = canvas.metrics();
    auto textOp = [&](const platform::PageFont& f, double x, double y, const QString& t, bool right) {
        return RawOp{
            platform::PageOp::Text, right ? x - m.textWidth(f, t) : x, y + m.ascent(f), 0, 0, t, fontIndex(f), {}, {}};
    };
    const QMarginsF margin = canvas.margins();
    const platform::PageFooter& footer = canvas.footer();
    for (int i = 0; i < canvas.pageCount(); ++i) {
        std::vector<RawOp>& ops = doc.pages.emplace_back();
        for (const platform::PageOp& op : canvas.page(i).ops) {
            if (op.kind == platform::PageOp::Text || op.kind == platform::PageOp::TextRight)
                ops.push_back(textOp(op.font, op.x1, op.y1, op.text, op.kind == platform::PageOp::TextRight));
            else
                ops.push_back({op.kind, op.x1, op.y1, op.x2, op.y2, {}, 0, op.brush, op.picture});
        }
        const double rule = doc.paper.height() - margin.bottom() + 2;
        const double left = margin.left();
        const double right = doc.paper.width() - margin.right();
        if (footer.showLine)
            ops.push_back({platform::PageOp::Line, left, rule, right, rule, {}, 0, {}, {}});
        const platform::PageFont small{9};
        if (!footer.left.isEmpty())
            ops.push_back(textOp(small, left, rule + 1, canvas.footerText(footer.left, i), false));
        if (!footer.right.isEmpty())
            ops.push_back(textOp(small, right, rule + 1, canvas.footerText(footer.right, i), true));
    }
    return doc;
}

// The raw form of the whole work: the band and line rows read with the raw SQLite API
// (prepared once, stepped, bound), and the composed document's drawings (worked out once,
// before timing) painted onto a PDF writer, the painter's font and pen set only when they
// change. Composing - measuring, breaking lines and pages - has no raw form and is left out.
void BM_Printout_RawPdfFloor(benchmark::State& state)
{
    const RawDocument doc = rawDocument();
    const QString pdf = folder->filePath(QStringLiteral("raw.pdf"));
    sqlite3* db = DBK->handle();
    sqlite3_stmt* bands = nullptr;
    sqlite3_stmt* lines = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM TProjektLichtband WHERE PID = ? AND PLBAktKZ = -1 ORDER BY PLBNr", -1, &bands,
                       nullptr);
    sqlite3_prepare_v2(db,
                       "SELECT * FROM TProjektLichtbandStuecklisten WHERE PLBID = ? AND PLBSLAktKZ = -1"
                       " ORDER BY PLBSLZeilenNr",
                       -1, &lines, nullptr);
    int plbid = -1;
    for (int c = 0; c < sqlite3_column_count(bands); ++c)
        if (qstrcmp(sqlite3_column_name(bands, c), "PLBID") == 0)
            plbid = c;
    platform::keepPageBuffers();
    const QPageLayout layout(QPageSize(doc.paper, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    for (auto _ : state) {
        std::int64_t values = 0;
        sqlite3_bind_int64(bands, 1, 1);
        while (sqlite3_step(bands) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(bands); ++c)
                values += sqlite3_column_type(bands, c) == SQLITE_TEXT
                              ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(bands, c)),
                                                  sqlite3_column_bytes(bands, c))
                                    .size()
                              : sqlite3_column_type(bands, c) != SQLITE_NULL;
            sqlite3_bind_int64(lines, 1, sqlite3_column_int64(bands, plbid));
            values += benchsupport::stepAll(lines);
            sqlite3_reset(lines);
        }
        sqlite3_reset(bands);
        benchmark::DoNotOptimize(values);

        QPdfWriter writer(pdf);
        writer.setCreator(QStringLiteral("Vantiko"));
        writer.setPageLayout(layout);
        QPainter p(&writer);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const double s = writer.logicalDpiX() / 25.4;
        QPen rulePen(Qt::black);
        rulePen.setWidthF(0.2 * s);
        rulePen.setCapStyle(Qt::FlatCap);
        for (std::size_t i = 0; i < doc.pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            int font = -1;
            bool textPen = false;
            for (const RawOp& op : doc.pages[i]) {
                switch (op.kind) {
                case platform::PageOp::Text:
                case platform::PageOp::TextRight:
                    if (op.font != font)
                        p.setFont(doc.fonts[std::size_t(font = op.font)]);
                    if (!textPen) {
                        p.setPen(Qt::black);
                        textPen = true;
                    }
                    p.drawText(QPointF(op.x1 * s, op.y1 * s), op.text);
                    break;
                case platform::PageOp::Line:
                    p.setPen(rulePen);
                    textPen = false;
                    p.drawLine(QPointF(op.x1 * s, op.y1 * s), QPointF(op.x2 * s, op.y2 * s));
                    break;
                case platform::PageOp::Rectangle:
                    p.setPen(rulePen);
                    textPen = false;
                    p.setBrush(op.brush.solid ? QBrush(op.brush.color) : QBrush(Qt::NoBrush));
                    p.drawRect(QRectF(QPointF(op.x1 * s, op.y1 * s), QPointF(op.x2 * s, op.y2 * s)).normalized());
                    p.setBrush(Qt::NoBrush);
                    break;
                case platform::PageOp::Picture:
                    p.drawImage(QRectF(op.x1 * s, op.y1 * s, op.x2 * s, op.y2 * s), op.picture);
                    break;
                }
            }
        }
        if (!p.end())
            state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = double(doc.pages.size());
    keepCopy(pdf);
    sqlite3_finalize(bands);
    sqlite3_finalize(lines);
}

BENCHMARK(BM_Printout_ComposeAndWritePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Printout_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Printout_RawPdfFloor)->Unit(benchmark::kMillisecond);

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
