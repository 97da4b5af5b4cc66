/*
 * Carries out the pattern list's commands on a TDrumPart. Its list items name blocks in its store
 * by their list line, and its grid shows one pattern. Copy, Cut, Delete and the rename question
 * first pass through Refused, then find each selected item's block with ItemPattern. A block that
 * cannot be found ends the command with an Error naming it. Cut and Duplicate chain Copy with
 * Delete or Paste and stop at the first result whose kind is not None.
 */
#include "song/PatternCommands.h"

#include "song/TextUtil.h"

#include <algorithm>

namespace {

// A message that never marks the song changed.
TDrumCommandResult Say(TDrumMessageKind kind, std::string text) { return {kind, std::move(text), false}; }

// The two refusals every command over selected patterns gives.
bool Refused(const TDrumPart &drums, std::string_view noPatterns, std::string_view noneSelected,
             TDrumCommandResult &out) {
    // The empty-list check comes first, so an empty list gets the Information answer rather than
    // the selection Warning.
    if (drums.list.Empty()) {
        out = Say(TDrumMessageKind::Information, std::string(noPatterns));
        return true;
    }
    if (drums.list.SelectedCount() == 0) {
        out = Say(TDrumMessageKind::Warning, std::string(noneSelected));
        return true;
    }
    return false;
}

// `changed` tells the window whether earlier steps had already altered list or store before the
// block went missing.
TDrumCommandResult Missing(std::string_view handler, bool changed) {
    return {TDrumMessageKind::Error, PatternMissingMessage(handler), changed};
}

// SetItemIndex turns an out-of-range index into -1 (no current item), and SetSelected ignores it.
void SelectOnly(TDrumPart &drums, int index) {
    drums.list.DeselectAll();
    drums.list.SetItemIndex(index);
    drums.list.SetSelected(index, true);
}

} // namespace

TDrumCommandResult NewDrumPattern(TDrumPart &drums) {
    // Cleared before being stored, so the new block is a header alone with count 1; columns added
    // by the resize below start empty too.
    drums.grid.Clear();
    // One above the highest id in the list: with items 3 and 7 the new one is "Drum Pattern 8".
    const int id = drums.NextPatternId();
    const std::string line = FormatPatternListLine("Drum Pattern " + std::to_string(id), id, drums.feel);
    drums.ResizeGridColumns();
    drums.AppendGridAsPattern(line);
    const int current = drums.list.ItemIndex();
    // Goes just after the current item (current 2 puts it at 3), or first when there is no current
    // item.
    const int at = drums.list.Empty() || current < 0 ? 0 : current + 1;
    drums.list.Insert(at, line);
    SelectOnly(drums, at);
    drums.builtInBeat = 0;
    return {TDrumMessageKind::None, {}, true};
}

TDrumCommandResult CopyPatterns(const TDrumPart &drums, PatternClipboard &clipboard) {
    TDrumCommandResult refusal;
    if (Refused(drums, "There are no patterns to copy. Click in the grid to create one.",
                "Click on drum pattern line(s) to copy", refusal))
        return refusal;
    PatternClipboard copied;
    for (int index : drums.list.SelectedIndices()) {
        const PatternBlock block = drums.ItemPattern(index);
        if (!block.Found())
            return Missing("Copy3Click", false);
        // The block's headerIndex points into these lines, so its cell lines are copied straight
        // from the store.
        const auto &lines = drums.store.Lines();
        // The header counts the lines the block really has, so a pasted block is whole.
        copied.push_back(FormatPatternHeader(block.lineCount, drums.list.Item(index)));
        for (int i = 1; i < block.lineCount; ++i)
            copied.push_back(lines[static_cast<size_t>(block.headerIndex + i)]);
    }
    clipboard = std::move(copied);
    return {};
}

