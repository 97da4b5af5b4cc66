/*
 * Gathers the window's pickers into one object. The constructor hooks the patch label's
 * left-button release and builds the scale line, a row widget on the page that holds the
 * TScaleDisplay labels. The sound picker and the piano chord dialog open through the hand-off
 * route in `dialogs_`. They get callbacks that reach back into this object for previews, playback
 * and line insertion, and each sounding call is bracketed by EnterNestedLoop and LeaveNestedLoop
 * so the wait counts as busy. Results reach the song through SongChanged, and a whole-song change
 * resets the scale display and PianoChordRow.
 */
#include "mainwindow/tools/Pickers.h"

#include "dialogs/common/DialogControls.h"
#include "dialogs/rules/PickerRules.h"
#include "mainwindow/common/MainDialogs.h"
#include "mainwindow/editor/DurationButtons.h"
#include "mainwindow/editor/EditorController.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/live/LiveInstrument.h"
#include "mainwindow/rules/PlayState.h"
#include "mainwindow/rules/SongChange.h"
#include "mainwindow/tools/ChordTools.h"
#include "mainwindow/tools/LineTools.h"
#include "platform/qt/Services.h"
#include "song/SongModel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRect>
#include <QWidget>

TPickers::TPickers(const TPickerParts &parts)
    : song_(parts.Song), lines_(parts.Lines), editor_(parts.Editor), play_(parts.PlayState), services_(parts.Services),
      dialogs_(parts.Dialogs), lineTools_(parts.LineTools), LabelSelectPatch(parts.Widgets.LabelSelectPatch),
      durations_(parts.Widgets.PanelNoteButtons), calls_(parts.Calls) {
    // The label gets no click signal: this object filters its events, and eventFilter turns a
    // left-button release into LabelSelectPatchClick.
    LabelSelectPatch->setCursor(Qt::PointingHandCursor);
    LabelSelectPatch->installEventFilter(this);

    // The scale line is parented to the page, so the page owns it. Only the TScaleDisplay object
    // is owned here through scale_, and it shares the same Live call, so the scale follows the
    // same open port.
    line_ = new QWidget(parts.Widgets.Page);
    line_->setObjectName(QStringLiteral("PanelScaleLine"));
    auto *row = new QHBoxLayout(line_);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(0);
    scale_ = std::make_unique<TScaleDisplay>(
        TScaleDisplayParts{.Song = song_, .PlayState = play_, .Dialogs = dialogs_, .Calls = {.Live = calls_.Live}},
        line_, row);
    // The trailing stretch keeps the labels packed at the left end of the line.
    row->addStretch(1);
}

TPickers::~TPickers() = default;

