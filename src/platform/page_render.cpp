#include "platform/page_render.h"

#include "platform/language.h"
#include "platform/paper.h"

#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

constexpr double kPenWidthMm = 0.2;
const QColor kSilver(192, 192, 192);

struct Painting {
    QPainter& p;
    const PageCanvas& canvas;
    double s; // device pixels per mm
    double fontScale; // point sizes on the device for a given zoom
    // What the painter holds: setting a font or pen makes the painter look its font up again
    // for the next text, so a run of texts in one style sets them once.
    std::optional<PageFont> font = std::nullopt;
    double ascent = 0; // of `font`, in mm
    std::optional<QColor> textPen = std::nullopt;
    // The device fonts made on this page: a page goes back and forth between a few styles.
    std::vector<std::pair<PageFont, QFont>> made = {};

    QPointF at(double x, double y) const { return {x * s, y * s}; }

    const QFont& deviceFont(const PageFont& f)
    {
        for (const auto& [pageFont, qf] : made)
            if (pageFont == f)
                return qf;
        QFont qf = printingFont(f);
        qf.setPointSizeF(qf.pointSizeF() * fontScale);
        return made.emplace_back(f, std::move(qf)).second;
    }

    void text(const PageFont& f, double x, double y, const QString& t, bool rightAligned, QColor colour = Qt::black)
    {
        if (font != f) {
            p.setFont(deviceFont(f));
            font = f;
            ascent = canvas.metrics().ascent(f);
        }
        if (textPen != colour) {
            p.setPen(colour);
            textPen = colour;
        }
        if (rightAligned)
            x -= canvas.textWidth(f, t);
        p.drawText(at(x, y + ascent), t);
    }

    void blackPen()
    {
        QPen pen(Qt::black);
        pen.setWidthF(kPenWidthMm * s);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        textPen.reset();
    }
};

// The footer inside the bottom margin: a rule 2 mm below the margin line, the captions 1 mm below
// the rule, left, centre and right between the side margins. What is drawn and what is measured
// for the printer's border both come from here.
const PageFont kFooterFont{9};

struct FooterCaption {
    double x; // where the caption begins
    QString text;
};

struct FooterPlacement {
    double rule, left, right;
    std::vector<FooterCaption> captions;
};

FooterPlacement placeFooter(const PageCanvas& canvas, int index)
{
    const PageFooter& f = canvas.footer();
    const QMarginsF m = canvas.margins();
    FooterPlacement placed{canvas.pageHeight() - m.bottom() + 2, m.left(), canvas.pageWidth() - m.right(), {}};
    if (!f.left.isEmpty())
        placed.captions.push_back({placed.left, canvas.footerText(f.left, index)});
    if (!f.centre.isEmpty()) {
        QString t = canvas.footerText(f.centre, index);
        const double x = (placed.left + placed.right - canvas.textWidth(kFooterFont, t)) / 2;
        placed.captions.push_back({x, std::move(t)});
    }
    if (!f.right.isEmpty()) {
        QString t = canvas.footerText(f.right, index);
        const double x = placed.right - canvas.textWidth(kFooterFont, t);
        placed.captions.push_back({x, std::move(t)});
    }
    return placed;
}

double footerCaptionTop(const FooterPlacement& placed)
{
    return placed.rule + 1;
}

} // namespace

// Qt's PDF engine (the PDF file and the printer alike) compresses every page through two fresh
// 16 MB buffers. Under glibc's starting thresholds they land on the top of the heap and go back
// to the system when freed, so each page maps, faults and unmaps 32 MB. Blocks below 32 MB
// taken from the heap, and 64 MB of free top kept before trimming - the highest values glibc's
// own sliding thresholds reach - let every page reuse the same memory. Only touched pages stay
// resident: the buffers hold one page's content.
void keepPageBuffers()
{
#if defined(__GLIBC__)
    static const bool set = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)set;
#endif
}

