// Line height, text width and line breaking in whole millimetres.
#include "core/base/numbers.h"
#include "core/page_measure.h"
#include "support/fake_metrics.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Measures 1 mm per character at 10 pt.
class PageMeasure : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Set_GmPreview(canvas.get())); }
    void TearDown() override { Set_GmPreview(nullptr); }
    std::unique_ptr<platform::PageCanvas> canvas =
        std::make_unique<platform::PageCanvas>(std::make_shared<testsupport::FakeMetrics>(1.0));
};

// Fixed line heights to check the rounding on the first decimal.
class HeightMetrics : public testsupport::FakeMetrics {
public:
    double height = 0;
    double lineHeight(const platform::PageFont&) const override { return height; }
};

} // namespace

TEST(PageMeasureRounding, RoundsUpOnTheFirstDecimalOnly)
{
    auto metrics = std::make_shared<HeightMetrics>();
    platform::PageCanvas canvas(metrics);
    Set_GmPreview(&canvas);
    const struct {
        double mm;
        int expected;
    } cases[] = {{4.05, 4}, {4.1, 5}, {4.0, 4}, {3.94, 4}, {0.0, 0}};
    for (const auto& c : cases) {
        metrics->height = c.mm;
        EXPECT_EQ(TH_Millimeter(), c.expected) << c.mm;
    }
    Set_GmPreview(nullptr);
}

TEST(PageMeasureRounding, EveryHundredthRoundsAsTheRoundingRuleDoes)
{
    auto metrics = std::make_shared<HeightMetrics>();
    platform::PageCanvas canvas(metrics);
    Set_GmPreview(&canvas);
    for (int hundredths = -2000; hundredths <= 30000; ++hundredths) {
        metrics->height = hundredths / 100.0;
        ASSERT_EQ(TH_Millimeter(), int(Runden(hundredths / 100.0, 0, immer_Aufrunden))) << hundredths;
    }
    Set_GmPreview(nullptr);
}

TEST(PageMeasureRounding, ReferenceFontHeightsPerSize)
{
    platform::PageCanvas canvas; // the real printing font
    Set_GmPreview(&canvas);
    const struct {
        double pt;
        bool bold;
        int th;
    } cases[] = {{8, false, 4}, {9, false, 4}, {10, false, 4}, {10, true, 4}, {12, true, 5}, {14, true, 6}, {15, true, 6}};
    for (const auto& c : cases) {
        canvas.setFont({c.pt, c.bold});
        EXPECT_EQ(TH_Millimeter(), c.th) << c.pt << " pt";
    }
    Set_GmPreview(nullptr);
}

TEST(PageMeasureRegistration, WithoutACanvasMeasuresAreZeroAndADestroyedOneIsForgotten)
{
    {
        platform::PageCanvas canvas(std::make_shared<testsupport::FakeMetrics>(1.0));
        EXPECT_TRUE(Set_GmPreview(&canvas));
        EXPECT_EQ(TW_Millimeter(QStringLiteral("abc")), 3);
    }
    EXPECT_EQ(TW_Millimeter(QStringLiteral("abc")), 0);
    EXPECT_EQ(TH_Millimeter(), 0);
    EXPECT_FALSE(Set_GmPreview(nullptr));
    EXPECT_EQ(AnzahlZeilen(QStringLiteral("a b c"), 1), 1) << "everything fits in nothing measured";
}

TEST_F(PageMeasure, ExtractLineCutsAtTheLastBlankThatFitsAndKeepsTheBlank)
{
    QString text = QStringLiteral("Blindeinheit aufgrund Lichtbandlänge");
    EXPECT_EQ(Extract_Line(text, 25), QStringLiteral("Blindeinheit aufgrund"));
    EXPECT_EQ(text, QStringLiteral(" Lichtbandlänge"));
    EXPECT_EQ(Extract_Line(text, 25), QStringLiteral(" Lichtbandlänge"));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(Extract_Line(text, 25), QString());
}

TEST_F(PageMeasure, BreakingCases)
{
    const QString long300 = QString(300, u'x');
    const struct {
        QString text;
        int width;
        int count; // AnzahlZeilen
        QStringList lines; // Extract_Line until empty
    } cases[] = {
        {QString(), 10, 0, {}},
        {QStringLiteral("passt"), 10, 1, {QStringLiteral("passt")}},
        // one word wider than the line is cut at the width, piece by piece, and every piece counts
        {QStringLiteral("Lichtbandlänge"), 5, 3, {QStringLiteral("Licht"), QStringLiteral("bandl"), QStringLiteral("änge")}},
        {QStringLiteral("ab cd ef"), 5, 2, {QStringLiteral("ab cd"), QStringLiteral(" ef")}},
        // a blank before a word wider than the line: the word is cut where it no longer fits
        {QStringLiteral("ab Lichtband"), 5, 3, {QStringLiteral("ab"), QStringLiteral(" Lich"), QStringLiteral("tband")}},
        // ... and its rest again when that is still wider than the line
        {QStringLiteral("ab Wortlautlänge"),
         5,
         4,
         {QStringLiteral("ab"), QStringLiteral(" Wort"), QStringLiteral("lautl"), QStringLiteral("änge")}},
        // a too wide word followed by two blanks
        {QStringLiteral("Wortlaut  mehr"), 5, 3, {QStringLiteral("Wortl"), QStringLiteral("aut "), QStringLiteral(" mehr")}},
        // blanks only, wider than the line: cut like a word
        {QStringLiteral("       "), 3, 3, {QStringLiteral("   "), QStringLiteral("   "), QStringLiteral(" ")}},
        // nothing fits: one character a line
        {QStringLiteral("abc"), 0, 3, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnzahlZeilen(c.text, c.width), c.count) << c.text.toStdString();
        QString rest = c.text;
        QStringList lines;
        for (int guard = 0; !rest.isEmpty() && guard < 100; ++guard)
            lines << Extract_Line(rest, c.width);
        EXPECT_EQ(lines, c.lines) << c.text.toStdString();
        EXPECT_EQ(lines.size(), c.count) << "the count is the lines drawn";
    }
    QString rest = long300;
    EXPECT_EQ(Extract_Line(rest, 1000).size(), 255) << "a line holds at most 255 characters";
    EXPECT_EQ(rest.size(), 45);
    rest = long300;
    EXPECT_EQ(Extract_Line(rest, 10).size(), 10) << "a word wider than the line is cut at the width";
}
