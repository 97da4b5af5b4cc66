/*
 * Sends MIDI to the output port for short previews and for runs over a tab's lines, and times each
 * sound with WaitMs. WaitMs reads the injected clock, caps each wait at real time, may process
 * window events, and ends early when the shared stop flag, owned by the caller, is set. Previews
 * go through BeginPreview to fill in the tab's channel and volume, and then through SoundNotes,
 * which sends note-ons, waits, and sends releases. A run goes from StartLinePlayback to
 * PlayLineRange, which calls SoundRunLine on each line. While a run is going, inRun_, runTempo_
 * and LiveTranspose hold its state, and directives change them; all are reset when the run ends.
 * The View callbacks tell the pictures which keys, frets, line and tempo to show.
 */
#include "mainwindow/live/LiveSounding.h"

#include "midi/MidiOutputPort.h"
#include "platform/Clock.h"
#include "song/Directives.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// How far real time may run past a wait's end before the wait gives up on the clock.
constexpr int kRealSlackMs = 5;

// MIDI data bytes range from 0 to 127.
int Clamp7(int v) { return std::clamp(v, 0, 127); }

// The slots a tab with `highestString` strings plays: 5-h..5.
int FirstSlot(int highestString) { return 5 - std::clamp(highestString, 0, 5); }

} // namespace

// stop_ refers to the caller's flag, so setting it from either side stops waits and runs.
TLiveSounding::TLiveSounding(TMidiOutputPort &port, const platform::IClock &clock, bool &stopRequested)
    : port_(port), clock_(clock), stop_(stopRequested) {}

void TLiveSounding::WaitMs(int ms, bool pump) {
    // When a waiter is installed, it replaces the whole wait.
    if (waiter_) {
        waiter_(ms, pump);
        return;
    }
    ms = std::max(ms, 0);
    const int64_t end = clock_.NowMs() + ms;
    // The wait never outlasts its length in real time either, so a clock that stands still
    // (a test's manual clock) cannot hold the window.
    const auto realEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms + kRealSlackMs);
    // Returns the smaller of the time left on the clock and the time left in real time. For
    // example, with a 200 ms wait on a clock that does not move, the clock's part stays at 200,
    // but the real part reaches 0 after 205 ms.
    auto left = [&]() -> int64_t {
        const auto real =
            std::chrono::duration_cast<std::chrono::milliseconds>(realEnd - std::chrono::steady_clock::now());
        return std::min<int64_t>(end - clock_.NowMs(), real.count());
    };
    if (!pump || !QCoreApplication::instance()) {
        // Nothing else runs on this thread meanwhile, so only the clock can end the wait.
        for (int64_t l = left(); l > 0 && !stop_; l = left())
            std::this_thread::sleep_for(std::chrono::milliseconds(l));
        return;
    }
    // The deadline timer wakes the loop; so does every window event, after which the stop
    // flag is looked at again. A timer that fires a little early is started again.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    while (!stop_) {
        const int64_t l = left();
        if (l <= 0)
            break;
        if (!deadline.isActive())
            deadline.start(static_cast<int>(std::min<int64_t>(l, 1 << 30)));
        // This blocks until the timer or another event arrives, so the wait does not spin the CPU.
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void TLiveSounding::SendTabPatch(const TInstrumentTab &tab) {
    // The bank and program are masked to a byte, and the channel to 0–15.
    port_.SetPatch(tab.Bank & 0xFF, tab.Patch & 0xFF, tab.Channel & 0x0F);
}

void TLiveSounding::SendBalance(const TInstrumentTab &tab, int value) {
    // 0xB0 is a control change on the tab's channel, and controller 10 is pan.
    port_.OutEvent(static_cast<uint8_t>(0xB0 | (tab.Channel & 0x0F)), 10, static_cast<uint8_t>(Clamp7(value)));
}

void TLiveSounding::PreviewNote(int bank, int program, int channel, int note, int velocity, int ms) {
    // Outside a run, a preview clears an earlier stop. Inside a run, the stop is kept so the run
    // can still end.
    if (!inRun_)
        stop_ = false;
    channel &= 0x0F;
    // An out-of-range program keeps the current patch. An out-of-range note sounds nothing, even
    // if a patch was just sent.
    if (program >= 0 && program <= 127)
        port_.SetPatch(bank & 0xFF, program, channel);
    if (note < 0 || note > 127)
        return;
    // The velocity is at least 1, since a note-on with velocity 0 means release.
    port_.NoteOn(channel, note, std::clamp(velocity, 1, 127));
    WaitMs(ms, true);
    port_.NoteOff(channel, note, 0);
}

