// A printout of 21 bands x 40 lines: reading, composing and writing the PDF file, beside its
// floors: reading the bands and lines with the record-set layer, and the raw form of the whole
// work - the rows the printout shows read with the raw SQLite API and the composed pages' text
// runs, rules and boxes drawn straight onto a PDF writer, giving the same file. The printout's
// ratio to the raw floors is printed at the end.
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/lichtband.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/page_measure.h"
#include "core/projekt_records.h"
#include "fastest_times.h"
#include "platform/locale.h"
#include "platform/page_render.h"
#include "printout/lichtbaender.h"
#include "printout/printout.h"
#include "printout/printout_data.h"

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

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBands = 21;
constexpr int kLines = 40;

QTemporaryDir* folder = nullptr;

void setUpData()
{
    folder = new QTemporaryDir;
    testsupport::openDemoFolder(folder->path());
    testsupport::addBandsOfLines(*DBK, 1, kBands, kLines);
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

// One printout as the program makes it: the rows read, the pages composed, the PDF file
// written; the number of pages, 0 when the file could not be written.
[[gnu::noinline]] int printOnce(const QString& pdf)
{
    platform::PageCanvas canvas;
    printout::Composition composition(canvas, *DBK);
    composition.compose();
    return platform::writePdf(canvas, pdf) ? canvas.pageCount() : 0;
}

void BM_Printout_ComposeAndWritePdf(benchmark::State& state)
{
    const QString pdf = folder->filePath(QStringLiteral("bench.pdf"));
    int pages = 0;
    for (auto _ : state) {
        pages = printOnce(pdf);
        if (pages == 0)
            state.SkipWithError("PDF not written");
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

// The PDF file of the composed document, painted as a raw writer would: the drawings worked out
// beforehand, the painter's font and pen set only when they change. `pageState` keeps each page's
// painter state apart (saved at its start, given back at its end), as the program's renderer does
// for every page; that writes the same bytes as the program's file.
[[gnu::noinline]] bool writeRawPdf(const RawDocument& doc, const QString& pdf, bool pageState)
{
    static const QPageLayout layout(QPageSize(doc.paper, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    QPdfWriter writer(pdf);
    writer.setCreator(QStringLiteral("Vantiko"));
    writer.setPageLayout(layout);
    QPainter p(&writer);
    const auto hints = QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform;
    p.setRenderHints(hints);
    const double s = writer.logicalDpiX() / 25.4;
    QPen rulePen(Qt::black);
    rulePen.setWidthF(0.2 * s);
    rulePen.setCapStyle(Qt::FlatCap);
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        if (pageState) {
            p.save();
            p.setRenderHints(hints);
        }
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
        if (pageState)
            p.restore();
    }
    return p.end();
}

// The statements of the raw read, prepared once.
class RawStatements {
public:
    explicit RawStatements(sqlite3* db)
        : db_(db)
    {
    }
    ~RawStatements()
    {
        for (sqlite3_stmt* s : all_)
            sqlite3_finalize(s);
    }
    RawStatements(const RawStatements&) = delete;
    RawStatements& operator=(const RawStatements&) = delete;
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw floor: %s\n", sqlite3_errmsg(db_));
        all_.push_back(s);
        return s;
    }

private:
    sqlite3* db_;
    std::vector<sqlite3_stmt*> all_;
};

int columnOf(sqlite3_stmt* s, const char* name)
{
    for (int c = 0; c < sqlite3_column_count(s); ++c)
        if (qstrcmp(sqlite3_column_name(s, c), name) == 0)
            return c;
    return -1;
}

// Binds `key` to the statement's one parameter, steps it through, and makes it ready again.
std::int64_t readByKey(sqlite3_stmt* s, sqlite3_int64 key)
{
    sqlite3_bind_int64(s, 1, key);
    const std::int64_t values = benchsupport::stepAll(s);
    sqlite3_reset(s);
    return values;
}

// The values of the statement's current row, each converted into what a reader keeps.
std::int64_t rowValues(sqlite3_stmt* s)
{
    std::int64_t values = 0;
    for (int c = 0; c < sqlite3_column_count(s); ++c) {
        sqlite3_value* v = sqlite3_column_value(s, c);
        values += sqlite3_value_type(v) == SQLITE_TEXT
                      ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v)).size()
                      : sqlite3_value_type(v) != SQLITE_NULL;
    }
    return values;
}

// The rows the printout shows, read raw, each once: the firm and the customer, each with its
// telephone, fax and e-mail entries; the bands and, for each, its lines, its article, its
// currency and the text beside its blind units.
struct RawRead {
    explicit RawRead(sqlite3* db)
        : statements(db)
        , firm(statements.prepare("SELECT * FROM TFirma WHERE FID = ? AND FAktKZ = -1"))
        , customer(statements.prepare("SELECT * FROM TKunden WHERE KDID = ? AND KDAktKZ = -1"))
        , communication(statements.prepare("SELECT a.*, b.KomArt FROM TKommunikation a, TKommunikationsarten b"
                                           " WHERE a.KomNrArt = b.KomArtID AND a.KomID = ? AND a.KomAktKZ = -1"
                                           " AND b.KomArtAktKZ = -1 AND b.KomArt IN ('Telefon', 'Fax', 'e-Mail')"
                                           " ORDER BY a.KomLfdnr"))
        , bands(statements.prepare("SELECT * FROM TProjektLichtband WHERE PID = ? AND PLBAktKZ = -1 ORDER BY PLBNr"))
        , lines(statements.prepare("SELECT * FROM TProjektLichtbandStuecklisten WHERE PLBID = ? AND PLBSLAktKZ = -1"
                                   " ORDER BY PLBSLZeilenNr"))
        , article(statements.prepare("SELECT * FROM TArtikel WHERE ArtNr = ? AND ArtAktKZ = -1"))
        , currency(statements.prepare("SELECT * FROM TPreisWaehrung WHERE PWID = ? AND PWAktKZ = -1"))
        , text(statements.prepare("SELECT t.* FROM TText t, TTextTypen y WHERE t.TXTTyp = y.TXTTypId"
                                  " AND y.TXTTypBez = ? AND y.TXTTypAktKZ = -1 AND t.TXTSprache = ? AND t.TXTLfdNr = 1"
                                  " AND t.TXTAktKZ = -1 ORDER BY t.TXTID"))
        , firmKomId(columnOf(firm, "KomID"))
        , customerKomId(columnOf(customer, "KomID"))
        , plbid(columnOf(bands, "PLBID"))
        , artNr(columnOf(bands, "ArtNr"))
        , pwid(columnOf(bands, "PLBPWID"))
        , reflector(columnOf(bands, "PLBBlindEhtMitReflektor"))
        , firmId(DBK->scalar(QStringLiteral("SELECT MIN(FID) FROM TFirma")).toInteger().value_or(0))
    {
    }

    [[gnu::noinline]] std::int64_t read()
    {
        std::int64_t values =
            addressee(firm, firmId, firmKomId) + addressee(customer, VProjekt.VKDIDStr.toLongLong(), customerKomId);
        sqlite3_bind_int64(bands, 1, VProjekt.VPIDStr.toLongLong());
        while (sqlite3_step(bands) == SQLITE_ROW) {
            values += rowValues(bands);
            values += readByKey(lines, sqlite3_column_int64(bands, plbid));
            values += readByKey(currency, sqlite3_column_int64(bands, pwid));
            sqlite3_bind_value(article, 1, sqlite3_column_value(bands, artNr));
            values += benchsupport::stepAll(article);
            sqlite3_reset(article);
            sqlite3_bind_text(text, 1, sqlite3_column_int(bands, reflector) ? "\"mit Reflektor\"" : "\"ohne Reflektor\"", -1,
                              SQLITE_STATIC);
            sqlite3_bind_int(text, 2, liLanguageID);
            values += benchsupport::stepAll(text);
            sqlite3_reset(text);
        }
        sqlite3_reset(bands);
        return values;
    }

    // The firm's or customer's row by its key, then its communication entries.
    std::int64_t addressee(sqlite3_stmt* s, sqlite3_int64 key, int komIdColumn)
    {
        sqlite3_bind_int64(s, 1, key);
        std::int64_t values = 0;
        std::optional<sqlite3_int64> komId;
        if (sqlite3_step(s) == SQLITE_ROW) {
            values += rowValues(s);
            komId = sqlite3_column_int64(s, komIdColumn);
        }
        sqlite3_reset(s);
        return komId ? values + readByKey(communication, *komId) : values;
    }

    RawStatements statements;
    sqlite3_stmt* firm;
    sqlite3_stmt* customer;
    sqlite3_stmt* communication;
    sqlite3_stmt* bands;
    sqlite3_stmt* lines;
    sqlite3_stmt* article;
    sqlite3_stmt* currency;
    sqlite3_stmt* text;
    int firmKomId, customerKomId, plbid, artNr, pwid, reflector;
    qint64 firmId;
};

// The raw form of the whole work: the rows the printout shows read with the raw SQLite API
// (each statement prepared once), and the composed document's drawings (worked out once, before
// timing) written to a PDF file that matches the program's byte for byte but for its date.
// Composing - measuring, breaking lines and pages - has no raw form and is left out.
void BM_Printout_RawPdfFloor(benchmark::State& state)
{
    const RawDocument doc = rawDocument();
    const QString pdf = folder->filePath(QStringLiteral("raw.pdf"));
    RawRead rows(DBK->handle());
    platform::keepPageBuffers();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rows.read());
        if (!writeRawPdf(doc, pdf, true))
            state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = double(doc.pages.size());
    keepCopy(pdf);
}