TDrumCommandResult CutPatterns(TDrumPart &drums, PatternClipboard &clipboard) {
    TDrumCommandResult refusal;
    if (Refused(drums, "There are no patterns to cut. Click in the grid to create one.",
                "Click on drum pattern line(s) to cut", refusal))
        return refusal;
    // Refused has already ruled out an empty list and an empty selection, so the copy fails only
    // on a missing block, and then nothing is deleted.
    TDrumCommandResult copied = CopyPatterns(drums, clipboard);
    if (copied.kind != TDrumMessageKind::None)
        return copied;
    return DeletePatterns(drums);
}

TDrumCommandResult PastePatterns(TDrumPart &drums, PatternClipboard &clipboard) {
    if (clipboard.empty())
        return {};
    const std::vector<int> selected = drums.list.SelectedIndices();
    // After the last selected item: with 1 and 4 selected the paste starts at 5; with nothing
    // selected it starts at 0.
    const int target = selected.empty() || drums.list.Empty() ? 0 : selected.back() + 1;
    drums.list.DeselectAll();

    // ++id below gives each pasted header the next id in order: with 5 the highest, two patterns
    // become 6 and 7 and ids is set to 8.
    int id = drums.NextPatternId() - 1;
    std::vector<std::string> listLines;
    // Headers are rewritten in the clipboard itself, so a second paste renumbers them again; cell
    // lines pass through unchanged and other lines are skipped.
    for (std::string &line : clipboard) {
        if (!IsPatternHeader(line))
            continue;
        const PatternHeader header = ParsePatternHeader(line);
        const PatternListEntry entry = ParsePatternListLine(header.listLine);
        const std::string listLine = FormatPatternListLine(entry.name, ++id, entry.feel);
        // The copied count is kept, so the block stays the length Copy measured.
        line = FormatPatternHeader(header.count, listLine);
        listLines.push_back(listLine);
    }
    if (listLines.empty())
        return {};
    drums.ids.Set(id + 1);
    // The blocks go at the store's end while their items go at target; FindPattern matches by list
    // line, not by position.
    drums.store.AppendLines(clipboard);
    for (size_t k = 0; k < listLines.size(); ++k) {
        const int at = target + static_cast<int>(k);
        drums.list.Insert(at, listLines[k]);
        drums.list.SetSelected(at, true);
    }
    drums.list.SetItemIndex(target);
    // The first pasted item's pattern fills the grid in its own feel.
    drums.ShowPatternInGrid(target);
    return {TDrumMessageKind::None, {}, true};
}

TDrumCommandResult DeletePatterns(TDrumPart &drums) {
    TDrumCommandResult refusal;
    if (Refused(drums, "There are no patterns to delete. Click in the grid to create one.",
                "Click on drum pattern line(s) to delete", refusal))
        return refusal;
    const std::vector<int> selected = drums.list.SelectedIndices();
    TDrumCommandResult result{TDrumMessageKind::None, {}, false};
    // Deleting from the highest index down keeps the lower selected indices pointing at the same
    // items.
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const PatternBlock block = drums.ItemPattern(*it);
        if (!block.Found()) {
            result = Missing("Delete3Click", result.changed);
            break;
        }
        drums.store.DeleteBlock(block);
        drums.list.Delete(*it);
        result.changed = true;
    }
    if (drums.list.Empty()) {
        drums.grid.Clear();
        return result;
    }
    // Deleting 2 and 5 of 6 items leaves 4, so current is min(5, 3) = 3, the new last item.
    const int current = std::min(selected.back(), drums.list.Count() - 1);
    SelectOnly(drums, current);
    drums.ShowPatternInGrid(current);
    return result;
}

RenameQuestion AskRenamePatterns(const TDrumPart &drums) {
    RenameQuestion q;
    if (Refused(drums, "There are no patterns to rename. Click in the grid to create one.",
                "Click on drum pattern line(s) to rename", q.refusal))
        return q;
    // With no current item the first selected one gives the name; Refused guarantees there is one.
    const int current = drums.list.ItemIndex() >= 0 ? drums.list.ItemIndex() : drums.list.SelectedIndices().front();
    q.text = ParsePatternListLine(drums.list.Item(current)).name;
    q.title = drums.list.SelectedCount() == 1 ? "Enter new name for " + q.text : "Enter new name for selected items";
    return q;
}

