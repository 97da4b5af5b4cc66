/*
 * Builds the main window's live instrument: the sounding, the fretboard and keyboard pictures
 * stacked in PaintBoxInstrument with an empty widget for drum tabs, and the run that plays a tab's
 * lines. InstrumentParts packs the song, the editor lines, the sounding and the window callbacks
 * into one value that both pictures take. The constructor then wires the sounding's view
 * callbacks, the picture box's callbacks, the Play button and the menu command back into this
 * object. Playback is driven from PlayInstrument: it stops a run that is going, or checks fretted
 * lines and hands over to PlayPageLinesLive. That takes the play lock, runs the sounding to its
 * end while window events keep flowing, and then restores the editor's state.
 */
#include "mainwindow/live/LiveInstrument.h"

#include "dialogs/common/ProgramOptions.h"
#include "mainwindow/common/Colours.h"
#include "mainwindow/common/Commands.h"
#include "mainwindow/common/InstrumentPicture.h"
#include "mainwindow/editor/DurationButtons.h"
#include "mainwindow/editor/EditorController.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/editor/NotationEdit.h"
#include "mainwindow/editor/StatusDisplay.h"
#include "mainwindow/rules/PlayState.h"
#include "mainwindow/rules/PlaybackRange.h"
#include "platform/qt/Services.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QTextCursor>

std::string LineErrorText(int line) { return "Error in line " + std::to_string(line + 1); }

std::string PlayLineErrorText(const std::string &tabName, int line) {
    return "Error in " + tabName + ": Line " + std::to_string(line + 1);
}

// The fretboard's and the keyboard's parts: the song, the editor lines, the sounding, the picture
// they go into and the window's calls.
TInstrumentParts TLiveInstrument::InstrumentParts() {
    // When the window reports a width of 0 or less, 815 is used instead.
    const int width = calls_.WindowWidth();
    return TInstrumentParts{
        .Song = song_,
        .Lines = lines_,
        .Sound = *sound_,
        .PlayState = play_,
        .Options = options_,
        .WindowWidth = width > 0 ? width : 815,
        .Widgets = {.PaintBoxInstrument = ui_.PaintBoxInstrument},
        .Calls = {.ClickWaiting =
                      [this](bool waiting) {
                          // true enters the window's nested loop and false leaves it, and either
                          // call may be unset.
                          const auto &step = waiting ? calls_.EnterNestedLoop : calls_.LeaveNestedLoop;
                          if (step)
                              step();
                      },
                  .CurrentDuration = [this] { return ui_.PanelNoteButtons->CurrentDuration(); },
                  .ShowDurationPicker = calls_.ShowDurationPicker,
                  .SelectEditorLine = [this](int line, bool given) { editor_.SelectEditorLine(line, given); },
                  .FocusEditor =
                      [this] {
                          // The editor is not focused on a drum tab.
                          if (song_.Current().Kind != TKind::Drums)
                              ui_.RichEdit1->setFocus();
                      },
                  .MarkModified = calls_.MarkModified,
                  .ShowCaretPosition = [this](int line) { status_.ShowCaretPosition(line); },
                  .ShowNoteText = [this](const std::string &text) { status_.ShowNoteText(text); },
                  .ShowLineOnInstrument = [this](int line) { ShowLineOnInstrument(line); },
                  .RepaintEditor = [this] { ui_.RichEdit1->viewport()->repaint(); }},
    };
}

