/*
 * Holds the drum part's data and the text formats it is kept in. A pattern lives in PatternStore
 * as a block of lines: a "DPATN|nnnn|" header carrying the pattern's list line, then one cell line
 * per non-empty grid cell. The list model's items are those same list lines, and TDrumPart finds
 * an item's block by matching its line against headers, searching from the store's end.
 * DrumGridModel holds one pattern as a level per column and row. Its width is the time signature's
 * upper number times the feel's steps per beat. Writing the grid back deletes the pattern's block
 * and appends a new one at the end.
 */
#include "song/PatternStore.h"

#include "song/InstrumentTab.h"
#include "song/TextUtil.h"

#include <algorithm>
#include <cstdio>

namespace {

// Digits only, as a non-negative number; -1 otherwise.
int DigitsValue(std::string_view digits) {
    // "07" gives 7; a space, sign or any other non-digit gives -1.
    if (digits.empty())
        return -1;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string_view Columns(std::string_view text, size_t first1Based, size_t last1Based) {
    // Byte columns, 1-based and inclusive; a start past the end gives an empty view, and substr
    // shortens a range that runs off the end.
    if (first1Based > text.size())
        return {};
    return text.substr(first1Based - 1, last1Based - first1Based + 1);
}

// The list line's columns count characters as the song file holds them (one Windows-1252 byte
// each); in memory the text is UTF-8, so a character is a whole UTF-8 sequence (a stray byte counts
// as one).
size_t NextCharacter(std::string_view text, size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // The lead byte's high bits give the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx
    // is 3, 11110xxx is 4. Anything else, such as a lone continuation byte, counts as 1.
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 1;
    // A sequence cut off by the end of the text counts its lead byte alone.
    if (pos + length > text.size())
        return pos + 1;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[pos + k]) & 0xC0) != 0x80)
            return pos + 1;
    return pos + length;
}

size_t CharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos = NextCharacter(text, pos))
        ++count;
    return count;
}

// Characters first1Based..last1Based of a UTF-8 text.
std::string_view CharacterColumns(std::string_view text, size_t first1Based, size_t last1Based) {
    size_t pos = 0, index = 1;
    // Steps over the characters before first1Based; a range partly or wholly past the end yields
    // what is there, or nothing.
    for (; pos < text.size() && index < first1Based; ++index)
        pos = NextCharacter(text, pos);
    const size_t start = pos;
    for (; pos < text.size() && index <= last1Based; ++index)
        pos = NextCharacter(text, pos);
    return text.substr(start, pos - start);
}

} // namespace

// A Jazzy beat has 3 steps and a Regular one 4, so a 4/4 bar is 12 columns Jazzy and 16 Regular.
int StepsPerBeat(TDrumFeel feel) { return feel == TDrumFeel::Jazzy ? 3 : 4; }

// A line shorter than five characters never matches.
bool IsPatternHeader(std::string_view line) { return line.substr(0, 5) == "DPATN"; }

std::string FormatPatternHeader(int count, std::string_view listLine) {
    char buf[32];
    // %.4d pads to at least four digits: count 5 gives "DPATN|0005|" followed by the list line, an
    // 11-character prefix.
    std::snprintf(buf, sizeof buf, "DPATN|%.4d|", count);
    return std::string(buf).append(listLine);
}

PatternHeader ParsePatternHeader(std::string_view header) {
    PatternHeader h;
    // The count sits in columns 7-10 and the list line starts at column 12, matching
    // FormatPatternHeader's prefix; -1 is the default given to ReadIntegerDef.
    h.count = ReadIntegerDef(TrimView(Columns(header, 7, 10)), -1);
    // A header of 11 characters or fewer keeps an empty list line.
    if (header.size() >= 12)
        h.listLine = std::string(header.substr(11));
    return h;
}

std::string FormatPatternListLine(std::string_view name, int id, TDrumFeel feel) {
    char buf[64];
    // The line's layout is: name in columns 1-40, a space, the feel right-aligned in 42-51, eight
    // spaces, then the id as six digits in 60-65. Id 12 is written "000012".
    std::snprintf(buf, sizeof buf, " %10s        %.6d", feel == TDrumFeel::Jazzy ? "Jazzy Feel" : "Regular", id);
    std::string line(name);
    const size_t characters = CharacterCount(name);
    // Padding counts characters, not bytes, so a name with accented letters still fills exactly 40
    // columns.
    if (characters < 40)
        line.append(40 - characters, ' ');
    return line + buf;
}

std::string FitPatternName(std::string_view name) {
    // The first 40 characters, then spaces up to 40: "Rock" becomes "Rock" plus 36 spaces.
    std::string fitted(CharacterColumns(name, 1, 40));
    const size_t characters = CharacterCount(fitted);
    if (characters < 40)
        fitted.append(40 - characters, ' ');
    return fitted;
}

