// The chord calculator from the main window: opened on the Guitar tab, a voicing inserted at the
// caret as one edit and sounded on the tab's channel, the settings stored in the tab on Close.
#include "MainWindowFixture.h"

#include "dialogs/chordtools/FrmChordCalc.h"
#include "dialogs/chordtools/FrmWait.h"
#include "mainwindow/live/LiveInstrument.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <set>

namespace {

// Fixture that wires the real chord calculator into the main window's dialog hand-off, so every
// test here opens the same dialog a user would.
class ChordToolsTest : public ShownMainWindowTest {
protected:
    void SetUp() override {
        ShownMainWindowTest::SetUp();
        // The calculator and its progress window are built after the base SetUp has made the
        // window and the platform services they are given.
        calculator = std::make_unique<TfrmChordCalc>(ts.Get());
        wait = std::make_unique<TfrmWait>(ts.Get());
        calculator->SetProgressWindow(wait.get());
        TMainDialogs d;
        // The lambdas capture this, so the calculator they reach is owned by the fixture and lives
        // until the test ends; chordCalcReset is what ResetSong calls to restore the dialog's
        // options.
        d.chordCalc = [this](const TChordCalcInput &in, const TChordCalcCalls &calls) {
            return calculator->Ask(in, calls);
        };
        d.chordCalcReset = [this] { calculator->ResetOptions(); };
        w->SetDialogs(d);
        // With a no-op waiter the sounding code returns at once, so the note-ons are already
        // recorded when the dialog closes.
        w->LiveInstrument()->Sound().SetWaiter([](int, bool) {}); // chords sound without waiting
    }

    // Collects note-on messages for one channel with non-zero velocity, since a note-on of
    // velocity 0 is a release; for channel 5 it matches status 0x95, and the set ignores order and
    // repeats.
    std::set<int> NotesOn(int channel) const {
        std::set<int> notes;
        for (const auto &m : midi.Messages())
            if (m.status == (0x90 | channel) && m.data2 > 0)
                notes.insert(m.data1);
        return notes;
    }