TLiveInstrument::TLiveInstrument(const TLiveParts &parts)
    : song_(parts.Song), lines_(parts.Lines), editor_(parts.Editor), status_(parts.Status), play_(parts.PlayState),
      options_(parts.Options), services_(parts.Services), commands_(parts.Commands), ui_(parts.Widgets),
      calls_(parts.Calls) {
    // The sounding must exist before InstrumentParts is called, since that dereferences sound_. It
    // shares the play state's stop flag by reference.
    sound_ = std::make_unique<TLiveSounding>(parts.OutputPort, parts.Clock, play_.StopRequested);
    SetPlayCaption(false); // green from the start, as after a run
    // Both pictures get a copy of the same parts value, and its callbacks capture this.
    const TInstrumentParts instrument = InstrumentParts();
    fretboard_ = std::make_unique<TFretboard>(instrument);
    keyboard_ = std::make_unique<TKeyboard>(instrument);
    // The stack fills PaintBoxInstrument. TabChanged chooses among its three widgets with
    // setCurrentWidget, so the order in which they are added does not matter.
    auto *stack = new QStackedLayout(ui_.PaintBoxInstrument);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(fretboard_->View());
    stack->addWidget(keyboard_->View());
    noPicture_ = new QWidget(ui_.PaintBoxInstrument); // the Drums tab shows neither picture
    stack->addWidget(noPicture_);
    // These callbacks let a run select the line being sounded, put fret dots on the board, show
    // the tempo from a Tempo directive, and ask whether to loop.
    sound_->View.SelectLine = [this](int line) { editor_.SelectEditorLine(line, true); };
    sound_->View.ShowFrets = [this](const std::array<int32_t, 6> &frets) {
        fretboard_->Model().ShowFretDots(song_.Current(), frets);
        fretboard_->View()->update();
    };
    sound_->View.TempoChanged = [this](int tempo) { ShowTempo(tempo); };
    sound_->View.LoopChecked = [this] { return ui_.chkLoopAll->isChecked(); };

    // The window's picture asks the pictures inside it; a tab change clears them.
    ui_.PaintBoxInstrument->OnShowLine = [this](int line) { ShowLineOnInstrument(line); };
    ui_.PaintBoxInstrument->OnShowParsedLine = [this](int, const TNoteLine &line) { ShowLineOnInstrument(line); };
    // Switches to the new tab's picture, clears its markers, and sets all six frets to -1, which
    // shows no fret dots.
    ui_.PaintBoxInstrument->OnClear = [this] {
        TabChanged();
        ClearInstrumentDisplay();
        fretboard_->Model().ShowFretDots(song_.Current(), {-1, -1, -1, -1, -1, -1});
    };
    QObject::connect(ui_.btnPlayFRT, &QPushButton::clicked, &guard_, [this] { PlayInstrument(); });
    commands_.Bind("PlayAnimatedInstrument1", TArea::Live, [this] { PlayInstrument(); });
    // The Play menu names the instrument the animated play sounds.
    commands_.OnMenuShow(TMenu::Play, [this] {
        const TInstrumentTab &tab = song_.Current();
        commands_.Action("PlayAnimatedInstrument1")
            ->setText(QString::fromStdString(
                AnimatedInstrumentCaption(tab.Kind == TKind::Drums, std::string(KindText(tab.Kind)))));
    });
    // Shows the picture that fits the tab that is current at start-up.
    TabChanged();
}

// The picture box outlives this object, and these callbacks capture this, so they are cleared
// here.
TLiveInstrument::~TLiveInstrument() {
    if (ui_.PaintBoxInstrument) {
        ui_.PaintBoxInstrument->OnShowLine = nullptr;
        ui_.PaintBoxInstrument->OnShowParsedLine = nullptr;
        ui_.PaintBoxInstrument->OnClear = nullptr;
    }
}

void TLiveInstrument::TabChanged() {
    const TKind kind = song_.Current().Kind;
    // This is the QStackedLayout the constructor set on the box.
    auto *stack = static_cast<QStackedLayout *>(ui_.PaintBoxInstrument->layout());
    // Fretted kinds get the fretboard, Piano gets the keyboard, and any other kind gets the empty
    // widget.
    QWidget *view = IsFretted(kind)        ? static_cast<QWidget *>(fretboard_->View())
                    : kind == TKind::Piano ? static_cast<QWidget *>(keyboard_->View())
                                           : noPicture_;
    stack->setCurrentWidget(view);
    // Setting the geometry right away gives the chosen picture its size at once, so the keyboard
    // can lay out its keys before it paints.
    view->setGeometry(ui_.PaintBoxInstrument->contentsRect());
    view->update();
}

bool TLiveInstrument::ShowLineOnInstrument(int line) {
    // The line is read in ticks under the current tab's context.
    return ShowLineOnInstrument(
        ParseNoteLine(lines_.Line(line).toStdString(), TDurationUnit::Ticks, song_.LineContext(song_.CurrentTab)));
}

bool TLiveInstrument::ShowLineOnInstrument(const TNoteLine &line) {
    // Both views are redrawn, whichever of them is showing.
    const bool shown = ::ShowLineOnInstrument(song_, line, fretboard_->Model(), keyboard_->Model());
    fretboard_->View()->update();
    keyboard_->View()->update();
    return shown;
}

void TLiveInstrument::SetHintsVisible(bool visible) {
    fretboard_->View()->HintsShown = visible;
    keyboard_->View()->HintsShown = visible;
}

void TLiveInstrument::ClearInstrumentDisplay() {
    const TInstrumentTab &tab = song_.Current();
    if (tab.Kind == TKind::Piano)
        keyboard_->Model().RefreshKeyColours(true);
    else
        fretboard_->Model().HideMarkers(tab);
    // Both scale flags are reset, whichever picture was showing.
    fretboard_->ScaleShownOnFretboard = false;
    keyboard_->Model().ScaleShown = false;
    fretboard_->View()->update();
    keyboard_->View()->update();
}

void TLiveInstrument::SoundCaretLine(int key, const TNoteLine &caret) {
    // Only Up and Down sound the line, and caret.Piano becomes the pump flag, so a fretted chord
    // waits without handling window events.
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return;
    sound_->SoundLine(song_, caret, 200, caret.Piano);
}

// ---- line playback --------------------------------------------------------------------------

void TLiveInstrument::SetPlayCaption(bool playing) { SetPlayButtonLook(ui_.btnPlayFRT, playing); }

void TLiveInstrument::ShowTempo(int tempo) { ui_.lblTempo->setText(QStringLiteral("Tempo: %1").arg(tempo)); }