PatternListEntry ParsePatternListLine(std::string_view listLine) {
    PatternListEntry e;
    e.name = Trim(CharacterColumns(listLine, 1, 40));
    // Any text but "Jazzy Feel" in those columns reads as Regular.
    e.feel = Trim(CharacterColumns(listLine, 42, 51)) == "Jazzy Feel" ? TDrumFeel::Jazzy : TDrumFeel::Regular;
    // An id that cannot be read is 0, which MaxId treats as no id.
    e.id = ReadIntegerDef(TrimView(CharacterColumns(listLine, 60, 65)), 0);
    return e;
}

std::string FormatCellLine(const TDrumCell &cell) {
    char buf[32];
    // "0503007" for column 5, row 3, level 7, which is 7 characters; columns from 100 take three
    // digits and 8 characters.
    std::snprintf(buf, sizeof buf, cell.column >= 100 ? "%.3d%.2d%.3d" : "%.2d%.2d%.3d", cell.column, cell.row,
                  cell.level);
    return buf;
}

bool ParseCellLine(std::string_view line, TDrumCell &cell) {
    // The line's length tells how many digits the column has; any other length is no cell.
    const size_t columnDigits = line.size() == 7 ? 2 : line.size() == 8 ? 3 : 0;
    if (columnDigits == 0)
        return false;
    const int column = DigitsValue(line.substr(0, columnDigits));
    const int row = DigitsValue(line.substr(columnDigits, 2));
    const int level = DigitsValue(line.substr(columnDigits + 2, 3));
    // Level 0 is refused as well as out-of-range values, since empty cells are never stored.
    if (column < 0 || column >= kMaxDrumColumns || row < 0 || row >= kDrumRows || level < 1 || level > kMaxDrumLevel)
        return false;
    cell = {column, row, level};
    return true;
}

int GetTimeSigUpper(std::string_view uull) {
    // "0404" gives 4 from its first two digits; any other length gives 0, and negatives clamp to
    // 0.
    return uull.size() == 4 ? std::max(0, ReadIntegerDef(uull.substr(0, 2), 0)) : 0;
}

int GetTimeSigLower(std::string_view uull) {
    return uull.size() == 4 ? std::max(0, ReadIntegerDef(uull.substr(2, 2), 0)) : 0;
}

std::string FormatTimeSignatureText(std::string_view uull) {
    std::string text = std::to_string(GetTimeSigUpper(uull)) + "/" + std::to_string(GetTimeSigLower(uull));
    // Padded or cut to 5 characters: "4/4" becomes "4/4  " and "12/8" becomes "12/8 ".
    text.resize(5, ' ');
    return text;
}

int LevelToVelocity(int level, int tabVolume) {
    // Levels 1 to 8 give 20 to 90, other levels give 100, and the result is averaged with the tab
    // volume: level 4 at volume 100 gives (50 + 100) / 2 = 75.
    const int base = (level >= 1 && level <= 8) ? 10 + level * 10 : 100;
    return (base + tabVolume) / 2;
}

// ---- DrumGridModel ---------------------------------------------------------------------------

void DrumGridModel::SetColumns(int columns) {
    columns_ = std::clamp(columns, 0, kMaxDrumColumns);
    // Columns kept by the resize keep their levels; columns added start empty.
    cells_.resize(static_cast<size_t>(columns_));
}

void DrumGridModel::Clear() {
    for (auto &column : cells_)
        column.fill(0);
}

int DrumGridModel::Cell(int column, int row) const {
    // Reads outside the grid give 0, the empty level.
    if (column < 0 || column >= columns_ || row < 0 || row >= kDrumRows)
        return 0;
    return cells_[static_cast<size_t>(column)][static_cast<size_t>(row)];
}

void DrumGridModel::SetCell(int column, int row, int level) {
    if (column < 0 || column >= columns_ || row < 0 || row >= kDrumRows)
        return;
    // A level outside 1..kMaxDrumLevel is stored as 0, which empties the cell.
    cells_[static_cast<size_t>(column)][static_cast<size_t>(row)] =
        static_cast<uint8_t>(level >= 1 && level <= kMaxDrumLevel ? level : 0);
}

std::vector<TDrumCell> DrumGridModel::Cells() const {
    std::vector<TDrumCell> cells;
    // Column by column, rows rising within each, the order ReplaceDrumGridInStore also sorts into.
    for (int c = 0; c < columns_; ++c)
        for (int r = 0; r < kDrumRows; ++r)
            if (int level = Cell(c, r))
                cells.push_back({c, r, level});
    return cells;
}

// ---- PatternStore ----------------------------------------------------------------------------

