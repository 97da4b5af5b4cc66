// The fretboard: note names, dot rules, the neck's geometry and hit-testing, template lines,
// and what clicks write into the editor and sound.
#include "FretboardRig.h"
#include "song/FrettedLine.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr int kGuitarTab = 6, kBanjoTab = 13, kBassTab = 12;

// Frets past twelve wrap by octaves: on string 0, fret 6 names A# and fret 17 names A, one
// semitone lower, just as fret 5 sits one below fret 6.
TEST(FretboardNotes, NamesAtFretsUnderATuning) {
    struct Case {
        const char *tuning;
        int string, fret;
        const char *name;
    };
    const Case cases[] = {
        {"242424242424", 5, 5, "A"},  {"242424242424", 1, 1, "C"},  {"242424242424", 0, 6, "A#"},
        {"242424242424", 0, 17, "A"}, {"242424242424", 0, 24, "E"}, {"242424242424", 5, 0, "E"},
        {"242424242422", 5, 0, "D"}, // drop D
        {"24242424242x", 5, 0, "E"}, // a malformed pair reads as 24
        {"242412121212", 5, 0, "E"}, // bass: an octave lower, same name
    };
    // The streamed tuning, string and fret say which case failed.
    for (const Case &c : cases)
        EXPECT_EQ(NoteNameAtFret(c.tuning, c.string, c.fret), c.name) << c.tuning << " " << c.string << "/" << c.fret;
    // Pitch classes wrap both ways: -1 and 25 lie twelve steps outside 11 and 1, named D# and F
    // here.
    EXPECT_EQ(PitchClassName(-1), "D#");
    EXPECT_EQ(PitchClassName(25), "F");
}

TEST(FretboardShapes, NamesCarryTheStringAndFret) {
    // The prefix follows the first argument (DOT for false, TEM for true), and string and fret are
    // zero-padded to two digits.
    EXPECT_EQ(FretShapeName(false, 6, 5), "DOT_s06_f05");
    EXPECT_EQ(FretShapeName(true, 1, 24), "TEM_s01_f24");
}

TEST(FretboardShapes, ShowFretDotRules) {
    TFretboardModel m;
    TInstrumentTab guitar = DefaultInstrumentTab(kGuitarTab);
    // Until CreateShapes has made the shapes, showing a dot does nothing and raises no error.
    m.ShowFretDot(guitar, 0, 3); // shapes not made: nothing
    EXPECT_EQ(m.ShownDotCount(), 0);
    m.CreateShapes("hint");
    // One fret per string; -1 shows no dot while 0 (open) does, so five of the six entries show.
    m.ShowFretDots(guitar, {0, 1, 0, 2, 3, -1});
    EXPECT_EQ(m.ShownDotCount(), 5);
    EXPECT_TRUE(m.DotShown(4, 3));
    // A shown dot takes the tab's colour.
    EXPECT_EQ(m.Dot(4, 3).Colour, guitar.Colour);
    // Moving string 4 from fret 3 to 5 hides the old dot, so the count stays at five.
    m.ShowFretDot(guitar, 4, 5); // a string shows one dot at most
    EXPECT_FALSE(m.DotShown(4, 3));
    EXPECT_TRUE(m.DotShown(4, 5));
    // Strings outside 0-5 and frets outside 0-24 other than -1 are ignored, so the count stays
    // five after each.
    for (auto [s, f] : std::vector<std::pair<int, int>>{{6, 1}, {-1, 1}, {0, 25}, {0, -2}}) {
        m.ShowFretDot(guitar, s, f);
        EXPECT_EQ(m.ShownDotCount(), 5) << s << "/" << f;
    }
    // Fret -1 is the one out-of-range value that acts: it hides the string's dot and drops the
    // count to four.
    m.ShowFretDot(guitar, 4, -1);
    EXPECT_EQ(m.ShownDotCount(), 4);

    // The banjo's short fifth string shows its open string at fret 5.
    const TInstrumentTab banjo = DefaultInstrumentTab(kBanjoTab);
    // ASSERT keeps the banjo checks from running against a tab without the short string.
    ASSERT_TRUE(banjo.ShortFifthString);
    m.HideAllDots();
    // Fret 0 on string 5 is drawn in the fret-5 slot, and slot 0 stays empty.
    m.ShowFretDot(banjo, 5, 0);
    EXPECT_TRUE(m.DotShown(5, 5));
    EXPECT_FALSE(m.DotShown(5, 0));
    // A four-string tab leaves slots 0-1 alone.
    m.HideAllDots();
    // Six frets are given but only four dots appear.
    m.ShowFretDots(DefaultInstrumentTab(kBassTab), {3, 3, 3, 3, 3, 3});
    EXPECT_EQ(m.ShownDotCount(), 4);
    EXPECT_FALSE(m.DotShown(0, 3));
}

