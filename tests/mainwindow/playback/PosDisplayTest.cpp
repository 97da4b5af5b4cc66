/*
 * Tests two Qt display widgets that run under a shared test application: a time readout and a
 * bar/beat/tick position readout. For the time display, an event filter counts paint events to
 * show that it repaints only when its value changes, and the tests check how it turns milliseconds
 * into its text. For the position display, the tests check the box texts, render the widget to an
 * image to find text-coloured pixels, and drive mouse input through the hover, click and
 * press-and-hold repeat.
 */
#include "mainwindow/playback/PosDisplay.h"
#include "mainwindow/playback/TimeDisplay.h"

#include "QtTestApp.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returning false lets the paint event through to the widget, so the filter only counts and
    // never changes what is drawn.
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class DisplayWidgets : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so the application object exists before any widget
    // is constructed.
    static void SetUpTestSuite() { TwTestApp(); }
};

TEST_F(DisplayWidgets, TimeDisplayShowsItsTimeAndRedrawsOnlyOnChange) {
    TTimeDisplay time;
    EXPECT_EQ(time.size(), QSize(100, 20));
    PaintCounter counter;
    time.installEventFilter(&counter);
    time.show();
    QCoreApplication::processEvents();

    // Zeroed after the show-time paint has been processed, so the count covers only the repaint
    // caused by SetTime.
    counter.paints = 0;
    time.SetTime(999);
    QCoreApplication::processEvents();
    // 999 ms gives 0 whole seconds and 99 centiseconds (999 / 10, truncated), so the value is not
    // rounded up to a second.
    EXPECT_EQ(time.Text(), QStringLiteral("00:00:00.99"));
    EXPECT_EQ(counter.paints, 1);
    // The same value again leaves the count at 1: an unchanged time schedules no repaint.
    time.SetTime(999);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);

    // 3723456 ms = 3600000 (1 h) + 120000 (2 min) + 3000 (3 s) + 456 ms, and 456 ms truncates to
    // 45 centiseconds.
    time.SetTime(3723456);
    EXPECT_EQ(time.Text(), QStringLiteral("01:02:03.45"));
    EXPECT_EQ(time.Hours(), 1);
    EXPECT_EQ(time.Mins(), 2);
    EXPECT_EQ(time.Secs(), 3);
    EXPECT_EQ(time.CS(), 45);
}

TEST_F(DisplayWidgets, PosDisplayShowsBarAndBeatFromOne) {
    TPosDisplay pos;
    EXPECT_EQ(pos.size(), QSize(100, 20));
    // Bar 0 and beat 0 show as "1" while tick 0 shows as "0": the first two boxes count from one
    // and the third from zero.
    pos.SetPosition(0, 0, 0);
    EXPECT_EQ(pos.BoxText(0), QStringLiteral("1"));
    EXPECT_EQ(pos.BoxText(1), QStringLiteral("1"));
    EXPECT_EQ(pos.BoxText(2), QStringLiteral("0"));
    pos.SetBeat(3);
    pos.SetTick(191);
    EXPECT_EQ(pos.BoxText(1), QStringLiteral("4"));
    EXPECT_EQ(pos.BoxText(2), QStringLiteral("191"));

    // The numbers really land on screen in the text colour.
    pos.SetTextColor(QColor(128, 0, 0));
    pos.resize(139, 20);
    QImage image(pos.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    pos.render(&image);
    int maroon = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            maroon += QColor(image.pixel(x, y)).red() > 60 && QColor(image.pixel(x, y)).green() < 60;
    EXPECT_GT(maroon, 5);
}

TEST_F(DisplayWidgets, HeldClickOnABoxRepeatsFasterAndStopsOnRelease) {
    TPosDisplay pos;
    pos.resize(139, 20);
    // With no spacing and no outer bevel, the box layout depends on the widget width alone, so the
    // fixed mouse positions land in known boxes.
    pos.SetSpacing(0);
    pos.SetBevelOuter(display::TBevelCut::None);
    std::vector<int> boxes;
    Qt::KeyboardModifiers mods;
    pos.OnBoxClicked = [&](TPosDisplay *sender, Qt::MouseButton button, int box, Qt::KeyboardModifiers m) {
        EXPECT_EQ(sender, &pos);
        EXPECT_EQ(button, Qt::LeftButton);
        boxes.push_back(box);
        mods = m;
    };
    pos.show();
    QTest::mouseMove(&pos, QPoint(60, 10));
    EXPECT_EQ(pos.HotBox(), 1);
    EXPECT_EQ(pos.cursor().shape(), Qt::PointingHandCursor);
    // The press calls the handler at once with the press's modifiers and also starts the repeat
    // timer at 300 ms.
    QTest::mousePress(&pos, Qt::LeftButton, Qt::ShiftModifier, QPoint(60, 10));
    EXPECT_EQ(boxes, std::vector<int>{1});
    EXPECT_EQ(mods, Qt::ShiftModifier);
    EXPECT_TRUE(pos.Repeating());
    EXPECT_EQ(pos.RepeatInterval(), 300);
    // Let the repeat timer fire twice (300 ms, then 200 ms).
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes.size() >= 3; }, 2000));
    EXPECT_EQ(boxes, (std::vector<int>{1, 1, 1}));
    // The interval drops by 100 ms with each repeat, 300 then 200, so after two repeats it is 100.
    EXPECT_EQ(pos.RepeatInterval(), 100);
    QTest::mouseRelease(&pos, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    EXPECT_FALSE(pos.Repeating());

    // Off the boxes: no hot box, the old cursor, no click.
    QTest::mouseMove(&pos, QPoint(138, 10)); // x 138 is past the third box
    EXPECT_EQ(pos.HotBox(), -1);
    EXPECT_EQ(pos.cursor().shape(), Qt::ArrowCursor);
    // A press outside every box neither calls the handler nor starts a repeat, so the count stays
    // at the three calls from before.
    QTest::mousePress(&pos, Qt::LeftButton, Qt::NoModifier, QPoint(138, 10));
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_FALSE(pos.Repeating());
}

TEST_F(DisplayWidgets, ClickWithoutHandlerStartsNoRepeat) {
    TPosDisplay pos;
    pos.show();
    // This widget has no OnBoxClicked handler, so a press on a box starts no repeat.
    QTest::mousePress(&pos, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(pos.Repeating());
}

} // namespace
