// The drum grid's edits and the pattern list's commands, checked by the exact lines they leave in
// the pattern store and the list.
#include "song/BuiltInBeats.h"
#include "song/DrumGrid.h"
#include "song/PatternCommands.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A 4/4 reset gives a 16-column grid with an empty list and store.
TDrumPart Fresh(const char *timeSignature = "0404") {
    TDrumPart part;
    part.Reset(timeSignature);
    return part;
}

// The block of item `index`: header first, then the cell lines.
std::vector<std::string> Block(const TDrumPart &part, int index) {
    // ItemPattern looks the block up by the item's list line; headerIndex and lineCount then cut
    // the header and its cells out of the store's lines.
    const PatternBlock block = part.ItemPattern(index);
    if (!block.Found())
        return {};
    const auto &lines = part.store.Lines();
    return {lines.begin() + block.headerIndex, lines.begin() + block.headerIndex + block.lineCount};
}

std::vector<std::string> Cells(const TDrumPart &part, int index) {
    std::vector<std::string> b = Block(part, index);
    // Drops the header, leaving only the cell lines, each made of column, row and level digits.
    return b.empty() ? b : std::vector<std::string>(b.begin() + 1, b.end());
}

// A list of patterns named by their ids, each with one cell in column `id`.
TDrumPart WithPatterns(std::initializer_list<int> ids) {
    // Names run P1, P2 and so on; a pattern with id 17 would put its cell in column 1, since the
    // column is id % 16.
    TDrumPart part = Fresh();
    for (int id : ids) {
        const std::string line = FormatPatternListLine("P" + std::to_string(id), id, TDrumFeel::Regular);
        part.grid.Clear();
        // Level 5 in row 0; the grid is cleared first so that each block holds just this one cell.
        part.grid.SetCell(id % 16, 0, 5);
        part.AppendGridAsPattern(line);
        part.list.Add(line);
    }
    part.grid.Clear();
    // The grid is left empty rather than showing a pattern, and the id counter continues after the
    // largest listed id.
    part.ids.FollowList(part.list);
    return part;
}

int Id(const TDrumPart &part, int index) { return ParsePatternListLine(part.list.Item(index)).id; }

// Every list item has its own block and no two items share a list line.
void ExpectConsistent(const TDrumPart &part) {
    // A list line seen twice would mean two items point at the same block.
    std::set<std::string> seen;
    for (const std::string &item : part.list.Items()) {
        EXPECT_TRUE(seen.insert(item).second) << "twice: " << item;
        EXPECT_TRUE(part.store.FindPattern(item).Found()) << item;
    }
    int headers = 0;
    for (const std::string &line : part.store.Lines())
        headers += IsPatternHeader(line);
    // Every header in the store must belong to a list item, so any block a command left behind
    // shows up here.
    EXPECT_EQ(headers, part.list.Count());
}

