#include "mainwindow/editor/EditorController.h"

#include "mainwindow/common/Commands.h"
#include "mainwindow/common/InstrumentPicture.h"
#include "mainwindow/editor/DurationButtons.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/editor/LineCommands.h"
#include "mainwindow/editor/NotationEdit.h"
#include "mainwindow/editor/StatusDisplay.h"
#include "mainwindow/rules/DurationRules.h"
#include "mainwindow/rules/PlayState.h"
#include "mainwindow/rules/StatusText.h"
#include "midi/MidiOutputPort.h"
#include "platform/qt/Services.h"
#include "song/Messages.h"
#include "song/NoteLine.h"
#include "song/SongModel.h"
#include "song/TextUtil.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTextCursor>

TEditorController::TEditorController(TEditorParts parts) : p_(std::move(parts)) {
    BindCommands();
    ConnectWidgets();
}

void TEditorController::BindCommands() {
    TCommands &c = p_.Commands;
    // clang-format off
    const std::pair<const char *, void (TEditorController::*)()> edits[] = {
        {"Undo1", &TEditorController::Undo1Click},     {"Cut1", &TEditorController::Cut1Click},
        {"Copy1", &TEditorController::Copy1Click},     {"Paste1", &TEditorController::Paste1Click},
        {"Delete1", &TEditorController::Delete1Click}, {"SelectAll1", &TEditorController::SelectAll1Click},
        {"SelectNone1", &TEditorController::SelectNone1Click}, {"Undo2", &TEditorController::Undo1Click},
        {"Cut2", &TEditorController::Cut1Click},       {"Copy2", &TEditorController::Copy1Click},
        {"Paste2", &TEditorController::Paste1Click},   {"Delete2", &TEditorController::Delete1Click},
        {"SelectAll2", &TEditorController::SelectAll1Click}, {"SelectNone2", &TEditorController::SelectNone1Click},
    };
    // clang-format on
    for (const auto &[name, handler] : edits)
        c.Bind(name, TArea::Editor, [this, h = handler] { (this->*h)(); });
    static const char *const durations[7] = {"WholeButton1",      "HalfButton1",      "QuarterButton1",
                                             "EighthButton1",     "SixteenthButton1", "ThirtySecondButton1",
                                             "SixtyFourthButton1"};
    for (int i = 0; i < 7; ++i)
        c.Bind(durations[i], TArea::Editor, [this, i] { DurationShortcut(i); });
    c.Bind("RestButton1", TArea::Editor, [this] { btnRestClick(); });
    // The Edit menu and the pop-up show what the clipboard holds now.
    c.OnMenuShow(TMenu::Edit, [this] { EditMenuEditorClick(); });
    QObject::connect(c.PopUp(), &QMenu::aboutToShow, c.PopUp(), [this] { EditMenuEditorClick(); });
}

void TEditorController::ConnectWidgets() {
    TNotationEdit *edit = p_.Widgets.RichEdit1;
    QObject::connect(edit, &QPlainTextEdit::selectionChanged, edit, [this] { RichEdit1SelectionChange(); });
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, edit, [this] { RichEdit1SelectionChange(); });
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] { RichEdit1Change(); });
    QObject::connect(edit, &TNotationEdit::UserEdited, edit, [this] { UserEdited(); });
    QObject::connect(edit, &TNotationEdit::OverwriteModeChanged, edit, [this](bool o) { OverwriteModeChanged(o); });
    QObject::connect(edit, &TNotationEdit::KeyUp, edit,
                     [this](int key, Qt::KeyboardModifiers) { RichEdit1KeyUp(key); });
    QObject::connect(edit, &TNotationEdit::MouseUp, edit,
                     [this](Qt::MouseButton, Qt::KeyboardModifiers) { RichEdit1MouseUp(); });
    QObject::connect(edit, &TNotationEdit::MouseDown, edit, [this](Qt::MouseButton b, Qt::KeyboardModifiers m) {
        RichEdit1MouseDown(b == Qt::RightButton, m & Qt::ControlModifier, m & Qt::ShiftModifier, m & Qt::AltModifier);
    });
    QObject::connect(edit, &QWidget::customContextMenuRequested, edit, [this, edit](const QPoint &p) {
        // A right click with Ctrl, Shift or Alt is a gesture of its own, not the pop-up.
        if (QGuiApplication::keyboardModifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
            return;
        p_.Commands.PopUp()->popup(edit->mapToGlobal(p));
    });
    // The editor's own signal: it follows whichever tab's document is shown.
    QObject::connect(edit, &QPlainTextEdit::undoAvailable, edit, [this] { p_.Calls.ApplyCommandState(); });
    TDurationButtons *buttons = p_.Widgets.PanelNoteButtons;
    QObject::connect(buttons, &TDurationButtons::DurationClicked, buttons, [this](int i) { DurationClick(i); });
    QObject::connect(buttons, &TDurationButtons::DottedClicked, buttons, [this] { chkDottedClick(); });
    QObject::connect(buttons, &TDurationButtons::TripletClicked, buttons, [this] { chkTripletClick(); });
    QObject::connect(buttons, &TDurationButtons::RestClicked, buttons, [this] { btnRestClick(); });
}