TEST(FretboardGeometry, NeckMeasuresDotsAndHitTesting) {
    // Width 700, height 160, highest string 5. Strings sit mid-row: StringY[0] = BoardTop 20 +
    // RowHeight 20 / 2 = 30, and StringY[5] = 30 + 5 × 20 = 130, ten short of BoardBottom 140.
    const TFretboardGeometry g = ComputeFretboardGeometry(700, 160, TKind::Guitar, 5);
    EXPECT_EQ(g.NutX, 50);
    EXPECT_EQ(g.FretSpace, 26);
    EXPECT_EQ(g.RowHeight, 20);
    EXPECT_EQ(g.BoardTop, 20);
    EXPECT_EQ(g.BoardBottom, 140);
    EXPECT_EQ(g.WireWidth, 3);
    EXPECT_EQ(g.StringY[0], 30);
    EXPECT_EQ(g.StringY[5], 130);
    // The fret-3 dot is one FretSpace wide and one RowHeight tall, with its top at BoardTop; its
    // left works out to 3 + 50 + 3 × 26 - 3 - 26 = 102.
    const TRect dot = FretDotRect(g, 0, 3, 815);
    EXPECT_EQ(dot, (TRect{3 + 50 + 78 - 3 - 26, 20, 26, 20}));
    // The marker sits 2 pixels in from the dot's left and top and is 20 by 14.
    EXPECT_EQ(FretMarkerRect(dot, 815), (TRect{dot.Left + 2, 22, 20, 14}));
    // With highest string 3, a bass gets 22-pixel rows instead of the guitar's 20.
    EXPECT_EQ(ComputeFretboardGeometry(700, 160, TKind::Bass, 3).RowHeight, 22);

    TFretboardModel m;
    m.CreateShapes();
    m.Layout(g, DefaultInstrumentTab(kGuitarTab), 815);
    // The centre of each dot must hit back to its own string and fret; frets 0, 1, 12 and 24 cover
    // the open slot, both ends and the middle.
    for (int s = 0; s < 6; ++s)
        for (int f : {0, 1, 12, 24}) {
            const TRect r = m.Dot(s, f).Rect;
            const auto hit = m.HitTest(r.Left + r.Width / 2, r.Top + r.Height / 2);
            ASSERT_TRUE(hit) << s << "/" << f;
            EXPECT_EQ(hit->String, s);
            EXPECT_EQ(hit->Fret, f);
            EXPECT_FALSE(hit->Marker);
        }
    // A shown marker lies in front; with markers only, dots take no clicks.
    const TRect r = m.Dot(2, 7).Rect;
    // With the third argument true only markers take hits, so a dot whose marker is hidden gives
    // nothing.
    EXPECT_FALSE(m.HitTest(r.Left + r.Width / 2, r.Top + r.Height / 2, true));
    // Marker returns a writable reference, so setting Shown here is enough to show the marker.
    m.Marker(2, 7).Shown = true;
    const auto marker = m.HitTest(r.Left + r.Width / 2, r.Top + r.Height / 2, true);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->Marker);
    // A point off the board gives an empty result.
    EXPECT_FALSE(m.HitTest(-5, -5));

    // The banjo's short string takes no clicks below its fifth fret.
    const TInstrumentTab banjo = DefaultInstrumentTab(kBanjoTab);
    // Laying out again with the banjo's own geometry is what disables the short string's lower
    // slots.
    m.Layout(ComputeFretboardGeometry(700, 160, banjo.Kind, banjo.HighestString), banjo, 815);
    // String 5 takes clicks only from fret 5 up, while other strings keep their open slot.
    EXPECT_FALSE(m.Dot(5, 4).Enabled);
    EXPECT_TRUE(m.Dot(5, 5).Enabled);
    EXPECT_TRUE(m.Dot(4, 0).Enabled);
}