TEST(DrumGridEdits, ClicksCycleLevelsAndStoreTheExactCells) {
    TDrumPart part = Fresh();
    TDrumGridEditor ed;
    // The first click on an empty list makes a pattern and sets 7; the cycle goes on 8, 9, 1, 2.
    std::vector<int> heard;
    for (int i = 0; i < 5; ++i) {
        // Column 3, row 2, left button: each press advances the level and reports the level to
        // sound.
        const DrumClickResult r = ed.MouseDown(part, 3, 2, false);
        EXPECT_TRUE(r.command.changed);
        heard.push_back(r.soundLevel);
    }
    EXPECT_EQ(heard, (std::vector<int>{7, 8, 9, 1, 2}));
    ASSERT_EQ(part.list.Count(), 1);
    EXPECT_EQ(ParsePatternListLine(part.list.Item(0)).name, "Drum Pattern 1");
    // The header's count is 2, the header itself plus one cell line: column 03, row 02, level 002.
    EXPECT_EQ(Block(part, 0), (std::vector<std::string>{FormatPatternHeader(2, part.list.Item(0)), "0302002"}));

    ed.MouseDown(part, 0, 7, false);
    ed.SetCurrent(15, 0);
    EXPECT_TRUE(ed.KeyPress(part, '5').changed);
    EXPECT_FALSE(ed.KeyPress(part, 'x').changed);
    // Cell lines come out ordered by column, then row: (0,7), (3,2), (15,0).
    EXPECT_EQ(Cells(part, 0), (std::vector<std::string>{"0007007", "0302002", "1500005"}));
    // "0", Enter and Space empty a cell; the right button empties the clicked one.
    EXPECT_TRUE(ed.KeyPress(part, ' ').changed);
    // Space has emptied (15,0); the right click on (3,2) empties it and reports level 0.
    EXPECT_EQ(ed.MouseDown(part, 3, 2, true).soundLevel, 0);
    EXPECT_EQ(Cells(part, 0), (std::vector<std::string>{"0007007"}));
    // Presses outside the grid do nothing.
    EXPECT_FALSE(ed.MouseDown(part, 16, 0, false).command.changed);
    // Column 16 and row 8 lie just past the 16 columns and 8 rows.
    EXPECT_FALSE(ed.MouseDown(part, 0, 8, true).command.changed);

    // A selection of three columns leaves the cell alone.
    ed.SetCurrent(4, 0);
    // The trailing true, as with SetCurrent, makes this press extend the selection from (4,0)
    // instead of setting a level.
    const DrumClickResult wide = ed.MouseDown(part, 6, 0, false, true);
    EXPECT_FALSE(wide.command.changed);
    EXPECT_EQ(part.grid.Cell(6, 0), 0);
}

TEST(DrumGridEdits, KeysOnAnEmptyListMakeAPatternAndEditsDeselectTheOthers) {
    TDrumPart part = Fresh();
    TDrumGridEditor ed;
    ed.SetCurrent(1, 1);
    // With no pattern yet, the key first makes one and then stores level 9 at (1,1).
    EXPECT_TRUE(ed.KeyPress(part, '9').changed);
    ASSERT_EQ(part.list.Count(), 1);
    EXPECT_EQ(Cells(part, 0), std::vector<std::string>{"0101009"});

    part = WithPatterns({1, 2, 3});
    for (int i = 0; i < 3; ++i)
        part.list.SetSelected(i, true);
    part.list.SetItemIndex(1);
    ed.SetCurrent(0, 0);
    // WithPatterns left the grid empty and nothing loaded item 1, so its block is rewritten from
    // the grid: its old 5 at (2,0) is lost and only the new 4 at (0,0) is kept.
    ed.KeyPress(part, '4');
    // The edit narrows the list selection from all three items to the current one.
    EXPECT_EQ(part.list.SelectedIndices(), std::vector<int>{1});
    EXPECT_EQ(Cells(part, 1), std::vector<std::string>{"0000004"});
    // A missing block is named and nothing is marked.
    part.list.SetItem(1, "gone");
    const TDrumCommandResult r = ed.KeyPress(part, '4');
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(r.message, "Error: Pattern pointed to by listbox does not exist (ReplaceDrumGridInRichEdit)");
}

