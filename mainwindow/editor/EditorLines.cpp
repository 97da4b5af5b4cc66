/*
 * Presents the notation editor's document as lines numbered from 0, where the empty block after a
 * final line break is the place for the next line rather than a line of its own. Reads return
 * QString or UTF-8 std::string, and every write goes through a QTextCursor on the document so it
 * lands on the editor's undo stack. ReplaceRange and ReplaceAllLines each make one undo step, and
 * TEditBlock lets a caller group several writes the same way. Selections are set with the anchor
 * at the end and the caret on the first line. Places translate between document positions and a
 * line with a UTF-8 byte column.
 */
#include "mainwindow/editor/EditorLines.h"

#include "mainwindow/editor/NotationEdit.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

// Counts the empty trailing block too, so it can be one more than LineCount; callers that clamp to
// BlockCount() - 1 can reach the place after the last line.
int TEditorLines::BlockCount() const { return edit_->document()->blockCount(); }

// Example: "a\nb\n" has three blocks and a last one of length 1, so 2 lines; "a\nb" has two blocks
// and 2 lines; an empty text has one block of length 1, so 0 lines.
int TEditorLines::LineCount() const {
    const QTextDocument *doc = edit_->document();
    const int blocks = doc->blockCount();
    // The last block is empty after a trailing line break (or in an empty text):
    // it is where the next line would go, not a line of its own.
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

// Any index out of range, the trailing empty block included, gives an empty string.
QString TEditorLines::Line(int i) const {
    if (i < 0 || i >= LineCount())
        return {};
    return edit_->document()->findBlockByNumber(i).text();
}

QStringList TEditorLines::Lines() const {
    QStringList out;
    const int n = LineCount();
    out.reserve(n);
    QTextBlock b = edit_->document()->firstBlock();
    // Walks the blocks with next() instead of looking each one up, and stops at n so the trailing
    // empty block is left out.
    for (int i = 0; i < n && b.isValid(); ++i, b = b.next())
        out.append(b.text());
    return out;
}

// characterCount() counts the document's final implicit separator, hence the minus one; an empty
// text gives 0.
int TEditorLines::TextLength() const { return edit_->document()->characterCount() - 1; }

bool TEditorLines::IsEmpty() const { return TextLength() <= 0; }

int TEditorLines::LinePosition(int line) const {
    const QTextBlock b = edit_->document()->findBlockByNumber(line);
    // A line past the last block maps to the end of the text.
    return b.isValid() ? b.position() : TextLength();
}

int TEditorLines::CurrentLine() const {
    const QTextCursor c = edit_->textCursor();
    // Takes the selection's start, not the caret, so a selection made upwards or downwards reports
    // its top line.
    return edit_->document()->findBlock(c.selectionStart()).blockNumber();
}

int TEditorLines::LastSelectedLine() const {
    const QTextCursor c = edit_->textCursor();
    const int last = std::max(0, c.selectionEnd() - 1);
    return edit_->document()->findBlock(last).blockNumber();
}

bool TEditorLines::HasSelection() const { return edit_->textCursor().hasSelection(); }

// first and last are filled even without a selection, both then the caret line; the result only
// says whether a selection exists.
bool TEditorLines::GetSelectedLines(int &first, int &last) const {
    first = CurrentLine();
    last = LastSelectedLine();
    return HasSelection();
}

// On an empty text nothing is selected and false is returned. Both ends are clamped to the blocks,
// so last may be the trailing empty block but is never before first.
bool TEditorLines::SelectLines(int first, int last) {
    if (IsEmpty())
        return false;
    const int blocks = BlockCount();
    first = std::clamp(first, 0, blocks - 1);
    last = std::clamp(last, first, blocks - 1);
    const QTextDocument *doc = edit_->document();
    const QTextBlock lastBlock = doc->findBlockByNumber(last);
    const int start = doc->findBlockByNumber(first).position();
    // A block's length counts its line break; the final block's implicit one is not text.
    const int end = std::min(lastBlock.position() + lastBlock.length(), TextLength());
    // The caret, the moving end, stands at the start of the first line, so End, BackSpace, Down
    // and the status bar all go from the selected line, not from the one after its break.
    QTextCursor c(edit_->document());
    c.setPosition(end);
    c.setPosition(start, QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
    return true;
}

// The line is clamped to the blocks; scroll is added to the scroll bar, which counts lines.
void TEditorLines::MoveCaretToLine(int line, int scroll) {
    line = std::clamp(line, 0, BlockCount() - 1);
    QTextCursor c(edit_->document());
    c.setPosition(LinePosition(line));
    edit_->setTextCursor(c);
    if (scroll != 0) {
        QScrollBar *bar = edit_->verticalScrollBar();
        bar->setValue(bar->value() + scroll);
    }
}

int TEditorLines::FirstVisibleLine() const {
    // Without word wrap the scroll bar of a plain-text edit counts lines.
    return edit_->verticalScrollBar()->value();
}

void TEditorLines::ScrollToLine(int line) {
    QScrollBar *bar = edit_->verticalScrollBar();
    // Since the bar's value is the first visible line, this brings the line to the top, within the
    // scroll bar's range.
    bar->setValue(bar->value() + (line - FirstVisibleLine()));
}

void TEditorLines::ShowLines(int first, int last) {
    // On an empty text SelectLines does nothing and the caret is shown wherever it stands.
    SelectLines(first, last);
    edit_->ensureCursorVisible();
}

TEditorView TEditorLines::View() const {
    TEditorView v;
    v.CaretLine = CurrentLine();
    v.HasSelection = GetSelectedLines(v.SelFirst, v.SelLast);
    if (!v.HasSelection)
        v.SelFirst = v.SelLast = v.CaretLine;
    v.FirstVisibleLine = FirstVisibleLine();
    v.LineCount = LineCount();
    return v;
}

void TEditorLines::RestoreView(const TEditorView &view, bool reselect) {
    // An empty text has nothing to restore.
    if (LineCount() == 0)
        return;
    // With reselect the whole selection comes back; otherwise the caret is only moved when it is
    // elsewhere or a selection has to go.
    if (reselect)
        SelectLines(view.SelFirst, view.SelLast);
    else if (CurrentLine() != view.CaretLine || HasSelection())
        MoveCaretToLine(view.CaretLine);
    // A first visible line that no longer exists leaves the scrolling as it is.
    if (view.FirstVisibleLine < LineCount())
        ScrollToLine(view.FirstVisibleLine);
}

// Every line gets its break, the last included, so loading the result back gives exactly these
// lines; an empty list gives an empty string.
QString TEditorLines::JoinLines(const QStringList &lines) {
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += QLatin1Char('\n');
    }
    return text;
}

void TEditorLines::LoadText(const QString &text) { edit_->LoadText(text); }

void TEditorLines::LoadLines(const std::vector<std::string> &lines) {
    QString text;
    size_t bytes = 0;
    for (const auto &l : lines)
        bytes += l.size() + 1;
    // UTF-8 bytes are never fewer than UTF-16 units, so the reserve covers the text.
    text.reserve(static_cast<qsizetype>(bytes));
    // Every line ends with its break, so a trailing blank line survives the round trip.
    for (const auto &l : lines) {
        text.append(QString::fromStdString(l));
        text.append(QLatin1Char('\n'));
    }
    edit_->LoadText(text);
}

std::vector<std::string> TEditorLines::StoreLines() const {
    // The whole text in one copy, cut at its block separators: much quicker on a long text than
    // asking every block for its own.
    const QString raw = edit_->document()->toRawText();
    const int n = LineCount();
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(n));
    qsizetype from = 0;
    for (int i = 0; i < n; ++i) {
        qsizetype to = raw.indexOf(QChar::ParagraphSeparator, from);
        if (to < 0)
            to = raw.size();
        const QByteArray line = QStringView(raw).sliced(from, to - from).toUtf8();
        out.emplace_back(line.constData(), static_cast<size_t>(line.size()));
        from = to + 1;
    }
    return out;
}