namespace {
QString SelectedPlainText(const TNotationEdit *edit) {
    QString t = edit->textCursor().selectedText();
    t.replace(QChar(0x2029), QLatin1Char('\n'));
    return t;
}
} // namespace

bool TEditorController::Quiet() const { return p_.PlayState.Busy() || p_.Song.Current().Kind == TKind::Drums; }

void TEditorController::FocusEditor() {
    if (p_.Song.Current().Kind != TKind::Drums)
        p_.Widgets.RichEdit1->setFocus();
}

// ---- selection, text and caret ----------------------------------------------------------

void TEditorController::RichEdit1SelectionChange() {
    // Nothing while something plays. A click on the pictures or a line command waiting in its
    // loop still has its caret and text shown; the command state follows when the loop ends.
    if (p_.PlayState.Kind() != TPlayKind::Idle || p_.Song.Current().Kind == TKind::Drums)
        return;
    if (!p_.PlayState.LongOperation())
        p_.Calls.ApplyCommandState(); // a selection of lines takes Count In away
    p_.Status.SelectionChanged(p_.Song.Current().Modified);
}

void TEditorController::RichEdit1Change() {
    // Every change of the text, typed or written by the program: the page's colour and the line,
    // bytes and modified panels follow it.
    p_.Widgets.RichEdit1->SetBackground(p_.Lines.IsEmpty());
    RichEdit1SelectionChange();
}

void TEditorController::UserEdited() {
    // Every change of the text by the user (keys, paste, cut, undo, drops, inserted lines).
    if (p_.Song.Current().Kind == TKind::Drums)
        return;
    p_.Calls.MarkModified();
}

void TEditorController::OverwriteModeChanged(bool overwrite) { p_.Status.ShowInsertMode(overwrite); }

void TEditorController::RichEdit1KeyUp(int key) { UpdateCaretLine(key); }

// A click sounds the caret line as Up does.
void TEditorController::RichEdit1MouseUp() { UpdateCaretLine(Qt::Key_Up); }

void TEditorController::RichEdit1MouseDown(bool right, bool ctrl, bool shift, bool alt) {
    if (!right || p_.PlayState.Busy())
        return;
    // Ctrl and Shift open the duration picker (TLineTools); Alt groups the lines by bars.
    if (ctrl || shift)
        return;
    if (alt)
        p_.LineCommands.ReformatLinesShiftCtrlF11Click();
}

