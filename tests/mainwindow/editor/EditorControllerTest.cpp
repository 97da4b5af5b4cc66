// The editor as the user works in it: status bars following the caret, modified marks
// from every kind of edit, the Insert/Overwrite panel, the caret line's note name, and
// the Edit menu.
#include "MainWindowFixture.h"

#include "mainwindow/playback/Playback.h"
#include "mainwindow/rules/StatusText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTest>

namespace {

TEST(StatusText, Panels) {
    EXPECT_EQ(status::LinePanel(4, 11), "Line:  5 of 12");
    EXPECT_EQ(status::TimePanel(3723456), "Time: 01:02:03.45");
    EXPECT_EQ(status::TimePanel(-5), "Time: 00:00:00.00");
    // The second argument alone picks the selected-lines text; the first is true in both checks.
    EXPECT_EQ(status::PlayLinesPanel(true, false), "Play All Lines");
    EXPECT_EQ(status::PlayLinesPanel(true, true), "Play Selected Lines");
    // Each sharp gets its flat spelling put in front of it, while a natural such as E comes back
    // unchanged.
    const std::pair<const char *, const char *> twins[] = {{"C#", "Db/C#"}, {"D#", "Eb/D#"}, {"F#", "Gb/F#"},
                                                           {"G#", "Ab/G#"}, {"A#", "Bb/A#"}, {"E", "E"}};
    for (const auto &[in, out] : twins)
        EXPECT_EQ(status::WithFlatTwin(in), out);
}

class EditorControllerTest : public ShownMainWindowTest {
protected:
    void SetUp() override {
        ShownMainWindowTest::SetUp();
        // Every test starts on tab 6; tests that need another tab switch to it themselves.
        ASSERT_TRUE(SelectTab(6));
        // The focus lets QTest key clicks and the editor's caret-driven updates reach RichEdit1.
        Ctl<TNotationEdit>(*w, "RichEdit1")->setFocus();
    }
    // As the tests below read them, the bottom panels are indexed this way: 0 is the line, 1 is
    // the modified mark, 2 is the byte count, 3 is Insert/Overwrite and 4 is the caret line's note
    // name.
    QString Bottom(int i) { return Ctl<TStatusPanels>(*w, "StatusBarBottom")->Text(i); }
    // The caret line's position is shown once the window has handled its waiting events.
    QString Rich(int i) {
        QApplication::processEvents();
        // As the tests below read them, the editor bar's panels are indexed this way: 0 is the
        // bar, 1 the beat, 2 the tick, 3 the time and 4 which lines Play plays.
        return Ctl<TStatusPanels>(*w, "StatusBarRichEdit")->Text(i);
    }
};

TEST_F(EditorControllerTest, StatusBarsFollowTheCaret) {
    QStringList lines = {"C, x, 3, 2, 0, 1, 0, W", "*TEMPO 90", "G, 3, 2, 0, 0, 0, 3, H"};
    // Three lines with a whole note, a tempo directive and a half note are followed by eight
    // quarter-note lines.
    for (int i = 0; i < 8; ++i)
        lines << QStringLiteral("Am, x, 0, 2, 2, 1, 0, Q");
    w->Lines().LoadText(TEditorLines::JoinLines(lines));
    w->Lines().MoveCaretToLine(4);
    EXPECT_EQ(Bottom(0), QStringLiteral("Line:  5 of 12"));
    EXPECT_EQ(Bottom(2), QStringLiteral("Bytes: ") + QString::number(w->Lines().TextLength()));
    EXPECT_EQ(Rich(0), QStringLiteral("Bar: 2")); // W, then H, then a quarter
    EXPECT_EQ(Rich(1), QStringLiteral("Beat: 4"));
    EXPECT_EQ(Rich(2), QStringLiteral("Tick: 0"));
    // 2 s at 120, then three beats at 90 (the position counts whole milliseconds per quarter: 666)
    EXPECT_EQ(Rich(3).toStdString(), "Time: 00:00:03.99");
    w->Lines().MoveCaretToLine(0);
    EXPECT_EQ(Rich(0), QStringLiteral("Bar: 1"));
    EXPECT_EQ(Rich(3), QStringLiteral("Time: 00:00:00.00"));
    EXPECT_EQ(Rich(4), QStringLiteral("Play All Lines"));
    w->Lines().SelectLines(1, 3);
    EXPECT_EQ(Rich(4), QStringLiteral("Play Selected Lines"));
    // An edit above the caret counts from the next move of the caret on.
    w->Lines().ReplaceLine(0, QStringLiteral("C, x, 3, 2, 0, 1, 0, H"));
    w->Lines().MoveCaretToLine(4);
    EXPECT_EQ(Rich(0), QStringLiteral("Bar: 2"));
    EXPECT_EQ(Rich(1), QStringLiteral("Beat: 2"));
    EXPECT_EQ(Rich(3).toStdString(), "Time: 00:00:02.99");
}

// The position panels must show the newly selected tab's caret position, not the one kept from the
// previous tab.
TEST_F(EditorControllerTest, PositionIsComputedAgainAfterATabChange) {
    w->Lines().LoadText(QStringLiteral("C, x, 3, 2, 0, 1, 0, W\nG, 3, 2, 0, 0, 0, 3, W\n"));
    w->Lines().MoveCaretToLine(1);
    EXPECT_EQ(Rich(0), QStringLiteral("Bar: 2"));
    ASSERT_TRUE(SelectTab(7)); // an empty tab: its caret is on line 0 too
    EXPECT_EQ(Rich(0), QStringLiteral("Bar: 1"));
}

TEST_F(EditorControllerTest, PanelsAreWideEnoughForTheirLongestTexts) {
    // Each fixed panel shows its widest text whole, whatever the desktop's font.
    const std::pair<const char *, const char *> widest[] = {
        {"StatusBarBottomPanel0", "Line:  9999 of 9999"}, {"StatusBarBottomPanel2", "Bytes: 128000"},
        {"StatusBarBottomPanel3", "Overwrite"},           {"StatusBarRichEditPanel0", "Bar: 9999"},
        {"StatusBarRichEditPanel1", "Beat: 64"},          {"StatusBarRichEditPanel2", "Tick: 999"},
        {"StatusBarRichEditPanel3", "Time: 00:00:00.00"}};
    for (const auto &[name, text] : widest) {
        const auto *panel = w->findChild<QLabel *>(QString::fromLatin1(name));
        ASSERT_NE(panel, nullptr) << name;
        // contentsRect leaves out the frame and margins, and horizontalAdvance measures in the
        // panel's own font, so each text is compared against the room really left for it.
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(QString::fromLatin1(text)))
            << name;
    }
}

