// Rounding by rule and the factor that fits a picture into an area.
#include "core/base/numbers.h"
#include "support/thread_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

// ---- rounding -------------------------------------------------------------------------------

struct RundenCase {
    const char* what;
    double value;
    int decimals;
    double commercial, down, up;
};

TEST(Runden, TableOfValues)
{
    const RundenCase cases[] = {
        {"tie below five", 2.0625, 2, 2.06, 2.06, 2.07},
        {"five in the next decimal", 2.375, 2, 2.38, 2.37, 2.38},
        {"only one further decimal counts", 2.0001, 2, 2.0, 2.0, 2.0},
        {"stored just below 2.345", 2.345, 2, 2.35, 2.34, 2.35},
        {"1001 mm in metres", 1001 / 1000.0, 2, 1.0, 1.0, 1.01},
        {"4020 mm in metres", 4020 / 1000.0, 2, 4.02, 4.02, 4.02},
        {"0,29 stays", 0.29, 2, 0.29, 0.29, 0.29},
        {"computed 0,3", 0.7 - 0.4, 2, 0.3, 0.3, 0.3},
        {"whole millimetres 4.05", 4.05, 0, 4.0, 4.0, 4.0},
        {"whole millimetres 4.1", 4.1, 0, 4.0, 4.0, 5.0},
        {"whole millimetres 4.5", 4.5, 0, 5.0, 4.0, 5.0},
        {"whole millimetres 4.0", 4.0, 0, 4.0, 4.0, 4.0},
        {"beyond 32 bits", 2200000.125, 2, 2200000.13, 2200000.12, 2200000.13},
        {"large price", 123456789.015, 2, 123456789.02, 123456789.01, 123456789.02},
        {"four decimals", 12.34565, 4, 12.3457, 12.3456, 12.3457},
        {"zero", 0.0, 2, 0.0, 0.0, 0.0},
        {"negative decimals round to tens", 1235.0, -1, 1240.0, 1230.0, 1240.0},
        {"negative by magnitude", -2.375, 2, -2.38, -2.37, -2.38},
        {"negative, below a unit", -2.0625, 2, -2.06, -2.06, -2.07},
    };
    for (const RundenCase& c : cases) {
        EXPECT_EQ(Runden(c.value, c.decimals, kaufmaennisch_Runden), c.commercial) << c.what;
        EXPECT_EQ(Runden(c.value, c.decimals, immer_Abrunden), c.down) << c.what;
        EXPECT_EQ(Runden(c.value, c.decimals, immer_Aufrunden), c.up) << c.what;
    }
}

TEST(Runden, EdgesKeepTheirValue)
{
    // Rounded away to nothing: no negative zero.
    const double r = Runden(-0.004, 2, kaufmaennisch_Runden);
    EXPECT_EQ(r, 0.0);
    EXPECT_FALSE(std::signbit(r));
    // Too large to carry decimals in 64 bits: there is nothing to round.
    EXPECT_EQ(Runden(1e300, 2, immer_Aufrunden), 1e300);
    EXPECT_EQ(Runden(9.5e15, 2, kaufmaennisch_Runden), 9.5e15);
    EXPECT_TRUE(std::isnan(Runden(std::nan(""), 2, kaufmaennisch_Runden)));
}

TEST(Runden, AnyNumberOfDecimalsIsQuick)
{
    // More decimals than a double has keep the value; n + 1 overflowed at the top, and zero
    // scaled itself by ten once per decimal.
    const int most = std::numeric_limits<int>::max();
    for (TRundungsRegeln regel : {kaufmaennisch_Runden, immer_Abrunden, immer_Aufrunden}) {
        EXPECT_EQ(Runden(0.5, most, regel), 0.5);
        EXPECT_EQ(Runden(2.375, most - 1, regel), 2.375);
        EXPECT_EQ(Runden(-2.375, 400, regel), -2.375);
        EXPECT_EQ(Runden(5e-324, 400, regel), 5e-324);
        EXPECT_EQ(Runden(1e-30, 35, regel), 1e-30); // far below 1 and beyond 10^22
    }
    // Fewer decimals than none round to tens, however few.
    EXPECT_EQ(Runden(2.375, std::numeric_limits<int>::min(), kaufmaennisch_Runden), 0.0);
    EXPECT_EQ(Runden(2.375, std::numeric_limits<int>::min(), immer_Aufrunden), 10.0);
    EXPECT_EQ(Runden(1.25e-30, 30, kaufmaennisch_Runden), 1e-30);
    EXPECT_EQ(Runden(1.25e-30, 30, immer_Aufrunden), 2e-30);
    double rounded = 1.0;
    const auto took = testsupport::threadTimeOf([&] { rounded = Runden(0.0, most - 1, immer_Aufrunden); });
    EXPECT_EQ(rounded, 0.0);
    EXPECT_LT(took, std::chrono::milliseconds(100));
}

// ---- picture factor -------------------------------------------------------------------------

TEST(Pictures, ErmittleFaktorenFitsKeepingProportions)
{
    struct Case {
        double w, h, areaX, areaY;
        double factor;
        int x, y;
    };
    const Case cases[] = {
        {100, 50, 58, 25, 0.5, 50, 25}, // height limits
        {29, 10, 58, 25, 2.0, 58, 20}, // a small picture is enlarged
        {116, 25, 58, 25, 0.5, 58, 12}, // 12.5: ties to the even number
        {5, 1, 2.5, 10, 0.5, 2, 0}, // 2.5 -> 2, 0.5 -> 0
        {7, 3, 3.5, 10, 0.5, 4, 2}, // 3.5 -> 4, 1.5 -> 2
        {0, 10, 58, 25, 0.0, 0, 0}, // nothing to measure
        {1, 1, 1e10, 1e10, 0.0, 0, 0}, // no size in whole millimetres: nothing to draw
        {10, 10, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), 0.0, 0, 0},
        {10, 10, std::nan(""), std::nan(""), 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        double factor = -1;
        int x = -1;
        int y = -1;
        Ermittle_Faktoren(c.w, c.h, c.areaX, c.areaY, factor, x, y);
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.w << "x" << c.h;
        EXPECT_EQ(x, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(y, c.y) << c.w << "x" << c.h;
    }
}

} // namespace
