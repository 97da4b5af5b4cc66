/*
 * Checks SettingsStore, which reads and writes the program options as an INI file at a given path
 * and reports problems through a scripted message-box double. Tests either write raw INI bytes
 * with WriteRaw or let SaveSettings write them, then load again with LoadSettings, so each value
 * makes the trip file, ProgramOptions, file. They cover first-run defaults, the exact byte layout
 * of every key, malformed and out-of-range values, junk lines, version detection, write failures
 * and a FIFO standing where the file should be. The free helpers ParseSettingsInt,
 * ParseSettingsBool and DefaultSettingsPath are checked at the end.
 */
#include "dialogs/rules/WelcomeTips.h"
#include "mainwindow/files/SettingsStore.h"

#include "platform/qt/TestServices.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs `work`, which may open the FIFO `fifo` for reading. True when it finished by itself; when it
// waits for a writer instead, the FIFO is opened for writing once so that it ends, and false.
bool FinishesWithoutAWriter(const QString &fifo, const std::function<void()> &work) {
    // std::launch::async runs `work` on its own thread; the future's destructor waits for that
    // thread, so a blocked open must be ended before this returns.
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready)
        return true;
    // On POSIX, opening a FIFO's write end with O_NONBLOCK fails while no reader has it open, so
    // this retries every 50 ms until `work` is blocked opening it; the brief open and close then
    // lets that open return and the read see end of file.
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    return false;
}

class SettingsTest : public ::testing::Test {
protected:
    // The file name matches the one DefaultSettingsPath ends with, which the FIFO test relies on.
    QString Path() const { return dir.filePath(QStringLiteral("Tarrowind Version 2.ini")); }
    // Replaces the whole file; the QFile closes when it goes out of scope, so the bytes are on
    // disk before the next load.
    void WriteRaw(const QByteArray &ini) {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }

    QTemporaryDir dir;
    platform::ScriptedMessageBoxes messages;
    // Install and work folders LoadSettings falls back to; every other option starts from
    // ProgramOptions' own defaults.
    SettingsDefaults defaults{QStringLiteral("/opt/tw"), QStringLiteral("/home/u/.local/share/Tarrowind")};
};