    std::unique_ptr<TfrmChordCalc> calculator;
    std::unique_ptr<TfrmWait> wait;
};

TEST_F(ChordToolsTest, InsertsAVoicingAtTheCaretSoundsItAndStoresTheTabsSettings) {
    ASSERT_TRUE(SelectTab(6)); // Guitar
    // The caret is on this G line, so the inserted voicing goes above it.
    w->Lines().LoadLines({"G, 3, 2, 0, 0, 0, 3, Q"});
    w->Lines().MoveCaretToLine(0);
    auto *label = Ctl<QLabel>(*w, "LabelAdvancedChordOptions");
    EXPECT_TRUE(label->isVisible());
    midi.Clear();
    // The queued answer presses Find Chords, clicks the third voicing to sound it, then
    // double-clicks it to insert it; returning mrNone leaves the closing to the dialog itself.
    ts.modal.QueueAnswer([](platform::ModalDialog &d) {
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BtnFindChords")), Qt::LeftButton);
        auto *list = d.findChild<QListWidget *>(QStringLiteral("lbVoicing"));
        const QPoint at = list->visualItemRect(list->item(2)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        return int(platform::mrNone);
    });
    Act(*w, QStringLiteral("ChordCalculator1"))->trigger();
    // No answers left proves the action really showed the dialog and consumed the queued answer.
    ASSERT_EQ(ts.modal.PendingAnswers(), 0);
    EXPECT_EQ(ts.modal.ShownDialogs().back().caption, QStringLiteral("Tarrowind Chord Calculator - Guitar mode"));

    EXPECT_EQ(w->Lines().StoreLines(),
              (std::vector<std::string>{"C Major, x,  3,  2,  0,  1,  0,  E", "G, 3, 2, 0, 0, 0, 3, Q"}));
    EXPECT_EQ(w->Lines().CurrentLine(), 1); // the caret stays with its line
    EXPECT_TRUE(w->Document().Song.Tab(6).Modified);
    // The click sounded the voicing on the tab's channel: C3 E3 G3 C4 E4.
    EXPECT_EQ(NotesOn(w->Document().Song.Tab(6).Channel), (std::set<int>{48, 52, 55, 60, 64}));
    // The voicing list built by Find Chords stays in the song after the dialog closes.
    EXPECT_EQ(w->Document().Song.ChordVoicings[5].size(), 109u);
    EXPECT_EQ(w->Document().Song.Tab(6).ChordRoot, "C");
    // One Undo takes the inserted line back.
    Act(*w, QStringLiteral("Undo1"))->trigger();
    EXPECT_EQ(w->Lines().StoreLines(), std::vector<std::string>{"G, 3, 2, 0, 0, 0, 3, Q"});

    // Esc changes nothing in the tab.
    ts.modal.QueueAnswer([](platform::ModalDialog &d) {
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BtnFindChords")), Qt::LeftButton);
        QTest::keyClick(&d, Qt::Key_Escape);
        return int(platform::mrNone);
    });
    // Set to a value the dialog would not write, so any write-back on Esc would be seen.
    w->Document().Song.Tab(6).ChordReach = 6;
    // The label opens the same calculator as the menu action.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(ts.modal.PendingAnswers(), 0);
    EXPECT_EQ(w->Document().Song.Tab(6).ChordReach, 6);
    EXPECT_EQ(w->Document().Song.ChordVoicings[5].size(), 109u);
}

// Stub dialogs only: this checks that the calculator's pickKey and pickChordType calls are routed
// to selectKey and selectChordType and their answers are turned into names.
TEST_F(ChordToolsTest, RootAndTypeComeFromTheKeyAndChordTypePickers) {
    ASSERT_TRUE(SelectTab(6));
    TMainDialogs d;
    std::string askedCaption;
    d.selectKey = [&](const TKeyInput &in) -> std::optional<int> {
        askedCaption = in.caption;
        return 2; // A#/Bb
    };
    // The pair returned here must come back as the name checked at the end.
    d.selectChordType = []() -> std::optional<TChordTypeChoice> { return TChordTypeChoice{3, 3}; };
    std::optional<std::string> root, type;
    d.chordCalc = [&](const TChordCalcInput &, const TChordCalcCalls &calls) -> std::optional<TChordCalcResult> {
        // Each callback is guarded so that an unset one yields nullopt instead of calling an empty
        // std::function.
        root = calls.pickKey ? calls.pickKey("Select Root") : std::nullopt;
        type = calls.pickChordType ? calls.pickChordType() : std::nullopt;
        return std::nullopt;
    };
    w->SetDialogs(d);
    w->LabelAdvancedChordOptionsClick();
    EXPECT_EQ(askedCaption, "Select Root");
    EXPECT_EQ(root, std::optional<std::string>("A#/Bb"));
    EXPECT_EQ(type, std::optional<std::string>("Major 6/9"));
}

TEST_F(ChordToolsTest, VoicingsInsertedIntoAnEmptyTabFollowOneAnother) {
    ASSERT_TRUE(SelectTab(6));
    w->Lines().LoadLines({});
    TMainDialogs d;
    d.chordCalc = [](const TChordCalcInput &, const TChordCalcCalls &calls) -> std::optional<TChordCalcResult> {
        calls.insertLines({"C Major, x,  3,  2,  0,  1,  0, Q"});
        calls.insertLines({"G Major, 3,  2,  0,  0,  0,  3, Q"});
        return std::nullopt;
    };
    w->SetDialogs(d);
    // Both insertLines calls happen in one dialog session; each moves the caret below what it
    // inserted, so the second line follows the first instead of landing above it.
    w->LabelAdvancedChordOptionsClick();
    EXPECT_EQ(w->Lines().StoreLines(),
              (std::vector<std::string>{"C Major, x,  3,  2,  0,  1,  0, Q", "G Major, 3,  2,  0,  0,  0,  3, Q"}));
    EXPECT_EQ(w->Lines().CurrentLine(), 2); // on the empty place below them
}

TEST_F(ChordToolsTest, NoCalculatorOnTheDrumsTabOrWhileTheSongPlays) {
    ASSERT_TRUE(SelectTab(10)); // Drums
    EXPECT_FALSE(Ctl<QLabel>(*w, "LabelAdvancedChordOptions")->isVisible());
    // On the Drums tab the action is triggered but must not open the calculator.
    Act(*w, QStringLiteral("ChordCalculator1"))->trigger();
    ASSERT_TRUE(SelectTab(6));
    SetPlaying(*w, TPlayKind::Song, true);
    EXPECT_FALSE(Ctl<QLabel>(*w, "LabelAdvancedChordOptions")->isEnabled());
    // Calling the click handler directly while the song plays must also open nothing, not just the
    // disabled label.
    w->LabelAdvancedChordOptionsClick();
    SetPlaying(*w, TPlayKind::Song, false);
    // None of the three attempts above showed a dialog.
    EXPECT_TRUE(ts.modal.ShownDialogs().empty());
}

TEST_F(ChordToolsTest, ANewSongStartsTheCalculatorsOptionsAgain) {
    auto *mode = calculator->findChild<QButtonGroup *>(QStringLiteral("RadioGroupUserDefinedChordMode"));
    auto *root = calculator->findChild<QButtonGroup *>(QStringLiteral("RadioGroupRootOptions"));
    auto *inside = calculator->findChild<QCheckBox *>(QStringLiteral("CheckBoxAllowInsideUnplayed"));
    auto *open = calculator->findChild<QCheckBox *>(QStringLiteral("CheckBoxIncludeOpenStrings"));
    ASSERT_TRUE(mode && root && inside && open);
    // Every option is moved off its default first, so the reset below has something to undo.
    mode->button(1)->click();
    root->button(2)->click();
    inside->setChecked(false);
    open->setChecked(false);
    // ResetSong reaches the calculator through the chordCalcReset hook wired in SetUp.
    w->ResetSong();
    EXPECT_EQ(mode->checkedId(), 0);
    // With mode 0 checked again, the formula group box is hidden.
    EXPECT_TRUE(calculator->findChild<QWidget *>(QStringLiteral("GroupBoxDefineChordFormula"))->isHidden());
    EXPECT_EQ(root->checkedId(), 0);
    EXPECT_TRUE(inside->isChecked());
    EXPECT_TRUE(open->isChecked());
}

} // namespace