void TLiveInstrument::PlayInstrument() {
    // Drum tabs have no animated play.
    if (song_.Current().Kind == TKind::Drums)
        return;
    TEditorLines &lines = lines_;
    TPlayState &state = play_;
    // Pressing Play during an instrument run stops it. This returns at once, and the run that is
    // waiting further up the stack sees the flag and ends.
    if (state.Playing(TPlayKind::Instrument)) {
        // The run in progress sees the stop and winds down.
        state.StopRequested = true;
        SetPlayCaption(false);
        ui_.StatusBarRichEdit->SetText(4,
                                       QString::fromLatin1(lines.HasSelection() ? kPlaySelectedLines : kPlayAllLines));
        return;
    }
    // Any other kind of play that is in progress blocks a new start.
    if (state.Busy())
        return;
    const TInstrumentTab &tab = song_.Current();
    // Fretted tabs are checked in full before anything sounds, and the first bad line is selected
    // and reported. Piano lines are checked only as they play, and their failure comes back from
    // the run.
    if (tab.Kind != TKind::Piano) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const TLineContext ctx = song_.LineContext(song_.CurrentTab);
        TNoteLine parsed;
        for (int i = 0; i < lines.LineCount(); ++i) {
            ParseNoteLine(lines.Line(i).toStdString(), TDurationUnit::Ticks, ctx, parsed);
            if (!parsed.Ok()) {
                editor_.SelectEditorLine(i, true);
                QApplication::restoreOverrideCursor();
                services_.messages.ShowMessage(QString::fromStdString(LineErrorText(i)));
                return;
            }
        }
        QApplication::restoreOverrideCursor();
    }
    // The run selects every line it sounds; the user's own selection comes back after it.
    const QTextCursor noted = ui_.RichEdit1->textCursor();
    state.StopRequested = false;
    sound_->SendTabPatch(tab);
    PlayPageLinesLive();
    if (noted.hasSelection()) {
        QTextCursor back = ui_.RichEdit1->textCursor();
        back.setPosition(noted.anchor());
        back.setPosition(noted.position(), QTextCursor::KeepAnchor);
        ui_.RichEdit1->setTextCursor(back);
    }
    if (song_.Current().Kind != TKind::Drums)
        ui_.RichEdit1->setFocus();
}

void TLiveInstrument::PlayPageLinesLive() {
    TEditorLines &lines = lines_;
    // An empty editor plays nothing and leaves the tempo label and the loop box alone.
    if (lines.IsEmpty())
        return;
    TPlayState &state = play_;
    int first = 0, last = 0;
    const bool selected = lines.GetSelectedLines(first, last);
    // Saved so that after a failed run the view can scroll back to where it was.
    const int topLine = lines.FirstVisibleLine();
    const TInstrumentTab &tab = song_.Current();
    // The picture is reset before the run: keys get their plain colours, or the fret dots are
    // hidden.
    if (tab.Kind == TKind::Piano)
        keyboard_->Model().RefreshKeyColours(false);
    else
        fretboard_->Model().ShowFretDots(tab, {-1, -1, -1, -1, -1, -1});
    // The loop box is set back to this value after the run.
    const bool loop = ui_.chkLoopAll->isChecked();

    // A stop request is also honoured here, so Esc coming in through this path ends the run.
    if (state.Playing(TPlayKind::Instrument) || state.StopRequested) {
        // A second start while a run waits inside a line (or Esc): it stops that run.
        SetPlayCaption(false);
        ui_.StatusBarRichEdit->SetText(4, QString::fromLatin1(kPlayAllLines));
        state.StopRequested = true;
    } else if (state.Begin(TPlayKind::Instrument)) { // the instrument lock
        SetPlayCaption(true);
        sound_->SendBalance(tab, tab.Balance);
        sound_->SendTabPatch(tab);
        const std::vector<std::string> text = lines.StoreLines();
        // This blocks until the run ends, while window events are processed during its waits. It
        // returns the index of a failing line, or -1 otherwise.
        const int failed = sound_->StartLinePlayback(song_, text, selected ? first : -1, selected ? last : -1);
        // The lock is released before the error message's dialog can open.
        state.End(TPlayKind::Instrument);
        if (failed >= 0) {
            services_.messages.ShowMessage(QString::fromStdString(PlayLineErrorText(song_.Current().Name, failed)));
            // The run selected each line it sounded, so the user's selection and scroll position
            // are put back.
            if (selected)
                lines.SelectLines(first, last);
            lines.ScrollToLine(topLine);
        } else {
            ShowLineOnInstrument(lines.CurrentLine());
            state.StopRequested = false;
            ui_.StatusBarRichEdit->SetText(4, QString::fromLatin1(kPlaySelectedLines));
        }
        SetPlayCaption(false);
    }
    ShowTempo(song_.Tempo);
    ui_.chkLoopAll->setChecked(loop);
    // The editor's status stayed quiet while the lines sounded.
    editor_.RichEdit1SelectionChange();
}
