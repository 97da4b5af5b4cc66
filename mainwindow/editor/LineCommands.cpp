/*
 * Binds the editor commands that work on whole lines: directive inserts, transposing, reversing
 * and shuffling, keeping one chord note, clearing notes, grouping by bars, duplicating, new,
 * delete and copy line, and select to top or bottom. The range commands take the selected lines
 * (or the caret's line, or every line after a question), copy them with StoreLines, let a song
 * rule rewrite the copy inside a TBulkEdit, and write back with one ReplaceRange only when the
 * copy differs. Afterwards the lines are selected again, the scroll is put back, the editor gets
 * the focus and LinesChanged runs if anything changed. Long commands poll Esc through PumpEvents,
 * throttled by kPumpEvery, and StopAsked turns an Esc into a Yes/No question. Every command does
 * nothing while Quiet.
 */
#include "mainwindow/editor/LineCommands.h"

#include "dialogs/common/DialogControls.h"
#include "mainwindow/common/Commands.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/editor/NotationEdit.h"
#include "mainwindow/editor/StatusDisplay.h"
#include "mainwindow/rules/PlayState.h"
#include "platform/qt/Clipboard.h"
#include "platform/qt/MessageBoxes.h"
#include "song/FrettedLine.h"
#include "song/LineTransforms.h"
#include "song/Messages.h"
#include "song/SongModel.h"

#include <QApplication>
#include <QTextCursor>

#include <algorithm>

using namespace linecmd;

namespace {
// The length is passed explicitly, so a string_view that is not null-terminated is read correctly
// as UTF-8.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QStringList ToQt(const std::vector<std::string> &lines) {
    QStringList out;
    out.reserve(qsizetype(lines.size()));
    for (const std::string &l : lines)
        out << QString::fromStdString(l);
    return out;
}

// How often a long command lets the window's events run: often enough for Esc to answer at
// once, seldom enough that a long tab is not slowed by the pumping.
constexpr auto kPumpEvery = std::chrono::milliseconds(15);
} // namespace

// The state of a command while it runs: the busy cursor and BulkEditActive, and for the long
// commands the nested loop (the window is busy) with the abort flag cleared first. All of it
// ends with the command, whichever way it ends.
class TLineCommands::TBulkEdit {
public:
    // The abort flag is cleared before the nested loop starts, so an Esc left over from an earlier
    // command does not stop this one; resetting lastPump_ lets the first PumpEvents call run
    // events at once.
    TBulkEdit(TLineCommands &c, bool loop) : c_(c), loop_(loop) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        c_.p_.Status.SetBulkEditActive(true);
        if (loop_) {
            c_.p_.PlayState.AbortRequested = false;
            c_.lastPump_ = {};
            c_.p_.Calls.EnterNestedLoop();
        }
    }
    // Undoes the constructor's steps in reverse order, also when the command leaves early or
    // throws.
    ~TBulkEdit() {
        if (loop_)
            c_.p_.Calls.LeaveNestedLoop();
        c_.p_.Status.SetBulkEditActive(false);
        QApplication::restoreOverrideCursor();
    }
    TBulkEdit(const TBulkEdit &) = delete;
    TBulkEdit &operator=(const TBulkEdit &) = delete;

private:
    TLineCommands &c_;
    bool loop_;
};

// random_ is seeded once; it is used only when no RandomBelow call is supplied.
TLineCommands::TLineCommands(TLineCommandParts parts) : p_(std::move(parts)), random_(std::random_device{}()) {
    BindCommands();
}

