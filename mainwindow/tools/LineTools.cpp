/*
 * Handles the main window's per-line tools: the tuning dialog from its label, the per-line editor
 * dialog, and the note-duration picker. The picker is reached by commands, by the one-time label
 * and by right-click gestures in the notation editor. The constructor binds three commands,
 * filters events of the tuning label and the editor viewport, and connects the duration buttons'
 * and editor's signals. Every picker request goes through PickDuration, which stores the caption
 * and mode in members that ShowDurationPicker then reads. The mode decides whether a pick sets the
 * current duration buttons or is applied once to the selection by the editor controller.
 */
#include "mainwindow/tools/LineTools.h"

#include "mainwindow/common/Commands.h"
#include "mainwindow/common/MainDialogs.h"
#include "mainwindow/editor/DurationButtons.h"
#include "mainwindow/editor/EditorController.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/editor/NotationEdit.h"
#include "mainwindow/live/LiveInstrument.h"
#include "mainwindow/rules/PlayState.h"
#include "mainwindow/rules/SongChange.h"
#include "midi/MidiOutputPort.h"
#include "platform/qt/Services.h"
#include "song/NoteLine.h"
#include "song/SongModel.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
const QString kFixTheLine = QStringLiteral("Please fix the error or delete the line.");
const QString kNoNotesSelected = QStringLiteral("No notes are selected for duration change.");
constexpr int kTuningNoteMs = 240;
constexpr int kTuningChannel = 0; // the dialog sounds every tab's strings on the first channel
} // namespace

TLineTools::TLineTools(const TLineToolParts &parts)
    : song_(parts.Song), lines_(parts.Lines), editor_(parts.Editor), play_(parts.PlayState), services_(parts.Services),
      dialogs_(parts.Dialogs), tuningLabel_(parts.Widgets.LabelSelectTuning), edit_(parts.Widgets.RichEdit1),
      durations_(parts.Widgets.PanelNoteButtons), calls_(parts.Calls) {
    TCommands &c = parts.Commands;
    c.Bind("MicroManageLine2", TArea::Dialogs, [this] { MicroManageLine2Click(); });
    c.Bind("NoteDurationSelectorCtrlRMB1", TArea::Dialogs, [this] { NoteDurationSelectorCtrlRMB1Click(); });
    c.Bind("OnetimeNoteDurationforSelection1", TArea::Dialogs, [this] { OnetimeNoteDurationforSelection1Click(); });
    tuningLabel_->setCursor(Qt::PointingHandCursor);
    // The label is made clickable by this filter, which turns a left-button release into
    // LabelSelectTuningClick.
    tuningLabel_->installEventFilter(this);
    // Ctrl, Shift and Alt make the editor's right button a gesture, not its pop-up menu.
    edit_->viewport()->installEventFilter(this);
    connect(durations_, &TDurationButtons::OneTimeLabelClicked, this, [this] { LabelOneTimeNoteSelectorClick(); });
    connect(edit_, &TNotationEdit::MouseDown, this, [this](Qt::MouseButton b, Qt::KeyboardModifiers m) {
        RichEdit1MouseDown(b == Qt::RightButton, m & Qt::ControlModifier, m & Qt::ShiftModifier);
    });
}

