// The song information summary and the note arithmetic window, driven through their controls.
#include "dialogs/editor/FrmNoteMath.h"
#include "dialogs/pickers/FrmMixerSummary.h"

#include "platform/qt/TestServices.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Looks a child up by object name among all descendants; when none matches, the expectation
// records a failure naming it and the null pointer is still handed back.
template <typename T> T *Child(QWidget &dialog, const char *name) {
    T *child = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Each test's dialogs are built on the services below, whose modal part runs a queued answer
// against the shown window where a user would act.
class InfoDialogsTest : public ::testing::Test {
protected:
    // Widgets cannot be built before the application object exists, so it is made once for the
    // whole suite.
    static void SetUpTestSuite() { platform::EnsureTestApplication(); }
    // Queues `drive` for the next dialog shown; returning mrNone leaves the result to whatever the
    // driven controls set, so the test exercises the dialog's own wiring rather than a forced
    // result.
    void Answer(std::function<void(QWidget &)> drive) {
        services.modal.QueueAnswer([drive](platform::ModalDialog &d) {
            drive(d);
            return int(platform::mrNone);
        });
    }
    platform::TestServices services;
};

// The leading numbers 1, 6 and 12 are the tabs a choice hands back; `selected` is the row the
// dialog should start on, and -1 means none.
TSongSummary ThreeRows(int selected) {
    TSongSummary s;
    s.header = "   Tab ";
    s.rows = {"1  Piano 1 ", "6  Guitar 1", "12 Bass    "};
    s.selected = selected;
    return s;
}

TEST_F(InfoDialogsTest, SummaryShowsTheRowsAndNamesTheChosenTab) {
    TfrmMixerSummary summary(services.Get());
    QStringList rows;
    QString header;
    int shownRow = -2;
    bool fixedPitch = false;
    // The handler first reads what was shown, then picks the third row, flips the checkbox (it
    // opened ticked) and presses OK.
    Answer([&](QWidget &d) {
        auto *list = Child<QListWidget>(d, "ListBox1");
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        header = Child<QLabel>(d, "Label1")->text();
        shownRow = list->currentRow();
        const QFontMetrics widths(list->font()); // every character as wide as any other
        // Comparing a narrow and a wide run of four characters catches a proportional font; the
        // header label must also use the list's font.
        fixedPitch =
            widths.horizontalAdvance(QStringLiteral("iiii")) == widths.horizontalAdvance(QStringLiteral("WWWW")) &&
            Child<QLabel>(d, "Label1")->font() == list->font();
        list->setCurrentRow(2);
        Child<QCheckBox>(d, "CheckBoxShowMixerAfterFileOpen")->click();
        QTest::mouseClick(Child<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    });
    // The second field opens the checkbox ticked, so the click above unticks it and
    // showAfterFileOpen comes back false, while row 2 yields tab 12.
    TSummaryResult r = summary.Ask({ThreeRows(1), true});
    EXPECT_EQ(rows, (QStringList{"1  Piano 1 ", "6  Guitar 1", "12 Bass    "}));
    EXPECT_EQ(header, QStringLiteral("   Tab "));
    EXPECT_EQ(shownRow, 1);
    EXPECT_TRUE(fixedPitch);
    EXPECT_EQ(r.tab, 12);
    EXPECT_FALSE(r.showAfterFileOpen);
    // The modal service records each window it shows; the latest must carry this title.
    EXPECT_EQ(services.modal.ShownDialogs().back().caption, QStringLiteral("Song Information"));

    // A double click chooses too; Esc keeps the selected row as OK does.
    Answer([&](QWidget &d) {
        auto *list = Child<QListWidget>(d, "ListBox1");
        // visualItemRect is in viewport coordinates, which is why both clicks go to the viewport
        // rather than the list itself.
        const QPoint at = list->visualItemRect(list->item(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    });
    // Opened at row 1 with the box unticked; the double click on row 0 gives tab 1, and the
    // untouched box stays false.
    r = summary.Ask({ThreeRows(1), false});
    EXPECT_EQ(r.tab, 1);
    EXPECT_FALSE(r.showAfterFileOpen);
    Answer([&](QWidget &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    // Row 2 is current at opening, and Esc returns its tab 12 rather than nothing.
    EXPECT_EQ(summary.Ask({ThreeRows(2), true}).tab, 12);
    // It opens with the focus on the list: Down moves to the next row, Return takes it.
    Answer([&](QWidget &d) {
        QWidget *focus = d.focusWidget();
        // The keys below only reach the list if it holds focus at opening; from row 0, Down lands
        // on row 1, whose number is 6.
        ASSERT_EQ(focus, Child<QListWidget>(d, "ListBox1"));
        QTest::keyClick(focus, Qt::Key_Down);
        QTest::keyClick(focus, Qt::Key_Return);
    });
    EXPECT_EQ(summary.Ask({ThreeRows(0), true}).tab, 6);
    // No row of the current tab: nothing is chosen.
    Answer([&](QWidget &d) { QTest::mouseClick(Child<QPushButton>(d, "BitBtn1"), Qt::LeftButton); });
    // Selected -1 leaves no row current, so even OK gives an empty tab.
    EXPECT_EQ(summary.Ask({ThreeRows(-1), true}).tab, std::nullopt);
}

TEST_F(InfoDialogsTest, NoteMathShowsTheTablesTheTotalsInBoldAndStartsTheCalculator) {
    TfrmNoteMath math(services.Get());
    // Object name mapped to the label's text and whether it is bold, gathered while the window is
    // up and compared in one go afterwards.
    std::map<std::string, std::pair<QString, bool>> shown;
    Answer([&](QWidget &d) {
        for (const char *name :
             {"Labelwhole", "LabelSixtyfourth", "LabelWholeD", "LabelSixtyfourthD", "LabelWholeT", "LabelSixtyFourthT",
              "labelTotalWhole", "labelTotalHalf", "LabelTotalEighth", "LabelTotalSixtyFourth", "lblTotalTicks"}) {
            QLabel *l = Child<QLabel>(d, name);
            shown[name] = {l->text(), l->font().bold()};
        }
        // The calculator button goes through the shell service, which records the request; the
        // second click closes the window.
        QTest::mouseClick(Child<QPushButton>(d, "BitBtnWindowsCalculator"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    });
    // Two quarters and an eighth at 192 ticks per quarter: 192+192+96 gives the 480 ticks of the
    // total.
    math.Ask({ComputeNoteMath({"C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, 2, 0, 1, 0, Q", "C, x, 3, 2, 0, 1, 0, E"}, 192)});
    // A whole is 4×192=768 and a sixty-fourth 768/16=12; dotted values are 1.5 times these (1152,
    // 18) and triplets two thirds (256, 4). Of the 480 ticks, eighths (96) and sixty-fourths (12)
    // divide evenly into 5 and 40 and are the bold ones; halves give 480/384, shown as 1 (+), and
    // wholes 0.
    const std::map<std::string, std::pair<QString, bool>> expected = {{"Labelwhole", {"768", false}},
                                                                      {"LabelSixtyfourth", {"12", false}},
                                                                      {"LabelWholeD", {"1152", false}},
                                                                      {"LabelSixtyfourthD", {"18", false}},
                                                                      {"LabelWholeT", {"256", false}},
                                                                      {"LabelSixtyFourthT", {"4", false}},
                                                                      {"labelTotalWhole", {"0", false}},
                                                                      {"labelTotalHalf", {"1 (+)", false}},
                                                                      {"LabelTotalEighth", {"5", true}},
                                                                      {"LabelTotalSixtyFourth", {"40", true}},
                                                                      {"lblTotalTicks", {"Tick Count: 480", false}}};
    EXPECT_EQ(shown, expected);
    // The caption counts the lines passed in, three here.
    EXPECT_EQ(services.modal.ShownDialogs().back().caption, QStringLiteral("Number of lines selected: 3"));
    EXPECT_EQ(services.shell.Requests(), QStringList{QStringLiteral("calculator")});
    // The launch succeeded, so no message was shown.
    EXPECT_EQ(services.messages.Count(), 0);
    // Without a calculator the user is told so.
    services.shell.SetSucceed(false);
    Answer([&](QWidget &d) {
        QTest::mouseClick(Child<QPushButton>(d, "BitBtnWindowsCalculator"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(d, "BitBtn1"), Qt::LeftButton);
    });
    math.Ask({ComputeNoteMath({"C, x, 3, 2, 0, 1, 0, Q"}, 192)});
    EXPECT_EQ(services.messages.Texts(), QStringList{platform::CouldNotOpenText(QStringLiteral("a calculator"),
                                                                                platform::CalculatorCandidates())});
}

} // namespace
