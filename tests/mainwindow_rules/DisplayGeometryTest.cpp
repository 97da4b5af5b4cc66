/*
 * Checks the pure display geometry rules by calling them with fixed sizes and comparing against
 * hand-computed numbers. The rules covered are splitting and formatting a time, bevel insets and
 * frame lines, the three position boxes and the time text rectangle, text alignment and
 * auto-repeat intervals. A change to any of the arithmetic shows up as a changed coordinate.
 */
#include "mainwindow/rules/DisplayGeometry.h"

#include <gtest/gtest.h>

using namespace display;

namespace {

TEST(DisplayTime, SplitsAndFormats) {
    const struct {
        int ms;
        const char *text;
    } cases[] = {
        {3723456, "01:02:03.45"},    {999, "00:00:00.99"},   {0, "00:00:00.00"},
        {59999, "00:00:59.99"},      {60000, "00:01:00.00"}, {3599999, "00:59:59.99"},
        {360000000, "100:00:00.00"}, {-5, "00:00:00.00"},    {2147483647, "596:31:23.64"},
    };
    // 3723456 ms is 1 h 2 min 3 s 456 ms, which shows as .45, so hundredths are cut off rather
    // than rounded (999 gives .99). Negative times show as zero, and hours may exceed two digits
    // (360000000 gives 100).
    for (const auto &c : cases)
        EXPECT_EQ(FormatTime(SplitTime(c.ms)), c.text) << c.ms;
    EXPECT_EQ(SplitTime(3723456), (TSplitTime{1, 2, 3, 45}));
}

TEST(DisplayBevel, InsetFollowsTheBevels) {
    EXPECT_EQ(BevelInset(TBevelCut::None, TBevelCut::None), 0);
    EXPECT_EQ(BevelInset(TBevelCut::None, TBevelCut::Raised), 1);
    EXPECT_EQ(BevelInset(TBevelCut::None, TBevelCut::Space), 1);
    EXPECT_EQ(BevelInset(TBevelCut::Lowered, TBevelCut::None), 2);
}

TEST(DisplayBevel, FrameLines) {
    const BevelLines l = BevelFrame(1, 2, 10, 5);
    // For a frame at (1,2), 10 wide and 5 high, the top-left line runs from the bottom (y 7 = 2 +
    // 5) up and across to x 12. The bottom-right line turns at x 11 instead.
    EXPECT_EQ(l.topLeft, (std::array<Point, 3>{Point{1, 7}, Point{1, 2}, Point{12, 2}}));
    EXPECT_EQ(l.bottomRight, (std::array<Point, 3>{Point{11, 3}, Point{11, 7}, Point{1, 7}}));
}

TEST(DisplayPosLayout, BoxesWithoutSpacingOrBevels) {
    const PosLayout l = LayoutPosDisplay(139, 20, 0, TBevelCut::None, TBevelCut::None, 10);
    for (int i = 0; i < 3; ++i) {
        // 139 / 3 rounds down to 46, so the boxes start at 0, 46 and 92 and the last pixel column
        // is left unused.
        EXPECT_EQ(l.boxes[i].left, 46 * i) << i;
        EXPECT_EQ(l.boxes[i].Width(), 46) << i;
        EXPECT_EQ(l.boxes[i].top, 0);
        EXPECT_EQ(l.boxes[i].Height(), 20);
    }
    EXPECT_EQ(l.textLine, (20 - 10) / 2 + 1);
}

TEST(DisplayPosLayout, BoxesInsideBevelsWithSpacing) {
    // 100 x 20, spacing 4, both bevels: W = (100 - 8) / 3 - 1 = 29, h = 19, b = 2.
    const PosLayout l = LayoutPosDisplay(100, 20, 4, TBevelCut::Lowered, TBevelCut::Raised, 9);
    EXPECT_EQ(l.inset, 2);
    // Outer bevels repeat every 34 pixels (width 29 plus 1 plus spacing 4). Each inner bevel sits
    // one pixel inside its outer bevel, and each box starts at the outer left plus the inset of 2.
    EXPECT_EQ(l.outerBevels[1], (Rect{34, 0, 63, 19}));
    EXPECT_EQ(l.outerBevels[2], (Rect{68, 0, 97, 19}));
    EXPECT_EQ(l.innerBevels[2], (Rect{69, 1, 96, 18}));
    EXPECT_EQ(l.boxes[0], (Rect{2, 2, 28, 18}));
    EXPECT_EQ(l.boxes[1], (Rect{36, 2, 62, 18}));
    EXPECT_EQ(l.boxes[2], (Rect{70, 2, 96, 18}));
    // Each box lies inside its inner bevel.
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(l.boxes[i].left, l.innerBevels[i].left);
        EXPECT_LE(l.boxes[i].right, l.innerBevels[i].right);
    }
    // The boxes run from y 2 to 18, a height of 16, so the text line is (16 - 9) / 2 + 3 = 6.
    EXPECT_EQ(l.textLine, (16 - 9) / 2 + 3);
    EXPECT_EQ(BoxAt(l, 2, 2), 0);
    // BoxAt treats right and bottom as exclusive: x 28 misses box 0, and y 18 misses box 2.
    EXPECT_EQ(BoxAt(l, 28, 10), -1); // right edge is outside
    EXPECT_EQ(BoxAt(l, 40, 10), 1);
    EXPECT_EQ(BoxAt(l, 95, 17), 2);
    EXPECT_EQ(BoxAt(l, 95, 18), -1);
    EXPECT_EQ(BoxAt(l, -1, 5), -1);
}