TEST_F(SettingsTest, FirstRunGivesDefaultsAndFirstExitWritesEverything) {
    SettingsStore store(Path(), messages);
    // With no file yet the version reads 0.0; the first save stamps 2.0.
    EXPECT_EQ(store.GetInstalledVersion(), QStringLiteral("0.0"));
    const ProgramOptions o = store.LoadSettings(defaults);
    ProgramOptions expected;
    expected.InstallDir = defaults.installDir;
    expected.WorkDir = defaults.workDir;
    EXPECT_EQ(o, expected);
    EXPECT_EQ(o.MenuTuningName, QStringLiteral("&Custom Tuning - E A D G B E"));

    // A save writes every key, including those still at their defaults, as the raw checks below
    // show.
    ASSERT_TRUE(store.SaveSettings(o, true));
    EXPECT_EQ(store.GetInstalledVersion(), QStringLiteral("2.0"));
    const QSettings raw(Path(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("Midi/Device").toString(), QStringLiteral("-1"));
    EXPECT_EQ(raw.value("Options/ShowHints").toString(), QStringLiteral("1"));
    EXPECT_EQ(raw.value("Font/Color").toString(), QStringLiteral("0"));
    EXPECT_TRUE(raw.contains("Options/LastDir"));
    // Recent files go up to RecentFile5: six slots numbered from 0.
    EXPECT_TRUE(raw.contains("Recent/RecentFile5"));
    EXPECT_EQ(raw.value("Midi/MenuPatchName").toString(), QStringLiteral("  1 Acoustic Grand"));
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(SettingsTest, EveryValueRoundTrips) {
    ProgramOptions o;
    o.InstallDir = QStringLiteral("/usr/share/tarrowind");
    o.ShowChordChartMessage = false;
    o.ShowHints = false;
    // QSettings quotes a value holding a comma, which would otherwise read back as a list.
    o.Lastdir = QStringLiteral("/home/u/songs, old"); // a comma must not split the text
    o.LastFileName = QStringLiteral("/home/u/songs/My Song.twd");
    o.LoadLastFile = false;
    o.ShowNewUserMessage = false;
    o.Prompts = false;
    o.TabPrompt = false;
    // Each entry tries one piece of INI escaping: an ampersand, an empty slot, quotes, a
    // semicolon, backslashes and a non-ASCII letter.
    o.RecentFiles = {QStringLiteral("&1 a.twd"),         QString(),
                     QStringLiteral("c \"quoted\".twd"), QStringLiteral("d;e.twd"),
                     QStringLiteral("C:\\x\\y.twd"),     QStringLiteral("ü.twd")};
    o.TabDurations = false;
    o.TabMode = false;
    o.MenuPatchName = QStringLiteral(" 25 Steel Guitar");
    o.MenuPatchTag = 25;
    o.MenuTuningName = QStringLiteral("Drop D");
    o.TuningSpelling = QStringLiteral("242424242422");
    o.Device = 3;
    o.TunerNoteDuration = 450;
    o.Charset = 0;
    // Stored in decimal: 0x0000FF appears as Color=255 in the file below.
    o.color = 0x0000FF;
    o.Height = -13;
    o.Name = QStringLiteral("DejaVu Sans Mono");
    o.Size = 12;
    o.Style = 8;
    o.WorkDir = QStringLiteral("/w");
    o.DotID = 2;
    o.ScaleRestrictor = false;
    o.ShowMixerAfterFileOpen = false;
    o.LastTip = 38; // within the built-in tips

    SettingsStore store(Path(), messages);
    ASSERT_TRUE(store.SaveSettings(o, true));
    EXPECT_EQ(SettingsStore(Path(), messages).LoadSettings(defaults), o);
    // Every key keeps its section, spelling and form: the file a user already has reads the same.
    QFile written(Path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Sections and keys come out in alphabetical order; quotes and backslashes are escaped, the
    // semicolon entry is quoted and the ü is stored as UTF-8 bytes.
    EXPECT_EQ(
        written.readAll().toStdString(),
        "[CCOptions]\nDotID=2\n\n"
        "[Font]\nCharset=0\nColor=255\nHeight=-13\nName=DejaVu Sans Mono\nSize=12\nStyle=8\n\n"
        "[Midi]\nDevice=3\nMenuPatchName=\" 25 Steel Guitar\"\nMenuPatchTag=25\nMenuTuningName=Drop "
        "D\nTuningSpelling=242424242422\n\n"
        "[Options]\nInstallDir=/usr/share/tarrowind\nLastDir=\"/home/u/songs, old\"\nLastFileName=/home/u/songs/My "
        "Song.twd\nLastTip=38\nLoadLastFile=0\nPrompts=0\nScaleRestrictor=0\nShowChordChartMessage=0\nShowHints="
        "0\nShowMixerAfterFileOpen=0\nShowNewUserMessage=0\nTabDurations=0\nTabMode=0\nTabPrompt=0\nTunerNoteDuration="
        "450\nWorkDir=/w\n\n"
        "[Recent]\nRecentFile0=&1 a.twd\nRecentFile1=\nRecentFile2=c "
        "\\\"quoted\\\".twd\nRecentFile3=\"d;e.twd\"\nRecentFile4=C:\\\\x\\\\y.twd\nRecentFile5=\xC3\xBC.twd\n\n"
        "[Version]\nCurrentVersion=2.0\n");
}

TEST_F(SettingsTest, DeviceIsKeptWhenChosenForThisSessionOnly) {
    SettingsStore store(Path(), messages);
    ProgramOptions o = store.LoadSettings(defaults);
    o.Device = 2;
    ASSERT_TRUE(store.SaveSettings(o, true));
    o.Device = 5;
    // With false, the Device chosen now is not written, so the file keeps 2 from the earlier save.
    ASSERT_TRUE(store.SaveSettings(o, false));
    EXPECT_EQ(store.LoadSettings(defaults).Device, 2);
}

TEST_F(SettingsTest, MalformedAndOutOfRangeValuesAreChecked) {
    // Each line holds a value LoadSettings must reject, clamp or trim: text where a number
    // belongs, sizes and colours out of range, an empty font name, a hex boolean and a padded
    // number.
    WriteRaw("[Midi]\nDevice=abc\n"
             "[Font]\nSize=500\nStyle=12\nColor=-5\nName=\n"
             "[Options]\nShowHints=0x1\nPrompts=0\nTabPrompt=7\nLastTip=-3\nTunerNoteDuration= 120 \n"
             "[CCOptions]\nDotID=9\n");
    const ProgramOptions o = SettingsStore(Path(), messages).LoadSettings(defaults);
    EXPECT_EQ(o.Device, -1);
    EXPECT_EQ(o.Size, 8);
    EXPECT_EQ(o.Style, 12); // bold italic
    EXPECT_EQ(o.color, 0);
    EXPECT_EQ(o.Name, QStringLiteral("Courier New"));
    EXPECT_TRUE(o.ShowHints); // not a decimal number: default
    EXPECT_FALSE(o.Prompts);
    EXPECT_TRUE(o.TabPrompt); // any number but 0 is true
    EXPECT_EQ(o.LastTip, 0);
    EXPECT_EQ(o.TunerNoteDuration, 120);
    EXPECT_EQ(o.DotID, 0);

    // A LastTip past the end is clamped to the number of built-in tips, rather than reset to 0 as
    // the negative value was.
    WriteRaw("[Options]\nLastTip=2147483647\n");
    EXPECT_EQ(SettingsStore(Path(), messages).LoadSettings(defaults).LastTip, TipCount(BuiltInTipLines()));

    // Too small a Size also falls back to 8, a negative Device to -1, and a Style above range
    // comes back as 15.
    WriteRaw("[Midi]\nDevice=-7\n[Font]\nSize=1\nStyle=255\n");
    const ProgramOptions p = SettingsStore(Path(), messages).LoadSettings(defaults);
    EXPECT_EQ(p.Device, -1);
    EXPECT_EQ(p.Size, 8);
    EXPECT_EQ(p.Style, 15);
}

TEST_F(SettingsTest, AFileWithJunkLinesIsStillWritten) {
    // Lines a hand edit or a broken disk can leave behind; the options chosen are kept all the same.
    const char *const junk[] = {
        "a line without an equals sign\n",
        "=no name\n",
        "[[[bad section\n",
        "[Font\n",
        "Size=\x01\x02\n",
        "Name=\"unterminated\n",
        "[Font]\nSize=12\nSize=13\n",
        "\xff\xfe\x00\x01\n",
    };
    // Each junk sample sits between two valid sections in a freshly written file, so one sample
    // cannot affect the next.
    for (const char *lines : junk) {
        WriteRaw(QByteArray("[Options]\nShowHints=1\n") + QByteArray(lines) + "[Midi]\nDevice=1\n");
        SettingsStore store(Path(), messages);
        ProgramOptions o = store.LoadSettings(defaults);
        o.Size = 14;
        o.ShowHints = false;
        // On failure the output names the sample and the last message shown.
        EXPECT_TRUE(store.SaveSettings(o, true)) << lines << messages.LastText().toStdString();
        const ProgramOptions back = store.LoadSettings(defaults);
        // Read back through the same store, so this also shows LoadSettings accepts the file
        // SaveSettings rewrote.
        EXPECT_EQ(back.Size, 14) << lines;
        EXPECT_FALSE(back.ShowHints) << lines;
    }
}

TEST_F(SettingsTest, InstalledVersionOfOlderSettings) {
    WriteRaw("[Options]\nShowHints=1\n");
    SettingsStore store(Path(), messages);
    // A settings file with no Version section is taken as 1.0.
    EXPECT_EQ(store.GetInstalledVersion(), QStringLiteral("1.0"));
    WriteRaw("[Version]\nCurrentVersion=\" 1.5 \"\n");
    // Quotes and surrounding spaces are stripped. The same store rereads the file at each call, so
    // the new contents are seen.
    EXPECT_EQ(store.GetInstalledVersion(), QStringLiteral("1.5"));
    WriteRaw("");
    // An empty file counts as having no settings at all.
    EXPECT_EQ(store.GetInstalledVersion(), QStringLiteral("0.0"));
}

TEST_F(SettingsTest, WriteFailureIsReportedInAMessageBox) {
    // The settings file would have to live inside a plain file: no way to write it.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // blocker is a plain file, so creating blocker/settings.ini fails with ENOTDIR, whose text
    // ends the message.
    SettingsStore store(dir.filePath(QStringLiteral("blocker/settings.ini")), messages);
    EXPECT_FALSE(store.SaveSettings(ProgramOptions{}, true));
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(messages.Shown()[0].kind, platform::TMessageKind::Error);
    EXPECT_TRUE(messages.LastText().contains(QStringLiteral("blocker/settings.ini")));
    EXPECT_TRUE(messages.LastText().endsWith(QStringLiteral("Not a directory"))) << messages.LastText().toStdString();
}

TEST_F(SettingsTest, AFifoIsNeitherWaitedForNorReplaced) {
    // Opening a FIFO for reading blocks until a writer appears, so every step below runs under
    // FinishesWithoutAWriter.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path()).constData(), 0644), 0);
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    // Points the config folder at the test folder so DefaultSettingsPath lands on the FIFO; the
    // old value is put back afterwards.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    EXPECT_TRUE(FinishesWithoutAWriter(Path(), [&] { EXPECT_EQ(DefaultSettingsPath(), Path()); }));
    qputenv("XDG_CONFIG_HOME", oldConfig);

    SettingsStore store(Path(), messages);
    ProgramOptions o;
    EXPECT_TRUE(FinishesWithoutAWriter(Path(), [&] { o = store.LoadSettings(defaults); }));
    ProgramOptions expected;
    expected.InstallDir = defaults.installDir;
    expected.WorkDir = defaults.workDir;
    EXPECT_EQ(o, expected);
    ASSERT_EQ(messages.Count(), 1);
    // Loading refuses the non-regular file, shows exactly one message and returns the defaults.
    EXPECT_EQ(messages.LastText(), QStringLiteral("The settings file \"") + Path() +
                                       QStringLiteral("\" was not read: Not a regular file. The default "
                                                      "settings are used."));
    EXPECT_TRUE(FinishesWithoutAWriter(Path(), [&] { EXPECT_FALSE(store.SaveSettings(o, true)); }));
    EXPECT_TRUE(messages.LastText().endsWith(QStringLiteral("\nNot a regular file")));
    // The failed save leaves the FIFO in place instead of replacing it with a regular file.
    EXPECT_TRUE(QFileInfo(Path()).exists() && !QFileInfo(Path()).isFile());
}

TEST(SettingsParse, NumbersAreDecimalOnly) {
    const struct {
        const char *text;
        int value;
    } cases[] = {{"12", 12},  {" -4 ", -4}, {"+3", 3},           {"", 99}, {"0x10", 99},
                 {"1.5", 99}, {"abc", 99},  {"99999999999", 99}, {"-", 99}};
    for (const auto &c : cases)
        EXPECT_EQ(ParseSettingsInt(QString::fromLatin1(c.text), 99), c.value) << c.text;
    // Any nonzero decimal, negative included, is true; "0" is false whatever the fallback.
    EXPECT_TRUE(ParseSettingsBool(QStringLiteral("-1"), false));
    EXPECT_FALSE(ParseSettingsBool(QStringLiteral("0"), true));
    EXPECT_TRUE(ParseSettingsBool(QStringLiteral("yes"), true));
}

TEST(SettingsPath, LivesInTheUsersConfigFolder) {
    // Only the file name is fixed; the folder depends on the user's environment.
    EXPECT_TRUE(DefaultSettingsPath().endsWith(QStringLiteral("/Tarrowind Version 2.ini")));
}

} // namespace
