// The main window's part builders: each collaborator gets the document (or the part of it it
// uses), its own widgets and the calls back into the window, built here and handed over, so no
// collaborator reaches into the window.
#include "mainwindow/window/MainWindow.h"

#include "mainwindow/common/Commands.h"
#include "mainwindow/common/InstrumentPicture.h"
#include "mainwindow/common/PageControl.h"
#include "mainwindow/drums/DrumTab.h"
#include "mainwindow/editor/BookmarkCommands.h"
#include "mainwindow/editor/DurationButtons.h"
#include "mainwindow/editor/EditorController.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/editor/FindCommands.h"
#include "mainwindow/editor/LineCommands.h"
#include "mainwindow/editor/NotationEdit.h"
#include "mainwindow/editor/StatusDisplay.h"
#include "mainwindow/editor/TabSwitcher.h"
#include "mainwindow/files/FileCommands.h"
#include "mainwindow/files/MidiExport.h"
#include "mainwindow/files/TablatureCommand.h"
#include "mainwindow/live/LiveInstrument.h"
#include "mainwindow/mixer/MixerPanel.h"
#include "mainwindow/playback/Playback.h"
#include "mainwindow/playback/PosDisplay.h"
#include "mainwindow/playback/TimeDisplay.h"
#include "mainwindow/tools/ChordTools.h"
#include "mainwindow/tools/LineTools.h"
#include "mainwindow/tools/Pickers.h"
#include "mainwindow/tools/ToolDialogs.h"
#include "midi/MidiOutputPort.h"
#include "platform/ThreadTimer.h"

#include <QApplication>
#include <QGroupBox>

// The tab switcher's parts, once BuildControls() made the controls.
TTabParts TfrmMain::TabParts() {
    // Dereferences lines_, status_ and mixer_, so all three must be built before this is called.
    // Every call captures this, so the switcher reaches back into this window each time it invokes
    // one. The widget pointers are read here once, when the parts are made.
    return TTabParts{
        .Document = doc_,
        .Lines = *lines_,
        .Status = *status_,
        .Mixer = *mixer_,
        .PlayState = play_,
        .Widgets = {.Window = this,
                    .PageControl1 = PageControl1,
                    .grpEditor = grpEditor,
                    .RichEdit1 = RichEdit1,
                    .PaintBoxInstrument = PaintBoxInstrument,
                    .PanelNoteButtons = PanelNoteButtons,
                    .GroupBoxMixer = GroupBoxMixer,
                    .grpFRTPlay = grpFRTPlay,
                    .LabelTabName = LabelTabName,
                    .LabelSelectPatch = LabelSelectPatch,
                    .GroupBoxDrumPatterns = GroupBoxDrumPatterns,
                    .GroupBoxPatternProperties = GroupBoxPatternProperties},
        .Calls = {
            .LoadTabText = [this](int index) { return LoadTabText(index); },
            .StoreTabText = [this](int index) { return StoreTabText(index); },
            .RestorePlace = [this](int caretLine, bool selection) { return RestoreTabPlace(caretLine, selection); },
            .SetCaptionFromFileName = [this] { SetCaptionFromFileName(); },
            .UpdateTabCaption = [this](int tab) { UpdateTabCaption(tab); },
            .FormResize =
                [this] {
                    // Each time the switcher asks for a resize, HoldLeastSize runs first and
                    // FormResize second, in that order.
                    HoldLeastSize();
                    FormResize();
                }},
    };
}

// The live instrument gets the song, the editor, the status display, the play state, the options,
// the output port and its own widgets; what else it needs of the window it asks through calls.
TLiveParts TfrmMain::LiveInstrumentParts() {
    // editor_ and MidiOutputPort1 are dereferenced here, so both must exist first.
    // ShowDurationPicker calls LineTools() only when the picker is asked for, not when these parts
    // are made.
    return TLiveParts{
        .Song = doc_.Song,
        .Lines = Lines(),
        .Editor = *editor_,
        .Status = *status_,
        .PlayState = PlayState(),
        .Options = options_,
        .Services = Services(),
        .OutputPort = *MidiOutputPort1,
        .Clock = *env_.clock,
        .Commands = Commands(),
        .Widgets = {.PaintBoxInstrument = PaintBoxInstrument,
                    .RichEdit1 = RichEdit1,
                    .PanelNoteButtons = PanelNoteButtons,
                    .StatusBarRichEdit = StatusBarRichEdit,
                    .btnPlayFRT = btnPlayFRT,
                    .chkLoopAll = chkLoopAll,
                    .lblTempo = lblTempo},
        .Calls = {.MarkModified = [this] { MarkModified(); },
                  .WindowWidth = [this] { return width(); },
                  .ShowDurationPicker = [this] { LineTools().ShowDurationPicker(); },
                  .EnterNestedLoop = [this] { EnterNestedLoop(); },
                  .LeaveNestedLoop = [this] { LeaveNestedLoop(); }},
    };
}