void TEditorController::UpdateCaretLine(int key) {
    if (p_.PlayState.Busy())
        return;
    const int t = p_.Song.CurrentTab;
    const TInstrumentTab &tab = p_.Song.Current();
    if (tab.Kind == TKind::Drums)
        return;
    const int line = p_.Lines.CurrentLine();
    p_.Calls.UpdateTabCaption(t);
    // Read and parsed once: the sound, the picture and the note panel all take this value.
    const TLineContext ctx = p_.Song.LineContext(t);
    const QString caretText = p_.Lines.Line(line);
    const TNoteLine caret = ParseNoteLine(caretText.toStdString(), TDurationUnit::Milliseconds, ctx);
    if (TMidiOutputPort *port = p_.Calls.OutputPort ? p_.Calls.OutputPort() : nullptr)
        port->SetPatch(tab.Bank & 0xFF, tab.Patch & 0xFF, tab.Channel & 0xFF);
    const auto &soundCaretLine = p_.Calls.SoundCaretLine;

    if (caret.Piano) {
        if (caret.Class != TLineClass::Note) {
            p_.Widgets.PaintBoxInstrument->ShowLine(line, caret); // plain keys; a shown scale stays
            p_.Status.ShowNoteText({});
            return;
        }
        if (soundCaretLine)
            soundCaretLine(key, caret); // Up and Down; the keys show while it sounds
        if (p_.Song.CurrentTab != t)
            return; // the tab changed while the line sounded and shows its own
        if (const int now = p_.Lines.CurrentLine(); now != line || p_.Lines.Line(now) != caretText) {
            // The caret moved on (or a key click rewrote its line) while this line sounded: the
            // keys and the note panel end on the caret's line as it is now.
            const TNoteLine shown = ParseNoteLine(p_.Lines.Line(now).toStdString(), TDurationUnit::Milliseconds, ctx);
            p_.Widgets.PaintBoxInstrument->ShowLine(now, shown);
            p_.Status.ShowNoteText(status::CaretNoteName(shown, ctx));
            return;
        }
        p_.Status.ShowNoteText(status::CaretNoteName(caret, ctx));
        return;
    }
    // A faulty fretted line leaves the sound, the picture and the note panel as they were.
    if (!caret.Ok())
        return;
    if (soundCaretLine)
        soundCaretLine(key, caret); // Up and Down
    p_.Widgets.PaintBoxInstrument->ShowLine(line, caret);
    p_.Status.ShowNoteText(status::CaretNoteName(caret, ctx));
}

// ---- Edit menu ----------------------------------------------------------------------------

void TEditorController::EditMenuEditorClick() { p_.Calls.MenuOpening(); }

void TEditorController::Cut1Click() {
    if (Quiet() || !p_.Lines.HasSelection())
        return;
    p_.Services.clipboard.SetText(SelectedPlainText(p_.Widgets.RichEdit1));
    p_.Widgets.RichEdit1->textCursor().removeSelectedText();
    p_.Widgets.PaintBoxInstrument->ShowLine(p_.Lines.CurrentLine());
    FocusEditor();
}

void TEditorController::Copy1Click() {
    if (Quiet() || !p_.Lines.HasSelection())
        return;
    p_.Services.clipboard.SetText(SelectedPlainText(p_.Widgets.RichEdit1));
    FocusEditor();
}

void TEditorController::Paste1Click() {
    if (Quiet() || !p_.Services.clipboard.HasText())
        return;
    p_.Widgets.RichEdit1->textCursor().insertText(TNotationEdit::NormaliseLineBreaks(p_.Services.clipboard.Text()));
    FocusEditor();
}

void TEditorController::Undo1Click() {
    if (Quiet())
        return;
    if (p_.Widgets.RichEdit1->document()->isUndoAvailable())
        p_.Widgets.RichEdit1->undo();
    p_.Widgets.PaintBoxInstrument->ShowLine(p_.Lines.CurrentLine());
    FocusEditor();
}

void TEditorController::Delete1Click() {
    if (Quiet())
        return;
    p_.Widgets.RichEdit1->textCursor().removeSelectedText();
    p_.Widgets.PaintBoxInstrument->ShowLine(p_.Lines.CurrentLine());
    FocusEditor();
}

void TEditorController::SelectAll1Click() {
    if (Quiet())
        return;
    p_.Widgets.RichEdit1->selectAll();
    FocusEditor();
}

void TEditorController::SelectNone1Click() {
    if (Quiet())
        return;
    QTextCursor c = p_.Widgets.RichEdit1->textCursor();
    c.clearSelection();
    p_.Widgets.RichEdit1->setTextCursor(c);
    FocusEditor();
}

// ---- lines at the caret -----------------------------------------------------------------

void TEditorController::SelectEditorLine(int line, bool useGiven) {
    const int l = useGiven ? line : p_.Lines.CurrentLine();
    p_.Lines.SelectLines(l, l);
    FocusEditor();
    p_.Widgets.RichEdit1->ensureCursorVisible();
}

