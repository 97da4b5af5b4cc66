#pragma once
// The chord tools of the main window: the chord calculator opened from the "Chord Calculator"
// label and the Tools menu. It prepares the calculator from the current tab, lets it insert
// voicings at the caret (one edit each time, so Ctrl+Z takes them back) and sound them on the
// tab while it is open, and stores the calculator's settings and voicings in the tab on Close.
#include "dialogs/chordtools/FrmChordCalc.h"
#include "mainwindow/common/MainDialogs.h"

#include <functional>
#include <string>
#include <vector>

struct ProgramOptions;
struct TSongModel;
class TDurationButtons;
class TEditorLines;
class TLineTools;
class TLiveInstrument;
class TPlayState;

// What the chord tools ask of the window.
struct TChordToolWidgets {
    TDurationButtons *PanelNoteButtons = nullptr; // the current duration (" Q")
};
struct TChordToolCalls {
    std::function<void(int tab, unsigned what, bool byUser)> SongChanged;
    std::function<void()> FocusEditor;
    std::function<TLiveInstrument *()> Live;                // null while no port is open
    std::function<void()> EnterNestedLoop, LeaveNestedLoop; // a chord's sounding counts as busy
};

// Inserts `lines` before the caret's line, in list order, as one edit (one Undo takes them
// back); the caret stays with its line. An empty editor gets the lines and the empty place
// below them, where the caret goes, so the next lines follow these.
void InsertChordLines(TEditorLines &editor, const std::vector<std::string> &lines);

struct TChordToolParts {
    TSongModel &Song;
    ProgramOptions &Options;
    TEditorLines &Lines;
    TPlayState &PlayState;       // the calculator does not open while anything plays
    const TMainDialogs &Dialogs; // the window's hand-off route, read at each opening
    TLineTools &LineTools;       // the note-duration picker, setting the current duration
    TChordToolWidgets Widgets;
    TChordToolCalls Calls;
};

class TChordTools {
public:
    explicit TChordTools(TChordToolParts parts);

    // `LabelAdvancedChordOptionsClick`: the chord calculator on fretted tabs.
    void OpenChordCalculator();
    // A new song: the calculator's chord mode, root option and string options start again.
    void ResetCalculator();

    // The calculator's input for the current tab.
    TChordCalcInput InputForCurrentTab() const;

private:
    void InsertLines(int tab, const std::vector<std::string> &lines);
    void PlayChord(const TChordDat &chord);

    TSongModel &song_;
    ProgramOptions &options_;
    TEditorLines &lines_;
    TPlayState &play_;
    const TMainDialogs &dialogs_;
    TLineTools &lineTools_;
    TDurationButtons *durations_;
    TChordToolCalls calls_;
};
