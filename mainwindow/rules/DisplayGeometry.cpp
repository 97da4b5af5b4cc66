/*
 * Computes the time display's text and the pixel geometry of the position and time displays as
 * plain values, leaving painting to the caller. SplitTime breaks milliseconds into fields that
 * FormatTime prints. BevelInset gives the content inset that both layout functions use to place
 * boxes and text inside their bevel rectangles. BoxAt hit-tests the boxes LayoutPosDisplay
 * produced, and NextRepeatInterval steps the repeat of a held button.
 */
#include "mainwindow/rules/DisplayGeometry.h"

#include <cstdio>

namespace display {

TSplitTime SplitTime(int ms) {
    if (ms < 0)
        ms = 0;
    TSplitTime t;
    // Example: 3,723,456 ms gives CS 456 / 10 = 45, Secs 3723 % 60 = 3, Mins 62 % 60 = 2 and Hours
    // 1; hundredths are cut off, never rounded.
    t.CS = ms % 1000 / 10;
    t.Secs = ms / 1000 % 60;
    t.Mins = ms / 60000 % 60;
    t.Hours = ms / 3600000;
    return t;
}

std::string FormatTime(const TSplitTime &t) {
    char text[48];
    // %02d is only a minimum width, so hours above 99 print wider; snprintf cuts the text to the
    // buffer rather than overrun it.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.Hours, t.Mins, t.Secs, t.CS);
    return text;
}

int BevelInset(TBevelCut inner, TBevelCut outer) {
    if (inner != TBevelCut::None)
        return 2;
    return outer != TBevelCut::None ? 1 : 0;
}

BevelLines BevelFrame(int x, int y, int w, int h) {
    BevelLines lines;
    lines.topLeft = {Point{x, y + h}, Point{x, y}, Point{x + w + 1, y}};
    lines.bottomRight = {Point{x + w, y + 1}, Point{x + w, y + h}, Point{x, y + h}};
    return lines;
}

namespace {
Rect XYWH(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }
} // namespace

PosLayout LayoutPosDisplay(int width, int height, int spacing, TBevelCut inner, TBevelCut outer, int digitHeight) {
    PosLayout l;
    const int b = BevelInset(inner, outer);
    l.inset = b;
    // Example: width 300 and spacing 6 give W = 288 / 3 - 1 = 95, so the outer bevels start at 0,
    // 102 and 204 and the inner ones at 1, 103 and 205.
    const int W = (width - 2 * spacing) / 3 - 1;
    const int h = height - 1;
    const int outerX[3] = {0, W + spacing + 1, 2 * (W + spacing + 1)};
    const int innerX[3] = {1, W + spacing + 2, 2 * (W + spacing) + 3};
    for (int i = 0; i < 3; ++i) {
        l.outerBevels[i] = XYWH(outerX[i], 0, W, h);
        l.innerBevels[i] = XYWH(innerX[i], 1, W - 2, h - 2);
    }
    const int boxWidth = W - 2 * b + 1;
    const int boxHeight = h - 2 * b + 1;
    int left = b;
    for (int i = 0; i < 3; ++i) {
        l.boxes[i] = XYWH(left, b, boxWidth, boxHeight);
        // Continuing the example with b 2: box 0 spans 2..94, and the next starts at 94 + 6 + 4 =
        // 104, which is outerX[1] + b, so each box stays inside its own bevel.
        left = l.boxes[i].right + spacing + 2 * b;
    }
    l.textLine = (boxHeight - digitHeight) / 2 + b + 1;
    return l;
}

int BoxAt(const PosLayout &layout, int x, int y) {
    for (int i = 0; i < 3; ++i)
        if (layout.boxes[i].Contains(x, y))
            return i;
    return -1;
}

TimeLayout LayoutTimeDisplay(int width, int height, TBevelCut inner, TBevelCut outer) {
    TimeLayout l;
    const int b = BevelInset(inner, outer);
    l.inset = b;
    l.outerBevel = XYWH(0, 0, width - 1, height - 1);
    l.innerBevel = XYWH(1, 1, width - 3, height - 3);
    l.textRect = Rect{b, b, width - 2 * b, height - 2 * b};
    return l;
}

int AlignTextLeft(const Rect &box, int textWidth, TTextAlign align) {
    switch (align) {
    case TTextAlign::Left:
        return box.left + 1;
    case TTextAlign::Right:
        return box.right - textWidth - 1;
    case TTextAlign::Center:
        break;
    }
    // Center ends up here; the division drops an odd pixel on the right, and a text wider than the
    // box starts left of it.
    return box.left + (box.Width() - textWidth) / 2;
}

// Example: 300 gives 200, then 100, then 50 because 100 is below 150, and 50 stays 50.
int NextRepeatInterval(int currentMs) { return currentMs >= 150 ? currentMs - 100 : 50; }

} // namespace display