void TLineCommands::BindCommands() {
    TCommands &c = p_.Commands;
    using linecmd::TDirective;
    const std::pair<const char *, TDirective> directives[] = {
        {"VOLUME2", TDirective::Volume},   {"BALANCE2", TDirective::Balance}, {"INSTRUMENT2", TDirective::Instrument},
        {"CHANNEL2", TDirective::Channel}, {"DELAY2", TDirective::Delay},     {"TRANSPOSE111", TDirective::Transpose},
        {"TEMPO1", TDirective::Tempo},
    };
    // Each directive command inserts its directive line at the caret through InsertDirective.
    for (const auto &[name, which] : directives)
        c.Bind(name, TArea::Editor, [this, w = which] { InsertDirective(w); });
    // Transpose Higher and Lower: each item moves the lines by its row's half steps.
    for (const TCommandRow &row : CommandRows()) {
        // Each row carries its half steps; Higher rows go to N123Click, Lower rows go to
        // N124Click, and rows of other menus are not bound here.
        if (row.menu == TMenu::TransposeHigher)
            c.Bind(row.name, TArea::Editor, [this, steps = row.halfSteps] { N123Click(steps); });
        else if (row.menu == TMenu::TransposeLower)
            c.Bind(row.name, TArea::Editor, [this, steps = row.halfSteps] { N124Click(steps); });
    }
    const std::pair<const char *, void (TLineCommands::*)()> rows[] = {
        {"ReverseTheOrderOfLines1", &TLineCommands::ReverseTheOrderOfLines1Click},
        {"RandomizeTheOrderOfLines1", &TLineCommands::RandomizeTheOrderOfLines1Click},
        {"KeepOnlyTheHighestNoteInChords1", &TLineCommands::KeepOnlyTheHighestNoteInChords1Click},
        {"KeepOnlyTheLowestNoteInChords1", &TLineCommands::KeepOnlyTheLowestNoteInChords1Click},
        {"ClearNotesFromLine1", &TLineCommands::ClearNotesFromLine1Click},
        {"ClearEditor2", &TLineCommands::ClearEditor2Click},
        {"ReformatLinesShiftCtrlF11", &TLineCommands::ReformatLinesShiftCtrlF11Click},
        {"Duplicate3", &TLineCommands::Duplicate3Click},
        {"Duplicate4", &TLineCommands::Duplicate3Click},
        {"SelectAllandDuplicate3", &TLineCommands::SelectAllandDuplicate3Click},
        {"SelectAllandDuplicate4", &TLineCommands::SelectAllandDuplicate3Click},
        {"DeleteLine1", &TLineCommands::DeleteLine1Click},
        {"DeleteLine2", &TLineCommands::DeleteLine1Click},
        {"CopyLine1", &TLineCommands::CopyLine1Click},
        {"CopyLine2", &TLineCommands::CopyLine1Click},
        {"SelectToTop1", &TLineCommands::SelectToTop1Click},
        {"SelectToTop2", &TLineCommands::SelectToTop1Click},
        {"SelectToBottom1", &TLineCommands::SelectToBottom1Click},
        {"SelectToBottom2", &TLineCommands::SelectToBottom1Click},
    };
    for (const auto &[name, handler] : rows)
        c.Bind(name, TArea::Editor, [this, h = handler] { (this->*h)(); });
    // The shortcut labels below the editor.
    auto click = [this](QLabel *label, void (TLineCommands::*handler)()) {
        // The labels are TClickLabel objects, cast down to reach their Click signal; the label is
        // the connection's context, so the connection ends when the label is destroyed.
        auto *l = static_cast<TClickLabel *>(label);
        QObject::connect(l, &TClickLabel::Click, l, [this, handler] { (this->*handler)(); });
    };
    click(p_.Widgets.labelDuplicateSelection, &TLineCommands::Duplicate3Click);
    click(p_.Widgets.labelNewLine, &TLineCommands::labelNewLineClick);
    click(p_.Widgets.labelgrouplinesbybars, &TLineCommands::ReformatLinesShiftCtrlF11Click);
}

// Quiet while playback or another job keeps the window busy, and on a Drums tab.
bool TLineCommands::Quiet() const { return p_.PlayState.Busy() || p_.Song.Current().Kind == TKind::Drums; }

void TLineCommands::FocusEditor() { p_.Lines.Edit()->setFocus(); }

int TLineCommands::RandomBelow(int count) {
    if (p_.Calls.RandomBelow)
        return p_.Calls.RandomBelow(count);
    // Picks uniformly from 0 to count-1 inclusive, so count 4 gives 0 to 3; count must be at least
    // 1 for the range to be valid.
    return std::uniform_int_distribution<int>(0, count - 1)(random_);
}

void TLineCommands::PumpEvents() {
    const auto now = std::chrono::steady_clock::now();
    // A call within 15 ms of the last pump returns at once, so a tight loop pays almost nothing
    // for the check.
    if (now - lastPump_ < kPumpEvery)
        return;
    lastPump_ = now;
    // Running the queued events is what lets an Esc press set AbortRequested while a command runs.
    QApplication::processEvents();
}

bool TLineCommands::Escaped() {
    PumpEvents();
    return p_.PlayState.AbortRequested;
}

