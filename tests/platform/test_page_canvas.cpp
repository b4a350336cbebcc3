// The page canvas records what is drawn with the state it was drawn in; one renderer paints
// it on an image and into a PDF file.
#include "platform/page_canvas.h"
#include "platform/page_render.h"
#include "support/fake_metrics.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace platform;

namespace {
// Shared metrics for the canvas tests; with a factor of 1.5 the canvas reports four characters as
// 600, so the factor sets the width each character is measured at.
std::shared_ptr<const TextMetrics> fake(double k = 2.0)
{
    return std::make_shared<testsupport::FakeMetrics>(k);
}
} // namespace

TEST(PageCanvas, RecordsOperationsWithTheirFontAndBrushOnTheCurrentPage)
{
    // A new canvas already holds one empty page, the current one.
    PageCanvas c(fake());
    EXPECT_EQ(c.pageCount(), 1);
    EXPECT_FALSE(c.brush().solid) << "the brush starts clear";
    // PageFont is braced as size in points, then bold; ops recorded from here on carry this font
    // until the next setFont.
    c.setFont({14, true});
    c.textOut(10, 20, QStringLiteral("Kopf"));
    // Only ops recorded after this carry the solid brush: the text already on page 0 keeps the
    // clear one, as checked below.
    c.setBrushColor(QColor(192, 192, 192));
    c.rectangle(10, 69, 200, 82);
    // Moves the current page to index 1; ops go to the new page, and font and brush carry over.
    c.newPage();
    c.setFont({10});
    c.textOutRight(199, 30, QStringLiteral("12,50"));
    c.line(10, 40, 200, 40);

    ASSERT_EQ(c.pageCount(), 2);
    EXPECT_EQ(c.currentPage(), 1);
    // Each page keeps its ops in the order they were drawn.
    const auto& p1 = c.page(0).ops;
    ASSERT_EQ(p1.size(), 2u);
    EXPECT_EQ(p1[0].kind, PageOp::Text);
    EXPECT_EQ(p1[0].text, QStringLiteral("Kopf"));
    EXPECT_EQ(p1[0].font, (PageFont{14, true}));
    EXPECT_FALSE(p1[0].brush.solid);
    EXPECT_EQ(p1[1].kind, PageOp::Rectangle);
    EXPECT_TRUE(p1[1].brush.solid) << "setting a colour makes the brush solid";
    EXPECT_EQ(p1[1].brush.color, QColor(192, 192, 192));
    const auto& p2 = c.page(1).ops;
    ASSERT_EQ(p2.size(), 2u);
    EXPECT_EQ(p2[0].kind, PageOp::TextRight);
    // For a right-aligned text x1 holds the right edge given to textOutRight, not a computed left
    // edge.
    EXPECT_DOUBLE_EQ(p2[0].x1, 199);
    EXPECT_EQ(p2[0].font, PageFont{10});
    EXPECT_EQ(p2[1].kind, PageOp::Line);

    // Clearing drops every page and leaves one empty page as the current page, as a new canvas
    // has.
    c.clear();
    EXPECT_EQ(c.pageCount(), 1);
    EXPECT_EQ(c.currentPage(), 0);
    EXPECT_TRUE(c.page(0).ops.empty());
}

TEST(PageCanvas, MeasuresInHundredthsOfAMillimetreInTheCurrentFont)
{
    PageCanvas c(fake(1.5));
    // Whole hundredths of a millimetre: four characters at 1.5 mm each give 6.00 mm, reported as
    // 600.
    EXPECT_EQ(c.textWidth(QStringLiteral("abcd")), 600);
    c.setFontSize(12);
    EXPECT_EQ(c.textHeight(QStringLiteral("x")), 474);
}

namespace {
// Widths that differ by size and style, and a count of what was measured.
class CountingMetrics : public testsupport::FakeMetrics {
public:
    // Width is characters times points over ten, plus 0.5 when bold: "abcd" is 4.0 at 10 pt, 4.5
    // at 10 pt bold and 8.0 at 20 pt, so a width taken from the wrong font shows.
    double textWidth(const PageFont& font, const QString& text) const override
    {
        ++asked;
        return double(text.size()) * font.pointSize / 10 + (font.bold ? 0.5 : 0);
    }
    // Mutable because textWidth is const; it counts every measurement the canvas really asks for.
    mutable int asked = 0;
};
} // namespace