TEST(DrumGridEdits, CopyPasteUndoAndCut) {
    TDrumPart part = WithPatterns({1});
    part.list.SetItemIndex(0);
    TDrumGridEditor ed;
    // These cells replace what the grid showed, so P1's own 5 at (1,0) is overwritten by the 2.
    for (auto [c, r, level] : {std::tuple{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}, {15, 7, 9}})
        part.grid.SetCell(c, r, level);
    ed.SetCurrent(0, 0);
    ed.SetCurrent(1, 1, true);
    ed.Copy(part);
    // The 2 by 2 block is copied row by row: (0,0), (1,0), then (0,1), (1,1).
    EXPECT_EQ(ed.Clipboard().levels, (std::vector<uint8_t>{1, 2, 3, 4}));

    // Pasting at column 14 row 6 loses what falls outside; the covered cells are kept for Undo.
    ed.SetCurrent(14, 6);
    EXPECT_TRUE(ed.Paste(part).changed);
    // The pasted block lands on (14,6), (15,6), (14,7) and (15,7); the 4 replaces the 9 that was
    // at (15,7).
    EXPECT_EQ(Cells(part, 0), (std::vector<std::string>{"0000001", "0001003", "0100002", "0101004", "1406001",
                                                        "1407003", "1506002", "1507004"}));
    ed.SetCurrent(13, 6); // elsewhere: Undo does nothing
    // Undo acts only while the current cell is where the paste began.
    EXPECT_FALSE(ed.Undo(part).changed);
    ed.SetCurrent(14, 6);
    EXPECT_TRUE(ed.Undo(part).changed);
    // The four pasted cells are emptied again and the covered (15,7) gets its 9 back.
    EXPECT_EQ(Cells(part, 0), (std::vector<std::string>{"0000001", "0001003", "0100002", "0101004", "1507009"}));

    ed.SetCurrent(0, 0);
    ed.SetCurrent(0, 1, true);
    // Cutting column 0, rows 0 and 1, empties those cells and puts their levels in the clipboard.
    EXPECT_TRUE(ed.Cut(part).changed);
    EXPECT_EQ(Cells(part, 0), (std::vector<std::string>{"0100002", "0101004", "1507009"}));
    EXPECT_EQ(ed.Clipboard().levels, (std::vector<uint8_t>{1, 3}));

    // On an empty list: Cut and Undo do nothing, Paste makes a pattern first.
    TDrumPart empty = Fresh();
    EXPECT_FALSE(ed.Cut(empty).changed);
    EXPECT_FALSE(ed.Undo(empty).changed);
    EXPECT_TRUE(empty.list.Empty());
    ed.SetCurrent(2, 2);
    EXPECT_TRUE(ed.Paste(empty).changed);
    ASSERT_EQ(empty.list.Count(), 1);
    // The clipboard from the cut is one column wide and two rows tall, so levels 1 and 3 go to
    // (2,2) and (2,3).
    EXPECT_EQ(Cells(empty, 0), (std::vector<std::string>{"0202001", "0203003"}));
}

// Paste into one pattern, show another, Undo: nothing changes until the pasted one is shown again.
TEST(DrumGridEdits, UndoGoesBackOnlyIntoThePatternThePasteChanged) {
    TDrumPart part = WithPatterns({1, 2}); // P1 has a 5 at (1, 0), P2 at (2, 0)
    TDrumGridEditor ed;
    part.list.SetItemIndex(0);
    part.ShowPatternInGrid(0);
    ed.SetCurrent(0, 0);
    ed.SetCurrent(1, 0, true);
    ed.Copy(part);
    ed.SetCurrent(2, 0);
    // Copying (0,0)-(1,0) takes an empty cell and P1's 5; pasted at (2,0), the 5 lands at (3,0).
    EXPECT_TRUE(ed.Paste(part).changed);
    EXPECT_EQ(Cells(part, 0), (std::vector<std::string>{"0100005", "0300005"}));

    part.list.SetItemIndex(1);
    part.ShowPatternInGrid(1);
    ed.SetCurrent(2, 0);
    // The current cell is where the paste began, but P2 is shown, so Undo refuses and P2 keeps its
    // cell.
    EXPECT_FALSE(ed.Undo(part).changed);
    EXPECT_EQ(Cells(part, 1), std::vector<std::string>{"0200005"});
    EXPECT_EQ(Cells(part, 0), (std::vector<std::string>{"0100005", "0300005"}));

    part.list.SetItemIndex(0);
    part.ShowPatternInGrid(0);
    // With P1 shown again, Undo empties (3,0) and leaves P2 alone.
    EXPECT_TRUE(ed.Undo(part).changed);
    EXPECT_EQ(Cells(part, 0), std::vector<std::string>{"0100005"});
    EXPECT_EQ(Cells(part, 1), std::vector<std::string>{"0200005"});
}