bool TLineCommands::StopAsked() {
    if (!Escaped())
        return false;
    // An arrow cursor is pushed over the busy cursor for the question, then popped so the busy
    // cursor returns.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = p_.Messages.Question(Text(msg::kStopAnyways), platform::mbYesNo);
    QApplication::restoreOverrideCursor();
    // The flag is cleared whatever the answer, so after No the work goes on and a later Esc asks
    // again.
    p_.PlayState.AbortRequested = false;
    return answer == platform::mrYes;
}

bool TLineCommands::WriteRange(int first, const std::vector<std::string> &work) {
    // When the editor already holds exactly the worked lines, nothing is written and false tells
    // the caller not to report a change.
    if (p_.Lines.StoreLines(first, first + int(work.size())) == work)
        return false;
    p_.Lines.ReplaceRange(first, ToQt(work));
    return true;
}

// ---- directive lines ----------------------------------------------------------------------

void TLineCommands::InsertDirective(TDirective which) {
    if (Quiet())
        return;
    // The directive line is built from the current tab and the song's tempo; InsertTextLine puts
    // it into the editor.
    const std::string line = DirectiveLine(which, p_.Song.Current(), p_.Song.Tempo);
    p_.Calls.InsertTextLine(QString::fromStdString(line));
    p_.Calls.LinesChanged();
}

// ---- transposing --------------------------------------------------------------------------

void TLineCommands::N123Click(int steps) { Transpose(steps, true); }
void TLineCommands::N124Click(int steps) { Transpose(steps, false); }

void TLineCommands::Transpose(int steps, bool up) {
    // Zero or negative steps do nothing; the direction comes from which menu was used, not from
    // the sign.
    if (Quiet() || steps <= 0)
        return;
    TEditorLines &lines = p_.Lines;
    if (lines.LineCount() == 0) {
        p_.Messages.Error(Text(kNoLines));
        return;
    }
    int first = 0, last = 0;
    if (!lines.GetSelectedLines(first, last)) {
        p_.Messages.Error(Text(kSelectToTranspose));
        return;
    }
    // Clamped to the last line so the rule's indices stay inside the copied lines.
    last = std::min(last, lines.LineCount() - 1);
    // The rules work on `work` alone, whose indices run from 0 to last-first rather than the
    // editor's line numbers.
    RewriteLines(first, last, [&](std::vector<std::string> &work, const TLineContext &ctx) {
        const TAbortCheck stop = [this] { return StopAsked(); };
        // A stop keeps the steps done so far; they go back to the editor as one edit.
        if (up)
            TransposeHigher(work, 0, last - first, steps, ctx, stop);
        else
            TransposeLower(work, 0, last - first, steps, ctx, stop);
    });
}

void TLineCommands::RewriteLines(int first, int last, const TRewrite &rewrite) {
    TEditorLines &lines = p_.Lines;
    // The first visible line is kept before the write, which can move the view, so the same lines
    // can be shown again afterwards.
    const int top = lines.FirstVisibleLine();
    const TLineContext ctx = p_.Song.LineContext(p_.Song.CurrentTab);
    // The end index is exclusive, so last+1 copies lines first..last.
    std::vector<std::string> work = lines.StoreLines(first, last + 1);
    bool changed = false;
    {
        // The bulk edit ends before the selection and scroll are restored, so the busy cursor and
        // nested loop are already gone by then.
        TBulkEdit bulk(*this, true);
        rewrite(work, ctx);
        changed = WriteRange(first, work);
    }
    // The lines are selected again even when nothing changed; LinesChanged runs only after a real
    // write.
    lines.SelectLines(first, last);
    lines.ScrollToLine(top);
    FocusEditor();
    if (changed)
        p_.Calls.LinesChanged();
}

// ---- reorder and keep one note --------------------------------------------------------------

void TLineCommands::ReverseTheOrderOfLines1Click() { RangeCommand(TRangeCommand::Reverse); }
void TLineCommands::RandomizeTheOrderOfLines1Click() { RangeCommand(TRangeCommand::Randomize); }
void TLineCommands::KeepOnlyTheHighestNoteInChords1Click() { RangeCommand(TRangeCommand::KeepHighest); }
void TLineCommands::KeepOnlyTheLowestNoteInChords1Click() { RangeCommand(TRangeCommand::KeepLowest); }

