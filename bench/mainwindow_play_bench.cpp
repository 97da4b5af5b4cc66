// From F2 to the first note-on sent: the play command stores nothing new, builds the whole
// song (15 note tabs of 2,000 lines and 500 drum patterns), seeks the player and starts it on
// the real timer thread; the recording output stamps each message with the steady clock.
//   mainwindow_play_bench [runs] [lines-per-tab]
#include "mainwindow/playback/Playback.h"
#include "mainwindow/playback/PosDisplay.h"
#include "mainwindow/playback/TimeDisplay.h"
#include "platform/SteadyClock.h"
#include "platform/TestDoubles.h"
#include "platform/ThreadTimer.h"
#include "platform/qt/TestServices.h"
#include "song/NewSong.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// FillSong cycles this by line index, so on each guitar tab every seventh line is a *TEMPO
// directive followed by a blank line, and the build meets both throughout the song.
const char *const kGuitar[] = {"*TEMPO 96",
                               "",
                               "C, x, 3, 2, 0, 1, 0, Q",
                               "Am, x, 0, 2, 2, 1, 0, Q",
                               "F, 1, 3, 3, 2, 1, 1, Q",
                               "G, 3, 2, 0, 0, 0, 3, Q",
                               "Dm7, x, x, 0, 2, 1, 1, H"};
// Cycled the same way: every fourth piano line is a *VOLUME directive.
const char *const kPiano[] = {"*VOLUME 90", "C, 48, 52, 55, x, x, x, x, x, x, x, Q",
                              "Am, 45, 48, 52, x, x, x, x, x, x, x, Q", "C5, 60, x, x, x, x, x, x, x, x, x, E"};

// A line for an instrument of `strings` strings: a fret on the lowest string, the rest silent.
std::string FrettedLine(int strings, int i) {
    // For 4 strings and i = 7 this gives "N, x, x, x, 2, Q": 7 % 5 is the fret, and an odd i picks
    // Q over E.
    std::string line = "N";
    for (int s = 0; s < strings; ++s)
        line += s + 1 == strings ? ", " + std::to_string(i % 5) : ", x";
    return line + (i % 2 ? ", Q" : ", E");
}

// The window's side of playback: the song, its message boxes and play state; every call does
// nothing but report an empty editor of the tab's lines.
struct BenchRig {
    TSongModel song;
    TDrumPart drums;
    // main treats any message box raised during a run as a failed play and prints its last text.
    platform::ScriptedMessageBoxes messages;
    TPlayState play;

    TPlaybackCalls Calls() {
        return {.EditorView =
                    [this] {
                        TEditorView v;
                        // The count of the current tab's stored lines, so playback sees an editor
                        // holding the whole tab.
                        v.LineCount = int(song.Lines(song.CurrentTab).size());
                        return v;
                    },
                .RestoreEditorView = [](const TEditorView &, bool) {},
                .SelectLines = [](int, int) {},
                .ClearSelection = [] {},
                .StoreTabText = [] {},
                .ShowTab = [](int) {},
                .ClearInstrumentPicture = [] {},
                .SetPlayStatusText = [](const QString &) {},
                .ShowModifiedPanel = [](bool) {},
                .EnterNestedLoop = [] {},
                .LeaveNestedLoop = [] {},
                .StopOtherOutputs = [] {},
                .SetBusyCursor = [](bool) {},
                .SongChanged = [](unsigned, bool) {}};
    }
};

// Tabs that are neither piano nor guitar get FrettedLine lines sized HighestString + 1, so each
// line has as many fields as the tab has strings.
void FillSong(BenchRig &rig, int perTab) {
    ResetSongModel(rig.song, rig.drums);
    for (int t = 1; t <= kTabCount; ++t) {
        const TInstrumentTab &tab = rig.song.Tab(t);
        if (tab.Kind == TKind::Drums)
            continue;
        auto &lines = rig.song.Lines(t);
        for (int i = 0; i < perTab; ++i) {
            if (tab.Kind == TKind::Piano)
                lines.emplace_back(kPiano[i % std::size(kPiano)]);
            else if (tab.Kind == TKind::Guitar)
                lines.emplace_back(kGuitar[i % std::size(kGuitar)]);
            else
                lines.emplace_back(FrettedLine(tab.HighestString + 1, i));
        }
    }
    // Each pattern goes into the list first, and its store block's header reads that line back
    // with Item(p), followed by three grid rows.
    for (int p = 0; p < 500; ++p) {
        rig.drums.list.Add(FormatPatternListLine("P" + std::to_string(p), rig.drums.ids.Next(), TDrumFeel::Regular));
        rig.drums.store.AppendLines(
            {"DPATN|0003|" + rig.drums.list.Item(p), "3501000000000000", "3800001000000100", "4210101010101010"});
    }
    // Tab 6 is the tab EditorView reports, so the editor count is perTab lines.
    rig.song.CurrentTab = 6;
}

} // namespace