PatternBlock PatternStore::FindPattern(std::string_view listLine) const {
    // From the end, so when two headers carry the same list line the later block wins.
    for (size_t i = lines_.size(); i-- > 0;) {
        const std::string &line = lines_[i];
        if (!IsPatternHeader(line))
            continue;
        PatternHeader h = ParsePatternHeader(line);
        if (h.listLine != listLine)
            continue;
        PatternBlock block;
        block.headerIndex = static_cast<int>(i);
        block.count = h.count;
        // A wrong count must not swallow the next block: the block ends at the next header.
        size_t end = i + 1;
        const size_t wanted = h.count > 0 ? i + static_cast<size_t>(h.count) : i + 1;
        while (end < wanted && end < lines_.size() && !IsPatternHeader(lines_[end]))
            ++end;
        block.lineCount = static_cast<int>(end - i);
        return block;
    }
    return {};
}

std::vector<TDrumCell> PatternStore::BlockCells(const PatternBlock &block) const {
    std::vector<TDrumCell> cells;
    if (!block.Found())
        return cells;
    for (int i = 1; i < block.lineCount; ++i) {
        TDrumCell cell;
        // Lines that are not valid cell lines are skipped, not reported.
        if (ParseCellLine(lines_[static_cast<size_t>(block.headerIndex + i)], cell))
            cells.push_back(cell);
    }
    return cells;
}

void PatternStore::DeleteBlock(const PatternBlock &block) {
    if (block.headerIndex < 0 || block.headerIndex >= static_cast<int>(lines_.size()))
        return;
    auto first = lines_.begin() + block.headerIndex;
    // At least the header, and never past the store's end.
    const int n = std::min(std::max(block.lineCount, 1), static_cast<int>(lines_.end() - first));
    lines_.erase(first, first + n);
}

void PatternStore::AppendGrid(std::string_view listLine, const DrumGridModel &grid,
                              const std::vector<TDrumCell> &after) {
    std::vector<TDrumCell> cells = grid.Cells();
    cells.insert(cells.end(), after.begin(), after.end());
    // The count includes the header: 3 cells give "DPATN|0004|".
    lines_.push_back(FormatPatternHeader(static_cast<int>(cells.size()) + 1, listLine));
    for (const TDrumCell &cell : cells)
        lines_.push_back(FormatCellLine(cell));
}

void PatternStore::AppendLines(const std::vector<std::string> &lines) {
    lines_.insert(lines_.end(), lines.begin(), lines.end());
}

void PatternStore::RewriteHeader(const PatternBlock &block, std::string_view newListLine) {
    if (!block.Found() || block.headerIndex >= static_cast<int>(lines_.size()))
        return;
    // The count stays; only the list line changes.
    lines_[static_cast<size_t>(block.headerIndex)] = FormatPatternHeader(block.count, newListLine);
}

// ---- TPatternListModel ------------------------------------------------------------------------

void TPatternListModel::Insert(int index, std::string text) {
    // Indices past the end insert last; inserting at or before the current item moves it down one.
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, std::move(text));
    selected_.insert(selected_.begin() + index, false);
    if (itemIndex_ >= index)
        ++itemIndex_;
}

void TPatternListModel::Delete(int index) {
    if (index < 0 || index >= Count())
        return;
    items_.erase(items_.begin() + index);
    selected_.erase(selected_.begin() + index);
    // Deleting the current item leaves none current.
    if (itemIndex_ == index)
        itemIndex_ = -1;
    else if (itemIndex_ > index)
        --itemIndex_;
}

void TPatternListModel::Clear() {
    items_.clear();
    selected_.clear();
    itemIndex_ = -1;
}

void TPatternListModel::Assign(std::vector<std::string> items) {
    items_ = std::move(items);
    // New items start unselected with no current item.
    selected_.assign(items_.size(), false);
    itemIndex_ = -1;
}

void TPatternListModel::SetItemIndex(int index) { itemIndex_ = (index >= 0 && index < Count()) ? index : -1; }

bool TPatternListModel::Selected(int index) const {
    return index >= 0 && index < Count() && selected_[static_cast<size_t>(index)];
}

void TPatternListModel::SetSelected(int index, bool selected) {
    if (index >= 0 && index < Count())
        selected_[static_cast<size_t>(index)] = selected;
}

void TPatternListModel::DeselectAll() { std::fill(selected_.begin(), selected_.end(), false); }

std::vector<int> TPatternListModel::SelectedIndices() const {
    std::vector<int> indices;
    for (int i = 0; i < Count(); ++i)
        if (selected_[static_cast<size_t>(i)])
            indices.push_back(i);
    return indices;
}

int TPatternListModel::SelectedCount() const {
    return static_cast<int>(std::count(selected_.begin(), selected_.end(), true));
}

int TPatternListModel::MaxId() const {
    // An empty list gives 0, so the first pattern gets id 1.
    int maxId = 0;
    for (const std::string &item : items_)
        maxId = std::max(maxId, ParsePatternListLine(item).id);
    return maxId;
}