TEST(FretboardTemplates, TemplateTextsByKindAndStrings) {
    // The kind name, then one x per string up to the highest (six for guitar's 5, four for bass's
    // 3, five for banjo's 4), then the suffix after a comma exactly as given, so ".E" gives
    // "x,.E".
    EXPECT_EQ(WriteTemplateText(TKind::Guitar, 5, " Q"), "Guitar, x, x, x, x, x, x, Q");
    EXPECT_EQ(WriteTemplateText(TKind::Bass, 3, ".E"), "Bass, x, x, x, x,.E");
    EXPECT_EQ(WriteTemplateText(TKind::Banjo, 4, " Q"), "Banjo, x, x, x, x, x, Q");
    // Piano ignores the string count and writes ten x fields.
    EXPECT_EQ(WriteTemplateText(TKind::Piano, 0, " Q"), "Piano, x, x, x, x, x, x, x, x, x, x, Q");
    // InsertTemplateText puts the given name and a space before the first comma.
    EXPECT_EQ(InsertTemplateText("Uke", TKind::Uke, 3, " H"), "Uke , x, x, x, x, H");
    EXPECT_EQ(InsertTemplateText("Piano", TKind::Piano, 0, " Q"), "Piano , x, x, x, x, x, x, x, x, x, x, Q");
    TSongModel song;
    song.CurrentTab = kGuitarTab;
    TChordDat chord;
    // An empty return from ParseChordLine means the template parses with no error in the guitar
    // tab's context.
    EXPECT_EQ(ParseChordLine(WriteTemplateText(TKind::Guitar, 5, " Q"), TDurationUnit::Ticks,
                             song.LineContext(kGuitarTab), chord),
              "");
}

TEST(FretboardLine, ShowLineOnInstrument) {
    InstrumentRig rig(kGuitarTab);
    rig.Load("C, x, 3, 2, 0, 1, 0, Q\n*Tempo 90\nbad\n\n", 0);
    TFretboardModel &m = rig.fretboard->Model();
    // Fret fields run from string 5 down to string 0, so the second field, 3, is string 4; the x
    // field shows no dot, which leaves five.
    EXPECT_TRUE(rig.ShowLine(0));
    EXPECT_EQ(m.ShownDotCount(), 5);
    EXPECT_TRUE(m.DotShown(4, 3));
    for (int line : {1, 2, 3}) {
        // The directive, the unparseable line and the empty line each return false and clear every
        // dot.
        EXPECT_FALSE(rig.ShowLine(line)) << line;
        EXPECT_EQ(m.ShownDotCount(), 0) << line;
    }
}

// ---- clicks ---------------------------------------------------------------------------------

TChordDat Parsed(const InstrumentRig &rig, int line) {
    // Parses a rig line in the current tab's context; a non-empty error fails the calling test and
    // prints the line's text, but the chord is returned either way.
    TChordDat chord;
    EXPECT_EQ(ParseChordLine(rig.Line(line).toStdString(), TDurationUnit::Ticks,
                             rig.song.LineContext(rig.song.CurrentTab), chord),
              "")
        << rig.Line(line).toStdString();
    return chord;
}

TEST(FretboardClick, LeftClickOnABlankLineWritesSoundsAndMovesOn) {
    InstrumentRig rig(kGuitarTab);
    // Tab transpose +2 and song transpose -1 both shift the sounded note: fret 3 on string 5 is 43
    // and sounds as 44.
    rig.song.Current().Transpose = 2;
    rig.song.SongTranspose = -1;
    rig.Load("", 0);
    // Through the widget: a real mouse click on the dot of string 6, fret 3.
    const TRect r = rig.fretboard->Model().Dot(5, 3).Rect;
    // Clicking the dot's centre through the view runs both the hit-test and the click handler.
    QTest::mouseClick(rig.fretboard->View(), Qt::LeftButton, {}, QPoint(r.Left + r.Width / 2, r.Top + r.Height / 2));
    // The caret waits on the empty place after the written line.
    EXPECT_EQ(rig.edit.toPlainText(), "Guitar, 3, x, x, x, x, x, Q\n");
    EXPECT_EQ(rig.lines.CurrentLine(), 1);
    EXPECT_EQ(rig.NotesOn(), std::vector<int>{43 + 2 - 1});
    EXPECT_EQ(rig.waits, std::vector<int>{100});
    // No dot stays shown after the click.
    EXPECT_EQ(rig.fretboard->Model().ShownDotCount(), 0);
    EXPECT_EQ(rig.modified, 1);
}