int TLiveSounding::SoundingNote(const TSongModel &song, int basePitch, int slot) const {
    const TInstrumentTab &tab = song.Current();
    // For example, base 40 with tab transpose 2, song transpose -1 and live transpose 0 gives 41.
    // A fretted slot then adds its tuning offset, while piano keys pass -1 and skip it.
    int note = basePitch + tab.Transpose + song.SongTranspose + LiveTranspose;
    if (slot >= 0)
        note += TuningOffset(tab.TuningSpelling, slot);
    return note;
}

const TInstrumentTab &TLiveSounding::BeginPreview(const TSongModel &song, int &channel, int &velocity) {
    if (!inRun_)
        stop_ = false; // a preview starts afresh, whatever stopped before it
    const TInstrumentTab &tab = song.Current();
    // -1 stands for the tab's own channel or volume.
    if (channel == -1)
        channel = tab.Channel;
    if (velocity == -1)
        velocity = tab.Volume;
    velocity = std::clamp(velocity, 1, 127);
    return tab;
}

void TLiveSounding::SoundNotes(const int *notes, int count, int channel, int velocity, bool pump, int ms) {
    for (int i = 0; i < count; ++i)
        port_.NoteOn(channel, notes[i], velocity);
    WaitMs(ms, pump);
    for (int i = 0; i < count; ++i)
        port_.NoteOn(channel, notes[i], 0);
}

void TLiveSounding::SoundChordLive(const TSongModel &song, const std::array<int32_t, 6> &pitches, int channel,
                                   int velocity, bool pump, int ms) {
    const TInstrumentTab &tab = BeginPreview(song, channel, velocity);
    int notes[6];
    int count = 0;
    // Only slots from FirstSlot to 5 sound. For example, HighestString 3 gives slots 2 through 5.
    for (int slot = FirstSlot(tab.HighestString); slot <= 5; ++slot) {
        const int p = pitches[static_cast<size_t>(slot)];
        // Unplayed strings are skipped, as are notes that fall outside 0–127 after transposition.
        if (p == -1 || p == kNoPitch)
            continue;
        const int note = SoundingNote(song, p, slot);
        if (note >= 0 && note <= 127)
            notes[count++] = note;
    }
    SoundNotes(notes, count, channel & 0x0F, velocity, pump, ms);
}

bool TLiveSounding::PlayPianoLineLive(const TSongModel &song, std::string_view text, int ms, int channel,
                                      int velocity) {
    // Lines that are not notes sound nothing and still count as success.
    if (ClassifyLine(text) != TLineClass::Note)
        return true;
    BeginPreview(song, channel, velocity);
    // Read as a piano line whatever the tab, at the tempo of the run in progress.
    TLineContext ctx = song.LineContext(song.CurrentTab);
    ctx.Kind = TKind::Piano;
    // During a run, its tempo replaces the song's tempo, so durations in milliseconds follow Tempo
    // directives.
    if (runTempo_ > 0)
        ctx.Tempo = runTempo_;
    const TNoteLine line = ParseNoteLine(text, TDurationUnit::Milliseconds, ctx);
    if (!line.Ok())
        return false;
    SoundPianoKeys(song, line.Keys, ms, channel, velocity);
    return true;
}

void TLiveSounding::PlayPianoKeysLive(const TSongModel &song, const TPianoRec &rec, int ms, int channel, int velocity) {
    BeginPreview(song, channel, velocity);
    SoundPianoKeys(song, rec, ms, channel, velocity);
}

void TLiveSounding::SoundPianoKeys(const TSongModel &song, const TPianoRec &rec, int ms, int channel, int velocity) {
    int notes[10];
    int count = 0;
    for (int32_t key : rec.Keys) {
        if (key == -1)
            continue;
        const int note = SoundingNote(song, key, -1);
        if (note >= 0 && note <= 127)
            notes[count++] = note;
    }
    if (View.KeysSounding)
        View.KeysSounding(rec.Keys, true);
    const int tab = song.CurrentTab;
    // An ms of -1 means the line's own duration.
    SoundNotes(notes, count, channel & 0x0F, velocity, true, ms == -1 ? rec.DurationLength : ms);
    // The sounding waited with events pumped, so the tab may have changed during it.
    if (song.CurrentTab != tab)
        return; // another tab was chosen meanwhile: its picture is its own
    if (View.KeysSounding)
        View.KeysSounding(rec.Keys, false);
    if (View.HighlightKeys)
        View.HighlightKeys(rec.Keys);
}

bool TLiveSounding::SoundLine(const TSongModel &song, std::string_view text, int ms, bool pump) {
    return SoundLine(song, ParseNoteLine(text, TDurationUnit::Milliseconds, song.LineContext(song.CurrentTab)), ms,
                     pump);
}