TEST(DisplayPosLayout, TinyControlGivesEmptyBoxesNotNegativeHits) {
    // With spacing 5 and two bevels, a 2 x 1 control leaves negative widths. No point near the
    // control may report a box.
    const PosLayout l = LayoutPosDisplay(2, 1, 5, TBevelCut::Lowered, TBevelCut::Lowered, 12);
    for (int x = -3; x < 5; ++x)
        for (int y = -3; y < 5; ++y)
            EXPECT_EQ(BoxAt(l, x, y), -1);
}

TEST(DisplayTimeLayout, TextRectangleInsideTheBevels) {
    const TimeLayout l = LayoutTimeDisplay(100, 20, TBevelCut::None, TBevelCut::Lowered);
    EXPECT_EQ(l.inset, 1);
    EXPECT_EQ(l.outerBevel, (Rect{0, 0, 99, 19}));
    EXPECT_EQ(l.innerBevel, (Rect{1, 1, 98, 18}));
    EXPECT_EQ(l.textRect, (Rect{1, 1, 98, 18}));
}

TEST(DisplayText, Alignment) {
    const Rect box{10, 0, 50, 20};
    // The box spans x 10 to 50 with 8-wide text: left gives 10 + 1, right gives 50 - 8 - 1, and
    // center gives 10 + (40 - 8) / 2.
    EXPECT_EQ(AlignTextLeft(box, 8, TTextAlign::Left), 11);
    EXPECT_EQ(AlignTextLeft(box, 8, TTextAlign::Right), 41);
    EXPECT_EQ(AlignTextLeft(box, 8, TTextAlign::Center), 26);
}

TEST(DisplayRepeat, IntervalsShortenToFifty) {
    int interval = kFirstRepeatMs;
    std::vector<int> seen{interval};
    for (int i = 0; i < 4; ++i)
        seen.push_back(interval = NextRepeatInterval(interval));
    // The interval starts at 300 and drops by 100 per repeat until it reaches 50, then stays
    // there. Both 150 and 149 also step straight to 50.
    EXPECT_EQ(seen, (std::vector<int>{300, 200, 100, 50, 50}));
    EXPECT_EQ(NextRepeatInterval(150), 50);
    EXPECT_EQ(NextRepeatInterval(149), 50);
}

} // namespace