// A right click inside a selected block of more than one cell is the menu's: no cell is emptied.
TEST(DrumGridEdits, RightClickInsideASelectedBlockEmptiesNothing) {
    struct Case {
        const char *what;
        DrumGridRect selection; // anchor (left, top), current (right, bottom)
        int column, row;
        bool menu;
    };
    const Case cases[] = {
        {"inside two columns", {4, 1, 5, 1}, 5, 1, true},
        {"inside two rows", {4, 1, 4, 2}, 4, 1, true},
        {"one cell selected", {4, 1, 4, 1}, 4, 1, false},
        {"beside the block", {4, 1, 5, 2}, 6, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TDrumPart part = WithPatterns({1}); // a 5 at (1, 0)
        part.list.SetItemIndex(0);
        // Rows 0 to 2 are filled with 3, so an emptied cell reads 0 and an untouched one reads 3.
        for (int col = 0; col < 16; ++col)
            for (int row = 0; row < 3; ++row)
                part.grid.SetCell(col, row, 3);
        TDrumGridEditor ed;
        ed.SetCurrent(c.selection.left, c.selection.top);
        ed.SetCurrent(c.selection.right, c.selection.bottom, true);
        // MenuAt needs a selection of more than one cell that contains the clicked cell.
        EXPECT_EQ(ed.MenuAt(c.column, c.row), c.menu);
        EXPECT_EQ(ed.MouseDown(part, c.column, c.row, true).command.changed, !c.menu);
        EXPECT_EQ(part.grid.Cell(c.column, c.row), c.menu ? 3 : 0);
        // A menu click keeps the selection; any other right click collapses it to the clicked
        // cell.
        EXPECT_EQ(ed.Selection(), c.menu ? c.selection : (DrumGridRect{c.column, c.row, c.column, c.row}));
    }
}

TEST(DrumGridEdits, ClearPatternEmptiesTheOnlyPatternInTheStore) {
    TDrumPart part = Fresh();
    // Built-in beat 1 becomes the only pattern, so there are cells to clear.
    ChooseBuiltInBeat(part, 1);
    TDrumGridEditor ed;
    ed.SetCurrent(3, 3);
    EXPECT_TRUE(ed.ClearPattern(part).changed);
    // The block keeps its header, now with a count of 1 and no cells.
    EXPECT_EQ(Block(part, 0), std::vector<std::string>{FormatPatternHeader(1, part.list.Item(0))});
    EXPECT_EQ(part.builtInBeat, 0);
    // Clearing also resets the grid selection to (0,0) and drops the built-in beat choice to 0.
    EXPECT_EQ(ed.Selection(), (DrumGridRect{0, 0, 0, 0}));
    EXPECT_EQ(part.list.SelectedIndices(), std::vector<int>{0});
}

// Column n is due n steps after the bar start, with 4 steps a beat for Regular and 3 for Jazzy.
TEST(DrumGridPlay, ColumnDueTimesAndColumnNotes) {
    struct Case {
        int column, denominator;
        TDrumFeel feel;
        int tempo;
        int64_t us;
    };
    // At tempo 120 a quarter lasts 500000 us, so a Regular step is 125000 and a Jazzy one 166666
    // after truncation; an eighth halves the beat and a whole note quadruples it.
    const Case cases[] = {
        {1, 4, TDrumFeel::Regular, 120, 125000}, {1, 4, TDrumFeel::Jazzy, 120, 166666},
        {3, 4, TDrumFeel::Jazzy, 120, 500000},   {1, 8, TDrumFeel::Regular, 120, 62500},
        {1, 2, TDrumFeel::Jazzy, 60, 666666},    {1, 1, TDrumFeel::Regular, 120, 500000},
        {1, 64, TDrumFeel::Regular, 120, 7812},  {16, 64, TDrumFeel::Regular, 120, 125000},
        {1, 3, TDrumFeel::Regular, 120, 125000}, {3, 0, TDrumFeel::Jazzy, 120, 500000}, // unlisted: a quarter
        {12, 4, TDrumFeel::Jazzy, 0, 240000000},                                        // a tempo below 1 counts as 1
    };
    // Denominator 64 gives 500000 / 16 / 4 = 7812 us a step; denominators 3 and 0 fall back to a
    // quarter; tempo 0 counts as 1, so Jazzy column 12 is 12 steps of 20 s.
    for (const Case &c : cases)
        EXPECT_EQ(DrumColumnDueUs(c.column, c.denominator, c.feel, c.tempo), c.us)
            << c.column << " " << c.denominator << " " << static_cast<int>(c.feel);

    TDrumPart part = Fresh();
    for (int r = 0; r < kDrumRows; ++r)
        part.grid.SetCell(2, r, r + 2);
    // Row r holds level r + 2 in column 2, so all eight rows sound.
    const std::vector<TDrumHit> all = DrumColumnHits(part, 2, 0, 100);
    ASSERT_EQ(all.size(), 8u);
    // Row 0 is note 36 at level 2 and row 7 is note 51 at level 9; at base velocity 100 these give
    // 65 and 100.
    EXPECT_EQ(all.front(), (TDrumHit{36, 65}));
    EXPECT_EQ(all.back(), (TDrumHit{51, 100}));
    // Transposed past 127 (row 6, note 77 + 60) is left out; the rest still sound.
    const std::vector<TDrumHit> high = DrumColumnHits(part, 2, 60, 100);
    EXPECT_EQ(high.size(), 7u);
    EXPECT_TRUE(DrumColumnHits(part, 3, 0, 100).empty());
}

TEST(PatternCommands, NewPatternTakesTheNextIdAfterTheCurrentItem) {
    TDrumPart part = WithPatterns({1, 7, 3});
    part.list.SetItemIndex(0);
    part.feel = TDrumFeel::Jazzy;
    // The new pattern goes right after current item 0 and takes the id one above the largest
    // listed, 7.
    EXPECT_TRUE(NewDrumPattern(part).changed);
    ASSERT_EQ(part.list.Count(), 4);
    EXPECT_EQ(part.list.Item(1), FormatPatternListLine("Drum Pattern 8", 8, TDrumFeel::Jazzy));
    EXPECT_EQ(part.list.ItemIndex(), 1);
    EXPECT_EQ(part.list.SelectedIndices(), std::vector<int>{1});
    EXPECT_EQ(Block(part, 1), std::vector<std::string>{FormatPatternHeader(1, part.list.Item(1))});
    // The part is Jazzy now, so a 4/4 bar shows 12 columns.
    EXPECT_EQ(part.grid.Columns(), 12);
    // Built-in beats take the next id the same way.
    ChooseBuiltInBeat(part, 4);
    // The beat goes after the new current item 1 and takes id 9.
    EXPECT_EQ(Id(part, 2), 9);
    ExpectConsistent(part);
}

TEST(PatternCommands, RefusalsNameTheCommand) {
    TDrumPart empty = Fresh();
    TDrumPart none = WithPatterns({1, 2});
    PatternClipboard clip{"kept"};
    struct Case {
        const char *what;
        TDrumCommandResult result;
        TDrumMessageKind kind;
        const char *text;
    };
    // Each call runs while the array is built; empty means no items, none means items but no
    // selection.
    const Case cases[] = {
        {"copy empty", CopyPatterns(empty, clip), TDrumMessageKind::Information,
         "There are no patterns to copy. Click in the grid to create one."},
        {"copy none", CopyPatterns(none, clip), TDrumMessageKind::Warning, "Click on drum pattern line(s) to copy"},
        {"cut empty", CutPatterns(empty, clip), TDrumMessageKind::Information,
         "There are no patterns to cut. Click in the grid to create one."},
        {"cut none", CutPatterns(none, clip), TDrumMessageKind::Warning, "Click on drum pattern line(s) to cut"},
        {"delete empty", DeletePatterns(empty), TDrumMessageKind::Information,
         "There are no patterns to delete. Click in the grid to create one."},
        {"delete none", DeletePatterns(none), TDrumMessageKind::Warning, "Click on drum pattern line(s) to delete"},
        {"rename empty", AskRenamePatterns(empty).refusal, TDrumMessageKind::Information,
         "There are no patterns to rename. Click in the grid to create one."},
        {"rename none", AskRenamePatterns(none).refusal, TDrumMessageKind::Warning,
         "Click on drum pattern line(s) to rename"},
        {"select all empty", SelectAllPatterns(empty), TDrumMessageKind::Information,
         "There are no patterns to select. Click in the grid to create one."},
        {"select to top empty", SelectPatterns(empty, TPatternSelect::ToTop), TDrumMessageKind::Information,
         "There are no patterns to select. Click in the grid to create one."},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.result.kind, c.kind) << c.what;
        EXPECT_EQ(c.result.message, c.text) << c.what;
        EXPECT_FALSE(c.result.changed) << c.what;
    }
    // No refusal touched the clipboard or the list.
    EXPECT_EQ(clip, PatternClipboard{"kept"});
    EXPECT_EQ(none.list.Count(), 2);
}

