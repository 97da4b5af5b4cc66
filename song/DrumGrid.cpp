/*
 * Implements the drum grid's editing and playback helpers on top of TDrumPart. Free functions lift
 * and place rectangles of cells and map clicks and keys to levels. TDrumGridEditor keeps the
 * current cell, an anchor for the selection, a clipboard, and one undo rectangle tied to the list
 * line of the pattern it came from. Each editing method changes drums.grid and then calls
 * StoreGrid, which writes the grid into the current pattern's block. The playback functions turn a
 * column into its due time and the notes it sounds.
 */
#include "song/DrumGrid.h"
#include "song/SongBuilder.h"

#include <algorithm>

DrumGridPiece TakeDrumPiece(const DrumGridModel &grid, DrumGridRect rect) {
    // The rectangle is cut to the grid first, and piece.from keeps the cut rectangle, so Level's
    // row stride matches the stored cells. A rectangle wholly outside the grid ends with right <
    // left or bottom < top and yields an empty piece.
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, grid.Columns() - 1);
    rect.bottom = std::min(rect.bottom, kDrumRows - 1);
    DrumGridPiece piece;
    piece.from = rect;
    if (rect.right < rect.left || rect.bottom < rect.top)
        return piece;
    for (int r = rect.top; r <= rect.bottom; ++r)
        for (int c = rect.left; c <= rect.right; ++c)
            piece.levels.push_back(static_cast<uint8_t>(grid.Cell(c, r)));
    return piece;
}

void PutDrumPiece(DrumGridModel &grid, const DrumGridPiece &piece, int left, int top) {
    if (piece.Empty())
        return;
    // The loop walks the piece's own size and offsets each cell by (left, top). A 3x2 piece put at
    // (10, 4) writes columns 10..12 of rows 4..5.
    for (int r = 0; r < piece.from.Rows(); ++r)
        for (int c = 0; c < piece.from.Columns(); ++c)
            grid.SetCell(left + c, top + r, piece.Level(c, r)); // outside the grid: ignored
}

int NextClickLevel(int level) {
    // Any level outside 1..kMaxDrumLevel, including 0 for an empty cell, starts from 6, so the
    // first click gives 7. At the top, 9 wraps to 1.
    const int from = level >= 1 && level <= kMaxDrumLevel ? level : 6;
    return from >= kMaxDrumLevel ? 1 : from + 1;
}

int KeyLevel(int key) {
    // A digit key maps to its value by subtracting '0', so '7' gives level 7.
    if (key >= '1' && key <= '9')
        return key - '0';
    if (key == '0' || key == '\r' || key == '\n' || key == ' ')
        return 0;
    return -1;
}

// ---- TDrumGridEditor --------------------------------------------------------------------------

DrumGridRect TDrumGridEditor::Selection() const {
    // The corners are put in order, so a selection dragged up or left still has left <= right and
    // top <= bottom.
    return {std::min(column_, anchorColumn_), std::min(row_, anchorRow_), std::max(column_, anchorColumn_),
            std::max(row_, anchorRow_)};
}

DrumGridRect TDrumGridEditor::ClippedSelection(const DrumGridModel &grid) const {
    DrumGridRect r = Selection();
    // Only the right and bottom edges need cutting, because SetCurrent keeps the column and row at
    // 0 or more.
    r.right = std::min(r.right, grid.Columns() - 1);
    r.bottom = std::min(r.bottom, kDrumRows - 1);
    return r;
}

void TDrumGridEditor::SetCurrent(int column, int row, bool extend) {
    // The row is clamped into the grid, but the column only from below, since the grid's width is
    // not known here.
    column_ = std::max(column, 0);
    row_ = std::clamp(row, 0, kDrumRows - 1);
    if (!extend) {
        anchorColumn_ = column_;
        anchorRow_ = row_;
    }
}

