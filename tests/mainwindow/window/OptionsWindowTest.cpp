// The options on the main window: the output device switched while the program runs (the
// start-up path with its fallback and warning; the song and the live instrument follow), the
// session-only device, hints and font, and the panic button.
#include "MainWindowFixture.h"

#include "PlayerDrive.h"
#include "mainwindow/common/MainDialogs.h"
#include "mainwindow/live/LiveInstrument.h"
#include "midi/MidiOutputPort.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {

// Adds to MainWindowTest a manual timer for playback and a replaceable options hand-off that
// records what the window passed to it. Each test picks the answer, then checks the port, the
// stored options and the settings file.
class OptionsWindowTest : public MainWindowTest {
protected:
    // Builds the window from the fixture's environment plus the manual timer; `args` become the
    // command line, so a song path opens that song. The live instrument's waits move the manual
    // clock on by the asked milliseconds, so sounding a line takes no real time.
    TfrmMain &MakeTimed(QStringList args = {}) {
        TMainEnvironment env = Environment(midi);
        env.timer = &timer;
        env.arguments = std::move(args);
        env.programDir = dir.path();
        w = std::make_unique<TfrmMain>(env);
        w->show();
        w->FormActivate();
        w->LiveInstrument()->Sound().SetWaiter([this](int ms, bool) { clock.Advance(ms); });
        return *w;
    }
    // The options hand-off answers with `change` applied to the options it was given.
    void AnswerOptions(std::function<void(TOptionsResult &)> change) {
        // Copies the window's current dialogs so only the options hand-off changes and every other
        // dialog stays as it was.
        TMainDialogs d = w->Dialogs();
        // Records the device names, the device in force and the calls. It then answers with the
        // incoming options after `change`, second field true, so an empty `change` confirms the
        // current choice again.
        d.options = [this, change](const TOptionsInput &in, const TOptionsCalls &calls) {
            shownDevices = in.deviceNames;
            shownDevice = in.options.Device;
            lastCalls = calls;
            TOptionsResult r{in.options, true};
            change(r);
            return std::optional<TOptionsResult>(r);
        };
        w->SetDialogs(d);
    }
    // Collects the device of every 0x9n message on any channel, velocity zero included.
    std::set<int> NoteDevices() const {
        std::set<int> devices;
        for (const auto &m : midi.Messages())
            if ((m.status & 0xF0) == 0x90)
                devices.insert(m.device);
        return devices;
    }
    platform::ManualTimer timer;
    QStringList shownDevices;
    // -9 matches no id a test expects (-1 is the default device, -2 follows when every open
    // failed), so a hand-off that never ran shows up.
    int shownDevice = -9;
    TOptionsCalls lastCalls;
};

TEST_F(OptionsWindowTest, ChosenDeviceReopensThePortAndEverySoundFollowsIt) {
    MakeTimed({WriteSong(QStringLiteral("song.twd"), 6, {"C, x, 3, 2, 0, 1, 0, Q"})});
    ASSERT_EQ(midi.OpenedIds(), std::vector<int>{-1});
    AnswerOptions([](TOptionsResult &r) { r.options.Device = 1; });
    Act(*w, "Options1")->trigger();
    EXPECT_EQ(shownDevices, (QStringList{"Synth", "Port A"}));
    EXPECT_EQ(shownDevice, -1);
    // OpenedIds keeps the order of opens: -1 at start-up, then the chosen index 1.
    EXPECT_EQ(midi.OpenedIds(), (std::vector<int>{-1, 1}));
    EXPECT_EQ(midi.OpenCount(), 1); // the default device is closed again
    EXPECT_EQ(w->Options().Device, 1);
    EXPECT_EQ(w->OpenedDevice(), 1);
    EXPECT_EQ(ts.messages.Count(), 0);

    // The song plays on the new device...
    midi.Clear();
    // Plays the whole song on the manual clock and timer, with Escape as the stop; every note must
    // leave through device 1.
    DrivePlayer(
        clock, timer, [&] { Act(*w, "PlayAll1")->trigger(); }, {}, [&] { w->FormKeyDown(Qt::Key_Escape); });
    EXPECT_EQ(NoteDevices(), std::set<int>{1});
    // ... and so does the caret line on tab 6.
    ASSERT_TRUE(SelectTab(6));
    midi.Clear();
    // Pressing Down in the focused editor sounds a line through the live instrument, which must
    // follow the new device too.
    w->Lines().LoadText(QStringLiteral("C, x, 3, 2, 0, 1, 0, Q\nG, 3, 2, 0, 0, 0, 3, Q"));
    w->Lines().MoveCaretToLine(0);
    Ctl<TNotationEdit>(*w, "RichEdit1")->setFocus();
    QTest::keyClick(Ctl<TNotationEdit>(*w, "RichEdit1"), Qt::Key_Down);
    EXPECT_EQ(NoteDevices(), std::set<int>{1});

    // Kept for the next run.
    EXPECT_TRUE(w->close());
    // Closing writes the chosen device to the settings file, read back here as a string.
    EXPECT_EQ(ReadSetting(QStringLiteral("Midi/Device")), QStringLiteral("1"));
}

