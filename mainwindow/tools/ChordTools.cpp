/*
 * Connects the chord calculator dialog to the song, the editor and the live instrument.
 * OpenChordCalculator builds the dialog's input from the current tab through InputForCurrentTab.
 * It gives the dialog callbacks that insert lines through InsertChordLines, sound chords on the
 * live port and open the key, chord-type and duration pickers. When the dialog returns a result,
 * its settings and voicings are written back to the tab it opened on and the change is reported
 * through SongChanged.
 */
#include "mainwindow/tools/ChordTools.h"

#include "dialogs/common/ProgramOptions.h"
#include "dialogs/rules/PickerRules.h"
#include "mainwindow/editor/DurationButtons.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/live/LiveInstrument.h"
#include "mainwindow/rules/FretboardModel.h"
#include "mainwindow/rules/PlayState.h"
#include "mainwindow/rules/SongChange.h"
#include "mainwindow/tools/LineTools.h"
#include "song/SongModel.h"

namespace {
// How long a chord of the calculator sounds.
constexpr int kChordSoundMs = 500;
} // namespace

TChordTools::TChordTools(TChordToolParts parts)
    : song_(parts.Song), options_(parts.Options), lines_(parts.Lines), play_(parts.PlayState), dialogs_(parts.Dialogs),
      lineTools_(parts.LineTools), durations_(parts.Widgets.PanelNoteButtons), calls_(std::move(parts.Calls)) {}

TChordCalcInput TChordTools::InputForCurrentTab() const {
    const TInstrumentTab &tab = song_.Current();
    TChordCalcInput in;
    in.kindText = std::string(KindText(tab.Kind));
    in.fretted = IsFretted(tab.Kind);
    in.line = song_.LineContext(song_.CurrentTab);
    in.tuningText = GetTuningText(tab);
    in.chordRoot = tab.ChordRoot;
    in.chordType = tab.ChordType;
    in.chordPosition = tab.ChordPosition;
    in.chordReach = tab.ChordReach;
    in.dotType = options_.DotID;
    // CurrentTab counts from 1 while the voicings are indexed from 0, so tab 1 reads element 0;
    // CurrentTab must be at least 1 here.
    in.voicings = song_.ChordVoicings[static_cast<size_t>(song_.CurrentTab - 1)];
    // Without duration buttons the calculator is told the duration is "Q".
    in.duration = durations_ ? durations_->CurrentDuration() : "Q";
    in.userFormulaFolder = options_.WorkDir.toStdString();
    return in;
}

void TChordTools::OpenChordCalculator() {
    if (play_.Busy() || !IsFretted(song_.Current().Kind) || !dialogs_.chordCalc)
        return;
    // Taken once, so inserted lines and the stored result go to the tab that was current when the
    // dialog opened, as the lambdas capture it by value.
    const int tab = song_.CurrentTab;
    TChordCalcCalls calls;
    calls.insertLines = [this, tab](const std::vector<std::string> &lines) { InsertLines(tab, lines); };
    calls.playChord = [this](const TChordDat &chord) { PlayChord(chord); };
    // The key and chord-type pickers are set only when the window supplies those dialogs;
    // otherwise the calculator gets empty functions. A cancelled pick yields nullopt.
    if (dialogs_.selectKey)
        calls.pickKey = [this](const std::string &caption) -> std::optional<std::string> {
            const std::optional<int> key = dialogs_.selectKey(TKeyInput{caption});
            return key ? std::optional<std::string>(KeyName(*key)) : std::nullopt;
        };
    if (dialogs_.selectChordType)
        calls.pickChordType = [this]() -> std::optional<std::string> {
            const std::optional<TChordTypeChoice> choice = dialogs_.selectChordType();
            return choice ? std::optional<std::string>(ChordTypeName(choice->type)) : std::nullopt;
        };
    // The pick goes through the line tools in SetCurrent mode, which do nothing while playing or
    // on a drum tab. The duration is read back afterwards, so a cancelled pick returns the
    // unchanged current duration.
    calls.pickDuration = [this] {
        lineTools_.NoteDurationSelectorCtrlRMB1Click();
        return durations_ ? durations_->CurrentDuration() : std::string("Q");
    };
    const std::optional<TChordCalcResult> result = dialogs_.chordCalc(InputForCurrentTab(), calls);
    // With no result, the tab and options keep their values; the editor regains focus in either
    // case.
    if (result) {
        TInstrumentTab &rec = song_.Tab(tab);
        rec.ChordRoot = result->chordRoot;
        rec.ChordType = result->chordType;
        rec.ChordPosition = result->chordPosition;
        rec.ChordReach = result->chordReach;
        options_.DotID = result->dotType;
        song_.ChordVoicings[static_cast<size_t>(tab - 1)] = result->voicings;
        if (calls_.SongChanged)
            calls_.SongChanged(tab, kChangedTabSettings, false);
    }
    if (calls_.FocusEditor)
        calls_.FocusEditor();
}

void TChordTools::ResetCalculator() {
    if (dialogs_.chordCalcReset)
        dialogs_.chordCalcReset();
}

void InsertChordLines(TEditorLines &editor, const std::vector<std::string> &lines) {
    if (lines.empty())
        return;
    QStringList text;
    for (const std::string &line : lines)
        text << QString::fromStdString(line);
    // Example: lines {"a", "b"} in an empty editor join to "a\nb\n", giving the trailing empty
    // line the caret moves to.
    if (editor.LineCount() == 0)
        text << QString();
    // Joining all lines into one string makes InsertLine a single edit, so one Undo removes the
    // whole voicing.
    editor.InsertLine(editor.CurrentLine(), text.join(QLatin1Char('\n')));
}

void TChordTools::InsertLines(int tab, const std::vector<std::string> &lines) {
    InsertChordLines(lines_, lines);
    // Reported with byUser true, unlike the settings stored on Close, which pass false.
    if (calls_.SongChanged)
        calls_.SongChanged(tab, kChangedLines, true);
}

void TChordTools::PlayChord(const TChordDat &chord) {
    TLiveInstrument *live = calls_.Live ? calls_.Live() : nullptr;
    if (!live)
        return;
    TLiveSounding &sound = live->Sound();
    // The nested loop brackets both the patch change and the sounding, so the chord counts as busy
    // for their whole span. With no live port nothing sounds and the loop is not entered.
    if (calls_.EnterNestedLoop)
        calls_.EnterNestedLoop();
    sound.SendTabPatch(song_.Current());
    sound.SoundChordLive(song_, chord.Pitches, -1, -1, true, kChordSoundMs);
    if (calls_.LeaveNestedLoop)
        calls_.LeaveNestedLoop();
}
