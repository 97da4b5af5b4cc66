/*
 * Wires the Find, Replace, Find Next and Go To Line commands to the editor's lines. Each handler
 * returns at once when Quiet, asks its dialog through p_.Dialogs, and runs the search rules over
 * the whole text as stored lines. It then selects the match, or writes the changed lines back with
 * one ReplaceRange and calls LinesChanged. LastSearchKind records which kind last succeeded so
 * FindNext1Click can repeat it, and leftOff_ records where the last replacement ended so
 * ResumePlace can go on after it. A miss collapses the selection to its start and shows the
 * not-found message.
 */
#include "mainwindow/editor/FindCommands.h"

#include "mainwindow/common/Commands.h"
#include "mainwindow/editor/EditorLines.h"
#include "platform/qt/MessageBoxes.h"

TFindCommands::TFindCommands(TFindParts parts) : p_(std::move(parts)) { BindCommands(); }

void TFindCommands::BindCommands() {
    // Find, replace and go to line, reached with the focus anywhere in the window.
    const std::pair<const char *, void (TFindCommands::*)()> finds[] = {
        {"Find1", &TFindCommands::Find1Click},         {"Find2", &TFindCommands::Find1Click},
        {"Replace1", &TFindCommands::Replace1Click},   {"Replace2", &TFindCommands::Replace1Click},
        {"FindNext1", &TFindCommands::FindNext1Click}, {"FindNext2", &TFindCommands::FindNext1Click},
        {"GoToLine1", &TFindCommands::GoToLine1Click}, {"GotoLine2", &TFindCommands::GoToLine1Click},
    };
    // Both names of each pair run the same handler; the member pointer is copied into the lambda,
    // so it does not depend on the loop variable.
    for (const auto &[name, handler] : finds)
        p_.Commands.Bind(name, TArea::Dialogs, [this, h = handler] { (this->*h)(); });
}

std::string TFindCommands::SelectedText() const {
    // Reads the text between the selection's two places from the full line list, to seed the
    // dialog's search field.
    return TextBetween(p_.Lines.StoreLines(), p_.Lines.SelectionStartPlace(), p_.Lines.SelectionEndPlace());
}

void TFindCommands::Find1Click() {
    if (p_.Calls.Quiet() || !p_.Dialogs.find)
        return;
    const std::optional<TFindRequest> request = p_.Dialogs.find({SelectedText()});
    if (!request)
        return;
    // Searching from the selection's end skips the match just selected, so each repeated Find
    // moves forward.
    if (FindFrom(p_.Lines.SelectionEndPlace(), *request))
        SetLastSearchKind(TSearchKind::Find);
    else
        NotFound(request->text);
}

void TFindCommands::Replace1Click() {
    if (p_.Calls.Quiet() || !p_.Dialogs.replace)
        return;
    const std::optional<TReplaceRequest> request = p_.Dialogs.replace({SelectedText()});
    if (!request)
        return;
    // A new Replace drops the place left by an earlier one, so Find Next afterwards follows only
    // this replacement.
    leftOff_.reset();
    const int caretLine = p_.Lines.CurrentLine();
    // A single replace starts at column 0 of the caret's line, so a match left of the caret on
    // that line is still found.
    const bool replaced = request->all ? ReplaceAllFrom(caretLine, *request) : ReplaceFrom({caretLine, 0}, *request);
    if (replaced)
        SetLastSearchKind(TSearchKind::Replace);
    else
        NotFound(request->text);
}

void TFindCommands::FindNext1Click() {
    if (p_.Calls.Quiet())
        return;
    if (LastSearchKind == TSearchKind::Find) {
        // Without a findNow hook the request is empty, which opens the Find dialog instead of
        // searching.
        const TFindRequest request = p_.Dialogs.findNow ? p_.Dialogs.findNow() : TFindRequest{};
        if (request.text.empty())
            Find1Click();
        else if (!FindFrom(p_.Lines.SelectionEndPlace(), request))
            NotFound(request.text);
    } else if (LastSearchKind == TSearchKind::Replace) {
        const TReplaceRequest request = p_.Dialogs.replaceNow ? p_.Dialogs.replaceNow() : TReplaceRequest{};
        if (request.text.empty())
            Replace1Click();
        else if (!ReplaceFrom(ResumePlace(), request))
            NotFound(request.text);
    }
}