TEST_F(EditorControllerTest, PositionIsComputedAgainAfterATempoOrSignatureChange) {
    w->Lines().LoadText(QStringLiteral("C, x, 3, 2, 0, 1, 0, W\nG, 3, 2, 0, 0, 0, 3, H\nAm, x, 0, 2, 2, 1, 0, Q\n"));
    w->Lines().MoveCaretToLine(2);
    EXPECT_EQ(Rich(3), QStringLiteral("Time: 00:00:03.00")); // six beats at 120
    TMainDialogs dialogs;
    // Injected dialogs answer at once, so the label clicks below change the song without showing
    // anything.
    dialogs.tempo = [](const TTempoInput &) { return std::optional<int>(60); };
    dialogs.timeSignature = [](const TTimeSigInput &) { return std::optional<std::string>("0304"); };
    w->SetDialogs(dialogs);
    // A click on the tempo label runs the tempo hook; at 60 each beat lasts 1 s, so the same six
    // beats take 6 s.
    QTest::mouseClick(Ctl<QLabel>(*w, "lblTempo"), Qt::LeftButton);
    ASSERT_EQ(w->Document().Song.Tempo, 60);
    EXPECT_EQ(Rich(3), QStringLiteral("Time: 00:00:06.00")); // the same line, twice as long
    QTest::mouseClick(Ctl<QLabel>(*w, "LabelSigLower"), Qt::LeftButton);
    ASSERT_EQ(w->Document().Song.TimeSignature, "0304");
    EXPECT_EQ(Rich(0), QStringLiteral("Bar: 3")); // six beats of 3/4 are two whole bars
    EXPECT_EQ(Rich(1), QStringLiteral("Beat: 1"));
}