TEST(FretboardClick, OneUndoTakesBackAWholeClick) {
    // Left and right clicks on an empty editor, on a chord line and on a directive: each must be
    // taken back by a single undo.
    const std::pair<const char *, Qt::MouseButton> clicks[] = {{"", Qt::RightButton},
                                                               {"", Qt::LeftButton},
                                                               {"C, x, 3, 2, 0, 1, 0, Q\n", Qt::LeftButton},
                                                               {"*Volume 90\n", Qt::RightButton}};
    for (const auto &[text, button] : clicks) {
        InstrumentRig rig(kGuitarTab);
        rig.Load(QString::fromLatin1(text), 0);
        // The first field marks a marker hit; false with 4 and 3 is a plain dot on string 4, fret
        // 3.
        rig.fretboard->Shape1MouseDown({false, 4, 3}, button, {});
        // Without this check, an unchanged text would pass the undo check with nothing undone.
        ASSERT_NE(rig.edit.toPlainText(), QString::fromLatin1(text));
        rig.edit.undo();
        EXPECT_EQ(rig.edit.toPlainText().toStdString(), text) << "button " << button;
    }
}

TEST(FretboardClick, LeftClickAlwaysWritesTheFretOnANewLine) {
    InstrumentRig rig(kGuitarTab);
    rig.Load("C, x, 3, 2, 0, 1, 0, Q\n", 0);
    rig.ShowLine(0);
    ASSERT_TRUE(rig.fretboard->Model().DotShown(4, 3));
    // A left click on a shown dot writes that fret; it never removes it.
    rig.fretboard->Shape1MouseDown({false, 4, 3}, Qt::LeftButton, {});
    EXPECT_EQ(rig.Line(0), "C, x, 3, 2, 0, 1, 0, Q");
    // Frets[i] holds field 6 - i of the line, so string 4's 3 lands at index 4 of the new line.
    EXPECT_EQ(Parsed(rig, 1).Frets, (std::array<int32_t, 6>{-1, -1, -1, -1, 3, -1}));
    EXPECT_EQ(rig.Line(2), "");
    EXPECT_EQ(rig.lines.CurrentLine(), 2);
}

TEST(FretboardClick, RightClickOnAShownDotRemovesItAndSoundsTheRest) {
    InstrumentRig rig(kGuitarTab);
    rig.Load("C, x, 3, 2, 0, 1, 0, Q\nG, 3, 2, 0, 0, 0, 3, Q\n", 0);
    rig.ShowLine(0);
    rig.fretboard->Shape1MouseDown({false, 4, 3}, Qt::RightButton, {});
    // String 4's fret is removed in place: Frets[4] becomes -1 and the other frets stay as they
    // were.
    EXPECT_EQ(Parsed(rig, 0).Frets, (std::array<int32_t, 6>{0, 1, 0, 2, -1, -1}));
    EXPECT_EQ(rig.lines.LineCount(), 2);
    EXPECT_EQ(rig.lines.CurrentLine(), 0);
    // The four strings left sound: open strings 0 and 2 give 64 and 55, string 1 at fret 1 gives
    // 60, and string 3 at fret 2 gives 52.
    EXPECT_EQ(rig.NotesOn(), (std::vector<int>{64, 60, 55, 52}));
    EXPECT_EQ(rig.waits, std::vector<int>{250});
    // A right click on a fret not shown sets it on the caret line.
    rig.midi.Clear();
    rig.fretboard->Shape1MouseDown({false, 5, 8}, Qt::RightButton, {});
    EXPECT_EQ(Parsed(rig, 0).Frets[5], 8);
}

TEST(FretboardClick, DirectiveOrFaultyCaretLineGetsATemplateThatTakesTheFret) {
    for (const char *caret : {"*Tempo 90", "C, 3, 2, Q"}) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            InstrumentRig rig(kGuitarTab);
            rig.Load(QString::fromLatin1(caret) + "\n", 0);
            rig.fretboard->Shape1MouseDown({false, 0, 2}, button, {});
            // String 0 at fret 2 goes into a new template line at the top and sounds 66, two above
            // the open 64.
            EXPECT_EQ(Parsed(rig, 0).Frets, (std::array<int32_t, 6>{2, -1, -1, -1, -1, -1})) << caret;
            EXPECT_TRUE(rig.Line(0).startsWith("Guitar")) << rig.Line(0).toStdString();
            // A left click also starts an empty line after the template, so the caret line sits
            // one line further down than after a right click.
            const int directiveAt = button == Qt::LeftButton ? 2 : 1;
            EXPECT_EQ(rig.Line(directiveAt), QString::fromLatin1(caret)) << "the caret line is kept";
            EXPECT_EQ(rig.lines.LineCount(), directiveAt + 1);
            EXPECT_EQ(rig.NotesOn(), std::vector<int>{66});
        }
    }
}

