// The preview shows a page canvas at a zoom, leafs through its pages and shows them only when
// the composition's update bracket has closed.
#include "platform/language.h"
#include "platform/page_canvas.h"
#include "platform/ui/page_preview.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace platform;

namespace {
void threePages(PageCanvas& c)
{
    // A bracket, so the preview is told once about the whole composition; the clear lets the test
    // reuse one canvas and still end with three pages each time.
    PageUpdateGuard guard(c);
    c.clear();
    for (int i = 0; i < 3; ++i) {
        if (i)
            c.newPage();
        c.setFont({24, true});
        c.textOut(20, 20, QStringLiteral("Seite %1").arg(i + 1));
        c.setBrushColor(Qt::black);
        c.rectangle(20, 50, 190, 120);
    }
}
} // namespace

TEST(PagePreview, LeafsZoomsFitsAndShowsThePage)
{
    PageCanvas canvas;
    PagePreview preview;
    PageThumbnails thumbs(&preview);
    preview.resize(862, 660);
    // The canvas is set before composing, so the preview sees the bracket close.
    preview.setCanvas(&canvas);
    threePages(canvas);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));

    // 55 is the preview's starting zoom.
    EXPECT_EQ(preview.zoom(), 55);
    ASSERT_EQ(thumbs.count(), 3);
    EXPECT_EQ(thumbs.item(0)->text(), QStringLiteral("Seite 1")) << "German while no language is set";

    QSignalSpy pages(&preview, &PagePreview::pageChanged);
    // lastPage goes to index 2; nextPage on the last page stays there without a signal, so three
    // changes are counted in all.
    preview.lastPage();
    EXPECT_EQ(preview.page(), 2);
    preview.nextPage();
    EXPECT_EQ(preview.page(), 2);
    // Choosing a thumbnail turns the preview to that page.
    thumbs.setCurrentRow(1);
    EXPECT_EQ(preview.page(), 1);
    preview.firstPage();
    EXPECT_EQ(preview.page(), 0);
    EXPECT_EQ(pages.count(), 3);

    preview.setZoom(10);
    // Zoom is held at its smallest value, 38.
    EXPECT_EQ(preview.zoom(), 38) << "not below the smallest zoom";
    preview.fitPage();
    const double perMm = preview.dotsPerMm();
    // After fitPage the page's 297 mm and a gutter on each side fit the viewport's height,
    // allowing one pixel of rounding.
    EXPECT_LE(297 * perMm + 2 * preview.gutter(), preview.viewport()->height() + 1);
    preview.fitWidth();
    // After fitWidth page and gutters fill the viewport's width within about one percent of the
    // page.
    EXPECT_NEAR(210 * preview.dotsPerMm() + 2 * preview.gutter(), preview.viewport()->width(),
                210 * preview.dotsPerMm() / 100 + 1);

    preview.setZoom(55);
    const QImage shot = preview.widget()->grab().toImage();
    EXPECT_GE(shot.width(), int(210 * preview.dotsPerMm()));
    int dark = 0;
    // Every second pixel in each direction; grey below 40 counts the black boxes and the text.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2)
            dark += qGray(shot.pixel(x, y)) < 40;
    EXPECT_GT(dark, 1000) << "the page's text and black box are shown";
}

TEST(PagePreview, ShowsNothingWhileTheDocumentIsComposed)
{
    PageCanvas canvas;
    PagePreview preview;
    QSignalSpy spy(&preview, &PagePreview::documentChanged);
    preview.setCanvas(&canvas);
    // Drops whatever setCanvas announced, so only the bracket below is counted.
    spy.clear();
    {
        PageUpdateGuard guard(canvas);
        canvas.textOut(1, 1, QStringLiteral("x"));
        canvas.newPage();
        EXPECT_EQ(spy.count(), 0);
    }
    EXPECT_EQ(spy.count(), 1);
}

// The program's language, named as the settings name it, loads Qt's translation for Qt's own
// texts and captions the thumbnails and the navigator's tips; a language without texts of its
// own gets the English ones.
TEST(PagePreview, ThumbnailsTipsAndQtTextsFollowTheProgramsLanguage)
{
    struct Case {
        const char* name;
        QLocale::Language language;
        const char* thumbnail;
        const char* firstTip;
        const char* yes; // Qt's own button text
    };
    // "german" in small letters still names German; French gets Qt's French texts but English
    // captions, having none of its own; an empty name is no language and keeps German.
    const Case cases[] = {
        {"Deutsch", QLocale::German, "Seite 3", "Erste Seite", "&Ja"},
        {"English", QLocale::English, "Page 3", "First page", "&Yes"},
        {"german", QLocale::German, "Seite 3", "Erste Seite", "&Ja"},
        {"Français", QLocale::French, "Page 3", "First page", "&Oui"},
        {"", QLocale::AnyLanguage, "Seite 3", "Erste Seite", "&Ja"},
    };
    PageCanvas canvas;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(languageNamed(QString::fromUtf8(c.name)), c.language);
        EXPECT_TRUE(setProgramLanguage(c.language));
        // Qt's own texts come from Qt's translation loaded for the language.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8(c.yes));
        // A fresh preview and navigator each case, so their captions and tips are made in the
        // language just set.
        PagePreview preview;
        PageThumbnails thumbs(&preview);
        PageNavigator navigator(&preview);
        preview.setCanvas(&canvas);
        threePages(canvas);
        ASSERT_EQ(thumbs.count(), 3);
        EXPECT_EQ(thumbs.item(2)->text(), QString::fromUtf8(c.thumbnail));
        const auto buttons = navigator.findChildren<QToolButton*>();
        ASSERT_FALSE(buttons.isEmpty());
        EXPECT_EQ(buttons.front()->toolTip(), QString::fromUtf8(c.firstTip));
    }
    // Leaves the program in German for the tests that follow.
    setProgramLanguage(QLocale::German);
}