TEST_F(EditorControllerTest, SelectionTurnsCountInOffAndBackOn) {
    w->Lines().LoadText(QStringLiteral("C, x, 3, 2, 0, 1, 0, Q\n"));
    Ctl<QCheckBox>(*w, "chkCountIn")->setChecked(true);
    QTextCursor c = Ctl<TNotationEdit>(*w, "RichEdit1")->textCursor();
    c.setPosition(0);
    c.setPosition(3, QTextCursor::KeepAnchor);
    Ctl<TNotationEdit>(*w, "RichEdit1")->setTextCursor(c);
    EXPECT_FALSE(Ctl<QCheckBox>(*w, "chkCountIn")->isChecked());
    EXPECT_FALSE(Ctl<QCheckBox>(*w, "chkCountIn")->isEnabled());
    EXPECT_EQ(Rich(4), QStringLiteral("Play All Lines")); // inside one line
    w->Lines().MoveCaretToLine(0);
    EXPECT_TRUE(Ctl<QCheckBox>(*w, "chkCountIn")->isEnabled());
}

TEST_F(EditorControllerTest, EveryUserEditMarksTheTab) {
    struct Edit {
        const char *what;
        std::function<void()> act;
    };
    // clang-format off
    const std::vector<Edit> edits = {
        {"letter", [&] { QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_A); }},
        {"Enter", [&] { QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Return); }},
        {"Backspace", [&] { QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_End); QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Backspace); }},
        {"paste", [&] { ts.clipboard.SetText(QStringLiteral("C, 0, Q\r\n")); w->ClipboardChanged(); Act(*w, "Paste1")->trigger(); }},
        {"undo", [&] { QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_A); w->ClearModifiedMarks(); Ctl<TNotationEdit>(*w, "RichEdit1")->undo(); }},
    };
    // clang-format on
    for (const auto &e : edits) {
        w->Lines().LoadText(QStringLiteral("C, x, 3, 2, 0, 1, 0, Q\n"));
        w->Lines().MoveCaretToLine(0);
        w->ClearModifiedMarks();
        // Loading by code must not itself mark the tab, or the check below would prove nothing.
        ASSERT_FALSE(w->Document().Song.Current().Modified);
        e.act();
        EXPECT_TRUE(w->Document().Song.Current().Modified) << e.what;
        // Panel 1 shows "*" for a modified tab. In the undo case, the mark made by typing is
        // cleared first, so the undo alone must set it again.
        EXPECT_EQ(Bottom(1), QStringLiteral("*")) << e.what;
    }
    // The paste came in with its line breaks normalised.
    w->Lines().LoadText(QString());
    // This time no ClipboardChanged call comes before the trigger.
    ts.clipboard.SetText(QStringLiteral("a\r\nb\rc"));
    Act(*w, "Paste1")->trigger();
    // A CRLF and a lone CR each become one line break, so "a\r\nb\rc" pastes as three lines.
    EXPECT_EQ(w->Lines().Lines(), (QStringList{"a", "b", "c"}));
}

TEST_F(EditorControllerTest, EmptyEditorIsSilverWithALowerCaseCaption) {
    w->Lines().LoadText(QString());
    QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_C);
    // Typing into an empty editor turns off the silver background; deleting the only character
    // turns it back on.
    EXPECT_FALSE(Ctl<TNotationEdit>(*w, "RichEdit1")->BackgroundSilver());
    QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Backspace);
    EXPECT_TRUE(Ctl<TNotationEdit>(*w, "RichEdit1")->BackgroundSilver());
    // The page's caption is lower case while the editor is empty and upper case once it holds
    // text.
    EXPECT_EQ(Ctl<TPageControl>(*w, "PageControl1")->Caption(5), QStringLiteral("guitar"));
    QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_C);
    EXPECT_EQ(Ctl<TPageControl>(*w, "PageControl1")->Caption(5), QStringLiteral("GUITAR"));
}