TEST(PatternCommands, PasteFollowsTheLastSelectedItemWithFreshIds) {
    TDrumPart part = WithPatterns({1, 2, 3, 4, 5, 6, 7});
    PatternClipboard clip;
    part.list.SetSelected(2, true);
    part.list.SetSelected(5, true);
    // A copy that works returns a default result: no message, no change.
    ASSERT_EQ(CopyPatterns(part, clip), TDrumCommandResult{});
    EXPECT_EQ(clip, (PatternClipboard{FormatPatternHeader(2, part.list.Item(2)), "0300005",
                                      FormatPatternHeader(2, part.list.Item(5)), "0600005"}));
    // The paste goes after the last selected item, index 5, and the copies keep their names but
    // take ids 8 and 9, above the largest id 7.
    EXPECT_TRUE(PastePatterns(part, clip).changed);
    ASSERT_EQ(part.list.Count(), 9);
    EXPECT_EQ(Id(part, 6), 8);
    EXPECT_EQ(Id(part, 7), 9);
    EXPECT_EQ(ParsePatternListLine(part.list.Item(6)).name, "P3");
    EXPECT_EQ(ParsePatternListLine(part.list.Item(7)).name, "P6");
    EXPECT_EQ(part.list.SelectedIndices(), (std::vector<int>{6, 7}));
    EXPECT_EQ(part.list.ItemIndex(), 6);
    EXPECT_EQ(Cells(part, 7), std::vector<std::string>{"0600005"});
    EXPECT_EQ(part.grid.Cell(3, 0), 5); // the first pasted pattern shows
    // The same clipboard again: another set with other ids, after the last selected (7).
    EXPECT_TRUE(PastePatterns(part, clip).changed);
    // The pasted items were selected, so the last selected is now index 7 and the new copies go to
    // 8 and 9.
    EXPECT_EQ(Id(part, 8), 10);
    EXPECT_EQ(Id(part, 9), 11);
    ExpectConsistent(part);
    // Nothing selected: at the top.
    part.list.DeselectAll();
    PastePatterns(part, clip);
    // With no selection the copies go to the top; ids keep rising, so the first is 12.
    EXPECT_EQ(Id(part, 0), 12);
    ExpectConsistent(part);
}