TDrumCommandResult TDrumGridEditor::StoreGrid(TDrumPart &drums) {
    const int current = drums.list.ItemIndex();
    // When the current pattern has no block, an error is returned and the list selection is left
    // as it was.
    if (!drums.ReplaceDrumGridInStore(current))
        return {TDrumMessageKind::Error, PatternMissingMessage("ReplaceDrumGridInRichEdit"), false};
    drums.list.DeselectAll();
    drums.list.SetSelected(current, true);
    return {TDrumMessageKind::None, {}, true};
}

bool TDrumGridEditor::MenuAt(int column, int row) const {
    const DrumGridRect sel = Selection();
    const bool inside = column >= sel.left && column <= sel.right && row >= sel.top && row <= sel.bottom;
    // A single selected cell never opens the menu, so a right press on it empties the cell.
    return inside && (sel.Columns() > 1 || sel.Rows() > 1);
}

DrumClickResult TDrumGridEditor::MouseDown(TDrumPart &drums, int column, int row, bool rightButton, bool extend) {
    DrumClickResult out;
    if (column < 0 || column >= drums.grid.Columns() || row < 0 || row >= kDrumRows)
        return out;
    if (rightButton && MenuAt(column, row))
        return out;
    // When patterns exist, a right press makes that cell alone current, empties it and stores the
    // grid. On an empty list it falls through and acts as a left press.
    if (rightButton && !drums.list.Empty()) {
        SetCurrent(column, row);
        drums.grid.SetCell(column, row, 0);
        out.command = StoreGrid(drums);
        return out;
    }
    SetCurrent(column, row, extend);
    bool made = false;
    if (drums.list.Empty())
        made = NewDrumPattern(drums).changed;
    const DrumGridRect sel = Selection();
    // A selection extended past two columns or rows leaves the level alone; the result counts as a
    // change only when a pattern was just created.
    if (sel.Columns() > 2 || sel.Rows() > 2) {
        out.command.changed = made;
        return out;
    }
    const int level = NextClickLevel(drums.grid.Cell(column, row));
    drums.grid.SetCell(column, row, level);
    out.command = StoreGrid(drums);
    out.command.changed = out.command.changed || made;
    // Reloading the current pattern after the store shows the grid exactly as the store now holds
    // it.
    drums.LoadPatternIntoGrid(drums.list.ItemIndex());
    // The new level is returned so the caller can sound the cell at that strength.
    out.soundLevel = level;
    return out;
}

TDrumCommandResult TDrumGridEditor::KeyPress(TDrumPart &drums, int key) {
    const int level = KeyLevel(key);
    if (level < 0)
        return {};
    bool made = false;
    if (drums.list.Empty())
        made = NewDrumPattern(drums).changed;
    // Only the current cell is written, not the selection, so a key changes one cell even while a
    // block is selected.
    drums.grid.SetCell(column_, row_, level);
    TDrumCommandResult out = StoreGrid(drums);
    out.changed = out.changed || made;
    return out;
}

namespace {
// The current pattern's list line ("" without one): the pattern an undo rectangle belongs to.
std::string CurrentPatternLine(const TDrumPart &drums) {
    const int current = drums.list.ItemIndex();
    return current >= 0 && current < drums.list.Count() ? drums.list.Item(current) : std::string();
}
} // namespace

void TDrumGridEditor::Copy(const TDrumPart &drums) {
    clipboard_ = TakeDrumPiece(drums.grid, ClippedSelection(drums.grid));
    // Copy also replaces the undo rectangle with the cells as they were, so after a Cut, Undo
    // brings the emptied cells back.
    undo_ = clipboard_;
    undoPattern_ = CurrentPatternLine(drums);
}

TDrumCommandResult TDrumGridEditor::Cut(TDrumPart &drums) {
    if (drums.list.Empty())
        return {};
    Copy(drums);
    const DrumGridRect sel = ClippedSelection(drums.grid);
    for (int r = sel.top; r <= sel.bottom; ++r)
        for (int c = sel.left; c <= sel.right; ++c)
            drums.grid.SetCell(c, r, 0);
    return StoreGrid(drums);
}

