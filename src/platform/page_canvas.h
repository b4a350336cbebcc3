#pragma once
// The millimetre page canvas: a document of pages, each recorded as a list of drawing
// operations in millimetres from the top left corner of the paper, with the font and brush
// state each one carries. One renderer (page_render.h) paints them on any device, so the
// preview, the printer and a PDF file show the same pages.
#include <QColor>
#include <QImage>
#include <QMarginsF>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QFont;

namespace platform {

inline constexpr double kMmPerInch = 25.4;

// The drawing font: always the printing font (Arial metrics), so only size and style vary.
struct PageFont {
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const PageFont&, const PageFont&) = default;
};

// The fill of rectangles. Setting a colour makes a clear brush solid.
struct PageBrush {
    bool solid = false;
    QColor color = Qt::white;
    friend bool operator==(const PageBrush&, const PageBrush&) = default;
};

// The printing font with the given size and style, unhinted, mapped to Liberation Sans.
QFont printingFont(const PageFont& font);

// Text measures in millimetres for a font. The real one measures the printing font; tests
// inject fixed figures.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Line height: ascent plus descent of the font (not the ink of a particular text).
    virtual double lineHeight(const PageFont& font) const = 0;
    virtual double ascent(const PageFont& font) const = 0;
    virtual double textWidth(const PageFont& font, const QString& text) const = 0;
};

// Unhinted metrics of the printing font on a 1200 dpi reference device, so that layout does not
// depend on the screen and the preview and the printout agree.
class ReferenceTextMetrics : public TextMetrics {
public:
    double lineHeight(const PageFont& font) const override;
    double ascent(const PageFont& font) const override;
    double textWidth(const PageFont& font, const QString& text) const override;
};

// The shared reference metrics.
std::shared_ptr<const TextMetrics> referenceTextMetrics();

struct PageOp {
    enum Kind { Text, TextRight, Line, Rectangle, Picture };
    Kind kind = Text;
    // Text: top left (TextRight: top right) corner at (x1, y1). Line and Rectangle: from
    // (x1, y1) to (x2, y2). Picture: top left at (x1, y1), size x2 by y2 (already scaled).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    PageFont font;
    PageBrush brush;
    QImage picture;
    // TextRight: the text's width in its font, measured when it was drawn, so that painting
    // the page finds its left edge without measuring it again.
    double width = 0;
    friend bool operator==(const PageOp&, const PageOp&) = default;
};

struct Page {
    std::vector<PageOp> ops;
    friend bool operator==(const Page&, const Page&) = default;
};

// The footer on every page: an optional rule and three captions; "{PAGE}" and "{NUMPAGES}"
// are replaced when the page is drawn.
struct PageFooter {
    bool visible = true;
    bool showLine = false;
    QString left;
    QString centre;
    QString right;
    friend bool operator==(const PageFooter&, const PageFooter&) = default;
};

class PageCanvas : public QObject {
    Q_OBJECT
public:
    explicit PageCanvas(std::shared_ptr<const TextMetrics> metrics = referenceTextMetrics(), QObject* parent = nullptr);
    ~PageCanvas() override;

    // Paper size in millimetres (A4 portrait until set).
    QSizeF paperSize() const { return paper_; }
    void setPaperSize(const QSizeF& mm);
    double pageWidth() const { return paper_.width(); }
    double pageHeight() const { return paper_.height(); }

    // Margins in millimetres; shown as guides in the preview only, they do not move drawing.
    QMarginsF margins() const { return margins_; }
    void setMargins(const QMarginsF& mm);
    bool marginsVisible() const { return marginsVisible_; }
    void setMarginsVisible(bool visible);

    PageFooter& footer() { return footer_; }
    const PageFooter& footer() const { return footer_; }
    // A footer caption with its placeholders resolved for the page (0-based).
    QString footerText(const QString& caption, int pageIndex) const;

    // Pages. After clear() a fresh first page is current; newPage() appends one and makes it
    // current; drawing always goes to the current page.
    void clear();
    void newPage();
    int pageCount() const { return int(pages_.size()); }
    int currentPage() const { return current_; }
    const Page& page(int index) const { return pages_.at(std::size_t(index)); }

    // Drawing state.
    PageFont font() const { return font_; }
    void setFont(const PageFont& font) { font_ = font; }
    void setFontSize(double points) { font_.pointSize = points; }
    PageBrush brush() const { return brush_; }
    void setBrush(const PageBrush& brush) { brush_ = brush; }
    void setBrushColor(const QColor& color)
    {
        brush_.color = color;
        brush_.solid = true;
    }

    void textOut(double x, double y, const QString& text);
    void textOutRight(double x, double y, const QString& text);
    void line(double x1, double y1, double x2, double y2);
    void rectangle(double x1, double y1, double x2, double y2);
    // A picture at its natural size (graphicWidth x graphicHeight) times `scale`.
    void draw(double x, double y, const QImage& picture, double scale);

    // Measures in the current font, in hundredths of a millimetre.
    int textHeight(const QString& text) const;
    int textWidth(const QString& text) const;
    // The width of `text` in `font` in millimetres, as metrics() gives it. The composition
    // measures the same captions, amounts and article numbers again and again, and every
    // painting of the pages measures each right-aligned text once more: the canvas keeps the
    // widths it measured last (a bounded number per font).
    double textWidth(const PageFont& font, const QString& text) const;
    const TextMetrics& metrics() const { return *metrics_; }
    // Natural picture size in millimetres: its own resolution, 96 dpi when it has none.
    static double graphicWidth(const QImage& picture);
    static double graphicHeight(const QImage& picture);

    // Update bracket: while open, no change is announced; closing the last one announces once,
    // and only when the document is not as it was when the first one opened (a recomposition
    // that gives the same pages on the same frame is not drawn again).
    void beginUpdate();
    void endUpdate();
    bool updating() const { return updates_ > 0; }

signals:
    // The pages, the paper or the frame changed (not sent inside an update bracket).
    void changed();

private:
    void add(PageOp op);
    // The pages are changed other than by clear().
    void editPages();
    void touch();

    std::shared_ptr<const TextMetrics> metrics_;
    QSizeF paper_{210, 297};
    QMarginsF margins_;
    bool marginsVisible_ = false;
    PageFooter footer_;
    std::vector<Page> pages_;
    int current_ = 0;
    PageFont font_;
    PageBrush brush_;
    int updates_ = 0;
    // The document as the outermost update bracket found it: the frame, and the pages the
    // bracket's first clear() set aside, to be compared with what the bracket leaves.
    struct Before {
        QSizeF paper;
        QMarginsF margins;
        bool marginsVisible = false;
        PageFooter footer;
        std::vector<Page> pages;
        bool pagesKept = false; // cleared: compared with the new ones
        bool pagesEdited = false; // changed without being cleared first: not as they were
    };
    std::optional<Before> before_;
    struct MeasuredWidths;
    mutable std::unique_ptr<MeasuredWidths> widths_;
};

// Keeps an update bracket open for its lifetime, so that every path out closes it.
class PageUpdateGuard {
public:
    explicit PageUpdateGuard(PageCanvas& canvas)
        : canvas_(canvas)
    {
        canvas_.beginUpdate();
    }
    ~PageUpdateGuard() { canvas_.endUpdate(); }
    PageUpdateGuard(const PageUpdateGuard&) = delete;
    PageUpdateGuard& operator=(const PageUpdateGuard&) = delete;

private:
    PageCanvas& canvas_;
};

} // namespace platform