TEST(PatternCommands, CutAndDeleteLeaveTheHighestPlaceCurrent) {
    TDrumPart part = WithPatterns({1, 2, 3});
    part.list.SetSelected(2, true);
    // Deleting the last item makes the item above it current and selected, and the grid shows P2's
    // cell at (2,0).
    EXPECT_TRUE(DeletePatterns(part).changed);
    EXPECT_EQ(part.list.ItemIndex(), 1);
    EXPECT_EQ(part.list.SelectedIndices(), std::vector<int>{1});
    EXPECT_EQ(part.grid.Cell(2, 0), 5);
    ExpectConsistent(part);

    // A block that is missing: the copy fails, so Cut deletes nothing and the clipboard stays.
    PatternClipboard clip{"kept"};
    // Item 1 is still selected from the delete, so Cut covers items 0 and 1, and item 1 has no
    // block.
    part.list.SetSelected(0, true);
    part.list.SetItem(1, "gone");
    const TDrumCommandResult cut = CutPatterns(part, clip);
    EXPECT_EQ(cut.message, "Error: Pattern pointed to by listbox does not exist (Copy3Click)");
    EXPECT_FALSE(cut.changed);
    EXPECT_EQ(part.list.Count(), 2);
    EXPECT_EQ(clip, PatternClipboard{"kept"});

    part = WithPatterns({1, 2, 3});
    part.list.SetSelected(0, true);
    part.list.SetSelected(1, true);
    // Cut copies items 0 and 1, then deletes them, leaving P3 as current item 0.
    EXPECT_TRUE(CutPatterns(part, clip).changed);
    EXPECT_EQ(part.list.Items(), std::vector<std::string>{FormatPatternListLine("P3", 3, TDrumFeel::Regular)});
    EXPECT_EQ(part.list.ItemIndex(), 0);
    // Two headers and two cell lines.
    EXPECT_EQ(clip.size(), 4u);
    part.list.SetSelected(0, true);
    DeletePatterns(part);
    // Deleting the last pattern empties the store and leaves a grid with no cells.
    EXPECT_TRUE(part.store.Empty());
    EXPECT_EQ(part.grid.Cells().size(), 0u);
}

