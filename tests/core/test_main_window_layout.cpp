// The main window's geometry: margins, the fitted start picture and the window around it.
#include "core/ui/main_window_layout.h"

#include <gtest/gtest.h>

TEST(MainWindowGeometry, MarginsRoundHalvesToEven)
{
    const core::Margins m = core::windowMargins(1600, 1200);
    EXPECT_EQ(m.top, 18);
    EXPECT_EQ(m.bottom, 18);
    EXPECT_EQ(m.left, 32);
    EXPECT_EQ(m.right, 32);
    EXPECT_EQ(core::windowMargins(1025, 700).left, 20); // 20.5 -> 20
    EXPECT_EQ(core::windowMargins(1075, 700).left, 22); // 21.5 -> 22
    EXPECT_EQ(core::windowMargins(1000, 900).top, 14); // 13.5 -> 14
}

TEST(MainWindowGeometry, PictureIsFittedAndTheWindowShrinksAroundIt)
{
    EXPECT_EQ(core::fitPicture(1000, 700, QSize(400, 200)), QSize(1000, 500));
    EXPECT_EQ(core::fitPicture(1000, 300, QSize(400, 200)), QSize(600, 300));
    EXPECT_EQ(core::fitPicture(1000, 700, QSize()), QSize(0, 0));

    // A work area whose window leaves an available area of exactly 1000 x 700.
    const int menu = 20, status = 19;
    const QSize work(1052, 771); // margins 21 and 12: window 1010 x 747, area 1000 x 700
    const core::MainWindowLayout l = core::layoutMainWindow(work, menu, status, QSize(400, 200));
    EXPECT_EQ(l.drawn, QSize(1000, 500));
    EXPECT_EQ(l.window.size(), QSize(1010, 747 - 200));
    EXPECT_EQ(l.window.left(), (1052 - 1010) / 2);
    EXPECT_EQ(l.window.top(), (771 - 547) / 2);
    EXPECT_EQ(l.image, QRect(5, 5, 1000, 500));

    const core::MainWindowLayout none = core::layoutMainWindow(work, menu, status, QSize());
    EXPECT_EQ(none.window, QRect(21, 12, 1010, 747)); // the margins alone
    EXPECT_EQ(none.image.size(), QSize(0, 0));
}