// Parts for the drum tab: the song and its drum data, the dialogs and commands, the pattern boxes
// and time-signature labels. Live reads live_ at each call, so it returns null whenever no live
// instrument exists, and callers must check it.
TDrumParts TfrmMain::DrumTabParts() {
    return TDrumParts{
        .Song = doc_.Song,
        .Drums = doc_.Drums,
        .PlayState = PlayState(),
        .Services = Services(),
        .Dialogs = dialogs_,
        .Commands = Commands(),
        .Widgets = {.GroupBoxDrumPatterns = GroupBoxDrumPatterns,
                    .GroupBoxPatternProperties = GroupBoxPatternProperties,
                    .grpFRTPlay = grpFRTPlay,
                    .LabelSigUpper = LabelSigUpper,
                    .LabelSigLower = LabelSigLower},
        .Calls = {.SongChanged = [this](int tab, unsigned what) { SongChanged(tab, what); },
                  .ApplyCommandState = [this] { ApplyCommandState(); },
                  .EnterNestedLoop = [this] { EnterNestedLoop(); },
                  .LeaveNestedLoop = [this] { LeaveNestedLoop(); },
                  .Live = [this] { return live_.get(); },
                  .PreviewNote = [this](const TPreviewNote &note) { Pickers().PreviewNote(note); }},
    };
}

// Built the same way as the drum parts, except that this SongChanged passes the byUser flag on to
// the window.
TLineToolParts TfrmMain::LineToolParts() {
    return TLineToolParts{
        .Song = doc_.Song,
        .Lines = Lines(),
        .Editor = *editor_,
        .PlayState = PlayState(),
        .Services = Services(),
        .Dialogs = dialogs_,
        .Commands = Commands(),
        .Widgets = {.LabelSelectTuning = LabelSelectTuning,
                    .RichEdit1 = RichEdit1,
                    .PanelNoteButtons = PanelNoteButtons},
        .Calls = {.SongChanged = [this](int tab, unsigned what, bool byUser) { SongChanged(tab, what, byUser); },
                  .Live = [this] { return live_.get(); }},
    };
}

// ---- song playback, the file commands and the MIDI export ----------------------------------