TEST(PageCanvas, KeptWidthsBelongToTheirFontAndStayRightPastTheirBound)
{
    const auto metrics = std::make_shared<CountingMetrics>();
    PageCanvas c(metrics);
    const QString t = QStringLiteral("abcd");
    // The second round must be served from kept widths, so the count stays at three, one per font.
    for (int round = 0; round < 2; ++round) {
        EXPECT_DOUBLE_EQ(c.textWidth(PageFont{10}, t), 4.0);
        EXPECT_DOUBLE_EQ(c.textWidth(PageFont{10, true}, t), 4.5);
        EXPECT_DOUBLE_EQ(c.textWidth(PageFont{20}, t), 8.0);
    }
    EXPECT_EQ(metrics->asked, 3) << "each font measures the text once";
    c.setFont({20});
    // The 20-pt width of four characters, 8.0 mm, in hundredths.
    EXPECT_EQ(c.textWidth(t), 800) << "the current font's width, not another font's";

    // Far more texts than are kept: every width stays the font's own, a recent one is not
    // measured again, and one long gone is measured afresh.
    for (int i = 0; i < 5000; ++i)
        ASSERT_DOUBLE_EQ(c.textWidth(PageFont{10}, QString::number(i)), QString::number(i).size());
    // Measurements so far; the checks below count only the ones that follow.
    const int asked = metrics->asked;
    // The last text measured is still kept, so no new measurement is asked for.
    EXPECT_DOUBLE_EQ(c.textWidth(PageFont{10}, QStringLiteral("4999")), 4.0);
    EXPECT_EQ(metrics->asked, asked);
    // "abcd" at 10 pt and "7" were measured long before the last of the 5000 texts; both are
    // measured again, the two extra calls checked next, and still give their own width.
    EXPECT_DOUBLE_EQ(c.textWidth(PageFont{10}, t), 4.0);
    EXPECT_DOUBLE_EQ(c.textWidth(PageFont{10}, QStringLiteral("7")), 1.0);
    EXPECT_EQ(metrics->asked, asked + 2);
}

TEST(PageCanvas, PicturesHaveTheirNaturalSizeAndAZeroSizePictureDrawsNothing)
{
    PageCanvas c(fake());
    QImage img(200, 100, QImage::Format_RGB32);
    img.setDotsPerMeterX(4000); // 4 px per mm
    img.setDotsPerMeterY(4000);
    // 4000 dots per metre is 4 px per mm: 200 px give 50 mm and 100 px give 25 mm.
    EXPECT_DOUBLE_EQ(PageCanvas::graphicWidth(img), 50.0);
    EXPECT_DOUBLE_EQ(PageCanvas::graphicHeight(img), 25.0);
    QImage noDpi(96, 96, QImage::Format_RGB32);
    noDpi.setDotsPerMeterX(0);
    noDpi.setDotsPerMeterY(0);
    // With no resolution the image counts as 96 dpi, so 96 px are one inch, 25.4 mm.
    EXPECT_NEAR(PageCanvas::graphicWidth(noDpi), 25.4, 0.01) << "96 dpi without a resolution";
    // A null image has no size.
    EXPECT_EQ(PageCanvas::graphicWidth(QImage()), 0.0);

    // Scale 0.5 records the picture at half its natural size.
    c.draw(10, 20, img, 0.5);
    // A null image records no op, whatever the scale.
    c.draw(10, 20, QImage(), 2.0);
    ASSERT_EQ(c.page(0).ops.size(), 1u);
    // x2 and y2 hold the drawn size, not an end point: 50 × 0.5 = 25 and 25 × 0.5 = 12.5, though
    // the picture starts at x 10.
    EXPECT_DOUBLE_EQ(c.page(0).ops[0].x2, 25.0);
    EXPECT_DOUBLE_EQ(c.page(0).ops[0].y2, 12.5);
}

