/*
 * Small pure conversions for the options dialog: shifting device numbers by one list row, holding
 * font sizes in range, and masking and toggling the bold style bit.
 */
#include "dialogs/rules/OptionsRules.h"

#include <algorithm>

// With 5 devices, device 3 maps to row 4 and device -1 to row 0.
int DeviceListRow(int device, int deviceCount) { return device >= -1 && device < deviceCount ? device + 1 : -1; }

int DeviceFromListRow(int row, int current) { return row >= 0 ? row - 1 : current; }

int ClampFontSize(int size) { return std::clamp(size, kMinFontSize, kMaxFontSize); }

int FontSizeOrDefault(int size) { return size >= kMinFontSize && size <= kMaxFontSize ? size : kDefaultFontSize; }

int MaskStyle(int style) { return style & 15; }

bool StyleIsBold(int style) { return (style & kBoldStyle) != 0; }

// Bits above the low four are dropped as well.
int StyleWithBold(int style, bool bold) { return (MaskStyle(style) & ~kBoldStyle) | (bold ? kBoldStyle : 0); }