// The earlier floor: only the bands and their lines read, and the pages written without keeping
// their painter states apart.
void BM_Printout_RawPdfFloorBandsOnly(benchmark::State& state)
{
    const RawDocument doc = rawDocument();
    const QString pdf = folder->filePath(QStringLiteral("raw_bands_only.pdf"));
    RawRead rows(DBK->handle());
    platform::keepPageBuffers();
    for (auto _ : state) {
        std::int64_t values = 0;
        sqlite3_bind_int64(rows.bands, 1, 1);
        while (sqlite3_step(rows.bands) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(rows.bands); ++c)
                values += sqlite3_column_type(rows.bands, c) == SQLITE_TEXT
                              ? QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows.bands, c)),
                                                  sqlite3_column_bytes(rows.bands, c))
                                    .size()
                              : sqlite3_column_type(rows.bands, c) != SQLITE_NULL;
            values += readByKey(rows.lines, sqlite3_column_int64(rows.bands, rows.plbid));
        }
        sqlite3_reset(rows.bands);
        benchmark::DoNotOptimize(values);
        if (!writeRawPdf(doc, pdf, false))
            state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = double(doc.pages.size());
    keepCopy(pdf);
}

BENCHMARK(BM_Printout_ComposeAndWritePdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Printout_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Printout_RawPdfFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Printout_RawPdfFloorBandsOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    platform::setProgramLocale(QStringLiteral("de_DE"));
    setUpData();
    benchmark::Initialize(&argc, argv);
    benchsupport::FastestTimes reporter([](const benchsupport::FastestTimes& t) {
        for (const char* floor : {"BM_Printout_RawPdfFloor", "BM_Printout_RawPdfFloorBandsOnly"})
            t.printRatio(std::string("printout / ") + floor, "BM_Printout_ComposeAndWritePdf", floor, "ms");
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printout::freeBands();
    Set_GmPreview(nullptr);
    DBK.reset();
    delete folder;
    return 0;
}