TEST_F(OptionsWindowTest, SessionOnlyDeviceIsNotKeptAndTheSameDeviceIsNotReopened) {
    WriteSetting(QStringLiteral("Midi/Device"), QStringLiteral("0"));
    MakeTimed();
    AnswerOptions([](TOptionsResult &r) { r.options.ShowHints = false; });
    // Only the hints change, so the port is not reopened, and the play button loses its tooltip.
    Act(*w, "Options1")->trigger();
    EXPECT_EQ(midi.OpenedIds(), std::vector<int>{0}); // nothing to switch
    EXPECT_TRUE(Ctl<QPushButton>(*w, "btnPlayFRT")->toolTip().isEmpty());
    AnswerOptions([](TOptionsResult &r) {
        r.options.Device = -1;
        // saveMidiDevice false makes -1 a choice for this run only: the port switches, but closing
        // keeps 0 in the settings.
        r.saveMidiDevice = false;
    });
    Act(*w, "Options1")->trigger();
    EXPECT_EQ(midi.OpenedIds(), (std::vector<int>{0, -1}));
    EXPECT_FALSE(w->SaveMidiDevice());
    EXPECT_TRUE(w->close());
    EXPECT_EQ(ReadSetting(QStringLiteral("Midi/Device")), QStringLiteral("0"));
}

TEST_F(OptionsWindowTest, FailingDeviceFallsBackAndSaysSoNoDeviceWarnsAndIsTriedAgain) {
    MakeTimed();
    // Opening device 1 fails: the window warns once and plays on the default, while OpenedDevice
    // still reports 1 and a single port stays open.
    midi.SetFailingIds({1});
    AnswerOptions([](TOptionsResult &r) { r.options.Device = 1; });
    Act(*w, "Options1")->trigger();
    EXPECT_EQ(ts.messages.Texts(),
              QStringList{
                  QStringLiteral("The MIDI device \"Port A\" could not be opened. The default device plays instead.")});
    EXPECT_EQ(w->OpenedDevice(), 1);
    EXPECT_EQ(midi.OpenCount(), 1);

    ts.messages.Clear();
    // With every id failing, the choice falls back to -1 in the options and OpenedDevice reads -2.
    midi.SetFailingIds({-1, 0, 1});
    AnswerOptions([](TOptionsResult &r) { r.options.Device = 0; });
    Act(*w, "Options1")->trigger();
    EXPECT_EQ(ts.messages.Texts(), QStringList{QStringLiteral("Warning: No sound hardware found on this computer.")});
    EXPECT_EQ(w->Options().Device, -1);
    EXPECT_EQ(w->OpenedDevice(), -2);

    // Sound came back: the same choice opens it now.
    midi.SetFailingIds({});
    // An unchanged answer retries the stored choice, -1, which now opens and gives the port a
    // handle.
    AnswerOptions([](TOptionsResult &) {});
    Act(*w, "Options1")->trigger();
    EXPECT_EQ(w->OpenedDevice(), -1);
    EXPECT_NE(w->OutputPort()->GetHandle(), nullptr);
    EXPECT_EQ(midi.OpenCount(), 1);
}

TEST_F(OptionsWindowTest, PreviewShowsTheFontAtOnceAndPanicSilencesTheHeldNotes) {
    MakeTimed();
    bool bold = false;
    TMainDialogs d = w->Dialogs();
    d.options = [&](const TOptionsInput &in, const TOptionsCalls &calls) {
        // A note is held on the output port, then the record is cleared, so only what Panic sends
        // is checked.
        w->OutputPort()->NoteOn(0, 60, 100);
        midi.Clear();
        calls.Panic();
        calls.PreviewFont(20, 8, 0);
        // The font is read inside the hand-off, before it returns, so the boldness comes from the
        // preview alone.
        bold = Ctl<TNotationEdit>(*w, "RichEdit1")->font().bold();
        TOptionsResult r{in.options, true};
        r.options.Style = 8;
        return std::optional<TOptionsResult>(r);
    };
    w->SetDialogs(d);
    Act(*w, "Options1")->trigger();
    EXPECT_TRUE(bold);
    bool off = false;
    // A release of 60 counts either as 0x80 or as 0x90 with velocity zero, both on channel 0.
    for (const auto &m : midi.Messages())
        off |= (m.status == 0x80 || (m.status == 0x90 && m.data2 == 0)) && m.data1 == 60;
    EXPECT_TRUE(off);
    // OK keeps the stored size and the chosen boldness.
    EXPECT_EQ(Ctl<TNotationEdit>(*w, "RichEdit1")->font().pointSize(), w->Options().Size);
    EXPECT_TRUE(Ctl<TNotationEdit>(*w, "RichEdit1")->font().bold());
}

} // namespace
