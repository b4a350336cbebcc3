/*
 * Shows one page of a PageCanvas inside a scroll area, with a PreviewSheet as the scrolled widget,
 * sized to the paper at the current zoom plus a gutter on every side. Every change of canvas, zoom
 * or gutter goes through refresh(), which resizes and repaints the sheet; the sheet paints the
 * page using the preview's dotsPerMm(). A fit mode recomputes the zoom on each resize until an
 * explicit zoom clears it. PageNavigator wires tool buttons to the preview's slots. PageThumbnails
 * rebuilds its icons on documentChanged and follows pageChanged, blocking its own signals so that
 * selection and page do not feed back into each other.
 */
#include "platform/ui/page_preview.h"

#include "platform/language.h"
#include "platform/page_render.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Upper zoom bound in percent; the lower bound is the preview's own minZoom_.
constexpr int kMaxZoom = 800;
constexpr int kZoomStep = 10;
} // namespace

// The paper at the zoom, with the gutter around it.
class PreviewSheet : public QWidget {
public:
    explicit PreviewSheet(PagePreview* preview)
        : QWidget(preview)
        , preview_(preview)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The whole sheet is filled first, so the gutter, and a sheet with no canvas or an
        // updating one, show only the dark background.
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        PageCanvas* canvas = preview_->canvas_;
        if (!canvas || canvas->updating() || canvas->pageCount() == 0)
            return;
        const int g = preview_->gutter_;
        // Moves the paper's corner to (g, g), inside the gutter refresh() added to the sheet's
        // size.
        painter.translate(g, g);
        RenderOptions options;
        options.dotsPerMm = preview_->dotsPerMm();
        options.marginGuides = true;
        options.paintPaper = true;
        renderPage(painter, *canvas, std::clamp(preview_->page_, 0, canvas->pageCount() - 1), options);
    }

private:
    PagePreview* preview_;
};

PagePreview::PagePreview(QWidget* parent)
    : QScrollArea(parent)
{
    sheet_ = new PreviewSheet(this);
    setWidget(sheet_);
    // The sheet keeps the size refresh() gives it, so scroll bars appear when the paper outgrows
    // the viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    refresh();
}

void PagePreview::setCanvas(PageCanvas* canvas)
{
    // Drops the old canvas's connections so its changed signal no longer reaches this preview.
    if (canvas_)
        disconnect(canvas_, nullptr, this, nullptr);
    canvas_ = canvas;
    page_ = 0;
    if (canvas_) {
        connect(canvas_, &PageCanvas::changed, this, [this] {
            // Keeps the page in range after pages vanish, e.g. page 4 of a document now of 3 pages
            // becomes 2; pageChanged is not emitted here.
            if (page_ >= canvas_->pageCount())
                page_ = std::max(0, canvas_->pageCount() - 1);
            refresh();
            emit documentChanged();
        });
    }
    refresh();
    emit documentChanged();
    emit pageChanged(page_);
}

void PagePreview::setGutter(int pixels)
{
    gutter_ = std::max(0, pixels);
    refresh();
}

double PagePreview::dotsPerMm() const
{
    return zoom_ / 100.0 * logicalDpiX() / kMmPerInch;
}

void PagePreview::setPage(int index)
{
    const int count = canvas_ ? canvas_->pageCount() : 0;
    // With no pages the index is 0; an unchanged index returns without a signal, so nextPage on
    // the last page emits nothing.
    const int clamped = count == 0 ? 0 : std::clamp(index, 0, count - 1);
    if (clamped == page_)
        return;
    page_ = clamped;
    sheet_->update();
    emit pageChanged(page_);
}

void PagePreview::lastPage()
{
    // An empty canvas gives -1, which setPage clamps to 0.
    setPage(canvas_ ? canvas_->pageCount() - 1 : 0);
}

void PagePreview::setZoom(int percent)
{
    // An explicit zoom ends fit mode, so later resizes keep it.
    fit_ = Fit::None;
    setZoomKeepingFit(percent);
}

void PagePreview::setZoomKeepingFit(int percent)
{
    // For example, zoomOut at 40 % with the default minimum 38 asks for 30 and gets 38.
    zoom_ = std::clamp(percent, minZoom_, kMaxZoom);
    refresh();
}

void PagePreview::zoomIn()
{
    setZoom(zoom_ + kZoomStep);
}

void PagePreview::zoomOut()
{
    setZoom(zoom_ - kZoomStep);
}