bool TLiveSounding::SoundLine(const TSongModel &song, const TNoteLine &line, int ms, bool pump) {
    // Drum tabs and lines that make no sound return false without sending anything.
    if (!line.Sounds() || song.Current().Kind == TKind::Drums)
        return false;
    if (line.Piano)
        PlayPianoKeysLive(song, line.Keys, ms, -1, -1);
    else
        SoundChordLive(song, line.Chord.Pitches, -1, -1, pump, ms);
    return true;
}

TLiveSounding::TRunLine TLiveSounding::SoundRunLine(const TSongModel &song, const std::string &line, int index,
                                                    TRunState &state) {
    const TInstrumentTab &tab = song.Current();
    TLineContext ctx = song.LineContext(song.CurrentTab);
    ctx.Tempo = runTempo_;
    // A directive changes the run's state and sounds nothing. Delay has no effect here.
    if (const auto directive = ReadDirective(line, ctx)) {
        switch (directive->Kind) {
        case TDirective::Volume:
            state.volume = directive->Value;
            break;
        case TDirective::Channel:
            state.channel = directive->Value;
            break;
        case TDirective::Tempo:
            runTempo_ = directive->Value;
            if (View.TempoChanged)
                View.TempoChanged(runTempo_);
            break;
        case TDirective::Instrument:
            // The new program uses the tab's bank and channel, not a channel set by a directive.
            port_.SetPatch(tab.Bank & 0xFF, directive->Value, tab.Channel & 0x0F);
            break;
        case TDirective::Balance:
            SendBalance(tab, directive->Value);
            break;
        case TDirective::Delay:
            break;
        case TDirective::Transpose:
            LiveTranspose = directive->Value;
            break;
        }
        return TRunLine::Silent;
    }
    const TNoteLine parsed = ParseNoteLine(line, TDurationUnit::Milliseconds, ctx);
    if (tab.Kind == TKind::Piano) {
        // On piano tabs the line is selected before it is checked, so a failing line is left
        // selected.
        if (View.SelectLine)
            View.SelectLine(index);
        if (!parsed.Ok())
            return TRunLine::Failed; // the run ends at the faulty line
        const bool sounded = parsed.Class == TLineClass::Note;
        if (sounded)
            PlayPianoKeysLive(song, parsed.Keys, -1, state.channel, state.volume);
        if (View.RefreshKeys)
            View.RefreshKeys();
        return sounded ? TRunLine::Sounded : TRunLine::Silent;
    }
    if (!parsed.Sounds())
        return TRunLine::Silent; // faulty fretted lines are passed over
    if (View.ShowFrets)
        View.ShowFrets(parsed.Chord.Frets);
    if (View.SelectLine)
        View.SelectLine(index);
    // A chord sounds for its own duration, at the run's channel and volume.
    SoundChordLive(song, parsed.Chord.Pitches, state.channel, state.volume, true, parsed.Chord.DurationLength);
    return TRunLine::Sounded;
}

int TLiveSounding::PlayLineRange(const TSongModel &song, const std::vector<std::string> &lines, int from, int to) {
    // to is clamped to the last line and from to 0. If to comes before from, nothing plays.
    const int last = std::min(to, static_cast<int>(lines.size()) - 1);
    from = std::max(from, 0);
    TRunState state;
    inRun_ = true;
    LiveTranspose = 0;
    // Each run starts with no live transpose and with the song's tempo.
    runTempo_ = NormaliseTempo(song.Tempo);
    int result = -1;
    // Each pass goes over the whole range. Passes end on a stop, on a failed line, or when looping
    // is not wanted.
    for (bool again = true; again && !stop_ && result < 0;) {
        bool sounded = false;
        for (int i = from; i <= last && !stop_; ++i) {
            const TRunLine r = SoundRunLine(song, lines[static_cast<size_t>(i)], i, state);
            if (r == TRunLine::Failed) {
                result = i;
                break;
            }
            sounded = sounded || r == TRunLine::Sounded;
        }
        // A pass that sounded nothing would loop without ever waiting.
        again = sounded && View.LoopChecked && View.LoopChecked();
    }
    // Only a run that finished with no stop and no failure gets the tab's patch sent again, which
    // undoes any Instrument directive.
    if (!stop_ && result < 0)
        SendTabPatch(song.Current());
    LiveTranspose = 0;
    runTempo_ = 0;
    inRun_ = false;
    return result;
}

int TLiveSounding::StartLinePlayback(const TSongModel &song, const std::vector<std::string> &lines, int selFirst,
                                     int selLast) {
    stop_ = false;
    // A range is used only when at least two lines are selected. For example, a selection of 4 to
    // 4 plays every line.
    if (selFirst >= 0 && selLast > selFirst)
        return PlayLineRange(song, lines, selFirst, selLast);
    return PlayLineRange(song, lines, 0, static_cast<int>(lines.size()) - 1);
}