bool TPickers::eventFilter(QObject *watched, QEvent *event) {
    // Only a left-button release on the patch label is consumed; returning true stops further
    // handling of it, and every other event goes on to the base filter.
    if (watched == LabelSelectPatch && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        LabelSelectPatchClick();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- previews -------------------------------------------------------------------------------

void TPickers::PreviewNote(const TPreviewNote &note) {
    TLiveInstrument *live = calls_.Live();
    // With no output port open the preview is silently skipped.
    if (!live)
        return;
    // The sounding call waits for kPreviewMs, so it is wrapped in the nested-loop calls. They must
    // stay paired, or the busy state is never cleared.
    calls_.EnterNestedLoop();
    live->Sound().PreviewNote(note.bank, note.program, note.channel, note.note, note.velocity, kPreviewMs);
    calls_.LeaveNestedLoop();
}

// ---- the sound picker -----------------------------------------------------------------------

void TPickers::LabelSelectPatchClick() {
    // Returns while anything plays or when the route has no sound picker wired.
    if (play_.Busy() || !dialogs_.selectPatch)
        return;
    // The tab number is captured before the dialog runs, and the answer is written to
    // song_.Tab(tab), the tab the picker was opened for.
    const int tab = song_.CurrentTab;
    const TInstrumentTab &rec = song_.Current();
    bool inserted = false;
    TPatchInput in;
    in.tabName = rec.Name;
    in.bank = rec.Bank;
    in.volume = rec.Volume;
    in.preview = [this](const TPreviewNote &note) { PreviewNote(note); };
    // Lines inserted from inside the dialog go straight to the caret through the editor. The flag
    // records that at least one was inserted, so kChangedLines is reported even when the dialog is
    // cancelled.
    in.insertLine = [this, &inserted](const std::string &line) {
        editor_.InsertTextLine(QString::fromStdString(line));
        inserted = true;
    };
    const std::optional<TPatchChoice> choice = dialogs_.selectPatch(in);
    // The previews played on channel 0: the tab's own sound is sent again.
    if (TLiveInstrument *live = calls_.Live())
        live->Sound().SendTabPatch(song_.Current());
    unsigned changed = inserted ? kChangedLines : 0u;
    TInstrumentTab &target = song_.Tab(tab);
    // A choice equal to the tab's program and name changes nothing. For example, a cancelled
    // dialog after one inserted line gives changed == kChangedLines only.
    if (choice && (choice->program != target.Patch || choice->patchName != target.PatchName)) {
        target.Patch = choice->program;
        target.PatchName = choice->patchName;
        changed |= kChangedTabSettings;
        if (TLiveInstrument *live = calls_.Live())
            live->Sound().SendTabPatch(target);
    }
    // One SongChanged call carries both flags together; with nothing changed it is skipped.
    if (changed)
        calls_.SongChanged(tab, changed);
    // The label is refreshed in every case from the target tab's patch name, a cancel included.
    LabelSelectPatch->setText(QStringLiteral("Instrument: ") + QString::fromStdString(target.PatchName));
}

// ---- the piano chord dialog -----------------------------------------------------------------

void TPickers::OpenPianoChord() {
    // The dialog opens only on a Piano tab while nothing plays, and only when the route has the
    // dialog and a port is open.
    if (play_.Busy() || song_.Current().Kind != TKind::Piano)
        return;
    if (!dialogs_.pianoChord || !calls_.Live())
        return;
    dialogs_.pianoChord(PianoChordInput());
    calls_.FocusEditor();
}

TPianoChordInput TPickers::PianoChordInput() {
    TPianoChordInput in;
    // Without a MainWindowTop call the dialog is given 0.
    in.mainWindowTop = calls_.MainWindowTop ? calls_.MainWindowTop() : 0;
    in.showChord = [this](const TPianoChordShow &show) { ShowPianoChord(show); };
    in.lineFromKeyboard = [this](const std::string &key, const std::string &type) {
        TLiveInstrument *live = calls_.Live();
        // Builds a line from the keyboard's chord with the current duration. Without a port it
        // returns an empty string, which InsertPianoLine ignores.
        return live ? live->Keyboard().Model().PianoLineFromKeyboard(key, type, durations_->CurrentDuration())
                    : std::string();
    };
    in.playLine = [this](const std::string &line) { PlayPianoLine(line); };
    in.refreshKeyColours = [this] {
        if (TLiveInstrument *live = calls_.Live()) {
            live->Keyboard().Model().RefreshKeyColours(true);
            live->Keyboard().View()->update();
        }
    };
    in.clearDisplay = [this] {
        if (TLiveInstrument *live = calls_.Live())
            live->ClearInstrumentDisplay();
    };
    in.insertLine = [this](const std::string &line) { InsertPianoLine(line); };
    in.currentDuration = [this] { return durations_->CurrentDuration(); };
    in.pickKey = [this](const std::string &caption) -> std::optional<int> {
        return dialogs_.selectKey ? dialogs_.selectKey({caption}) : std::nullopt;
    };
    // A chord type picked in its own picker also becomes PianoChordRow, so later keyboard chords
    // follow it; a cancel leaves the row as it was.
    in.pickChordType = [this]() -> std::optional<TChordTypeChoice> {
        if (!dialogs_.selectChordType)
            return std::nullopt;
        const std::optional<TChordTypeChoice> choice = dialogs_.selectChordType();
        if (choice)
            PianoChordRow = choice->row;
        return choice;
    };
    // The dialog's duration button opens the line tools' set-current picker, which changes the
    // duration buttons that currentDuration reads.
    in.pickDuration = [this] { lineTools_.NoteDurationSelectorCtrlRMB1Click(); };
    return in;
}

void TPickers::ShowPianoChord(const TPianoChordShow &show) {
    TLiveInstrument *live = calls_.Live();
    if (!live || song_.Current().Kind != TKind::Piano)
        return;
    // The dialog's own row: the keys shown always match the chord it names.
    PianoChordRow = show.row;
    // The model returns an error text, shown as a message when it is not empty. The view is
    // repainted either way.
    const std::string error = live->Keyboard().Model().ShowPianoChord(show.key, ChordRowSemitones(show.row),
                                                                      show.octaveShift, show.remember, show.clearFirst);
    live->Keyboard().View()->update();
    if (!error.empty())
        services_.messages.ShowMessage(QString::fromStdString(error));
}

void TPickers::PlayPianoLine(const std::string &line) {
    TLiveInstrument *live = calls_.Live();
    if (!live)
        return;
    calls_.EnterNestedLoop();
    // The tab's patch is sent before playing, so the line sounds with the tab's own instrument
    // after any previews on channel 0.
    live->Sound().SendTabPatch(song_.Current());
    live->Sound().PlayPianoLineLive(song_, line, 100, -1, -1);
    calls_.LeaveNestedLoop();
}

void TPickers::InsertPianoLine(const std::string &line) {
    // Empty lines are dropped. A non-empty line goes in through InsertChordLines and is reported
    // as a lines change on the current tab.
    if (line.empty())
        return;
    InsertChordLines(lines_, {line});
    calls_.SongChanged(song_.CurrentTab, kChangedLines);
}

// ---- the scale line ---------------------------------------------------------------------------

int TPickers::ScaleLineHeight() const { return song_.Current().Kind != TKind::Drums ? line_->sizeHint().height() : 0; }

void TPickers::PlaceScaleLine(const QRect &rect) {
    // A zero-high rectangle hides the line, so on the Drums tab, where ScaleLineHeight gives 0,
    // the line disappears.
    line_->setGeometry(rect);
    line_->setVisible(rect.height() > 0);
}

void TPickers::SongChanged(unsigned what) {
    // Only a whole-song change resets anything; other changes keep the picked key, scale and chord
    // row.
    if (what != kChangedWholeSong)
        return;
    scale_->Reset();
    PianoChordRow = 0;
}

void TPickers::SetHintsVisible(bool visible) { scale_->SetHintsVisible(visible); }