TEST(PatternCommands, RenameKeepsFortyCharactersAndEachOwnId) {
    TDrumPart part = WithPatterns({1, 2, 3});
    part.list.SetItemIndex(0);
    part.list.SetSelected(0, true);
    // With one item selected the question names it and offers its name; with two selected it
    // speaks of selected items.
    RenameQuestion q = AskRenamePatterns(part);
    EXPECT_EQ(q.title, "Enter new name for P1");
    EXPECT_EQ(q.text, "P1");
    EXPECT_EQ(q.maxLength, 40);
    part.list.SetSelected(2, true);
    EXPECT_EQ(AskRenamePatterns(part).title, "Enter new name for selected items");

    // A name of only spaces is refused and changes nothing.
    EXPECT_FALSE(RenamePatterns(part, "   ").changed);
    // The name is 50 characters: one two-byte é followed by 49 x.
    const std::string fifty = "\xC3\xA9" + std::string(49, 'x'); // an accent counts as one character
    EXPECT_TRUE(RenamePatterns(part, fifty).changed);
    // 41 bytes hold the é and 39 x, which is the first 40 characters.
    const std::string forty = fifty.substr(0, 41);
    // Each renamed item keeps its own id, 1 and 3.
    EXPECT_EQ(part.list.Item(0), FormatPatternListLine(forty, 1, TDrumFeel::Regular));
    EXPECT_EQ(part.list.Item(2), FormatPatternListLine(forty, 3, TDrumFeel::Regular));
    // Item 1 was not selected and keeps its name.
    EXPECT_EQ(ParsePatternListLine(part.list.Item(1)).name, "P2");
    EXPECT_EQ(part.list.SelectedIndices(), (std::vector<int>{0, 1, 2}));
    ExpectConsistent(part);
}

TEST(PatternCommands, SelectionCommandsAndDuplicate) {
    TDrumPart part = WithPatterns({1, 2, 3, 4});
    part.list.SetItemIndex(2);
    // From current item 2, ToTop selects items 0 to 2 and ToBottom selects 2 to 3.
    SelectPatterns(part, TPatternSelect::ToTop);
    EXPECT_EQ(part.list.SelectedIndices(), (std::vector<int>{0, 1, 2}));
    // With more than one item selected the panel offers the selected bars; with one it offers all
    // bars.
    EXPECT_EQ(PlayBarsPanel(part), "Play Selected Bars");
    SelectPatterns(part, TPatternSelect::ToBottom);
    EXPECT_EQ(part.list.SelectedIndices(), (std::vector<int>{2, 3}));
    SelectPatterns(part, TPatternSelect::One);
    EXPECT_EQ(part.list.SelectedIndices(), std::vector<int>{2});
    EXPECT_EQ(PlayBarsPanel(part), "Play All Bars");

    PatternClipboard clip;
    // The duplicate of P3 goes right after it with id 5, the next after the largest id 4.
    EXPECT_TRUE(DuplicatePatterns(part, clip).changed);
    EXPECT_EQ(Id(part, 3), 5);
    EXPECT_EQ(ParsePatternListLine(part.list.Item(3)).name, "P3");
    // All five items are selected and duplicated, giving ten items with the five copies selected.
    EXPECT_TRUE(SelectAllAndDuplicate(part, clip).changed);
    EXPECT_EQ(part.list.Count(), 10);
    EXPECT_EQ(part.list.SelectedCount(), 5);
    ExpectConsistent(part);

    EXPECT_TRUE(ClearAllDrums(part, "0304").changed);
    EXPECT_TRUE(part.list.Empty() && part.store.Empty());
    // The 3/4 signature leaves 12 columns; with no items the panel text is empty and ids restart
    // at 1.
    EXPECT_EQ(part.grid.Columns(), 12);
    EXPECT_EQ(PlayBarsPanel(part), "");
    EXPECT_EQ(part.NextPatternId(), 1);
}

} // namespace
