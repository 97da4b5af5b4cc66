#pragma once
// The editor's view, kept across a play or an export: the caret, the selection and the first
// line shown, so the window can put them back afterwards.

struct TEditorView {
    int CaretLine = 0;         // 0-based
    bool HasSelection = false; // any selected text
    int SelFirst = 0, SelLast = 0;
    int FirstVisibleLine = 0;
    int LineCount = 0;
};