TEST_F(EditorControllerTest, InsertPanelShowsTheRealMode) {
    // Starting in Insert mode, each plain Insert press flips the mode, so the panel reads
    // Overwrite, Insert, Overwrite in turn.
    for (const char *expected : {"Overwrite", "Insert", "Overwrite"}) {
        QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Insert);
        EXPECT_EQ(Bottom(3), QString::fromLatin1(expected));
    }
    QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Insert, Qt::ShiftModifier); // paste, not a toggle
    EXPECT_EQ(Bottom(3), QStringLiteral("Overwrite"));
    EXPECT_TRUE(Ctl<TNotationEdit>(*w, "RichEdit1")->overwriteMode());
    ASSERT_TRUE(SelectTab(7)); // the mode is the editor's, not the tab's
    EXPECT_EQ(Bottom(3), QStringLiteral("Overwrite"));
}

TEST_F(EditorControllerTest, OneUndoTakesBackOneOverwrittenCharacter) {
    auto *edit = Ctl<TNotationEdit>(*w, "RichEdit1");
    // "ABC" is typed, then Home and Insert leave Overwrite on with the caret before A, so Q
    // replaces A. A single Ctrl+Z must take back both the removal and the insertion.
    QTest::keyClicks(edit, QStringLiteral("ABC"));
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Insert);
    QTest::keyClicks(edit, QStringLiteral("Q"));
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("QBC"));
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("ABC"));
}

TEST_F(EditorControllerTest, SingleNoteCaretLineNamesItsNote) {
    // String 5 (A) at fret 4 is C#; the caret-line parse marks and selects nothing.
    w->Lines().LoadText(QStringLiteral("x, x, 4, x, x, x, x, Q\nC, x, 3, 2, 0, 1, 0, Q\n*TEMPO 90\n"));
    w->Lines().MoveCaretToLine(0);
    // The Home key press is what makes the window parse the caret line.
    QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Home);
    EXPECT_EQ(Bottom(4), QStringLiteral("Db/C#"));
    QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Down);
    EXPECT_EQ(Bottom(4), QString());
    EXPECT_FALSE(w->Document().Song.Current().Modified);
    EXPECT_FALSE(w->Lines().HasSelection());
    // Tab 1 takes lines with more fields, and its single-note line still yields a note name.
    ASSERT_TRUE(SelectTab(1));
    w->Lines().LoadText(QStringLiteral("A, 70, x, x, x, x, x, x, x, x, x, Q\n"));
    QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Home);
    EXPECT_EQ(Bottom(4), QStringLiteral("Bb/A#"));
}

TEST_F(EditorControllerTest, CaretLineSetsTheTabsSoundAndHoverTextClears) {
    ASSERT_TRUE(SelectTab(12)); // bass: program 33 on channel 11
    w->Lines().LoadText(QStringLiteral("E, 0, x, x, x, H\n"));
    // The log is emptied so that only messages caused by the key press are searched.
    midi.Clear();
    QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Home);
    bool programSent = false;
    for (const auto &m : midi.Messages())
        programSent |= m.status == 0xC0 + 11 && m.data1 == 33;
    EXPECT_TRUE(programSent);
    EXPECT_EQ(Bottom(4), QStringLiteral("E"));
    // Moving the mouse over the editor's group box clears the caret line's note name.
    QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Ctl<QGroupBox>(*w, "grpEditor"), &move);
    EXPECT_EQ(Bottom(4), QString());
}