int main(int argc, char **argv) {
    // Only a platform the caller has not already set is overridden, so a run can still choose a
    // visible one.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // atoi gives 0 on text that is not a number, and std::max raises it to 1, as it does for runs.
    const int perTab = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;

    platform::SteadyClock clock;
    platform::ThreadTimer timer;
    // The recorder stamps messages from the same clock as `pressed`, so the two differ directly in
    // milliseconds.
    platform::RecordingMidiOutSystem system({"Recorder"}, &clock);
    BenchRig rig;
    FillSong(rig, perTab);
    // Bare widgets hand TPlayback the controls it reads and writes; none of them is ever shown.
    QPushButton play(QStringLiteral("Play"));
    QCheckBox loop, metronome, countIn;
    QSpinBox bars;
    TPosDisplay pos;
    TTimeDisplay time;
    QWidget panel, picture;
    TPhysicalPortList ports(system);
    TPlayback playback(TPlaybackParts{.Song = rig.song,
                                      .Drums = rig.drums,
                                      .PlayState = rig.play,
                                      .Messages = rig.messages,
                                      .Ports = ports,
                                      .Clock = clock,
                                      .Timer = timer,
                                      .Widgets = {.BitBtnPlayArrangement = &play,
                                                  .chkLoopAll = &loop,
                                                  .chkMetronome = &metronome,
                                                  .chkCountIn = &countIn,
                                                  .EdtCountInbars = &bars,
                                                  .PosDisplay1 = &pos,
                                                  .TimeDisplay1 = &time,
                                                  .GroupBoxMIDIPlay = &panel,
                                                  .PaintBoxInstrument = &picture},
                                      .Calls = rig.Calls()});

    std::vector<double> ms;
    for (int run = 0; run < runs; ++run) {
        system.Clear();
        // A firstNote of -1 means no note-on yet, and the wait loop below keeps running until one
        // arrives.
        int64_t pressed = 0, firstNote = -1;
        QTimer watch;
        watch.setInterval(1);
        // Polls the recorded messages every millisecond. A status of 0x9n with a nonzero velocity
        // is a note-on (velocity 0 counts as a note-off), and the first one found is timed, then
        // playback is stopped.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (const auto &m : system.Messages())
                if ((m.status & 0xF0) == 0x90 && m.data2 > 0) {
                    firstNote = m.timeMs;
                    playback.Escape();
                    return;
                }
        });
        // Starting the watch and stamping the press right before PlayAll1Click, inside the event
        // loop, keeps the measured span to the play command alone.
        QTimer::singleShot(0, [&] {
            watch.start();
            pressed = clock.NowMs();
            playback.PlayAll1Click(); // F2
        });
        QTimer::singleShot(0, &app, [&] {}); // let the press run
        // Blocks on events instead of spinning, until a note-on has been seen and the player has
        // stopped after Escape.
        while (firstNote < 0 || playback.Playing()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (rig.messages.Count() > 0) {
                std::fprintf(stderr, "the song did not play: %s\n", qPrintable(rig.messages.LastText()));
                return 1;
            }
        }
        watch.stop();
        // For example, a press at 1000 ms and a note-on stamped at 1180 ms record 180 ms.
        ms.push_back(double(firstNote - pressed));
        // Cleared so each run starts from the same play state.
        rig.play.AbortRequested = false;
    }
    // After sorting, index size/2 is the median: with 10 runs it is element 5.
    std::sort(ms.begin(), ms.end());
    int64_t events = 0;
    // Adds up the events on every track of the last song built.
    for (int t = 0; t < playback.MidiData().GetTrackCount(); ++t)
        events += playback.MidiData().GetTrack(t)->EventCount();
    std::printf("built song: %d tracks, %lld events\n", playback.MidiData().GetTrackCount(), (long long)events);
    // kTabCount - 1 is the count of tabs FillSong gave lines, every tab except the drum tab.
    std::printf("F2 to first note-on, %d tabs x %d lines + 500 drum patterns, %d runs: "
                "median %.0f ms, min %.0f ms, max %.0f ms\n",
                kTabCount - 1, perTab, runs, ms[ms.size() / 2], ms.front(), ms.back());
    return 0;
}
