/*
 * Drives the tempo and time-signature entry dialogs offscreen through their edits, buttons and
 * preset labels, and checks the value each Ask hands back. Each fixture owns the test services and
 * one dialog built on them, declared in that order so the services exist first. AskDriven queues a
 * handler that acts on the shown window and returns mrNone, so only the dialog's own buttons
 * decide the result. The tempo dialog takes the song's tempo and returns an int, which these tests
 * keep between 1 and 500, or nothing. The time-signature dialog takes and returns a four-digit
 * string, the numerator's two digits then the denominator's, as in 0608 for six eighths.
 */
#include "dialogs/common/DialogControls.h"
#include "dialogs/pickers/FrmEnterTempo.h"
#include "dialogs/pickers/FrmEnterTimeSig.h"

#include "platform/qt/TestServices.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Finds a child by object name; a missing one records a failure and returns null.
template <typename T> T *Child(QWidget &dialog, const char *name) {
    T *child = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// For labels known by caption rather than name: the first TClickLabel whose text equals `text`
// exactly, or null with a recorded failure.
TClickLabel *LabelWithText(QWidget &dialog, const char *text) {
    for (TClickLabel *label : dialog.findChildren<TClickLabel *>())
        if (label->text() == QString::fromUtf8(text))
            return label;
    ADD_FAILURE() << "no label " << text;
    return nullptr;
}

class TempoDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::EnsureTestApplication(); }
    platform::TestServices services;
    // Declared after services so that services.Get() runs on an already built object.
    TFrmEnterTempo dialog{services.Get()};

    // Runs Ask with `drive` acting on the shown dialog; the dialog's own button decides the result.
    std::optional<int> AskDriven(int songTempo, std::function<void(QWidget &, QLineEdit &)> drive) {
        services.modal.QueueAnswer([drive](platform::ModalDialog &d) {
            // The tempo edit is looked up on each showing and handed in beside the window.
            drive(d, *Child<QLineEdit>(d, "EditTempo"));
            return int(platform::mrNone);
        });
        return dialog.Ask({songTempo});
    }
};

TEST_F(TempoDialogTest, OkReturnsTheTypedTempoAndCancelNothing) {
    EXPECT_EQ(AskDriven(96,
                        [](QWidget &d, QLineEdit &edit) {
                            EXPECT_EQ(edit.text(), QStringLiteral("96"));
                            // The restore button's face shows the song tempo it would put back.
                            EXPECT_EQ(Child<QPushButton>(d, "BitBtnRestoreSongTempo")->text(), QStringLiteral("96"));
                            // Typing over a full selection replaces the text, leaving just "2".
                            edit.selectAll();
                            QTest::keyClicks(&edit, QStringLiteral("2"));
                            QTest::mouseClick(Child<QPushButton>(d, "BitBtnOK"), Qt::LeftButton);
                        }),
              2);
    // BitBtn1 is this dialog's cancel.
    EXPECT_EQ(AskDriven(96, [](QWidget &d,
                               QLineEdit &) { QTest::mouseClick(Child<QPushButton>(d, "BitBtn1"), Qt::LeftButton); }),
              std::nullopt);
}

TEST_F(TempoDialogTest, TypingIsFilteredOnKeyRelease) {
    AskDriven(120, [](QWidget &, QLineEdit &edit) {
        edit.selectAll();
        // Each key is checked on release: the letter and the minus sign are dropped, leaving 12.
        QTest::keyClicks(&edit, QStringLiteral("1a-2"));
        EXPECT_EQ(edit.text(), QStringLiteral("12"));
        // Typing 77 would make 1277, over 500, so the edit shows 500.
        QTest::keyClicks(&edit, QStringLiteral("77"));
        EXPECT_EQ(edit.text(), QStringLiteral("500"));
        // Three backspaces from 500 leave 1, the lower end of the range.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(&edit, Qt::Key_Backspace);
        EXPECT_EQ(edit.text(), QStringLiteral("1"));
        QTest::keyClick(&edit, Qt::Key_Down); // would leave 1..500
        EXPECT_EQ(edit.text(), QStringLiteral("1"));
        QTest::keyClick(&edit, Qt::Key_Up);
        EXPECT_EQ(edit.text(), QStringLiteral("2"));
    });
}