// A half-open range [first, end) clamped to the lines; an empty or reversed range gives an empty
// vector.
std::vector<std::string> TEditorLines::StoreLines(int first, int end) const {
    first = std::max(first, 0);
    end = std::min(end, LineCount());
    std::vector<std::string> out;
    if (first >= end)
        return out;
    out.reserve(static_cast<size_t>(end - first));
    QTextBlock b = edit_->document()->findBlockByNumber(first);
    for (int i = first; i < end && b.isValid(); ++i, b = b.next()) {
        const QByteArray line = b.text().toUtf8();
        out.emplace_back(line.constData(), static_cast<size_t>(line.size()));
    }
    return out;
}

namespace {
// A line of the text against a stored line (UTF-8), without converting the usual ASCII line.
bool SameLine(QStringView have, std::string_view want) {
    // The byte-by-byte check only runs when the byte count equals the UTF-16 length. It ends early
    // at the first non-ASCII byte or mismatch.
    if (have.size() == static_cast<qsizetype>(want.size())) {
        qsizetype i = 0;
        while (i < have.size() && static_cast<unsigned char>(want[size_t(i)]) < 0x80 &&
               have[i].unicode() == static_cast<unsigned char>(want[size_t(i)]))
            ++i;
        // Every byte was ASCII and matched, so the lines are the same.
        if (i == have.size())
            return true;
        // A mismatch at an ASCII byte with only ASCII before it cannot match after decoding; a
        // non-ASCII byte, or a different length, falls through to the full UTF-8 comparison.
        if (static_cast<unsigned char>(want[size_t(i)]) < 0x80)
            return false;
    }
    return have == QString::fromUtf8(want.data(), static_cast<qsizetype>(want.size()));
}
} // namespace