TEST(PageCanvas, UpdateBracketAnnouncesOnceAndIsReleasedOnEveryPath)
{
    PageCanvas c(fake());
    QSignalSpy spy(&c, &PageCanvas::changed);
    try {
        // The guard opens the update bracket; changes inside it announce nothing until it closes.
        PageUpdateGuard guard(c);
        c.clear();
        c.textOut(1, 1, QStringLiteral("a"));
        c.newPage();
        EXPECT_EQ(spy.count(), 0);
        // Leaving by an exception must still close the bracket through the guard's destructor.
        throw std::runtime_error("mid-composition");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(c.updating());
    // The clear, the text and the new page are announced together, once.
    EXPECT_EQ(spy.count(), 1);
    c.endUpdate(); // an unbalanced end does no harm
    EXPECT_FALSE(c.updating());
}

// A recomposition announces itself only where it leaves the document otherwise than it found it:
// the same pages again on the same frame are not drawn again, any difference is, once; a value
// set again outside a bracket announces nothing.
TEST(PageCanvas, ABracketThatLeavesTheDocumentAsItWasAnnouncesNothing)
{
    // What a composition sets: the frame, and two pages with a text, a right-aligned text, a
    // rule, a box and a picture.
    struct Look {
        // The defaults are the baseline composition; each case below changes one field of it.
        QSizeF paper{210, 297};
        QMarginsF margins{10, 20, 10, 25};
        bool guides = true;
        bool footer = true;
        QString footerRight;
        double textY = 20;
        double fontSize = 10;
        QColor box = Qt::gray;
        QColor picture = Qt::red;
        // Pages beyond the second are added empty by the loop at the end of compose.
        int pages = 2;
    };
    const auto compose = [](PageCanvas& c, const Look& look) {
        // The whole composition, frame included, sits in one bracket, so whether anything changed
        // is decided once, when it closes.
        const PageUpdateGuard bracket(c);
        c.setPaperSize(look.paper);
        c.setMargins(look.margins);
        c.setMarginsVisible(look.guides);
        // The footer is changed in place through the reference the canvas hands out.
        c.footer().visible = look.footer;
        c.footer().left = QStringLiteral("Halvex");
        c.footer().right = look.footerRight;
        c.clear();
        // Starts from the clear brush, so a repeated composition records its text with the same
        // brush as the first, whatever brush the canvas was left with.
        c.setBrush(PageBrush{});
        c.setFont({look.fontSize});
        c.textOut(10, look.textY, QStringLiteral("Angebot"));
        c.setFont({10});
        c.textOutRight(200, 20, QStringLiteral("12,50"));
        c.newPage();
        c.line(10, 40, 200, 40);
        c.setBrushColor(look.box);
        c.rectangle(10, 50, 200, 60);
        // A fresh 4×4 picture each time, so "another picture" differs only in its pixels' colour.
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(look.picture);
        c.draw(10, 70, picture, 1.0);
        for (int p = 2; p < look.pages; ++p)
            c.newPage();
    };
    struct Case {
        const char* what;
        std::function<void(Look&)> change;
        // How often changed must fire during the second composition.
        int announced;
    };
    const Case cases[] = {
        {"the same pages", [](Look&) {}, 0},
        {"a text elsewhere", [](Look& l) { l.textY = 21; }, 1},
        {"a text in another font", [](Look& l) { l.fontSize = 11; }, 1},
        {"a box in another colour", [](Look& l) { l.box = Qt::black; }, 1},
        {"another picture", [](Look& l) { l.picture = Qt::blue; }, 1},
        {"a page more", [](Look& l) { l.pages = 3; }, 1},
        {"another paper", [](Look& l) { l.paper = QSizeF(215.9, 279.4); }, 1},
        {"other margins", [](Look& l) { l.margins.setLeft(11); }, 1},
        {"no guides", [](Look& l) { l.guides = false; }, 1},
        {"another footer", [](Look& l) { l.footerRight = QStringLiteral("Seite {PAGE}"); }, 1},
        {"no footer", [](Look& l) { l.footer = false; }, 1},
    };
    // Each case gets a fresh canvas; the spy is attached after the baseline composition, so only
    // the second one is counted.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PageCanvas c(fake());
        compose(c, Look());
        QSignalSpy spy(&c, &PageCanvas::changed);
        Look look;
        // Applies this case's single change to a default Look.
        k.change(look);
        compose(c, look);
        EXPECT_EQ(spy.count(), k.announced);
        // Every bracket opened by compose is closed again.
        EXPECT_FALSE(c.updating());
    }

    // Pages drawn on without being cleared first.
    PageCanvas c(fake());
    compose(c, Look());
    QSignalSpy spy(&c, &PageCanvas::changed);
    {
        const PageUpdateGuard bracket(c);
        // Draws on the current page, the second, without a clear; the added text must count as a
        // change.
        c.textOut(10, 90, QStringLiteral("x"));
    }
    EXPECT_EQ(spy.count(), 1);

    // Values set again, outside a bracket.
    spy.clear();
    // Each setter gets the value it already holds, so nothing changes and nothing is announced.
    c.setPaperSize(c.paperSize());
    c.setMargins(c.margins());
    c.setMarginsVisible(c.marginsVisible());
    EXPECT_EQ(spy.count(), 0);
    // A real change outside a bracket is announced at once, without waiting for any bracket.
    c.setMarginsVisible(!c.marginsVisible());
    EXPECT_EQ(spy.count(), 1);
}