TDrumCommandResult RenamePatterns(TDrumPart &drums, std::string_view newName) {
    const std::string trimmed = Trim(newName);
    if (trimmed.empty() || drums.list.SelectedCount() == 0)
        return {};
    // Fitted once, so every renamed item gets the same 40-character name.
    const std::string name = FitPatternName(trimmed);
    TDrumCommandResult result;
    int first = -1, last = -1;
    for (int index : drums.list.SelectedIndices()) {
        const PatternBlock block = drums.ItemPattern(index);
        if (!block.Found()) {
            result = Missing("Rename3Click", false);
            break;
        }
        const PatternListEntry entry = ParsePatternListLine(drums.list.Item(index));
        const std::string listLine = FormatPatternListLine(name, entry.id, entry.feel);
        // Header and item get the same new line, so the item still finds its block afterwards.
        drums.store.RewriteHeader(block, listLine);
        drums.list.SetItem(index, listLine);
        if (first < 0)
            first = index;
        last = index;
    }
    // Only when the first selected block was missing: the error comes back with changed false.
    if (first < 0)
        return result;
    result.changed = true;
    // With no current item ShowPatternInGrid does nothing.
    drums.ShowPatternInGrid(drums.list.ItemIndex());
    drums.list.DeselectAll();
    // Unselected items lying between the first and last renamed ones become selected too.
    for (int i = first; i <= last; ++i)
        drums.list.SetSelected(i, true);
    return result;
}

TDrumCommandResult SelectAllPatterns(TDrumPart &drums) {
    if (drums.list.Empty())
        return Say(TDrumMessageKind::Information, "There are no patterns to select. Click in the grid to create one.");
    for (int i = 0; i < drums.list.Count(); ++i)
        drums.list.SetSelected(i, true);
    const int last = drums.list.Count() - 1;
    drums.list.SetItemIndex(last);
    // The grid shows the current item, so an edit lands in the pattern it shows.
    drums.ShowPatternInGrid(last);
    return {};
}

TDrumCommandResult SelectPatterns(TDrumPart &drums, TPatternSelect how) {
    if (drums.list.Empty())
        return Say(TDrumMessageKind::Information, "There are no patterns to select. Click in the grid to create one.");
    const int current = drums.list.ItemIndex();
    drums.list.DeselectAll();
    // Deselection comes first, so with no current item the command leaves nothing selected.
    if (current < 0)
        return {};
    // With 5 items and current 2: One selects 2, ToTop selects 0 to 2, ToBottom selects 2 to 4.
    const int from = how == TPatternSelect::ToTop ? 0 : current;
    const int to = how == TPatternSelect::ToBottom ? drums.list.Count() - 1 : current;
    for (int i = from; i <= to; ++i)
        drums.list.SetSelected(i, true);
    return {};
}

TDrumCommandResult DuplicatePatterns(TDrumPart &drums, PatternClipboard &clipboard) {
    TDrumCommandResult copied = CopyPatterns(drums, clipboard);
    if (copied.kind != TDrumMessageKind::None)
        return copied;
    return PastePatterns(drums, clipboard);
}

TDrumCommandResult SelectAllAndDuplicate(TDrumPart &drums, PatternClipboard &clipboard) {
    TDrumCommandResult selected = SelectAllPatterns(drums);
    // Only an empty list stops it, with the Information message.
    if (selected.kind != TDrumMessageKind::None)
        return selected;
    return DuplicatePatterns(drums, clipboard);
}

TDrumCommandResult ClearAllDrums(TDrumPart &drums, std::string_view timeSignature) {
    // Reset clears list, store and grid and restarts ids at 1, but leaves drumSlots as they are.
    drums.Reset(timeSignature);
    return {TDrumMessageKind::None, {}, true};
}

std::string PlayBarsPanel(const TDrumPart &drums) {
    if (drums.list.Empty())
        return {};
    return drums.list.SelectedCount() < 2 ? "Play All Bars" : "Play Selected Bars";
}