void TEditorController::InsertTextLine(const QString &text) {
    if (Quiet())
        return;
    TEditorLines &lines = p_.Lines;
    int first = 0, last = 0;
    if (lines.GetSelectedLines(first, last))
        lines.SelectLines(first, first);
    const TEditorLines::TEditBlock oneEdit(lines); // one Undo takes the whole line back
    int l = lines.CurrentLine();
    if (!Trim(lines.Line(l).toStdString()).empty()) {
        lines.InsertLine(l + 1, QString());
        ++l;
    }
    // Replace line l (which may be the empty place after the last line) and add an empty
    // line after it for the next entry.
    if (l < lines.LineCount()) {
        lines.ReplaceLine(l, text);
        lines.InsertLine(l + 1, QString());
    } else {
        lines.InsertLine(l, text);
        lines.InsertLine(l + 1, QString());
    }
    lines.MoveCaretToLine(l + 1);
    FocusEditor();
}

void TEditorController::btnRestClick() {
    if (Quiet())
        return;
    const TInstrumentTab &tab = p_.Song.Current();
    InsertTextLine(QString::fromStdString(duration::RestLine(tab.Kind == TKind::Piano, tab.HighestString,
                                                             p_.Widgets.PanelNoteButtons->CurrentDuration())));
}

// ---- durations ----------------------------------------------------------------------------

bool TEditorController::LineTakesDuration(const std::string &line) const {
    return ParseNoteLine(line, TDurationUnit::Milliseconds, p_.Song.LineContext(p_.Song.CurrentTab)).Sounds();
}

void TEditorController::DurationClick(int /*index*/) { ApplyDuration(); }

void TEditorController::DurationShortcut(int index) {
    if (Quiet())
        return;
    p_.Widgets.PanelNoteButtons->ClickDuration(index); // its click applies the duration
}

void TEditorController::chkDottedClick() { ApplyDuration(); }
void TEditorController::chkTripletClick() { ApplyDuration(); }

void TEditorController::ApplyDuration(const std::string &text) {
    if (Quiet())
        return;
    // The tab's duration choice is part of the song (it is saved with the tab), so the tab counts
    // as changed even when no line takes the duration.
    p_.Calls.MarkModified();
    TDurationButtons &buttons = *p_.Widgets.PanelNoteButtons;
    const std::string d = text.empty() ? buttons.CurrentDuration() : text;
    if (text.empty())
        buttons.SetRestGlyph(d);

    TEditorLines &lines = p_.Lines;
    int first = 0, last = 0;
    const bool selected = lines.GetSelectedLines(first, last);
    if (!selected)
        first = last = lines.CurrentLine();
    if (first >= lines.LineCount())
        return;
    last = std::min(last, lines.LineCount() - 1);

    std::vector<std::string> work;
    work.reserve(static_cast<size_t>(last - first + 1));
    for (int i = first; i <= last; ++i)
        work.push_back(lines.Line(i).toStdString());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool several = last > first;
    if (several) {
        // A long apply lets the window breathe and can be stopped with Esc; the tab cannot
        // change meanwhile and the text is written back once at the end.
        p_.PlayState.AbortRequested = false;
        p_.Calls.EnterNestedLoop();
        p_.Widgets.RichEdit1->setReadOnly(true);
    }
    auto goOn = [this] {
        QApplication::processEvents();
        if (!p_.PlayState.AbortRequested)
            return true;
        QApplication::restoreOverrideCursor();
        const int answer = p_.Services.messages.Question(
            QString::fromUtf8(msg::kStopAnyways.data(), int(msg::kStopAnyways.size())), platform::mbYesNo);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        p_.PlayState.AbortRequested = false;
        return answer != platform::mrYes;
    };
    const int changed = duration::ApplyToLines(
        work, 0, last - first, d, [this](const std::string &l) { return LineTakesDuration(l); },
        several ? std::function<bool()>(goOn) : std::function<bool()>());
    if (several) {
        p_.Widgets.RichEdit1->setReadOnly(false);
    }
    if (changed > 0) {
        QStringList out;
        for (const auto &l : work)
            out << QString::fromStdString(l);
        lines.ReplaceRange(first, out);
    }
    lines.SelectLines(first, last);
    QApplication::restoreOverrideCursor();
    FocusEditor();
    if (several)
        p_.Calls.LeaveNestedLoop();
}