TEST_F(TempoDialogTest, PastedTextNeverReachesTheEdit) {
    // Shift+Insert (and the middle button's paste) bring in text that passes no key: a pasted
    // song line must not turn into a tempo of 500 or 1.
    QGuiApplication::clipboard()->setText(QStringLiteral("x 2, 3"));
    EXPECT_EQ(AskDriven(120,
                        [](QWidget &d, QLineEdit &edit) {
                            // Puts the cursor at the end so pasted text would be appended to 120
                            // rather than replace it.
                            edit.end(false);
                            // Neither this key pair nor the direct paste() below changes the text.
                            QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
                            EXPECT_EQ(edit.text(), QStringLiteral("120"));
                            edit.paste();
                            EXPECT_EQ(edit.text(), QStringLiteral("120"));
                            QTest::mouseClick(Child<QPushButton>(d, "BitBtnOK"), Qt::LeftButton);
                        }),
              120);
}

TEST_F(TempoDialogTest, HalfDoubleRestoreAndOkOnZero) {
    EXPECT_EQ(AskDriven(300,
                        [](QWidget &d, QLineEdit &edit) {
                            // 300 doubled is 600, held to 500.
                            QTest::mouseClick(Child<QPushButton>(d, "BitBtnDoubleTempo"), Qt::LeftButton);
                            EXPECT_EQ(edit.text(), QStringLiteral("500"));
                            QTest::mouseClick(Child<QPushButton>(d, "BitBtnRestoreSongTempo"), Qt::LeftButton);
                            EXPECT_EQ(edit.text(), QStringLiteral("300"));
                            edit.setText(QStringLiteral("1"));
                            // Halving 1 in whole numbers gives 0; the edit may show 0, yet OK
                            // returns 1.
                            QTest::mouseClick(Child<QPushButton>(d, "BitBtnHalfTempo"), Qt::LeftButton);
                            EXPECT_EQ(edit.text(), QStringLiteral("0"));
                            QTest::mouseClick(Child<QPushButton>(d, "BitBtnOK"), Qt::LeftButton);
                        }),
              1);
}

TEST_F(TempoDialogTest, MarkClickChoosesAndDoubleClickConfirms) {
    EXPECT_EQ(AskDriven(120,
                        [](QWidget &d, QLineEdit &edit) {
                            // A single click on a tempo mark only fills the edit.
                            QTest::mouseClick(LabelWithText(d, "60 - Slow"), Qt::LeftButton);
                            EXPECT_EQ(edit.text(), QStringLiteral("60"));
                            // Presto's double click fills in its tempo and confirms, returning
                            // 160.
                            QTest::mouseDClick(LabelWithText(d, "Presto"), Qt::LeftButton);
                        }),
              160);
}

TEST_F(TempoDialogTest, MissingSongTempoOpensAt120) {
    // OK comes without any control being used, so Ask returns the opening value; a song tempo of 0
    // opens at 120.
    services.modal.QueueResult(platform::mrOk);
    EXPECT_EQ(dialog.Ask({0}), 120);
}

class TimeSigDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::EnsureTestApplication(); }
    platform::TestServices services;
    TfrmEnterTimeSig dialog{services.Get()};

    // Same queued handler as the tempo fixture, for a dialog whose result is a time-signature
    // string.
    std::optional<std::string> AskDriven(const char *current, std::function<void(QWidget &)> drive) {
        services.modal.QueueAnswer([drive](platform::ModalDialog &d) {
            drive(d);
            return int(platform::mrNone);
        });
        return dialog.Ask({current});
    }
    // In this dialog BitBtn1 is OK and BitBtn2 Cancel.
    static void ClickOk(QWidget &d) { QTest::mouseClick(Child<QPushButton>(d, "BitBtn1"), Qt::LeftButton); }
};

TEST_F(TimeSigDialogTest, PresetDoubleClicksConfirm) {
    // clang-format off
    const struct { const char *label; const char *chosen; } cases[] = {
        {"Six eighth notes per bar", "0608"},
        {"Twelve eighth notes per bar", "1208"},
        {"Waltzes and ballads", "0304"},
    };
    // clang-format on
    for (const auto &c : cases) {
        // Each preset's double click confirms at once, whatever signature was passed in.
        EXPECT_EQ(AskDriven("0404", [&](QWidget &d) { QTest::mouseDClick(LabelWithText(d, c.label), Qt::LeftButton); }),
                  c.chosen)
            << c.label;
    }
}