void TLineCommands::RangeCommand(TRangeCommand command) {
    TEditorLines &lines = p_.Lines;
    if (Quiet() || lines.LineCount() == 0)
        return;
    int first = 0, last = 0;
    if (!lines.GetSelectedLines(first, last)) {
        // Without a selection the user is asked whether to use every line; any answer but Yes
        // cancels the command.
        if (p_.Messages.Question(Text(SelectAllQuestion(command)), platform::mbYesNo) != platform::mrYes)
            return;
        first = 0;
        last = lines.LineCount() - 1;
    }
    last = std::min(last, lines.LineCount() - 1);
    const int end = last - first;
    RewriteLines(first, last, [&](std::vector<std::string> &work, const TLineContext &ctx) {
        const TAbortCheck stop = [this] { return StopAsked(); };
        switch (command) {
        case TRangeCommand::Reverse:
            ReverseLines(work, 0, end, stop);
            break;
        case TRangeCommand::Randomize:
            RandomizeLines(
                work, 0, end, [this](int count) { return RandomBelow(count); }, stop);
            break;
        case TRangeCommand::KeepHighest:
        case TRangeCommand::KeepLowest:
            KeepOneNoteInChords(work, command == TRangeCommand::KeepLowest, 0, end, ctx, stop);
            break;
        }
    });
}

// ---- clearing -----------------------------------------------------------------------------

void TLineCommands::ClearNotesFromLine1Click() {
    TEditorLines &lines = p_.Lines;
    if (Quiet())
        return;
    int first = 0, last = 0;
    // Without a selection only the caret's line is cleared.
    if (!lines.GetSelectedLines(first, last))
        first = last = lines.CurrentLine();
    last = std::min(last, lines.LineCount() - 1);
    if (first > last)
        return; // the caret stands after the last line break
    RewriteLines(first, last, [this](std::vector<std::string> &work, const TLineContext &ctx) {
        for (std::string &line : work) {
            // A stop keeps the lines cleared so far and leaves the rest as they were; all of it is
            // written back as one edit.
            if (StopAsked())
                break;
            const TLineEdit edit = ClearNotesFromLine(line, ctx);
            // A line that gives an error is reported and left unchanged, and the loop goes on with
            // the next line.
            if (!edit.Error.empty())
                p_.Messages.Error(QString::fromStdString(edit.Error));
            else if (edit.Changed)
                line = edit.Text;
        }
    });
}

void TLineCommands::ClearEditor2Click() {
    if (Quiet() || p_.Lines.LineCount() == 0)
        return;
    const QString question = QString::fromStdString(ClearEditorQuestion(p_.Song.Current().Name));
    if (p_.Messages.Question(question, platform::mbYesNo) != platform::mrYes)
        return;
    {
        // No nested loop here: clearing is a single edit with no Esc checks.
        TBulkEdit bulk(*this, false);
        // An empty list empties the whole text in one undoable edit.
        p_.Lines.ReplaceAllLines({});
    }
    FocusEditor();
    p_.Calls.LinesChanged(); // the caption turns to lower case: the tab holds no text
}

// ---- grouping by bars -----------------------------------------------------------------------

void TLineCommands::ReformatLinesShiftCtrlF11Click() {
    if (Quiet())
        return;
    TEditorLines &lines = p_.Lines;
    const int top = lines.FirstVisibleLine();
    const int caret = lines.CurrentLine();
    const std::vector<std::string> before = lines.StoreLines();
    std::vector<std::string> work = before;
    // A caret on a last line of notes gets an empty line below it, which a stop leaves there.
    const bool append = !work.empty() && caret == int(work.size()) - 1 && !IsBlankLine(work.back());
    const TLineContext ctx = p_.Song.LineContext(p_.Song.CurrentTab);
    TPositionConductor conductor;
    conductor.TimeSignature = p_.Song.TimeSignature;
    conductor.Tempo = p_.Song.Tempo;
    bool changed = false;
    {
        TBulkEdit bulk(*this, true);
        // Esc ends the grouping without a question.
        if (GroupLinesByBars(work, ctx, conductor, [this] { return Escaped(); })) {
            if (work != before) {
                lines.ReplaceAllLines(ToQt(work));
                changed = true;
            }
        } else if (append) {
            lines.InsertLine(lines.LineCount(), QString());
            changed = true;
        }
        // Cleared so the Esc that ended the grouping does not carry over to the next command.
        p_.PlayState.AbortRequested = false;
    }
    // The text may now hold fewer lines, so the caret line is clamped to the last one; max with 0
    // keeps it valid on an empty text.
    lines.MoveCaretToLine(std::min(caret, std::max(lines.LineCount() - 1, 0)));
    // The scroll goes back only when the old top line still exists.
    if (top < lines.LineCount())
        lines.ScrollToLine(top);
    FocusEditor();
    if (changed)
        p_.Calls.LinesChanged();
}

