/*
 * Tests the option-dialog rules: mapping between a device number and its list row, the bold bit
 * within a four-bit font style, and font size limits.
 */
#include "dialogs/rules/OptionsRules.h"

#include <gtest/gtest.h>

namespace {

// The row is the device number plus one, because row 0 is the default entry (-1); a device outside
// -1 to count-1 has no row. Going back, a row of -1 keeps the current device.
TEST(OptionsRules, DeviceListRowsAndTheDeviceChosen) {
    EXPECT_EQ(DeviceListRow(-1, 0), 0); // the default entry is always listed
    EXPECT_EQ(DeviceListRow(-1, 2), 0);
    EXPECT_EQ(DeviceListRow(1, 2), 2);
    EXPECT_EQ(DeviceListRow(2, 2), -1);
    EXPECT_EQ(DeviceListRow(-2, 2), -1);
    EXPECT_EQ(DeviceFromListRow(0, 1), -1);
    EXPECT_EQ(DeviceFromListRow(2, -1), 1);
    EXPECT_EQ(DeviceFromListRow(-1, 1), 1); // nothing chosen: the device stays
    EXPECT_EQ(DeviceFromListRow(-1, -1), -1);
}

// Bold is the 8 bit, so 12 is bold over 4. Only the low four bits are kept: 0x1F masks to 15, and
// clearing bold leaves 7.
TEST(OptionsRules, BoldKeepsTheOtherStyleBits) {
    EXPECT_TRUE(StyleIsBold(12));
    EXPECT_FALSE(StyleIsBold(4));
    EXPECT_EQ(StyleWithBold(4, true), 12);
    EXPECT_EQ(StyleWithBold(12, false), 4);
    EXPECT_EQ(StyleWithBold(0x1F, false), 7); // only four bits count
    EXPECT_EQ(MaskStyle(0x28), 8);
    EXPECT_EQ(ClampFontSize(1), 2);
    EXPECT_EQ(ClampFontSize(201), 200);
}

// Unlike ClampFontSize, a size outside 2 to 200 is replaced by 8 rather than pulled to the nearest
// limit.
TEST(OptionsRules, ASettingsFontSizeOutsideTheRangeIsTheDefault) {
    EXPECT_EQ(FontSizeOrDefault(2), 2);
    EXPECT_EQ(FontSizeOrDefault(200), 200);
    EXPECT_EQ(FontSizeOrDefault(1), 8);
    EXPECT_EQ(FontSizeOrDefault(201), 8);
}

} // namespace
