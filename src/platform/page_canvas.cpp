/*
 * Records pages of millimetre drawing operations and measures text on a fixed 1200 dpi reference
 * image, so widths do not depend on the screen. Widths pass through two caches: a process-wide map
 * of per-font FontMeasures guarded by one mutex, and each canvas's own per-font RecentWidths in
 * front of its metrics. Every drawing call goes through add(), which stamps the current font and
 * brush on the operation. touch() emits changed() unless an update bracket is open. beginUpdate()
 * snapshots the frame, the first clear() sets the old pages aside, and endUpdate() compares the
 * result with the snapshot and emits at most once.
 */
#include "platform/page_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace platform {

namespace {

constexpr int kReferenceDpi = 1200;

// The reference device: an image whose resolution is the reference dpi. Only its metrics are
// used; it is never painted.
const QImage& referenceDevice()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        // Dots per metre from dpi: 1200 / 25.4 * 1000 ≈ 47244, rounded to a whole dot.
        const int dpm = int(std::lround(kReferenceDpi / kMmPerInch * 1000.0));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return image;
}

double pixelsToMm(double px)
{
    return px * kMmPerInch / kReferenceDpi;
}

} // namespace

QFont printingFont(const PageFont& f)
{
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // Sizes of zero or below fall back to 1 point.
    font.setPointSizeF(f.pointSize > 0 ? f.pointSize : 1);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

// The widths of the texts one font measured last. Two generations of at most kRecent texts:
// when the young one is full it becomes the old one, and a text found in the old one moves back
// to the young one, so memory stays bounded however long the document or the session.
class RecentWidths {
public:
    // A hit in the old generation is copied into the young one, so texts still in use survive the
    // next switch of generations.
    std::optional<double> find(const QString& text)
    {
        if (const auto it = young_.constFind(text); it != young_.cend())
            return it.value();
        const auto it = old_.constFind(text);
        if (it == old_.cend())
            return std::nullopt;
        const double width = it.value();
        put(text, width);
        return width;
    }
    void put(const QString& text, double width)
    {
        constexpr qsizetype kRecent = 1024;
        // At 1024 entries the young table replaces the old one, and widths held only in the old
        // one are dropped; at most about 2048 widths are kept per font.
        if (young_.size() >= kRecent) {
            old_ = std::move(young_);
            young_ = {};
        }
        young_.insert(text, width);
    }

private:
    QHash<QString, double> young_;
    QHash<QString, double> old_;
};

namespace {

// Metrics per font, kept: setting a font up costs far more than measuring with it, and the
// vertical measures are asked for every text drawn. Measuring a text shapes it, which costs
// more than all the rest of laying it out; article names, numbers and captions come back in
// every printout of a session, so the widths measured last stay with the font too.
struct FontMeasures {
    // Ascent and line height are measured once per font, converted from reference pixels to mm
    // (1200 px = 25.4 mm).
    explicit FontMeasures(const PageFont& font)
        : fm(printingFont(font), &referenceDevice())
        , ascent(pixelsToMm(fm.ascent()))
        , lineHeight(pixelsToMm(fm.ascent() + fm.descent()))
    {
    }
    QFontMetricsF fm;
    double ascent;
    double lineHeight;
    RecentWidths widths;
};

// A single lock covers the cache map and the RecentWidths inside each entry, since textWidth both
// reads and writes them.
QMutex measuresMutex;

// The font's measures; the caller holds measuresMutex.
FontMeasures& measuresOf(const PageFont& font)
{
    // Keyed by every field of PageFont, so equal fonts share one entry; entries are never removed.
    static std::map<std::tuple<double, bool, bool, bool, bool>, std::unique_ptr<FontMeasures>> cache;
    auto& entry = cache[{font.pointSize, font.bold, font.italic, font.underline, font.strikeOut}];
    if (!entry)
        entry = std::make_unique<FontMeasures>(font);
    return *entry;
}

} // namespace

double ReferenceTextMetrics::lineHeight(const PageFont& font) const
{
    const QMutexLocker lock(&measuresMutex);
    return measuresOf(font).lineHeight;
}

double ReferenceTextMetrics::ascent(const PageFont& font) const
{
    const QMutexLocker lock(&measuresMutex);
    return measuresOf(font).ascent;
}

// A width is shaped only on a miss in the font's recent widths, and it is stored under the same
// lock.
double ReferenceTextMetrics::textWidth(const PageFont& font, const QString& text) const
{
    const QMutexLocker lock(&measuresMutex);
    FontMeasures& m = measuresOf(font);
    if (const auto width = m.widths.find(text))
        return *width;
    const double width = pixelsToMm(m.fm.horizontalAdvance(text));
    m.widths.put(text, width);
    return width;
}

std::shared_ptr<const TextMetrics> referenceTextMetrics()
{
    // Created on first call; every canvas built without metrics of its own shares this one.
    static const auto metrics = std::make_shared<const ReferenceTextMetrics>();
    return metrics;
}

struct PageCanvas::MeasuredWidths {
    // Searched linearly by PageFont equality; it sits in front of whatever metrics the canvas has,
    // injected ones included.
    std::vector<std::pair<PageFont, RecentWidths>> fonts;
};

PageCanvas::PageCanvas(std::shared_ptr<const TextMetrics> metrics, QObject* parent)
    : QObject(parent)
    , metrics_(metrics ? std::move(metrics) : referenceTextMetrics())
{
    // The canvas always holds at least one page, so current_ = 0 is valid from the start.
    pages_.emplace_back();
}

PageCanvas::~PageCanvas() = default;

void PageCanvas::setPaperSize(const QSizeF& mm)
{
    if (mm == paper_)
        return;
    paper_ = mm;
    touch();
}

void PageCanvas::setMargins(const QMarginsF& mm)
{
    if (mm == margins_)
        return;
    margins_ = mm;
    touch();
}

void PageCanvas::setMarginsVisible(bool visible)
{
    if (visible == marginsVisible_)
        return;
    marginsVisible_ = visible;
    touch();
}

QString PageCanvas::footerText(const QString& caption, int pageIndex) const
{
    QString text = caption;
    // Page numbers are shown 1-based: page index 0 of 3 pages turns "{PAGE}/{NUMPAGES}" into
    // "1/3".
    text.replace(QLatin1String("{PAGE}"), QString::number(pageIndex + 1));
    text.replace(QLatin1String("{NUMPAGES}"), QString::number(pageCount()));
    return text;
}

void PageCanvas::clear()
{
    // Inside a bracket, the first clear() keeps the old pages for endUpdate to compare, unless
    // they were already edited; later clears just drop pages.
    if (before_ && !before_->pagesKept && !before_->pagesEdited) {
        before_->pages = std::move(pages_);
        before_->pagesKept = true;
    }
    pages_.clear();
    pages_.emplace_back();
    current_ = 0;
    touch();
}

void PageCanvas::newPage()
{
    editPages();
    pages_.emplace_back();
    current_ = int(pages_.size()) - 1;
    touch();
}

void PageCanvas::add(PageOp op)
{
    editPages();
    op.font = font_;
    op.brush = brush_;
    pages_[std::size_t(current_)].ops.push_back(std::move(op));
    touch();
}

void PageCanvas::editPages()
{
    // Once the old pages are kept, later edits are judged by comparing the result with them;
    // before that, any edit means the pages already differ.
    if (before_ && !before_->pagesKept)
        before_->pagesEdited = true;
}

void PageCanvas::textOut(double x, double y, const QString& text)
{
    add({PageOp::Text, x, y, 0, 0, text, {}, {}, {}});
}

void PageCanvas::textOutRight(double x, double y, const QString& text)
{
    // The width is measured now in the current font and stored with the op, so painting need not
    // measure it again.
    add({PageOp::TextRight, x, y, 0, 0, text, {}, {}, {}, textWidth(font_, text)});
}

void PageCanvas::line(double x1, double y1, double x2, double y2)
{
    add({PageOp::Line, x1, y1, x2, y2, {}, {}, {}, {}});
}

void PageCanvas::rectangle(double x1, double y1, double x2, double y2)
{
    add({PageOp::Rectangle, x1, y1, x2, y2, {}, {}, {}, {}});
}

void PageCanvas::draw(double x, double y, const QImage& picture, double scale)
{
    if (picture.isNull())
        return;
    // The size is stored in mm, already scaled: a 96×96 image without resolution at scale 2
    // becomes 50.8 mm square.
    add({PageOp::Picture, x, y, graphicWidth(picture) * scale, graphicHeight(picture) * scale, {}, {}, {}, picture});
}

int PageCanvas::textHeight(const QString&) const
{
    // The text is ignored, because every text in a font has the font's line height; 4.23 mm is
    // returned as 423.
    return int(std::lround(metrics_->lineHeight(font_) * 100.0));
}

int PageCanvas::textWidth(const QString& text) const
{
    return int(std::lround(textWidth(font_, text) * 100.0));
}

double PageCanvas::textWidth(const PageFont& font, const QString& text) const
{
    // Created lazily; the method is const, so widths_ is mutable.
    if (!widths_)
        widths_ = std::make_unique<MeasuredWidths>();
    auto entry = std::find_if(widths_->fonts.begin(), widths_->fonts.end(), [&](const auto& f) { return f.first == font; });
    if (entry == widths_->fonts.end())
        entry = widths_->fonts.emplace(widths_->fonts.end(), font, RecentWidths());
    if (const auto width = entry->second.find(text))
        return *width;
    const double width = metrics_->textWidth(font, text);
    entry->second.put(text, width);
    return width;
}

namespace {
double dotsPerMm(int dotsPerMeter)
{
    // A resolution of zero or less counts as none, and 96 dpi (about 3.78 dots per mm) is assumed.
    return dotsPerMeter > 0 ? dotsPerMeter / 1000.0 : 96.0 / kMmPerInch;
}
} // namespace

double PageCanvas::graphicWidth(const QImage& picture)
{
    return picture.isNull() ? 0.0 : picture.width() / dotsPerMm(picture.dotsPerMeterX());
}

double PageCanvas::graphicHeight(const QImage& picture)
{
    return picture.isNull() ? 0.0 : picture.height() / dotsPerMm(picture.dotsPerMeterY());
}

void PageCanvas::beginUpdate()
{
    // Only the outermost begin takes the snapshot; nested ones only count.
    if (updates_++ == 0)
        before_ = Before{paper_, margins_, marginsVisible_, footer_, {}, false, false};
}

void PageCanvas::endUpdate()
{
    // An unmatched endUpdate is ignored, and only the one closing the outermost bracket compares.
    if (updates_ == 0 || --updates_ > 0)
        return;
    const Before& before = *before_;
    // The pages count as unchanged when they were not edited and were either never cleared or
    // rebuilt equal to the kept ones; PageOp equality includes font, brush and picture.
    const bool same = before.paper == paper_ && before.margins == margins_ && before.marginsVisible == marginsVisible_
                      && before.footer == footer_ && !before.pagesEdited && (!before.pagesKept || before.pages == pages_);
    before_.reset();
    if (!same)
        emit changed();
}

void PageCanvas::touch()
{
    if (updates_ == 0)
        emit changed();
}

} // namespace platform