bool TEditorLines::Holds(const std::vector<std::string> &lines) const {
    // Splits the raw text the same way StoreLines does, so lines that StoreLines returned compare
    // as held.
    if (static_cast<size_t>(LineCount()) != lines.size())
        return false;
    const QString raw = edit_->document()->toRawText();
    qsizetype from = 0;
    for (const std::string &line : lines) {
        qsizetype to = raw.indexOf(QChar::ParagraphSeparator, from);
        if (to < 0)
            to = raw.size();
        if (!SameLine(QStringView(raw).sliced(from, to - from), line))
            return false;
        from = to + 1;
    }
    return true;
}

void TEditorLines::ReplaceLine(int i, const QString &text) {
    // The trailing empty block may be replaced too; only the block's text is replaced, not its
    // break, as length() - 1 leaves it out.
    if (i < 0 || i >= BlockCount())
        return;
    const QTextBlock b = edit_->document()->findBlockByNumber(i);
    QTextCursor c(edit_->document());
    c.setPosition(b.position());
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    c.insertText(TNotationEdit::NormaliseLineBreaks(text));
}

void TEditorLines::InsertLine(int i, const QString &text) {
    const QString t = TNotationEdit::NormaliseLineBreaks(text);
    const int lines = LineCount();
    // i is clamped to 0..LineCount, so anything past the end appends.
    i = std::clamp(i, 0, lines);
    QTextCursor c(edit_->document());
    if (i < lines) {
        c.setPosition(LinePosition(i));
        c.insertText(t + QLatin1Char('\n'));
    } else if (lines == 0) {
        // An empty text takes the line without a break.
        c.setPosition(0);
        c.insertText(t);
    } else if (edit_->document()->lastBlock().length() <= 1) {
        // A trailing line break exists: the new line goes before it and keeps it.
        c.setPosition(edit_->document()->lastBlock().position());
        c.insertText(t + QLatin1Char('\n'));
    } else {
        // No trailing break: "a" plus a new line "b" becomes "a\nb".
        c.movePosition(QTextCursor::End);
        c.insertText(QLatin1Char('\n') + t);
    }
}