void PagePreview::applyFit(Fit fit)
{
    // The mode is stored even without a canvas; only a later resize with a canvas applies it.
    fit_ = fit;
    if (!canvas_ || fit == Fit::None)
        return;
    // Zoom at which the page fills the viewport less both gutters; floor rounds it down so the
    // page does not exceed that area, though the minimum zoom can still exceed it.
    const QSize avail = viewport()->size() - QSize(2 * gutter_, 2 * gutter_);
    const double perMm100 = logicalDpiX() / kMmPerInch / 100.0; // pixels per mm at 1 %
    const double byWidth = avail.width() / (canvas_->pageWidth() * perMm100);
    const double byHeight = avail.height() / (canvas_->pageHeight() * perMm100);
    double z = fit == Fit::Width ? byWidth : fit == Fit::Height ? byHeight : std::min(byWidth, byHeight);
    setZoomKeepingFit(int(std::floor(z)));
}

void PagePreview::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    if (fit_ != Fit::None)
        applyFit(fit_);
}

void PagePreview::refresh()
{
    // Without a canvas the sheet is sized for 210 x 297 mm.
    const QSizeF paper = canvas_ ? canvas_->paperSize() : QSizeF(210, 297);
    const double s = dotsPerMm();
    // ceil keeps a fractional pixel at the paper's edge inside the sheet.
    sheet_->resize(int(std::ceil(paper.width() * s)) + 2 * gutter_, int(std::ceil(paper.height() * s)) + 2 * gutter_);
    sheet_->update();
}

PageNavigator::PageNavigator(PagePreview* preview, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    struct Entry {
        const char* text;
        const char* german;
        const char* english;
        void (PagePreview::*slot)();
    };
    const Entry entries[] = {
        {"|<", "Erste Seite", "First page", &PagePreview::firstPage},
        {"<", "Vorige Seite", "Previous page", &PagePreview::previousPage},
        {">", "Nächste Seite", "Next page", &PagePreview::nextPage},
        {">|", "Letzte Seite", "Last page", &PagePreview::lastPage},
        {"+", "Vergrößern", "Zoom in", &PagePreview::zoomIn},
        {"-", "Verkleinern", "Zoom out", &PagePreview::zoomOut},
        {"1:1", "Originalgröße", "Actual size", &PagePreview::actualSize},
        {"↔", "Seitenbreite", "Fit width", &PagePreview::fitWidth},
        {"↕", "Seitenhöhe", "Fit height", &PagePreview::fitHeight},
        {"▭", "Ganze Seite", "Whole page", &PagePreview::fitPage},
    };
    for (const Entry& e : entries) {
        QToolButton* b =
            button(QString::fromUtf8(e.text), inProgramLanguage(QString::fromUtf8(e.german), QString::fromUtf8(e.english)));
        // Each button calls its entry's member slot on the preview it was built for.
        connect(b, &QToolButton::clicked, preview, e.slot);
        layout->addWidget(b);
    }
}

QToolButton* PageNavigator::button(const QString& text, const QString& tip)
{
    auto* b = new QToolButton(this);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

PageThumbnails::PageThumbnails(PagePreview* preview, QWidget* parent)
    : QListWidget(parent)
    , preview_(preview)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(QSize(56, 80));
    setSpacing(4);
    connect(preview, &PagePreview::documentChanged, this, &PageThumbnails::rebuild);
    connect(preview, &PagePreview::pageChanged, this, [this](int index) {
        // Blocks currentRowChanged so following the preview does not call setPage back.
        const QSignalBlocker block(*this);
        setCurrentRow(index);
    });
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 comes from an emptied list and is ignored.
        if (preview_ && row >= 0)
            preview_->setPage(row);
    });
    rebuild();
}

void PageThumbnails::rebuild()
{
    // Signals stay blocked while clearing and filling, so the transient rows never move the
    // preview's page.
    const QSignalBlocker block(*this);
    clear();
    PageCanvas* canvas = preview_ ? preview_->canvas() : nullptr;
    if (!canvas || canvas->updating())
        return;
    const QSize size = iconSize();
    // One scale for both sides keeps the page's shape inside the icon; for A4 in 56 x 80 it is
    // min(0.267, 0.269), so the width decides.
    const double s = std::min(size.width() / canvas->pageWidth(), size.height() / canvas->pageHeight());
    for (int i = 0; i < canvas->pageCount(); ++i) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            RenderOptions options;
            options.dotsPerMm = s;
            options.paintPaper = true;
            renderPage(painter, *canvas, i, options);
        }
        addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)),
                                    inProgramLanguage(QStringLiteral("Seite %1"), QStringLiteral("Page %1")).arg(i + 1)));
    }
    setCurrentRow(preview_->page());
}

} // namespace platform