// ---- TDrumPart --------------------------------------------------------------------------------

void TDrumPart::Reset(std::string_view timeSignature) {
    list.Clear();
    store.Clear();
    grid.Clear();
    ids.Set(1);
    sigUpper = GetTimeSigUpper(timeSignature);
    sigLower = GetTimeSigLower(timeSignature);
    feel = TDrumFeel::Regular;
    builtInBeat = 0;
    ResizeGridColumns();
}

void TDrumPart::ResizeGridColumns() {
    // An upper number of 0 leaves the grid's width as it was.
    if (sigUpper > 0)
        grid.SetColumns(sigUpper * StepsPerBeat(feel));
}

void TDrumPart::RefitGridToBar() {
    ResizeGridColumns();
    LoadPatternIntoGrid(list.ItemIndex());
}

int TDrumPart::NextPatternId() {
    // ids is kept one above the id handed out: MaxId 7 returns 8 and sets 9.
    const int id = list.MaxId() + 1;
    ids.Set(id + 1);
    return id;
}

PatternBlock TDrumPart::ItemPattern(int itemIndex) const {
    if (itemIndex < 0 || itemIndex >= list.Count())
        return {};
    return store.FindPattern(list.Item(itemIndex));
}

bool TDrumPart::LoadPatternIntoGrid(int itemIndex) {
    const PatternBlock block = ItemPattern(itemIndex);
    // A pattern whose block is missing shows empty, not the cells of the one shown before.
    if (itemIndex >= 0 && itemIndex < list.Count())
        grid.Clear();
    if (!block.Found())
        return false;
    for (const TDrumCell &cell : store.BlockCells(block))
        grid.SetCell(cell.column, cell.row, cell.level);
    return true;
}

bool TDrumPart::ShowPatternInGrid(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= list.Count())
        return false;
    // The grid takes the item's own feel, and its width follows.
    feel = ParsePatternListLine(list.Item(itemIndex)).feel;
    ResizeGridColumns();
    return LoadPatternIntoGrid(itemIndex);
}

void TDrumPart::AppendGridAsPattern(std::string_view listLine) { store.AppendGrid(listLine, grid); }

bool TDrumPart::ReplaceDrumGridInStore(int itemIndex) {
    const PatternBlock block = ItemPattern(itemIndex);
    if (!block.Found())
        return false;
    // The grid shows the bar as long as the time signature and feel make it; the pattern's cells
    // beyond it stay as they are, in column order after the shown ones.
    std::vector<TDrumCell> beyond;
    for (const TDrumCell &cell : store.BlockCells(block))
        if (cell.column >= grid.Columns())
            beyond.push_back(cell);
    std::stable_sort(beyond.begin(), beyond.end(), [](const TDrumCell &a, const TDrumCell &b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    });
    // The block is rewritten at the store's end; FindPattern still finds it, since its list line
    // is unchanged.
    store.DeleteBlock(block);
    store.AppendGrid(list.Item(itemIndex), grid, beyond);
    return true;
}

std::string TDrumPart::UpdatedPatternListLine(int itemIndex) const {
    const PatternListEntry e = ParsePatternListLine(list.Item(itemIndex));
    // Keeps the item's name and id but writes the part's current feel, not the item's.
    return FormatPatternListLine(e.name, e.id, feel);
}

std::string TDrumPart::ChangeFeel(TDrumFeel newFeel) {
    // Set first, so UpdatedPatternListLine writes the new feel into each selected item.
    feel = newFeel;
    std::string error;
    for (int index : list.SelectedIndices()) {
        const PatternBlock block = store.FindPattern(list.Item(index));
        if (!block.Found()) {
            error = PatternMissingMessage("ComboBoxJazzyFeelChange");
            break;
        }
        const std::string newLine = UpdatedPatternListLine(index);
        store.RewriteHeader(block, newLine);
        list.SetItem(index, newLine);
        // The grid still shows the current pattern at the old width, so it is saved before
        // RefitGridToBar reloads from the store.
        if (index == list.ItemIndex())
            ReplaceDrumGridInStore(index);
    }
    // The grid shows the bar in the new feel, every cell of the pattern that fits in it included.
    RefitGridToBar();
    return error;
}

std::string PatternMissingMessage(std::string_view handler) {
    return "Error: Pattern pointed to by listbox does not exist (" + std::string(handler) + ")";
}

DrumSlots MakeDefaultDrumSlots() {
    DrumSlots slots;
    // Each slot takes its label and key from the entry of DefaultDrumSlots at the same index.
    for (size_t i = 0; i < slots.size(); ++i)
        slots[i] = {std::string(DefaultDrumSlots[i].Label), DefaultDrumSlots[i].Key};
    return slots;
}