TEST_F(TimeSigDialogTest, OkWithoutChangeReturnsTheInputAndCancelNothing) {
    EXPECT_EQ(AskDriven("0304", ClickOk), "0304");
    EXPECT_EQ(AskDriven("0304",
                        [](QWidget &d) {
                            // The numerator is changed before Cancel, yet nothing comes back.
                            Child<QLineEdit>(d, "edtNumerator")->setText(QStringLiteral("5"));
                            QTest::mouseClick(Child<QPushButton>(d, "BitBtn2"), Qt::LeftButton);
                        }),
              std::nullopt);
}

TEST_F(TimeSigDialogTest, UnofferedDenominatorOpensAsFourAndRestoreGoesBack) {
    // 3 is not among the lower combo's values, so the dialog opens as 4/4 and the restore button
    // offers 4/4 rather than 4/3.
    EXPECT_EQ(AskDriven("0403",
                        [](QWidget &d) {
                            auto *numerator = Child<QLineEdit>(d, "edtNumerator");
                            auto *lower = Child<QComboBox>(d, "ComboBoxTimeSigLower");
                            auto *restore = Child<QPushButton>(d, "BitBtnRestoreTimeSig");
                            EXPECT_EQ(lower->currentText(), QStringLiteral("4"));
                            EXPECT_EQ(restore->text(), QStringLiteral("4/4  "));
                            // A single click on a preset fills both fields without closing.
                            QTest::mouseClick(LabelWithText(d, "Six eighth notes per bar"), Qt::LeftButton);
                            EXPECT_EQ(numerator->text(), QStringLiteral("6"));
                            EXPECT_EQ(lower->currentText(), QStringLiteral("8"));
                            // Restore goes back to 4/4, and OK then returns 0404.
                            QTest::mouseClick(restore, Qt::LeftButton);
                            EXPECT_EQ(numerator->text(), QStringLiteral("4"));
                            EXPECT_EQ(lower->currentText(), QStringLiteral("4"));
                            ClickOk(d);
                        }),
              "0404");
}

TEST_F(TimeSigDialogTest, ArrowKeysInTheNumeratorStepItsUpDown) {
    EXPECT_EQ(AskDriven("0404",
                        [](QWidget &d) {
                            auto *numerator = Child<QLineEdit>(d, "edtNumerator");
                            // Up and Down in the edit step the numerator as the spin buttons do: 4
                            // to 6, then 5.
                            QTest::keyClick(numerator, Qt::Key_Up);
                            QTest::keyClick(numerator, Qt::Key_Up);
                            EXPECT_EQ(numerator->text(), QStringLiteral("6"));
                            QTest::keyClick(numerator, Qt::Key_Down);
                            EXPECT_EQ(numerator->text(), QStringLiteral("5"));
                            numerator->setText(QStringLiteral("1"));
                            QTest::keyClick(numerator, Qt::Key_Down); // would leave 1..64
                            EXPECT_EQ(numerator->text(), QStringLiteral("1"));
                            // From 1 a step up gives 2, returned as 0204.
                            QTest::keyClick(numerator, Qt::Key_Up);
                            ClickOk(d);
                        }),
              "0204");
}

TEST_F(TimeSigDialogTest, NumeratorIsHeldAtOkAndUnreadableKeepsTheDialogOpen) {
    EXPECT_EQ(AskDriven("0404",
                        [](QWidget &d) {
                            auto *numerator = Child<QLineEdit>(d, "edtNumerator");
                            numerator->setText(QStringLiteral("64"));
                            // UpDown1's UpButton child is the spin control's up arrow; at 64 it
                            // does nothing.
                            QTest::mouseClick(
                                Child<QWidget>(d, "UpDown1")->findChild<QWidget *>(QStringLiteral("UpButton")),
                                Qt::LeftButton);
                            EXPECT_EQ(numerator->text(), QStringLiteral("64"));
                            // Text past the range is held to 64 when OK is pressed, giving 6404.
                            numerator->setText(QStringLiteral("100"));
                            ClickOk(d);
                        }),
              "6404");
    EXPECT_EQ(AskDriven("0404",
                        [](QWidget &d) {
                            // An empty numerator cannot be read: OK keeps the window open and sets
                            // no result, so once the handler returns mrNone Ask gives nothing.
                            Child<QLineEdit>(d, "edtNumerator")->clear();
                            ClickOk(d);
                            EXPECT_TRUE(d.isVisible());
                            EXPECT_EQ(static_cast<platform::ModalDialog &>(d).ModalResult(), platform::mrNone);
                        }),
              std::nullopt);
}

} // namespace
