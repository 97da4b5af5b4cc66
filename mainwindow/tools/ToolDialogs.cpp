/*
 * Opens the song summary and the note-duration arithmetic dialogs. Both return when the route
 * lacks the dialog or anything is busy. Both first store the editor's text into the current tab,
 * so the dialog sees the lines as edited.
 */
#include "mainwindow/tools/ToolDialogs.h"

#include "dialogs/common/ProgramOptions.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/rules/PlayState.h"
#include "platform/qt/Services.h"
#include "song/SongDocument.h"

#include <QApplication>

namespace {
// The song's resolution: the lines are built at 192 pulses per quarter.
constexpr int kSongPpqn = 192;
} // namespace

void TToolDialogs::MixerSummary1Click() {
    if (!p_.Dialogs.mixerSummary || p_.PlayState.Busy())
        return;
    // The shown tab's lines count as they stand in the editor.
    p_.Calls.StoreTabText(p_.Document.Song.CurrentTab - 1);
    const TSummaryResult chosen = p_.Dialogs.mixerSummary(
        {SongSummary(p_.Document.Song, p_.Document.Drums.list.Count()), p_.Options.ShowMixerAfterFileOpen});
    // The checkbox state is written back whichever row was chosen.
    p_.Options.ShowMixerAfterFileOpen = chosen.showAfterFileOpen;
    // A chosen tab equal to the current one needs no switch. Any other is selected by page index,
    // tab - 1, and SelectPage may refuse.
    if (chosen.tab && *chosen.tab != p_.Document.Song.CurrentTab)
        p_.Calls.SelectPage(*chosen.tab - 1);
}

void TToolDialogs::NoteMathforSelectionAltRMB1Click() {
    if (!p_.Dialogs.noteMath || p_.PlayState.Busy())
        return;
    int first = 0, last = 0;
    // With nothing selected, only an information message is shown.
    if (!p_.Lines.GetSelectedLines(first, last)) {
        p_.Services.messages.Information(
            QStringLiteral("There must be some lines selected for the note duration calculation."));
        return;
    }
    // The wait cursor covers only storing and copying the lines; it is restored before the dialog
    // opens.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    p_.Calls.StoreTabText(p_.Document.Song.CurrentTab - 1);
    std::vector<std::string> selected;
    for (int i = first; i <= last; ++i)
        selected.push_back(p_.Lines.Line(i).toStdString());
    QApplication::restoreOverrideCursor();
    p_.Dialogs.noteMath({ComputeNoteMath(selected, kSongPpqn)});
    // The selection is set again after the dialog closes, and then the editor takes the focus.
    p_.Lines.SelectLines(first, last);
    p_.Calls.FocusEditor();
}
