// A built song leaves the program as a Standard MIDI File that other tools read and play: Debian's
// midicsv lists its events, the fluidsynth command renders it to a WAV whose sound lies where the
// notes are.
#include "midi/MidiData.h"
#include "platform/WavFile.h"
#include "song/NewSong.h"
#include "song/SongBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the shell's `command -v` with output discarded, so a zero exit status means the program is
// on the PATH and the test can use it.
bool HaveCommand(const std::string &name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns the first of these General MIDI soundfonts that exists, or an empty string when none
// does, which makes the render test skip.
std::string SoundFont() {
    for (const char *path : {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/sounds/sf2/FluidR3_GM.sf2"})
        if (fs::exists(path))
            return path;
    return {};
}

class SongRender : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the directory name keeps concurrent test runs from sharing files, and
        // TearDown deletes the whole directory.
        dir_ = fs::temp_directory_path() / ("tw_render_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        ResetSongModel(song_, drums_);
        // A chord at 0 s, two whole bars of rest, a chord at 4.5 s (120 beats per minute).
        const std::string rest = "R, x, x, x, x, x, x, x, x, x, x, W";
        // Timing: one quarter chord plus two four-beat rests puts the second chord 9 beats in,
        // which is 4.5 s at 0.5 s a beat.
        song_.Lines(1) = {"C, 60, 64, 67, x, x, x, x, x, x, x, Q", rest, rest, "G, 55, 59, 62, x, x, x, x, x, x, x, Q"};
        song_.Lines(12) = {"E, 0, x, x, x, Q"}; // the bass's low E (28) with the first chord
        drums_.list.Add(FormatPatternListLine("Kick", drums_.ids.Next(), TDrumFeel::Regular));
        drums_.store.AppendLines({"DPATN|0002|" + drums_.list.Item(0), "0000007"});
        // ASSERT inside SetUp aborts the test before any external tool runs on a song that failed
        // to build.
        ASSERT_TRUE(BuildSongMidi(song_, drums_, TPlaySettings{}, midi_).Ok());
        midiPath_ = (dir_ / "song.mid").string();
        const std::vector<uint8_t> bytes = midi_.SaveToBytes();
        // The bytes are written in binary mode, so the file on disk matches SaveToBytes exactly.
        std::ofstream(midiPath_, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    std::string midiPath_;
    TSongModel song_;
    TDrumPart drums_;
    TMidiData midi_;
};

TEST_F(SongRender, MidicsvReadsTheRightEvents) {
    if (!HaveCommand("midicsv"))
        GTEST_SKIP() << "midicsv is not installed (Debian package midicsv)";
    const std::string csvPath = (dir_ / "song.csv").string();
    // Both paths are wrapped in single quotes for the shell, and any error text from midicsv is
    // discarded.
    ASSERT_EQ(std::system(("midicsv '" + midiPath_ + "' '" + csvPath + "' 2>/dev/null").c_str()), 0);
    std::ifstream in(csvPath);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    auto has = [&](const std::string &line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    // Format 1 with four tracks at 192 ticks per quarter note.
    EXPECT_TRUE(has("0, 0, Header, 1, 4, 192")) << lines.front();
    // 500000 microseconds per quarter note is 120 beats per minute, so 192 ticks last 0.5 s.
    EXPECT_TRUE(has("1, 0, Tempo, 500000"));
    // 4/4 time: the denominator is written as a power of two, 2^2 = 4.
    EXPECT_TRUE(has("1, 0, Time_signature, 4, 2, 24, 8"));
    EXPECT_TRUE(has("2, 0, Title_t, \"Piano\""));
    EXPECT_TRUE(has("2, 0, Program_c, 0, 0"));
    EXPECT_TRUE(has("2, 0, Control_c, 0, 7, 100"));
    EXPECT_TRUE(has("2, 0, Note_on_c, 0, 60, 100"));
    EXPECT_TRUE(has("2, 192, Note_off_c, 0, 67, 0"));
    // 1728 = 9 beats × 192 ticks, the second chord's start at 4.5 s.
    EXPECT_TRUE(has("2, 1728, Note_on_c, 0, 55, 100"));
    EXPECT_TRUE(has("3, 0, Title_t, \"Drums\""));
    // Channel 9 (zero-based) is the General MIDI percussion channel, where note 36 is the bass
    // drum. The note off 48 ticks later marks a sixteenth note.
    EXPECT_TRUE(has("3, 0, Note_on_c, 9, 36, 90"));
    EXPECT_TRUE(has("3, 48, Note_off_c, 9, 36, 0"));
    EXPECT_TRUE(has("4, 0, Title_t, \"Bass\""));
    EXPECT_TRUE(has("4, 0, Program_c, 11, 33"));
    EXPECT_TRUE(has("4, 0, Note_on_c, 11, 28, 100"));
    // The bass holds only its quarter note, so its track ends at tick 192.
    EXPECT_TRUE(has("4, 192, End_track"));
    EXPECT_TRUE(has("0, 0, End_of_file"));
    // Tracks are written in order; tempo and metre only in the conductor track.
    const auto tempos = std::count_if(lines.begin(), lines.end(), [](const std::string &l) {
        return l.find("Tempo") != std::string::npos || l.find("Time_signature") != std::string::npos;
    });
    // Exactly one Tempo line and one Time_signature line, so no other track repeats them.
    EXPECT_EQ(tempos, 2);
}

TEST_F(SongRender, FluidsynthSoundsWhereTheNotesAre) {
    const std::string soundFont = SoundFont();
    if (!HaveCommand("fluidsynth") || soundFont.empty())
        GTEST_SKIP() << "fluidsynth or a General MIDI soundfont is not installed";
    const std::string wavPath = (dir_ / "song.wav").string();
    // Fast render with no interactive shell and no MIDI input, unit gain, 22050 Hz, WAV output to
    // the given file.
    const std::string command = "fluidsynth -q -ni -g 1.0 -r 22050 -T wav -F '" + wavPath + "' '" + soundFont + "' '" +
                                midiPath_ + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    platform::WavData wav;
    std::string error;
    ASSERT_TRUE(platform::ReadWavFile(wavPath, wav, &error)) << error;
    // The render must run long enough to reach the second chord's measuring window.
    ASSERT_GE(wav.Seconds(), 4.9);
    const double first = platform::WavRms(wav, 0.05, 0.45);
    // Windows: the first chord is sounding, the silence between the chords, and the second chord
    // sounding from 4.5 s.
    const double gap = platform::WavRms(wav, 3.3, 4.4);
    const double second = platform::WavRms(wav, 4.55, 4.95);
    EXPECT_GT(first, 0.01);
    EXPECT_GT(second, 0.01);
    // The gap must be at least twenty times quieter than either chord.
    EXPECT_LT(gap, first / 20);
    EXPECT_LT(gap, second / 20);
}

} // namespace