TEST(PageCanvas, FooterPlaceholdersResolvePerPage)
{
    PageCanvas c(fake());
    c.newPage();
    c.newPage();
    // Page index 1 prints as 2 and NUMPAGES is the page count, 3; the text around the
    // placeholders, double space included, is kept.
    EXPECT_EQ(c.footerText(QStringLiteral("Seite:  {PAGE} von {NUMPAGES}"), 1), QStringLiteral("Seite:  2 von 3"));
}

TEST(ReferenceTextMetrics, UnhintedLiberationSansLineHeights)
{
    // Ascent plus descent of the printing font is 1.117 em: about 3.94 mm at 10 pt.
    const auto m = referenceTextMetrics();
    // 10 pt is about 3.528 mm, and 3.528 × 1.117 ≈ 3.94; 15 pt gives 5.292 × 1.117 ≈ 5.91.
    EXPECT_NEAR(m->lineHeight(PageFont{10}), 3.94, 0.02);
    EXPECT_NEAR(m->lineHeight(PageFont{15, true}), 5.91, 0.03);
    const double w = m->textWidth(PageFont{10}, QStringLiteral("99.999,99"));
    EXPECT_GT(w, 14.0);
    EXPECT_LT(w, 16.0);
    // The bold face measures wider than the regular one for the same text.
    EXPECT_GT(m->textWidth(PageFont{10, true}, QStringLiteral("Lichtbandsystem")),
              m->textWidth(PageFont{10}, QStringLiteral("Lichtbandsystem")));
}

TEST(ReferenceTextMetrics, KeptWidthsAreEachFontsOwnMeasurePastTheirBound)
{
    // The printing font measured afresh on a device of the reference resolution.
    QImage device(1, 1, QImage::Format_ARGB32);
    // 1200 dots per inch in dots per metre: 1200 / 25.4 × 1000 ≈ 47244.
    device.setDotsPerMeterX(int(std::lround(1200 / 25.4 * 1000.0)));
    device.setDotsPerMeterY(device.dotsPerMeterX());
    auto fresh = [&](const PageFont& f, const QString& t) {
        // An advance in device dots times 25.4 / 1200 gives millimetres, the unit the metrics
        // return.
        return QFontMetricsF(printingFont(f), &device).horizontalAdvance(t) * 25.4 / 1200;
    };
    const auto m = referenceTextMetrics();
    const PageFont fonts[] = {{9}, {9, true}, {14, true, false, true}};
    auto text = [](int i) { return QStringLiteral("Position %1 des Lichtbands W").arg(i); };
    // Far more texts than are kept, the same text in each font in turn: every width is its
    // own font's, whether just measured, asked again at once, or asked again long after.
    for (int i = 0; i < 2600; ++i)
        for (const PageFont& f : fonts)
            ASSERT_DOUBLE_EQ(m->textWidth(f, text(i)), fresh(f, text(i))) << i;
    // 0, 1 and 1500 asked long after, 2599 just measured and then once more at once; exact
    // equality with a fresh measure shows no width is served for another font or text.
    for (int i : {0, 1, 1500, 2599, 2599, 0})
        for (const PageFont& f : fonts)
            ASSERT_DOUBLE_EQ(m->textWidth(f, text(i)), fresh(f, text(i))) << i;
}

namespace {
// Counts the pixels whose grey is below the threshold; QRect's right and bottom are inclusive, so
// the whole area is scanned. A threshold of 250 also counts light grey and antialiased edges.
int darkPixels(const QImage& img, const QRect& area, int below = 128)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(img.pixel(x, y)) < below;
    return n;
}
} // namespace