void TEditorLines::ReplaceRange(int first, const QStringList &lines) {
    // Undo puts the caret where the edit began: on the first line rewritten.
    QTextCursor c(edit_->document());
    // A first past the last block finds no valid block and rewrites nothing.
    c.setPosition(LinePosition(std::clamp(first, 0, BlockCount() - 1)));
    c.beginEditBlock();
    QTextBlock b = edit_->document()->findBlockByNumber(first);
    for (const QString &text : lines) {
        if (!b.isValid())
            break;
        // Only lines that differ are rewritten, and the loop stops at the end of the document, so
        // lines beyond it are dropped.
        if (b.text() != text) {
            c.setPosition(b.position());
            c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
            c.insertText(TNotationEdit::NormaliseLineBreaks(text));
        }
        b = b.next();
    }
    c.endEditBlock();
}

void TEditorLines::ReplaceAllLines(const QStringList &lines) {
    QTextCursor c(edit_->document());
    c.setPosition(edit_->textCursor().position()); // where Undo puts the caret back
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    // JoinLines ends the new text with a break, and the whole replacement undoes as one step.
    c.insertText(JoinLines(lines));
    c.endEditBlock();
}

void TEditorLines::DeleteLines(int first, int last) {
    const int count = LineCount();
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    if (first > last)
        return;
    const QTextDocument *doc = edit_->document();
    int start = LinePosition(first);
    const QTextBlock lastBlock = doc->findBlockByNumber(last);
    const bool hasBreak = lastBlock.next().isValid();
    const int end = hasBreak ? lastBlock.position() + lastBlock.length() : TextLength();
    if (!hasBreak && first > 0)
        --start; // "a\nb" less its last line is "a", not "a\n"
    QTextCursor c(edit_->document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

// Every write to the document between construction and destruction undoes as one step;
// joinPrevious adds them to the edit block before instead.
TEditorLines::TEditBlock::TEditBlock(const TEditorLines &lines, bool joinPrevious)
    : cursor_(new QTextCursor(lines.edit_->document())) {
    cursor_->setPosition(lines.edit_->textCursor().position()); // where Undo puts the caret back
    if (joinPrevious)
        cursor_->joinPreviousEditBlock();
    else
        cursor_->beginEditBlock();
}

TEditorLines::TEditBlock::~TEditBlock() {
    cursor_->endEditBlock();
    delete cursor_;
}

// The column counts UTF-8 bytes before the position: in "é1", the position after é gives column 2.
TTextPlace TEditorLines::PlaceOf(int position) const {
    const QTextBlock b = edit_->document()->findBlock(position);
    return {b.blockNumber(), int(b.text().left(position - b.position()).toUtf8().size())};
}

// Line and byte column are clamped, then the column's byte prefix is decoded to count characters.
int TEditorLines::PositionOf(TTextPlace place) const {
    const QTextBlock b = edit_->document()->findBlockByNumber(std::clamp(place.Line, 0, BlockCount() - 1));
    const QByteArray bytes = b.text().toUtf8();
    const int column = int(QString::fromUtf8(bytes.left(std::clamp(place.Column, 0, int(bytes.size())))).size());
    return b.position() + column;
}

TTextPlace TEditorLines::SelectionStartPlace() const { return PlaceOf(edit_->textCursor().selectionStart()); }

TTextPlace TEditorLines::SelectionEndPlace() const { return PlaceOf(edit_->textCursor().selectionEnd()); }

// The caret ends at to, and the selection is scrolled into view.
void TEditorLines::SelectPlaces(TTextPlace from, TTextPlace to) {
    QTextCursor c(edit_->document());
    c.setPosition(PositionOf(from));
    c.setPosition(PositionOf(to), QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
    edit_->ensureCursorVisible();
}