bool TLineTools::eventFilter(QObject *watched, QEvent *event) {
    if (watched == tuningLabel_ && event->type() == QEvent::MouseButtonRelease) {
        const auto &mouse = static_cast<const QMouseEvent &>(*event);
        // The click counts only when the release happens inside the label, so dragging off the
        // label before releasing opens nothing.
        if (mouse.button() == Qt::LeftButton && tuningLabel_->rect().contains(mouse.position().toPoint()))
            LabelSelectTuningClick();
    } else if (watched == edit_->viewport() && event->type() == QEvent::ContextMenu) {
        const auto &menu = static_cast<const QContextMenuEvent &>(*event);
        // Returning true swallows the menu whenever a modifier is held. Ctrl and Shift then reach
        // RichEdit1MouseDown as picker gestures, while Alt alone only suppresses the menu.
        if (menu.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

// True while playing or on a drum tab; the per-line editor and duration tools do nothing in either
// case.
bool TLineTools::Quiet() const { return play_.Busy() || song_.Current().Kind == TKind::Drums; }

// ---- tuning --------------------------------------------------------------------------------

void TLineTools::LabelSelectTuningClick() {
    TInstrumentTab &tab = song_.Current();
    if (play_.Busy() || !IsFretted(tab.Kind) || !dialogs_.tuning)
        return;
    const int t = song_.CurrentTab;
    TTuningInput in{tab.Kind, tab.HighestString, tab.ShortFifthString, tab.TuningSpelling, {}};
    // Bank and patch are copied when the dialog opens and cut to their low 8 bits for the port.
    in.calls.SetPatch = [this, bank = tab.Bank, patch = tab.Patch] {
        if (TLiveInstrument *live = calls_.Live())
            live->Sound().Port().SetPatch(bank & 0xFF, patch & 0xFF, kTuningChannel);
    };
    in.calls.SoundNote = [this](int note) {
        // A stop left from before does not cut the string short; its note-off always follows.
        if (TLiveInstrument *live = calls_.Live())
            live->Sound().PreviewNote(0, -1, kTuningChannel, note, 127, kTuningNoteMs);
    };
    const std::optional<std::string> spelling = dialogs_.tuning(in);
    if (!spelling)
        return; // Cancel: the tab keeps the spelling it had
    // Computed before the assignment; SongChanged is called on every OK, but its third argument is
    // true only when the spelling actually differs.
    const bool changed = *spelling != tab.TuningSpelling;
    tab.TuningSpelling = *spelling;
    if (TLiveInstrument *live = calls_.Live())
        live->ClearInstrumentDisplay();
    calls_.SongChanged(t, kChangedTabSettings, changed);
}

// ---- per-line editor -----------------------------------------------------------------------

void TLineTools::MicroManageLine2Click() {
    if (Quiet() || !dialogs_.lineEditor)
        return;
    int first = 0, last = 0;
    // With a selection the first selected line is edited, otherwise the caret's line; a blank line
    // opens nothing.
    const int line = lines_.GetSelectedLines(first, last) ? first : lines_.CurrentLine();
    const std::string text = lines_.Line(line).toStdString();
    if (IsBlankLine(text))
        return;
    const int t = song_.CurrentTab;
    const TLineContext ctx = song_.LineContext(t);
    // The line must parse in milliseconds with the tab's context before the dialog opens;
    // otherwise only the message is shown.
    if (!ParseNoteLine(text, TDurationUnit::Milliseconds, ctx).Ok()) {
        services_.messages.ShowMessage(kFixTheLine);
        return;
    }
    // The line is replaced and reported only when the dialog returns different text. Cancelled or
    // unchanged, it is still shown on the instrument and reselected.
    if (const std::optional<std::string> edited = dialogs_.lineEditor({text, ctx}); edited && *edited != text) {
        lines_.ReplaceLine(line, QString::fromStdString(*edited));
        calls_.SongChanged(t, kChangedLines, true);
    }
    if (TLiveInstrument *live = calls_.Live())
        live->ShowLineOnInstrument(line);
    editor_.SelectEditorLine(line, true);
}

// ---- duration picker -----------------------------------------------------------------------

void TLineTools::PickDuration(const std::string &caption, TPickMode mode) {
    // Stored in members because ShowDurationPicker takes no arguments and reads them from here.
    pickCaption_ = caption;
    pickMode_ = mode;
    ShowDurationPicker();
}

void TLineTools::ShowDurationPicker() {
    if (play_.Busy() || !dialogs_.durationPicker)
        return;
    const std::optional<TNotePick> pick = dialogs_.durationPicker({pickCaption_});
    if (!pick)
        return;
    // SetCurrent passes the pick's index and its dotted or triplet family to the buttons; OneTime
    // hands the pick's text to the editor for the selection.
    if (pickMode_ == TPickMode::SetCurrent)
        durations_->ChooseDuration(pick->index, pick->family == TNoteFamily::Dotted,
                                   pick->family == TNoteFamily::Triplet);
    else
        editor_.ApplyDuration(NotePickText(*pick));
}

void TLineTools::NoteDurationSelectorCtrlRMB1Click() {
    if (!Quiet())
        PickDuration("Select Current Note Duration", TPickMode::SetCurrent);
}

void TLineTools::OnetimeNoteDurationforSelection1Click() {
    if (Quiet())
        return;
    // The menu route needs a selection, the label route only a non-empty editor, and the
    // right-click route checks neither.
    if (!lines_.HasSelection()) {
        services_.messages.Information(kNoNotesSelected);
        return;
    }
    PickDuration("Select Temporary Note Duration", TPickMode::OneTime);
}

void TLineTools::LabelOneTimeNoteSelectorClick() {
    if (!Quiet() && lines_.LineCount() > 0)
        PickDuration("Single Click for Temporary Note Duration", TPickMode::OneTime);
}

void TLineTools::RichEdit1MouseDown(bool right, bool ctrl, bool shift) {
    // Only Busy is checked here, not Quiet, so the gesture also works on drum tabs. Ctrl wins over
    // Shift, and a plain right click does nothing here.
    if (!right || play_.Busy())
        return;
    if (ctrl)
        PickDuration("Select Current Note Duration", TPickMode::SetCurrent);
    else if (shift)
        PickDuration("Select Temporary Note Duration", TPickMode::OneTime);
}
