// The sound, percussion, key, chord-type and scale pickers and the piano chord dialog, driven
// offscreen: what each hands back for every way it closes, and what it asks of its opener.
#include "dialogs/chordtools/FrmSelectChordType.h"
#include "dialogs/chordtools/FrmSelectPianoChord.h"
#include "dialogs/common/DialogControls.h"
#include "dialogs/pickers/FrmSelectDrum.h"
#include "dialogs/pickers/FrmSelectKey.h"
#include "dialogs/pickers/FrmSelectPatch.h"
#include "dialogs/pickers/FrmSelectScaleType.h"

#include "platform/qt/TestServices.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Same lookup as the other dialog tests, but taking a QString so names built at run time can be
// passed; a missing child records a failure and null comes back.
template <typename T> T *Child(QWidget &dialog, const QString &name) {
    T *child = dialog.findChild<T *>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

// How a picker is closed without choosing.
enum class Close { Button, Escape, CloseBox };

// Closes one of three ways: the named button (BitBtn1 unless the dialog's cancel has another
// name), the Esc key, or close() as the title bar's close box would; each picker must give nothing
// for all three.
void CloseWithoutChoice(QWidget &d, Close how, const char *button = "BitBtn1") {
    switch (how) {
    case Close::Button:
        QTest::mouseClick(Child<QPushButton>(d, QString::fromLatin1(button)), Qt::LeftButton);
        break;
    case Close::Escape:
        QTest::keyClick(&d, Qt::Key_Escape);
        break;
    case Close::CloseBox:
        d.close();
        break;
    }
}

// Shared base for the picker tests; PianoChordDialogTest extends it with a recording opener.
class PickerDialogsTest : public ::testing::Test {
protected:
    // Widgets need the application object, made once per suite.
    static void SetUpTestSuite() { platform::EnsureTestApplication(); }

    // The next dialog shown runs `drive`; its own controls decide the result.
    void Drive(std::function<void(QWidget &)> drive) {
        // Returning mrNone means the test never forces a result; only the dialog's own handlers
        // can set one.
        services.modal.QueueAnswer([drive](platform::ModalDialog &d) {
            drive(d);
            return int(platform::mrNone);
        });
    }

    platform::TestServices services;
};

TEST_F(PickerDialogsTest, SoundPickerPreviewsChoosesAndInsertsWithoutChoosing) {
    TfrmSelectPatch dialog(services.Get());
    std::vector<TPreviewNote> previews;
    std::vector<std::string> inserted;
    // The sound's name for the prompt, two numbers (the 90 reappears as the last field of each
    // checked preview) and callbacks that record previews and inserted lines.
    const TPatchInput in{"Guitar", 0, 90, [&](const TPreviewNote &n) { previews.push_back(n); },
                         [&](const std::string &line) { inserted.push_back(line); }};
    // Checked before any showing, so the click labels exist as TClickLabel objects once the dialog
    // is constructed.
    ASSERT_NE(dialog.findChild<TClickLabel *>(QStringLiteral("Label127")), nullptr);

    Drive([](QWidget &d) {
        EXPECT_EQ(Child<QLabel>(d, "Labelclickmsg")->text(),
                  QStringLiteral("Double-click an instrument to use for the \"Guitar\" sound"));
        // Two single clicks on different labels each play a preview without closing.
        QTest::mouseClick(Child<TClickLabel>(d, "Label38"), Qt::LeftButton);
        QTest::mouseClick(Child<TClickLabel>(d, "Label58"), Qt::LeftButton);
        // A double click: a click, then the second press and its release.
        QTest::mouseClick(Child<TClickLabel>(d, "Label26"), Qt::LeftButton);
        QTest::mouseDClick(Child<TClickLabel>(d, "Label26"), Qt::LeftButton);
        // The second release, as the system sends it once the choice has closed the window.
        TClickLabel *label = Child<TClickLabel>(d, "Label26");
        // Emitted by hand because the window has already gone when the real release would arrive;
        // it must neither preview nor change the result.
        emit label->Click(*label);
    });
    // Label26's double click picks program 26 with a name ending in (26).
    EXPECT_EQ(dialog.Ask(in), (TPatchChoice{26, "Electic Guitar (jazz) (26)"}));
    // The double click's first click is heard; nothing is heard once the choice closed the window.
    ASSERT_EQ(previews.size(), 3u);
    EXPECT_EQ(previews[2].program, 26);
    EXPECT_EQ(previews[0], (TPreviewNote{0, 38, 0, 52, 90})); // "Synth Bass 1 (38)"
    EXPECT_EQ(previews[1], (TPreviewNote{0, 58, 0, 60, 90})); // "Tuba (58)"
    EXPECT_TRUE(inserted.empty());

    // A right click inserts the directive and closes with no sound chosen.
    Drive([](QWidget &d) { QTest::mouseClick(Child<TClickLabel>(d, "Label77"), Qt::RightButton); });
    // The right click inserts one directive line through the callback and returns nothing.
    EXPECT_EQ(dialog.Ask(in), std::nullopt);
    EXPECT_EQ(inserted, std::vector<std::string>{"*Instrument Skakuhachi"});
    EXPECT_FALSE(dialog.isVisible());

    // Each way of closing follows a preview click on Label0, proving a heard sound is not a
    // choice.
    for (Close how : {Close::Button, Close::Escape, Close::CloseBox}) {
        Drive([how](QWidget &d) {
            QTest::mouseClick(Child<TClickLabel>(d, "Label0"), Qt::LeftButton);
            CloseWithoutChoice(d, how);
        });
        EXPECT_EQ(dialog.Ask(in), std::nullopt) << int(how);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Still only the right click's directive: no close inserts anything.
    EXPECT_EQ(inserted.size(), 1u);
}

TEST_F(PickerDialogsTest, PercussionPickerPreviewsOnTheTabsChannelAndReturnsTheTrimmedSlot) {
    TfrmSelectDrum dialog(services.Get());
    std::vector<TPreviewNote> previews;
    // Channel 9 and 110 pass unchanged into each preview's third and last fields.
    const TDrumPickInput in{9, 110, [&](const TPreviewNote &n) { previews.push_back(n); }};
    Drive([](QWidget &d) {
        EXPECT_EQ(Child<QLabel>(d, "LabelTitle")->text(), QStringLiteral("Double-click a drum to use it"));
        QTest::mouseClick(Child<TClickLabel>(d, "Label3"), Qt::LeftButton);
        QTest::mouseClick(Child<TClickLabel>(d, "Label4"), Qt::LeftButton);
        QTest::mouseDClick(Child<TClickLabel>(d, "Label4"), Qt::LeftButton);
    });
    // Label4's double click returns the slot text and its leading number, 40.
    EXPECT_EQ(dialog.Ask(in), (TDrumSlot{"40 Snare Drum 2", 40}));
    // Label3 and the first click on Label4 previewed; the double click's second press adds none.
    ASSERT_EQ(previews.size(), 2u);                            // none after the choice closed the window
    EXPECT_EQ(previews[0], (TPreviewNote{0, -1, 9, 38, 110})); // no program change
    for (Close how : {Close::Button, Close::Escape, Close::CloseBox}) {
        Drive([how](QWidget &d) { CloseWithoutChoice(d, how); });
        EXPECT_EQ(dialog.Ask(in), std::nullopt) << int(how);
    }
}

TEST_F(PickerDialogsTest, KeyPickerTakesTheOpenersCaptionAndGivesTheButtonsKey) {
    TFrmSelectKey dialog(services.Get());
    Drive([](QWidget &d) { QTest::mouseClick(Child<QPushButton>(d, "BitBtnEb"), Qt::LeftButton); });
    // The caption passed in becomes the window title, as the next check shows; BitBtnEb gives 7
    // and its face reads D#/Eb.
    EXPECT_EQ(dialog.Ask({"Single Click to Select The Key For Scale"}), 7);
    EXPECT_EQ(services.modal.ShownDialogs().back().caption, QStringLiteral("Single Click to Select The Key For Scale"));
    EXPECT_EQ(Child<QPushButton>(dialog, "BitBtnEb")->text(), QStringLiteral("D#/Eb"));
    Drive([](QWidget &d) { QTest::mouseClick(Child<QPushButton>(d, "BitBtnA"), Qt::LeftButton); });
    // BitBtnA gives 1.
    EXPECT_EQ(dialog.Ask({"Piano"}), 1);
    for (Close how : {Close::Button, Close::Escape, Close::CloseBox}) {
        // This picker's cancel button is BitBtnCancel, not BitBtn1.
        Drive([how](QWidget &d) { CloseWithoutChoice(d, how, "BitBtnCancel"); });
        EXPECT_EQ(dialog.Ask({"x"}), std::nullopt) << int(how);
    }
    // An OK that came from no key button is no choice either.
    services.modal.QueueResult(platform::mrOk);
    EXPECT_EQ(dialog.Ask({"x"}), std::nullopt);
}

// One key picker serves the chord tools and the scale: each opening starts from A, not from the
// button the last opener left the focus on.
TEST_F(PickerDialogsTest, KeyPickerOpensWithTheFocusOnA) {
    TFrmSelectKey dialog(services.Get());
    // The first pass leaves focus on BitBtnD when Return closes it; the second pass checks the
    // reopened window starts on BitBtnA regardless.
    for (const char *focused : {"BitBtnD", "BitBtnA"}) {
        Drive([focused](QWidget &d) {
            EXPECT_EQ(d.focusWidget(), Child<QPushButton>(d, "BitBtnA")) << focused;
            // Return on a focused push button clicks it, so each pass closes by choosing that key.
            Child<QPushButton>(d, QString::fromLatin1(focused))->setFocus();
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        });
        dialog.Ask({"x"});
    }
}

TEST_F(PickerDialogsTest, ChordTypePickerGivesTypeAndFormulaRowOrNothing) {
    TfrmSelectChordType dialog(services.Get());
    // Label name against the expected pair: the label's number is the type and the second number
    // the formula row, with Label1 giving row 0.
    const std::pair<const char *, TChordTypeChoice> clicks[] = {
        {"Label34", {34, 59}}, {"Label44", {44, 72}}, {"Label2", {2, 1}}, {"Label1", {1, 0}}, {"Label25", {25, 38}}};
    for (const auto &[label, choice] : clicks) {
        Drive([name = QString::fromLatin1(label)](QWidget &d) {
            QTest::mouseClick(Child<TClickLabel>(d, name), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.Ask(), choice) << label;
    }
    for (Close how : {Close::Button, Close::Escape, Close::CloseBox}) {
        Drive([how](QWidget &d) { CloseWithoutChoice(d, how); });
        EXPECT_EQ(dialog.Ask(), std::nullopt) << int(how);
    }
    // OK with no label clicked returns nothing.
    services.modal.QueueResult(platform::mrOk);
    EXPECT_EQ(dialog.Ask(), std::nullopt);
}

TEST_F(PickerDialogsTest, ChordTypePickerSuggestsAScaleUnderTheMouse) {
    TfrmSelectChordType dialog(services.Get());
    Drive([](QWidget &d) {
        auto *suggestion = Child<QLabel>(d, "lblScaleSuggestion");
        EXPECT_TRUE(suggestion->text().isEmpty());
        // One Enter event reused for each label, delivered directly with no real pointer movement.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(Child<TClickLabel>(d, "Label21"), &enter);
        EXPECT_EQ(suggestion->text(), QStringLiteral("Scale Suggestion: Locrian"));
        // Label7 has no suggested scale, so only the prefix shows.
        QApplication::sendEvent(Child<TClickLabel>(d, "Label7"), &enter);
        EXPECT_EQ(suggestion->text(), QStringLiteral("Scale Suggestion: "));
        // A move on the dialog itself, off every label, empties the text entirely rather than
        // leaving the prefix.
        QMouseEvent bare(QEvent::MouseMove, QPointF(2, 2), d.mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&d, &bare);
        EXPECT_TRUE(suggestion->text().isEmpty());
        // Leaves a suggestion showing at close so the next showing can prove it is reset.
        QApplication::sendEvent(Child<TClickLabel>(d, "Label21"), &enter);
        CloseWithoutChoice(d, Close::Button);
    });
    dialog.Ask();
    // Each showing starts without a suggestion.
    Drive([](QWidget &d) {
        EXPECT_TRUE(Child<QLabel>(d, "lblScaleSuggestion")->text().isEmpty());
        CloseWithoutChoice(d, Close::Button);
    });
    dialog.Ask();
}

TEST_F(PickerDialogsTest, ScalePickerGivesTheDefinitionOrClearsAndGivesNothing) {
    TfrmSelectScaleType dialog(services.Get());
    int cleared = 0;
    const TScaleTypeInput in{[&] { ++cleared; }};
    Drive([](QWidget &d) { QTest::mouseClick(Child<TClickLabel>(d, "Label22"), Qt::LeftButton); });
    EXPECT_EQ(dialog.Ask(in), "Blues Scale                 =MWHHMW");
    Drive([](QWidget &d) { QTest::mouseClick(Child<TClickLabel>(d, "Label1"), Qt::LeftButton); });
    EXPECT_EQ(dialog.Ask(in), "Major (Ionian)              =WWHWWWH");
    EXPECT_EQ(cleared, 0);
    Drive([](QWidget &d) { QTest::mouseClick(Child<QPushButton>(d, "BitBtnClearScale"), Qt::LeftButton); });
    EXPECT_EQ(dialog.Ask(in), std::nullopt);
    EXPECT_EQ(cleared, 1);
    for (Close how : {Close::Button, Close::Escape, Close::CloseBox}) {
        Drive([how](QWidget &d) { CloseWithoutChoice(d, how); });
        EXPECT_EQ(dialog.Ask(in), std::nullopt) << int(how);
    }
    EXPECT_EQ(cleared, 1);
}

// The piano chord dialog against a recording opener.
class PianoChordDialogTest : public PickerDialogsTest {
protected:
    // Builds the opener's callbacks; each records its call in the fixture, so tests see what the
    // dialog asked for and in what order.
    TPianoChordInput Input() {
        TPianoChordInput in;
        in.showChord = [this](const TPianoChordShow &s) { shown.push_back(s); };
        // The line carries the octave shift of the latest show (0 before any), so played and
        // inserted lines reveal which octave was current when the dialog asked.
        in.lineFromKeyboard = [this](const std::string &key, const std::string &type) {
            return key + " " + type + " @" + std::to_string(shown.empty() ? 0 : shown.back().octaveShift);
        };
        in.playLine = [this](const std::string &line) { played.push_back(line); };
        in.refreshKeyColours = [this] { calls.push_back("refresh"); };
        in.clearDisplay = [this] { calls.push_back("clear"); };
        in.insertLine = [this](const std::string &line) { inserted.push_back(line); };
        in.currentDuration = [] { return std::string(" Q"); };
        // Records the caption and hands back nextKey; an empty nextKey acts as a cancelled key
        // picker.
        in.pickKey = [this](const std::string &caption) {
            keyCaption = caption;
            return nextKey;
        };
        in.pickChordType = [this] { return nextType; };
        in.pickDuration = [this] { calls.push_back("duration"); };
        return in;
    }
    // Tries a push button of that name first and falls back to a click label, so tests can name
    // either kind.
    void Click(QWidget &d, const char *name) {
        if (auto *b = d.findChild<QPushButton *>(QString::fromLatin1(name)))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            QTest::mouseClick(Child<TClickLabel>(d, QString::fromLatin1(name)), Qt::LeftButton);
    }
    std::vector<int> Shifts() const {
        std::vector<int> s;
        for (const TPianoChordShow &c : shown)
            s.push_back(c.octaveShift);
        return s;
    }

    // Built on the base class's services, which already exist because base members are constructed
    // before this one.
    TfrmSelectPianoChord dialog{services.Get()};
    std::vector<TPianoChordShow> shown;
    std::vector<std::string> played, inserted, calls;
    std::string keyCaption;
    // Both stay empty until a test sets them, so the key and type pickers answer as cancelled by
    // default.
    std::optional<int> nextKey;
    std::optional<TChordTypeChoice> nextType;
};

TEST_F(PianoChordDialogTest, OctavesStayWithinTwoEitherWayAndPlayWhatTheyShow) {
    Drive([this](QWidget &d) {
        EXPECT_EQ(Child<TClickLabel>(d, "Label1")->text(), QStringLiteral("Set note duration for chords (Q)"));
        // Three steps up from 0 reach 1, 2 and then stay at 2; the step down returns to 1.
        for (int i = 0; i < 3; ++i)
            Click(d, "btnHigherChord");
        Click(d, "btnLowerChord");
        Click(d, "BitBtnPlayChord");
        Click(d, "BitBtn1");
    });
    dialog.Ask(Input());
    // Activation shows the chord at its own octave, plain; each step keeps it in the scale colours.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0], (TPianoChordShow{"C", 0, false, 0, true}));
    EXPECT_EQ(Shifts(), (std::vector<int>{0, 1, 2, 2, 1}));
    EXPECT_TRUE(shown[1].remember);
    // Each step plays at its new octave, 1, 2, 2, 1, and the play button adds one more at 1.
    EXPECT_EQ(played, (std::vector<std::string>{"C Major @1", "C Major @2", "C Major @2", "C Major @1", "C Major @1"}));
    EXPECT_EQ(calls, std::vector<std::string>{"clear"}); // Close clears the keyboard
    // The next showing starts at octave 0 again.
    shown.clear();
    // Esc, like BitBtn1, clears the display, adding a second "clear".
    Drive([](QWidget &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    dialog.Ask(Input());
    EXPECT_EQ(Shifts(), std::vector<int>{0});
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "clear"}));
}

TEST_F(PianoChordDialogTest, KeyAndTypeNameTheChordShownAndInserted) {
    // The type picker will answer type 20 with formula row 29; the show records the 29.
    nextType = TChordTypeChoice{20, 29};
    Drive([this](QWidget &d) {
        Click(d, "btnHigherChord");
        Click(d, "lblPianoChordKey"); // cancelled: nothing changes
        EXPECT_EQ(Child<TClickLabel>(d, "lblPianoChordKey")->text(), QStringLiteral("C"));
        nextKey = 5;
        // nextKey is set inside the handler, so the earlier click still saw the cancel.
        Click(d, "lblPianoChordKey");
        EXPECT_EQ(Child<TClickLabel>(d, "lblPianoChordKey")->text(), QStringLiteral("C#/Db"));
        Click(d, "lblPianoChordType");
        EXPECT_EQ(Child<TClickLabel>(d, "lblPianoChordType")->text(), QStringLiteral("minor 7"));
        Click(d, "btnHigherChord"); // from octave 0 again
        Click(d, "Label2");         // use this chord, staying open
        Click(d, "Label5");         // use it and close
    });
    dialog.Ask(Input());
    EXPECT_EQ(keyCaption, "Single Click to Select The Key For Piano Chord");
    // Six shows: opening, the first step, the new key (back at octave 0), the new type, the step
    // to 1, and the show after Label2's insert; the cancelled key pick and Label5 add none.
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[2], (TPianoChordShow{"C#/Db", 0, false, 0, true}));
    EXPECT_EQ(shown[3], (TPianoChordShow{"C#/Db", 29, false, 0, true}));
    EXPECT_EQ(shown[4], (TPianoChordShow{"C#/Db", 29, true, 1, true}));
    EXPECT_EQ(shown[5], (TPianoChordShow{"C#/Db", 29, true, 1, true})); // shown again after the insert
    // Both inserted lines carry octave 1, read from the latest show.
    EXPECT_EQ(inserted, (std::vector<std::string>{"C#/Db minor 7 @1", "C#/Db minor 7 @1"}));
    EXPECT_EQ(played.back(), "C#/Db minor 7 @1");
    // Leaving through Label5 refreshes the key colours instead of clearing the display.
    EXPECT_EQ(calls, std::vector<std::string>{"refresh"});
    EXPECT_FALSE(dialog.isVisible());

    // The dialog keeps its key and type for the next showing.
    shown.clear();
    Drive([this](QWidget &d) { Click(d, "BitBtn1"); });
    dialog.Ask(Input());
    // Opens with the kept key and row, but at octave 0 again.
    EXPECT_EQ(shown.front(), (TPianoChordShow{"C#/Db", 29, false, 0, true}));
}

TEST_F(PianoChordDialogTest, ExitsDisplayClearOrShowEveryOctave) {
    Drive([this](QWidget &d) { Click(d, "Label4"); });
    dialog.Ask(Input());
    // After the opening show, Label4 shows octaves -2 to 2 in turn.
    EXPECT_EQ(Shifts(), (std::vector<int>{0, -2, -1, 0, 1, 2}));
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i].remember && !shown[i].clearFirst);

    shown.clear();
    calls.clear();
    Drive([this](QWidget &d) {
        Click(d, "btnHigherChord");
        Click(d, "Label3"); // the chord at its own octave, kept
    });
    dialog.Ask(Input());
    // Label3 shows the chord once more at octave 0 with remember set and clearFirst unset, then
    // refreshes.
    EXPECT_EQ(shown.back(), (TPianoChordShow{"C", 0, true, 0, false}));
    EXPECT_EQ(calls, std::vector<std::string>{"refresh"});

    calls.clear();
    Drive([this](QWidget &d) {
        Click(d, "Label1"); // the duration picker, then the label again
        Click(d, "Label6");
    });
    dialog.Ask(Input());
    // Label1 calls the duration picker without closing; Label6 then clears and refreshes, in that
    // order, and inserts nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"duration", "clear", "refresh"}));
    EXPECT_TRUE(inserted.empty());
}

} // namespace