namespace {

// A plain function, so the playback parts and the file parts can share it. Turning busy on pushes
// a wait cursor onto Qt's override stack. Turning it off pops one entry only while some override
// is set, so an off with no matching on does nothing. Two ons followed by one off still leave one
// wait cursor showing.
void SetBusyCursor(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace

// The shown tab's text into its lines (the drum tab has none).
void TfrmMain::StoreShownTab() {
    // CurrentTab counts from 1 while StoreTabText takes an index, hence the -1: tab 3 stores index
    // 2.
    if (doc_.Song.Current().Kind != TKind::Drums)
        StoreTabText(doc_.Song.CurrentTab - 1);
}

// Shows tab `tab` (1..16) as a user's tab change would, unless the change is refused.
void TfrmMain::ShowTab(int tab) {
    // Nothing happens for the tab already shown. Otherwise PageControl1Changing() is asked first,
    // and a false answer leaves the page where it is.
    if (tab == doc_.Song.CurrentTab || !PageControl1Changing())
        return;
    // Pages count from 0, so tab 5 selects page 4.
    PageControl1->SetActivePageIndex(tab - 1, false);
    // Called directly, so the window does the same work it does after a user's change of page.
    PageControl1Change();
}

// Timer takes env_.timer when the environment supplies one. Otherwise it takes *playTimer_, which
// BuildSongCommands makes only in that case and before calling this. Called any earlier, it would
// dereference an empty pointer. SetBusyCursor is handed over as the plain function above.
TPlaybackParts TfrmMain::PlaybackParts() {
    return TPlaybackParts{
        .Song = doc_.Song,
        .Drums = doc_.Drums,
        .PlayState = play_,
        .Messages = Services().messages,
        .Ports = *physicalPorts_,
        .Clock = *env_.clock,
        .Timer = env_.timer ? *env_.timer : *playTimer_,
        .Widgets = {.BitBtnPlayArrangement = BitBtnPlayArrangement,
                    .chkLoopAll = chkLoopAll,
                    .chkMetronome = chkMetronome,
                    .chkCountIn = chkCountIn,
                    .EdtCountInbars = EdtCountInbars,
                    .PosDisplay1 = PosDisplay1,
                    .TimeDisplay1 = TimeDisplay1,
                    .GroupBoxMIDIPlay = GroupBoxMIDIPlay,
                    .PaintBoxInstrument = PaintBoxInstrument,
                    .lblTempo = lblTempo,
                    .LabelTimeSigLabel = LabelTimeSigLabel,
                    .LabelSigUpper = LabelSigUpper,
                    .LabelSlash = LabelSlash,
                    .LabelSigLower = LabelSigLower},
        .Calls = {
            .EditorView = [this] { return lines_->View(); },
            .RestoreEditorView = [this](const TEditorView &view,
                                        bool reselect) { lines_->RestoreView(view, reselect); },
            .SelectLines = [this](int first, int last) { lines_->ShowLines(first, last); },
            .ClearSelection = [this] { lines_->MoveCaretToLine(lines_->CurrentLine()); },
            .StoreTabText = [this] { StoreShownTab(); },
            .ShowTab = [this](int tab) { ShowTab(tab); },
            .ClearInstrumentPicture = [this] { PaintBoxInstrument->Clear(); },
            .SetPlayStatusText = [this](const QString &text) { StatusBarRichEdit->SetText(4, text); },
            // The song plays with the mark cleared; the tabs keep their marks, shown again after.
            .ShowModifiedPanel = [this](bool playing) { status_->ShowModified(!playing && doc_.AnyTabModified()); },
            .EnterNestedLoop = [this] { EnterNestedLoop(); },
            .LeaveNestedLoop = [this] { LeaveNestedLoop(); },
            .StopOtherOutputs =
                [this] {
                    // Silences only the window's own port, and only when it exists. The player's
                    // track outputs are left to the playback that makes this call.
                    if (MidiOutputPort1) {
                        MidiOutputPort1->AllNotesOff();
                        MidiOutputPort1->ResetControllers();
                    }
                },
            .SetBusyCursor = SetBusyCursor,
            .SongChanged = [this](unsigned what, bool byUser) { SongChanged(doc_.Song.CurrentTab, what, byUser); }},
    };
}

// The recent-file actions are looked up by name. For i = 0 the name is "Recent11", for i = 1
// "Recent21", and so on for kRecentCount entries.
TFileParts TfrmMain::FileParts() {
    std::array<QAction *, kRecentCount> recent{};
    for (int i = 0; i < kRecentCount; ++i)
        recent[size_t(i)] = commands_->Action("Recent" + std::to_string(i + 1) + "1");
    // One TFileParts value feeds both the file commands and the MIDI export. PlaySettings calls
    // playback_ without a check, so the playback must exist whenever either of them asks.
    return TFileParts{
        .Document = doc_,
        .Options = options_,
        .Services = Services(),
        .PlayState = play_,
        .Widgets = {.RecentItems = recent},
        .Calls = {.SetCaptionFromFileName = [this] { SetCaptionFromFileName(); },
                  .ReadSong = [this](const QString &path) { return ReadSong(path); },
                  .WriteSong = [this](const QString &path) { return WriteSong(path); },
                  .ResetSong = [this] { ResetSong(); },
                  .StoreTabText = [this] { StoreShownTab(); },
                  .ReplaceEditorLines =
                      [this](const QStringList &lines) {
                          lines_->ReplaceAllLines(lines);
                          // Marks the tab, as every change of its lines.
                          SongChanged(doc_.Song.CurrentTab, kChangedLines, true);
                      },
                  .EditorView = [this] { return lines_->View(); },
                  .RestoreEditorView = [this](const TEditorView &view,
                                              bool reselect) { lines_->RestoreView(view, reselect); },
                  .SetBusyCursor = SetBusyCursor,
                  .ShowFailingLine =
                      [this](int tab, int line) {
                          // The tab is shown only when it lies in 1..kTabCount. An out-of-range
                          // tab just skips the switch.
                          if (tab >= 1 && tab <= kTabCount)
                              ShowTab(tab);
                          if (line >= 0 && line < lines_->LineCount())
                              lines_->ShowLines(line, line);
                      },
                  .PlaySettings = [this] { return playback_->PlaySettings(); }},
    };
}

// The order matters. The timer exists before PlaybackParts picks it. The playback is made before
// FileParts, whose PlaySettings asks it. The file commands and the export share the one parts
// value.
void TfrmMain::BuildSongCommands() {
    if (!env_.timer)
        playTimer_ = std::make_unique<platform::ThreadTimer>();
    playback_ = std::make_unique<TPlayback>(PlaybackParts());
    // An openedDevice_ of -2, left when no device opened, is passed as -1. This is the same
    // mapping ConnectOutputDevice uses after a reconnect.
    playback_->SetOutputDevice(openedDevice_ >= -1 ? openedDevice_ : -1);
    playback_->BindCommands(*commands_, dialogs_);
    const TFileParts files = FileParts();
    files_ = std::make_unique<TFileCommands>(files);
    // The recent menu is filled from the actions FileParts gathered, before the file commands are
    // bound.
    files_->UpdateRecentMenu();
    files_->BindCommands(*commands_);
    export_ = std::make_unique<TMidiExport>(files);
    export_->BindCommands(*commands_);
}

// Undoes BuildSongCommands in the reverse order of building.
void TfrmMain::ReleaseSongCommands() {
    // The player and its timer thread end before the timer object, the ports and the song go.
    export_.reset();
    files_.reset();
    playback_.reset();
    // playTimer_ is empty when env_.timer was used, and resetting it then does nothing.
    playTimer_.reset();
}

// Dereferences lines_ and status_. LinesChanged and the find parts' LinesChanged both report
// kChangedLines for the current tab, without the byUser flag. RandomBelow is left empty.
TLineCommandParts TfrmMain::LineCommandParts() {
    return TLineCommandParts{
        .Song = doc_.Song,
        .Lines = *lines_,
        .Status = *status_,
        .PlayState = play_,
        .Messages = Services().messages,
        .Clipboard = Services().clipboard,
        .Commands = Commands(),
        .Widgets = {.labelDuplicateSelection = labelDuplicateSelection,
                    .labelNewLine = labelNewLine,
                    .labelgrouplinesbybars = labelgrouplinesbybars},
        .Calls = {.LinesChanged = [this] { SongChanged(doc_.Song.CurrentTab, kChangedLines); },
                  .InsertTextLine = [this](const QString &text) { editor_->InsertTextLine(text); },
                  .SelectEditorLine = [this](int line, bool useGiven) { editor_->SelectEditorLine(line, useGiven); },
                  .ShowLine = [this](int line) { PaintBoxInstrument->ShowLine(line); },
                  .SoundLine =
                      [this](const std::string &line) {
                          // Without a live instrument the line is not sounded and nothing is
                          // reported. With one, it sounds through the live sound with the fixed
                          // values 50 and false.
                          if (live_)
                              live_->Sound().SoundLine(doc_.Song, line, 50, false);
                      },
                  .EnterNestedLoop = [this] { EnterNestedLoop(); },
                  .LeaveNestedLoop = [this] { LeaveNestedLoop(); },
                  .RandomBelow = {}},
    };
}

// Quiet is true while the window is busy or the drum tab is shown, the drum tab having no editor
// lines. BookmarkParts uses the same test.
TFindParts TfrmMain::FindParts() {
    // ShowLine selects through the editor with true, while SearchChanged only refreshes the
    // command state.
    return TFindParts{
        .Lines = *lines_,
        .Dialogs = dialogs_,
        .Messages = Services().messages,
        .Commands = Commands(),
        .Calls = {.Quiet = [this] { return Busy() || doc_.Song.Current().Kind == TKind::Drums; },
                  .LinesChanged = [this] { SongChanged(doc_.Song.CurrentTab, kChangedLines); },
                  .ShowLine = [this](int line) { editor_->SelectEditorLine(line, true); },
                  .SearchChanged = [this] { ApplyCommandState(); }},
    };
}

// SelectPage hands back whatever the page control's UserSelect returns, so the tool dialogs see
// its answer. StoreTabText takes an index here, not a tab number.
TToolDialogParts TfrmMain::ToolDialogParts() {
    return TToolDialogParts{
        .Document = doc_,
        .Lines = *lines_,
        .Options = options_,
        .PlayState = play_,
        .Services = Services(),
        .Dialogs = dialogs_,
        .Calls = {.StoreTabText = [this](int index) { StoreTabText(index); },
                  .SelectPage = [this](int index) { return PageControl1->UserSelect(index); },
                  .FocusEditor =
                      [this] {
                          // Focus moves to the editor only on a text tab. On the drum tab the call
                          // does nothing.
                          if (doc_.Song.Current().Kind != TKind::Drums)
                              RichEdit1->setFocus();
                      }},
    };
}

// The mixer gets only the song and three widgets. Each change it makes is reported as
// kChangedMixer on the current tab.
TMixerParts TfrmMain::MixerParts() {
    return TMixerParts{
        .Song = doc_.Song,
        .Widgets = {.GroupBoxMixer = GroupBoxMixer, .UpDownSongKey = UpDownSongKey, .chkLoopAll = chkLoopAll},
        .Calls = {.Changed = [this] { SongChanged(doc_.Song.CurrentTab, kChangedMixer); }},
    };
}

// Bookmarks keep quiet under the same condition as find: while busy or on the drum tab.
TBookmarkParts TfrmMain::BookmarkParts() {
    return TBookmarkParts{
        .Song = doc_.Song,
        .Lines = *lines_,
        .Messages = Services().messages,
        .Commands = Commands(),
        .Calls = {.Quiet = [this] { return Busy() || doc_.Song.Current().Kind == TKind::Drums; }},
    };
}

// FileName converts doc_.FileName at each call, so it gives the document's name at that moment.
// FocusEditor here has no drum-tab check.
TTablatureParts TfrmMain::TablatureParts() {
    return TTablatureParts{
        .Song = doc_.Song,
        .Lines = *lines_,
        .Options = options_,
        .PlayState = play_,
        .Dialogs = dialogs_,
        .Calls = {.FileName = [this] { return QString::fromStdString(doc_.FileName); },
                  .FocusEditor = [this] { RichEdit1->setFocus(); }},
    };
}

// Dereferences lineCommands_, so the line commands must be built before the editor's parts.
TEditorParts TfrmMain::EditorParts() {
    return TEditorParts{
        .Song = doc_.Song,
        .Lines = *lines_,
        .Status = *status_,
        .Services = Services(),
        .PlayState = play_,
        .Commands = Commands(),
        .LineCommands = *lineCommands_,
        .Widgets = {.RichEdit1 = RichEdit1,
                    .PanelNoteButtons = PanelNoteButtons,
                    .PaintBoxInstrument = PaintBoxInstrument},
        .Calls = {.ApplyCommandState = [this] { ApplyCommandState(); },
                  .MenuOpening = [this] { ClipboardChanged(); },
                  .MarkModified = [this] { MarkModified(); },
                  .UpdateTabCaption = [this](int tab) { UpdateTabCaption(tab); },
                  .EnterNestedLoop = [this] { EnterNestedLoop(); },
                  .LeaveNestedLoop = [this] { LeaveNestedLoop(); },
                  .SoundCaretLine =
                      [this](int key, const TNoteLine &caret) {
                          // A key from the caret line sounds only when a live instrument exists.
                          // OutputPort is asked at each call, so after a reconnect it sees the
                          // port as it is then.
                          if (live_)
                              live_->SoundCaretLine(key, caret);
                      },
                  .OutputPort = [this] { return OutputPort(); }},
    };
}

// Dereferences editor_ and lineTools_. PageControl1->Page() is evaluated once, here. MainWindowTop
// returns y() at each call, so it follows the window when it moves.
TPickerParts TfrmMain::PickerParts() {
    return TPickerParts{
        .Song = doc_.Song,
        .Lines = *lines_,
        .Editor = *editor_,
        .PlayState = play_,
        .Services = Services(),
        .Dialogs = dialogs_,
        .LineTools = *lineTools_,
        .Widgets = {.LabelSelectPatch = LabelSelectPatch,
                    .Page = PageControl1->Page(),
                    .PanelNoteButtons = PanelNoteButtons},
        .Calls = {.Live = [this] { return live_.get(); },
                  .SongChanged = [this](int tab, unsigned what) { SongChanged(tab, what); },
                  .EnterNestedLoop = [this] { EnterNestedLoop(); },
                  .LeaveNestedLoop = [this] { LeaveNestedLoop(); },
                  .FocusEditor = [this] { RichEdit1->setFocus(); },
                  .MainWindowTop = [this] { return y(); }},
    };
}

// Like the pickers, this needs lineTools_ built first. Qt::OtherFocusReason is also the reason
// setFocus() passes when given none.
TChordToolParts TfrmMain::ChordToolParts() {
    return TChordToolParts{
        .Song = doc_.Song,
        .Options = options_,
        .Lines = *lines_,
        .PlayState = play_,
        .Dialogs = dialogs_,
        .LineTools = *lineTools_,
        .Widgets = {.PanelNoteButtons = PanelNoteButtons},
        .Calls = {.SongChanged = [this](int tab, unsigned what, bool byUser) { SongChanged(tab, what, byUser); },
                  .FocusEditor = [this] { RichEdit1->setFocus(Qt::OtherFocusReason); },
                  .Live = [this] { return live_.get(); },
                  .EnterNestedLoop = [this] { EnterNestedLoop(); },
                  .LeaveNestedLoop = [this] { LeaveNestedLoop(); }},
    };
}