TEST(PageRender, PaintsTextLinesAndFilledRectanglesAtTheirMillimetres)
{
    PageCanvas c;
    // 100 × 50 mm on a 400 × 200 px image at 4 px per mm.
    c.setPaperSize({100, 50});
    // Without the footer only the drawn ops reach the image.
    c.footer().visible = false;
    c.setFont({20, true});
    c.textOut(5, 5, QStringLiteral("HHHH"));
    c.line(5, 40, 95, 40);
    c.setBrushColor(QColor(192, 192, 192));
    c.rectangle(60, 5, 90, 25);

    QImage img(400, 200, QImage::Format_RGB32); // 4 px per mm
    img.setDotsPerMeterX(4000);
    img.setDotsPerMeterY(4000);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        RenderOptions o;
        o.dotsPerMm = 4;
        renderPage(p, c, 0, o);
    }
    // (5, 5) mm is pixel (20, 20): the text's point is its top left corner.
    EXPECT_GT(darkPixels(img, QRect(20, 20, 100, 40)), 200) << "the text stands below and right of (5, 5)";
    EXPECT_EQ(darkPixels(img, QRect(0, 0, 400, 18)), 0) << "nothing above the text's top";
    // The rule at 40 mm falls on pixel rows 159 and 160.
    EXPECT_GT(darkPixels(img, QRect(20, 159, 360, 2), 250), 300) << "the rule at 40 mm";
    // Rows 150 to 157 stay white, so the rule is thin.
    EXPECT_EQ(darkPixels(img, QRect(20, 150, 360, 8), 250), 0);
    // Pixel (300, 60) is (75, 15) mm, inside the box from (60, 5) to (90, 25) mm.
    EXPECT_EQ(img.pixelColor(300, 60), QColor(192, 192, 192)) << "the silver fill";
    // Pixel 240 is 60 mm, the box's left edge.
    EXPECT_LT(qGray(img.pixel(240, 60)), 128) << "the outline";
}

TEST(PageRender, RightAlignedTextsEndAtTheirEdgeInTheirOwnFont)
{
    // Each right-aligned text paints exactly as the same text drawn from its left edge, its
    // own font's width before the right edge, whatever font the canvas holds afterwards.
    auto page = [](bool rightAligned) {
        PageCanvas c;
        c.setPaperSize({100, 50});
        c.footer().visible = false;
        const struct {
            PageFont font;
            double y;
            QString text;
        } texts[] = {{{20, true}, 5, QStringLiteral("1.234,50")}, {{9}, 25, QStringLiteral("Gesamtpreis")}};
        for (const auto& t : texts) {
            c.setFont(t.font);
            if (rightAligned)
                c.textOutRight(95, t.y, t.text);
            else
                c.textOut(95 - c.metrics().textWidth(t.font, t.text), t.y, t.text);
        }
        // A large font set after drawing must not change how the recorded texts are painted.
        c.setFont({30});
        QImage img(400, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            RenderOptions o;
            o.dotsPerMm = 4;
            renderPage(p, c, 0, o);
        }
        return img;
    };
    const QImage right = page(true);
    EXPECT_EQ(right, page(false));
    // Pixels 300 to 379 are 75 to 94.75 mm.
    EXPECT_GT(darkPixels(right, QRect(300, 20, 80, 30)), 100) << "the bold amount stands left of 95 mm";
    // Pixels 382 to 399 are 95.5 mm and beyond.
    EXPECT_EQ(darkPixels(right, QRect(382, 0, 18, 200)), 0) << "nothing right of 95 mm";
}

TEST(PageRender, WritesEveryPageIntoAPdfFile)
{
    PageCanvas c;
    c.footer().right = QStringLiteral("Seite:  {PAGE} von {NUMPAGES}");
    for (int i = 0; i < 3; ++i) {
        // The canvas already has its first page, so only later pages are added.
        if (i)
            c.newPage();
        c.textOut(20, 30, QStringLiteral("Seite %1").arg(i + 1));
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pdf"));
    QString error;
    ASSERT_TRUE(writePdf(c, path, &error)) << error.toStdString();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // \b keeps "/Type /Pages", the page tree, out of the count, so three matches mean three pages.
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))), 3);

    // A folder that does not exist makes writePdf fail and fill in the error text.
    EXPECT_FALSE(writePdf(c, dir.filePath(QStringLiteral("missing/folder/out.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());
}