TDrumCommandResult TDrumGridEditor::Paste(TDrumPart &drums) {
    if (clipboard_.Empty())
        return {};
    bool made = false;
    if (drums.list.Empty())
        made = NewDrumPattern(drums).changed;
    const DrumGridRect sel = Selection();
    // The target has the clipboard's size, placed at the selection's top-left; a 4x2 clipboard
    // pasted at (3, 1) covers (3, 1) to (6, 2). Its cells, cut to the grid, are saved for Undo
    // before being overwritten.
    const DrumGridRect target{sel.left, sel.top, sel.left + clipboard_.from.Columns() - 1,
                              sel.top + clipboard_.from.Rows() - 1};
    undo_ = TakeDrumPiece(drums.grid, target);
    undoPattern_ = CurrentPatternLine(drums);
    PutDrumPiece(drums.grid, clipboard_, sel.left, sel.top);
    TDrumCommandResult out = StoreGrid(drums);
    out.changed = out.changed || made;
    return out;
}

TDrumCommandResult TDrumGridEditor::Undo(TDrumPart &drums) {
    const DrumGridRect sel = Selection();
    // Undo acts only where it was taken: the same top-left corner and the same pattern line.
    // Otherwise it returns an empty result and changes nothing.
    if (drums.list.Empty() || undo_.Empty() || sel.left != undo_.from.left || sel.top != undo_.from.top ||
        CurrentPatternLine(drums) != undoPattern_)
        return {};
    PutDrumPiece(drums.grid, undo_, undo_.from.left, undo_.from.top);
    return StoreGrid(drums);
}

void TDrumGridEditor::ForgetUndoOfGonePattern(const TDrumPart &drums, bool newSong) {
    const auto &items = drums.list.Items();
    // The saved list line identifies the pattern; once no item in the list matches it, the
    // rectangle is dropped.
    if (newSong || std::find(items.begin(), items.end(), undoPattern_) == items.end()) {
        undo_ = {};
        undoPattern_.clear();
    }
}

TDrumCommandResult TDrumGridEditor::ClearPattern(TDrumPart &drums) {
    drums.grid.Clear();
    TDrumCommandResult out{TDrumMessageKind::None, {}, true};
    // With no pattern, the grid is still emptied and the result reports a change without anything
    // being stored.
    if (!drums.list.Empty())
        out = StoreGrid(drums);
    drums.builtInBeat = 0;
    drums.list.DeselectAll();
    drums.list.SetSelected(drums.list.ItemIndex(), true);
    ResetSelection();
    return out;
}

// ---- Playing the grid ------------------------------------------------------------------------

int64_t DrumColumnDueUs(int column, int denominator, TDrumFeel feel, int tempo) {
    // A tick lasts 60,000,000 / (PPQN x tempo) microseconds; scaled before dividing, so steps of a
    // fraction of a microsecond do not add up to a drift.
    return DrumStepTick(column, denominator, feel) * 60'000'000 / (int64_t{kBuildPpqn} * std::max(tempo, 1));
}

// Each row gives one hit: its cell's level sets the velocity, and its slot's note plus `transpose`
// sets the pitch. For example, slot note 36 with a transpose of -40 gives -4, so that row is
// skipped.
std::vector<TDrumHit> DrumColumnHits(const TDrumPart &drums, int column, int transpose, int volume) {
    std::vector<TDrumHit> hits;
    for (int row = 0; row < kDrumRows; ++row) {
        const int level = drums.grid.Cell(column, row);
        if (level == 0)
            continue;
        const int note = drums.drumSlots[static_cast<size_t>(row)].note + transpose;
        if (note < 0 || note > 127)
            continue;
        hits.push_back({note, LevelToVelocity(level, volume)});
    }
    return hits;
}