TTextPlace TFindCommands::ResumePlace() const {
    const TTextPlace caret = p_.Lines.SelectionStartPlace();
    // ReplaceResumePlace compares the caret, the selection state and the caret line's current text
    // with leftOff_ to choose the place.
    return ReplaceResumePlace(leftOff_, caret, p_.Lines.HasSelection(), p_.Lines.Line(caret.Line).toStdString());
}

void TFindCommands::LeaveCaretAfterReplacing(int line, const std::string &text, TTextPlace next) {
    // The caret goes to column 0 of the replaced line; leftOff_ keeps that caret, the line's new
    // text and the place after the insert.
    p_.Lines.SelectPlaces({line, 0}, {line, 0});
    leftOff_ = TReplaceLeftOff{{line, 0}, text, next};
}

void TFindCommands::GoToLine1Click() {
    if (p_.Calls.Quiet() || !p_.Dialogs.goToLine)
        return;
    const int count = p_.Lines.LineCount();
    const std::optional<int> number = p_.Dialogs.goToLine({count});
    if (!number)
        return;
    // GoToLineIndex turns the typed number into a line index, or nothing when it does not fit
    // `count`; nothing then moves.
    if (const std::optional<int> line = GoToLineIndex(*number, count)) {
        p_.Lines.ScrollToLine(*line);
        p_.Calls.ShowLine(*line);
    }
}

bool TFindCommands::FindFrom(TTextPlace from, const TFindRequest &request) {
    const std::optional<TTextMatch> m = FindText(p_.Lines.StoreLines(), from, request.text, request.options);
    if (!m) {
        CollapseSelection();
        return false;
    }
    // Columns count UTF-8 bytes: a match at column 4 of length 3 selects columns 4 to 7.
    p_.Lines.SelectPlaces({m->Line, m->Column}, {m->Line, m->Column + m->Length});
    return true;
}

bool TFindCommands::ReplaceFrom(TTextPlace from, const TReplaceRequest &request) {
    const std::optional<TReplaceStep> step =
        ReplaceNext(p_.Lines.StoreLines(), from, request.text, request.replacement, request.options);
    if (!step) {
        CollapseSelection();
        return false;
    }
    const TTextMatch &in = step->inserted;
    // Only the one matched line is rewritten, as a single undoable edit.
    p_.Lines.ReplaceRange(in.Line, {QString::fromStdString(step->line)});
    LeaveCaretAfterReplacing(in.Line, step->line, {in.Line, in.Column + in.Length});
    p_.Calls.LinesChanged();
    return true;
}

bool TFindCommands::ReplaceAllFrom(int line, const TReplaceRequest &request) {
    const TReplaceAllResult all =
        ReplaceAll(p_.Lines.StoreLines(), line, request.text, request.replacement, request.options);
    // A count of zero means no line was changed, so the text is left untouched.
    if (all.count == 0) {
        CollapseSelection();
        return false;
    }
    QStringList changed;
    changed.reserve(qsizetype(all.lines.size()));
    for (const std::string &l : all.lines)
        changed << QString::fromStdString(l);
    p_.Lines.ReplaceRange(line, changed); // one edit: one Undo takes every replacement back
    const TTextMatch &last = all.last;
    LeaveCaretAfterReplacing(last.Line, all.lines[size_t(last.Line - line)], {last.Line, last.Column + last.Length});
    p_.Calls.LinesChanged();
    return true;
}

void TFindCommands::SetLastSearchKind(TSearchKind kind) {
    // SearchChanged fires only on a change of kind; a second successful Find after a Find stays
    // silent.
    const bool changed = LastSearchKind != kind;
    LastSearchKind = kind;
    if (changed && p_.Calls.SearchChanged)
        p_.Calls.SearchChanged();
}

void TFindCommands::CollapseSelection() {
    // A miss leaves the caret where the selection began, with nothing selected.
    const TTextPlace start = p_.Lines.SelectionStartPlace();
    p_.Lines.SelectPlaces(start, start);
}

void TFindCommands::NotFound(const std::string &text) {
    p_.Messages.Information(QString::fromStdString(NotFoundMessage(text)));
}