TEST_F(EditorControllerTest, EditMenuFollowsTextSelectionAndClipboard) {
    w->Lines().LoadText(QString());
    // EditMenuEditorClick refreshes which Edit actions are enabled. With empty text and nothing
    // pasted yet, Select All, Copy and Paste are all off.
    w->EditorController().EditMenuEditorClick();
    EXPECT_FALSE(Act(*w, "SelectAll1")->isEnabled());
    EXPECT_FALSE(Act(*w, "Copy1")->isEnabled());
    EXPECT_FALSE(Act(*w, "Paste1")->isEnabled());
    ts.clipboard.SetText(QStringLiteral("x"));
    w->Lines().LoadText(QStringLiteral("C, x, 3, 2, 0, 1, 0, Q\n"));
    w->Lines().SelectLines(0, 0);
    w->EditorController().EditMenuEditorClick();
    EXPECT_TRUE(Act(*w, "SelectAll1")->isEnabled());
    EXPECT_TRUE(Act(*w, "Copy1")->isEnabled());
    EXPECT_TRUE(Act(*w, "Cut2")->isEnabled());
    EXPECT_TRUE(Act(*w, "Paste2")->isEnabled());
    // Cut takes the whole selected line, break included, into the clipboard, leaves the editor
    // empty and marks the tab.
    Act(*w, "Cut1")->trigger();
    EXPECT_EQ(ts.clipboard.Text(), QStringLiteral("C, x, 3, 2, 0, 1, 0, Q\n"));
    EXPECT_TRUE(w->Lines().IsEmpty());
    EXPECT_TRUE(w->Document().Song.Current().Modified);
}

TEST_F(EditorControllerTest, NothingHappensWhilePlaying) {
    w->Lines().LoadText(QStringLiteral("C, x, 3, 2, 0, 1, 0, Q\n"));
    // While the song plays, neither Paste nor the rest button may change the text or the modified
    // flag.
    SetPlaying(*w, TPlayKind::Song, true);
    ts.clipboard.SetText(QStringLiteral("x"));
    Act(*w, "Paste1")->trigger();
    Ctl<TDurationButtons>(*w, "PanelNoteButtons")->btnRest->click();
    EXPECT_EQ(w->Lines().Lines(), QStringList{"C, x, 3, 2, 0, 1, 0, Q"});
    EXPECT_FALSE(w->Document().Song.Current().Modified);
}

TEST_F(EditorControllerTest, EditCommandsDoNothingOnTheDrumsTabOrWhileAnythingPlays) {
    const QStringList text = {"C, x, 3, 2, 0, 1, 0, Q", "G, 3, 2, 0, 0, 0, 3, Q"};
    ts.clipboard.SetText(QStringLiteral("pasted"));
    for (int situation = 0; situation < 4; ++situation) {
        // Situation 0 is the Drums tab while idle. Situations 1 to 3 are tab 6 while an
        // instrument, the song or the drum grid plays.
        const int tab = situation == 0 ? 10 : 6; // the Drums tab, or a guitar while something plays
        // A tab is selected only when the current tab differs, so a repeat run of tab 6 does not
        // select it again.
        if (w->Document().Song.CurrentTab != tab) {
            ASSERT_TRUE(SelectTab(tab));
        }
        w->Lines().LoadText(TEditorLines::JoinLines(text));
        w->Lines().SelectLines(0, 0);
        const TPlayKind kinds[4] = {TPlayKind::Idle, TPlayKind::Instrument, TPlayKind::Song, TPlayKind::DrumGrid};
        // kinds[0] is never started, because situation 0 is tested idle.
        if (situation > 0)
            SetPlaying(*w, kinds[situation], true);
        // Every cut, delete, paste and undo action of both sets is fired while editing is blocked.
        for (QAction *a : {Act(*w, "Cut1"), Act(*w, "Delete1"), Act(*w, "Paste1"), Act(*w, "Undo1"), Act(*w, "Cut2"),
                           Act(*w, "Delete2"), Act(*w, "Paste2"), Act(*w, "Undo2")})
            a->trigger();
        Ctl<TDurationButtons>(*w, "PanelNoteButtons")->btnRest->click();
        // Only the first two lines are compared.
        EXPECT_EQ(w->Lines().Lines().mid(0, 2), text) << situation;
        // An unchanged clipboard shows that Cut did not run.
        EXPECT_EQ(ts.clipboard.Text(), QStringLiteral("pasted")) << situation;
        EXPECT_FALSE(w->AnyTabModified()) << situation;
        // Playing is stopped so that the next situation begins idle.
        if (situation > 0)
            SetPlaying(*w, kinds[situation], false);
    }
}

} // namespace