void renderPage(QPainter& painter, const PageCanvas& canvas, int index, const RenderOptions& options)
{
    if (index < 0 || index >= canvas.pageCount())
        return;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const double deviceDpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    Painting d{painter, canvas, options.dotsPerMm, options.dotsPerMm / (deviceDpi / kMmPerInch)};
    const double w = canvas.pageWidth();
    const double h = canvas.pageHeight();
    const QMarginsF m = canvas.margins();

    if (options.paintPaper)
        painter.fillRect(QRectF(d.at(0, 0), d.at(w, h)), Qt::white);

    if (options.marginGuides && canvas.marginsVisible()) {
        QPen guide(kSilver);
        guide.setStyle(Qt::DotLine);
        guide.setWidthF(0); // cosmetic: one pixel at every zoom
        painter.setPen(guide);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(d.at(0, m.top()), d.at(w, m.top()));
        painter.drawLine(d.at(0, h - m.bottom()), d.at(w, h - m.bottom()));
        painter.drawLine(d.at(m.left(), 0), d.at(m.left(), h));
        painter.drawLine(d.at(w - m.right(), 0), d.at(w - m.right(), h));
    }

    for (const PageOp& op : canvas.page(index).ops) {
        switch (op.kind) {
        case PageOp::Text:
        case PageOp::TextRight:
            d.text(op.font, op.kind == PageOp::TextRight ? op.x1 - op.width : op.x1, op.y1, op.text, false);
            break;
        case PageOp::Line:
            d.blackPen();
            painter.drawLine(d.at(op.x1, op.y1), d.at(op.x2, op.y2));
            break;
        case PageOp::Rectangle:
            d.blackPen();
            painter.setBrush(op.brush.solid ? QBrush(op.brush.color) : QBrush(Qt::NoBrush));
            painter.drawRect(QRectF(d.at(op.x1, op.y1), d.at(op.x2, op.y2)).normalized());
            painter.setBrush(Qt::NoBrush);
            break;
        case PageOp::Picture:
            painter.drawImage(QRectF(d.at(op.x1, op.y1), d.at(op.x1 + op.x2, op.y1 + op.y2)), op.picture);
            break;
        }
    }

    // Footer: the rule, then the captions.
    if (canvas.footer().visible) {
        const FooterPlacement placed = placeFooter(canvas, index);
        if (canvas.footer().showLine) {
            d.blackPen();
            painter.drawLine(d.at(placed.left, placed.rule), d.at(placed.right, placed.rule));
        }
        for (const FooterCaption& c : placed.captions)
            d.text(kFooterFont, c.x, footerCaptionTop(placed), c.text, false);
    }
    painter.restore();
}

std::optional<QRectF> inkedArea(const PageCanvas& canvas, int index)
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool inked = false;
    const auto add = [&](double x1, double y1, double x2, double y2) {
        const double l = std::min(x1, x2), t = std::min(y1, y2), r = std::max(x1, x2), b = std::max(y1, y2);
        left = inked ? std::min(left, l) : l;
        top = inked ? std::min(top, t) : t;
        right = inked ? std::max(right, r) : r;
        bottom = inked ? std::max(bottom, b) : b;
        inked = true;
    };
    const auto addText = [&](const PageFont& font, double x, double y, const QString& text) {
        if (!text.trimmed().isEmpty())
            add(x, y, x + canvas.textWidth(font, text), y + canvas.metrics().lineHeight(font));
    };
    for (const PageOp& op : canvas.page(index).ops) {
        switch (op.kind) {
        case PageOp::Text: addText(op.font, op.x1, op.y1, op.text); break;
        case PageOp::TextRight: addText(op.font, op.x1 - op.width, op.y1, op.text); break;
        case PageOp::Line:
        case PageOp::Rectangle: add(op.x1, op.y1, op.x2, op.y2); break;
        case PageOp::Picture: add(op.x1, op.y1, op.x1 + op.x2, op.y1 + op.y2); break;
        }
    }
    if (canvas.footer().visible) {
        const FooterPlacement placed = placeFooter(canvas, index);
        if (canvas.footer().showLine)
            add(placed.left, placed.rule, placed.right, placed.rule);
        for (const FooterCaption& c : placed.captions)
            addText(kFooterFont, c.x, footerCaptionTop(placed), c.text);
    }
    if (!inked)
        return std::nullopt;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

std::optional<QRectF> inkedArea(const PageCanvas& canvas)
{
    std::optional<QRectF> all;
    for (int i = 0; i < canvas.pageCount(); ++i)
        if (const std::optional<QRectF> inked = inkedArea(canvas, i))
            all = all ? all->united(*inked) : *inked;
    return all;
}

namespace {

// Sets the device to `paper` (millimetres, portrait) with the smallest margins it allows; false
// when it does not then have that paper.
bool takesPaper(QPagedPaintDevice& device, const QSizeF& paper)
{
    // The paper first: a printer checks the margins against what it can print on that paper,
    // and refuses a whole layout (size and all) whose margins it cannot keep.
    device.setPageOrientation(QPageLayout::Portrait);
    device.setPageSize(pageSizeOf(paper));
    // Then the smallest margins it allows; the painter's origin stays the paper's corner.
    const QPageLayout layout = device.pageLayout();
    device.setPageMargins(layout.minimumMargins(), layout.units());
    return samePaper(device.pageLayout().fullRect(QPageLayout::Millimeter).size(), paper);
}

} // namespace

bool renderDocument(QPagedPaintDevice& device, const PageCanvas& canvas)
{
    keepPageBuffers();
    if (!takesPaper(device, canvas.paperSize()))
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    RenderOptions options;
    options.dotsPerMm = device.logicalDpiX() / kMmPerInch;
    for (int i = 0; i < canvas.pageCount(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        renderPage(painter, canvas, i, options);
    }
    return painter.end();
}

bool writePdf(const PageCanvas& canvas, const QString& path, QString* error)
{
    bool ok = false;
    {
        QPdfWriter writer(path);
        writer.setCreator(QStringLiteral("Vantiko"));
        ok = renderDocument(writer, canvas);
    }
    if (!ok && error)
        *error = inProgramLanguage(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden."),
                                   QStringLiteral("The file \"%1\" could not be written."))
                     .arg(QFileInfo(path).absoluteFilePath());
    return ok;
}

} // namespace platform