// ---- whole lines ----------------------------------------------------------------------------

void TLineCommands::Duplicate3Click() {
    TEditorLines &lines = p_.Lines;
    if (Quiet() || lines.IsEmpty())
        return;
    int first = 0, last = 0;
    if (!lines.GetSelectedLines(first, last))
        first = last = lines.CurrentLine();
    last = std::min(last, lines.LineCount() - 1);
    if (first > last)
        return; // the caret stands after the last line break
    {
        TBulkEdit bulk(*this, false);
        // Duplicating a single line also sounds it, when a SoundLine call is set.
        if (first == last && p_.Calls.SoundLine)
            p_.Calls.SoundLine(lines.Line(first).toStdString());
        // The copies go in above the block, which then follows them.
        lines.InsertLine(first, ToQt(lines.StoreLines(first, last + 1)).join(QLatin1Char('\n')));
        // Joining the lines with LF and inserting that text before `first` puts all the copies
        // above the block, so "a","b" becomes "a","b","a","b"; DuplicatedBlock gives the range
        // selected afterwards.
        const TLineBlock lower = DuplicatedBlock(first, last);
        lines.SelectLines(lower.First, lower.Last);
    }
    FocusEditor();
    p_.Calls.LinesChanged();
}

void TLineCommands::SelectAllandDuplicate3Click() {
    if (Quiet())
        return;
    // Selecting the whole text first means Duplicate3Click finds a selection covering every line.
    p_.Lines.Edit()->selectAll();
    Duplicate3Click();
}

void TLineCommands::labelNewLineClick() {
    TEditorLines &lines = p_.Lines;
    if (Quiet())
        return;
    const int caret = lines.CurrentLine();
    const int count = lines.LineCount();
    if (caret >= count) {
        // After the last line break: a blank line there, and the caret below it.
        lines.InsertLine(count, count == 0 ? QStringLiteral("\n") : QString());
        p_.Calls.LinesChanged();
        p_.Calls.ShowLine(lines.LineCount());
        p_.Calls.SelectEditorLine(lines.LineCount(), true);
    } else {
        // Otherwise a blank line goes in directly below the caret's line.
        lines.InsertLine(caret + 1, QString());
        p_.Calls.LinesChanged();
        p_.Calls.SelectEditorLine(caret, false);
        p_.Calls.ShowLine(caret + 1);
    }
    FocusEditor();
}

void TLineCommands::DeleteLine1Click() {
    TEditorLines &lines = p_.Lines;
    if (Quiet())
        return;
    const int caret = lines.CurrentLine();
    if (caret >= lines.LineCount())
        return; // the caret stands after the last line break
    // Only the caret's line is deleted, whatever else is selected.
    lines.DeleteLines(caret, caret);
    FocusEditor();
    p_.Calls.LinesChanged();
}

void TLineCommands::CopyLine1Click() {
    TEditorLines &lines = p_.Lines;
    if (Quiet())
        return;
    const int caret = lines.CurrentLine();
    if (caret >= lines.LineCount())
        return; // the caret stands after the last line break
    lines.SelectLines(caret, caret);
    // QTextCursor::selectedText separates paragraphs with U+2029, so these are turned into LF to
    // give the clipboard plain line breaks.
    QString text = lines.Edit()->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    p_.Clipboard.SetText(text);
    FocusEditor();
}

void TLineCommands::SelectToTop1Click() {
    if (Quiet())
        return;
    TNotationEdit *edit = p_.Lines.Edit();
    QTextCursor c = edit->textCursor();
    const int caret = c.position();
    // The anchor is put at the text's start and the position back at the caret, so the caret stays
    // where it was and everything above it is selected.
    c.setPosition(0);
    c.setPosition(caret, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    FocusEditor();
}

void TLineCommands::SelectToBottom1Click() {
    if (Quiet())
        return;
    TNotationEdit *edit = p_.Lines.Edit();
    QTextCursor c = edit->textCursor();
    // Setting the position without KeepAnchor drops any earlier selection, so the new selection
    // runs from the caret to the end.
    c.setPosition(c.position());
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    FocusEditor();
}