TEST(FretboardClick, BusyCtrlAndScaleRestrictorGuards) {
    InstrumentRig rig(kGuitarTab);
    rig.Load("", 0);
    // While the play loop runs the click is dropped, as the line count and the empty MIDI checks
    // below show.
    rig.play.EnterLoop();
    rig.fretboard->Shape1MouseDown({false, 0, 2}, Qt::LeftButton, {});
    rig.play.LeaveLoop();
    rig.fretboard->Shape1MouseDown({false, 0, 2}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(rig.pickerShown, 1);
    rig.options.ScaleRestrictor = true;
    rig.fretboard->ScaleShownOnFretboard = true;
    // With the restrictor on and a scale shown, a plain dot refuses the click.
    rig.fretboard->Shape1MouseDown({false, 0, 2}, Qt::LeftButton, {});
    EXPECT_EQ(rig.lines.LineCount(), 0);
    EXPECT_TRUE(rig.midi.Messages().empty());
    // A marker hit is accepted and written; string 0 is the last fret field.
    rig.fretboard->Shape1MouseDown({true, 0, 2}, Qt::LeftButton, {});
    EXPECT_EQ(rig.Line(0), "Guitar, x, x, x, x, x, 2, Q");
    EXPECT_EQ(rig.lines.CurrentLine(), 1);
}

TEST(FretboardHover, NamesTheNoteWithItsFlatTwin) {
    InstrumentRig rig(kGuitarTab);
    rig.fretboard->Shape1MouseMove({false, 0, 6});
    EXPECT_EQ(rig.noteText, "Bb/A#");
    // Hover strings are reported from 1, so string 0 reads as 1 here and in the hints.
    EXPECT_EQ(rig.fretboard->HoverString, 1);
    EXPECT_EQ(rig.fretboard->HoverFret, 6);
    EXPECT_EQ(rig.fretboard->Model().Dot(0, 6).Hint, "Bb/A# (String: 1 Fret: 6)");
    EXPECT_EQ(rig.fretboard->Model().Marker(0, 6).Hint, "Bb/A# (String: 1 Fret: 6)");
    // Tab 1 is piano.
    rig.song.CurrentTab = 1; // Piano: the fretboard names nothing
    rig.noteText.clear();
    rig.fretboard->Shape1MouseMove({false, 5, 5});
    EXPECT_EQ(rig.noteText, "");
}

TEST(FretboardHover, NamesEveryFretWhileOnlyScaleMarkersTakeClicks) {
    InstrumentRig rig(kGuitarTab);
    rig.options.ScaleRestrictor = true;
    rig.fretboard->ScaleShownOnFretboard = true;
    // The pointer over string 6, fret 5 (no marker there): the panel names that fret's note.
    const TRect r = rig.fretboard->Model().Dot(5, 5).Rect;
    const QPointF at(r.Left + r.Width / 2, r.Top + r.Height / 2);
    // A real move event makes the view run its own hit-test, which has to name the fret even
    // though only markers take clicks.
    QMouseEvent move(QEvent::MouseMove, at, rig.fretboard->View()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(rig.fretboard->View(), &move);
    EXPECT_EQ(rig.noteText, "A");
    EXPECT_EQ(rig.fretboard->HoverString, 6);
    EXPECT_EQ(rig.fretboard->HoverFret, 5);
}

} // namespace

TEST(FretCursor, LowSixteenBitsNameTheShapesCursor) {
    // Only the low sixteen bits count: 0x7FFEB & 0xFFFF = 0xFFEB, which is -21 as a signed 16-bit
    // value, so it maps as -21 does; an unknown value such as 12345 falls back to the arrow.
    const std::pair<int32_t, Qt::CursorShape> cases[] = {
        {0, Qt::ArrowCursor},     {-21, Qt::PointingHandCursor}, {0x7FFEB, Qt::PointingHandCursor},
        {-3, Qt::CrossCursor},    {-22, Qt::SizeAllCursor},      {-11, Qt::WaitCursor},
        {12345, Qt::ArrowCursor},
    };
    for (const auto &[value, shape] : cases)
        EXPECT_EQ(FretCursorShape(value), shape) << value;
}
