/*
 * Drives TMidiExport's Save MIDI command and its small shell commands against a scripted rig. Each
 * test sets song lines on rig.song, queues file-dialog paths or message-box answers on
 * rig.services, calls a Click method, then checks the files on disk, the texts shown and the
 * requests recorded. A file dialog with no queued path acts as cancelled, so a test that queues
 * none only inspects the request the exporter made. The first test reads the written file back
 * with the external midicsv tool and is skipped when that tool is not on the path.
 */
#include "FileCommandsRig.h"

#include "mainwindow/files/MidiExport.h"
#include "song/SongBuilder.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

class MidiExportTest : public FileRigTest {
protected:
    // Declared before exporter, so it is constructed first; the lambda hands the exporter a copy
    // of these settings each time it asks.
    TPlaySettings settings;
    TMidiExport exporter{rig.Parts({}, [this] { return settings; })};
};

TEST_F(MidiExportTest, TheExportedFileReadsBackWithMidicsv) {
    if (QStandardPaths::findExecutable(QStringLiteral("midicsv")).isEmpty())
        GTEST_SKIP() << "midicsv is not installed (Debian package midicsv)";
    // Tab 1 gets a quarter note then a half note, tab 6 a single chord; both tabs end up as
    // separate tracks.
    rig.song.Lines(1) = {"C, 60, x, x, x, x, x, x, x, x, x, Q", "D, 62, x, x, x, x, x, x, x, x, x, H"};
    rig.song.Lines(6) = {"C, x, 3, x, x, x, x, W"};
    rig.song.Tempo = 90;
    rig.SetFileName(Path("Song.twd"));
    rig.services.files.QueuePath(Path("Song.mid"));
    // The queued Song.mid answers the save dialog; after a successful write the exporter stores
    // that file's folder as Lastdir.
    exporter.SaveMidiOfSong1Click();
    ASSERT_TRUE(QFileInfo::exists(Path("Song.mid"))) << Texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(rig.options.Lastdir, QFileInfo(Path("Song.mid")).absolutePath());

    QProcess csv;
    csv.start(QStringLiteral("midicsv"), {Path("Song.mid")});
    ASSERT_TRUE(csv.waitForFinished(10000));
    ASSERT_EQ(csv.exitCode(), 0);
    QStringList noteOns;
    QString tempo, header;
    // midicsv prints one record per line as comma-space separated fields: track, tick, record
    // type, then the type's own values.
    for (const QString &line : QString::fromLatin1(csv.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QStringLiteral(", "));
        // In MIDI a Note_on with velocity 0 is a note-off, so only nonzero velocities in field 5
        // count as notes struck.
        if (f.size() >= 6 && f[2] == QStringLiteral("Note_on_c") && f[5].trimmed() != QStringLiteral("0"))
            noteOns << f[0] + QLatin1Char(' ') + f[1] + QLatin1Char(' ') + f[3] + QLatin1Char(' ') + f[4];
        if (f.size() >= 4 && f[2] == QStringLiteral("Tempo"))
            tempo = f[3].trimmed();
        if (f.size() >= 6 && f[2] == QStringLiteral("Header"))
            header = f[3] + QLatin1Char(' ') + f[5].trimmed();
    }
    // Track, tick, channel, note: the piano's two notes on channel 0, the guitar's on channel 5.
    EXPECT_EQ(noteOns,
              (QStringList{QStringLiteral("2 0 0 60"), QStringLiteral("2 192 0 62"), QStringLiteral("3 0 5 48")}));
    // MIDI tempo is microseconds per quarter note: 60,000,000 / 90 BPM = 666,666.
    EXPECT_EQ(tempo, QStringLiteral("666666"));
    // Header fields 3 and 5 are the file format (1, several tracks) and the division, 192 ticks
    // per quarter note.
    EXPECT_EQ(header, QStringLiteral("1 192"));
}

TEST_F(MidiExportTest, AnUntitledSongProposesItsNameWithMidInItsOwnFolder) {
    rig.song.Lines(1) = {"C, 60, x, x, x, x, x, x, x, x, x, Q"};
    rig.view.CaretLine = 5;
    rig.view.FirstVisibleLine = 2;
    exporter.SaveMidiOfSong1Click(); // cancelled
    const auto &request = rig.services.files.Requests().back().request;
    // With no file name set, the proposal is Untitled.mid made absolute against the test folder.
    EXPECT_EQ(request.fileName, QFileInfo(Path("Untitled.mid")).absoluteFilePath());
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("mid"));
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_EQ(request.filter, QStringLiteral("Midi files (*.mid);;All Files (*)"));
    // Showing the save dialog leaves the editor's caret and scroll position where they were.
    EXPECT_EQ(rig.view.CaretLine, 5);
    EXPECT_EQ(rig.view.FirstVisibleLine, 2);
}

TEST_F(MidiExportTest, ASongWithNothingToPlayOrAnErrorIsToldBeforeAFileNameIsAsked) {
    // Queued but never taken: neither call below gets as far as the dialog, as the empty request
    // list shows.
    rig.services.files.QueuePath(Path("empty.mid"));
    exporter.SaveMidiOfSong1Click();
    // An empty song is refused with failingTab left at 0, unlike the line error below.
    EXPECT_EQ(rig.failingTab, 0);
    rig.song.Lines(1) = {"C, 60, x, x, x, x, x, x, x, x, x, Q", "not a note line"};
    exporter.SaveMidiOfSong1Click();
    EXPECT_TRUE(rig.services.files.Requests().empty());
    // A faulty line is named as the play command names it, and shown.
    TMidiData scratch;
    // Building the same song directly yields the exact message the command must show after
    // kCantCreateMidi.
    const TBuildResult built = BuildSongMidi(rig.song, rig.drums, settings, scratch);
    ASSERT_EQ(built.Status, TBuildStatus::LineError);
    EXPECT_EQ(Texts(), (QStringList{QString::fromLatin1(kCantCreateMidi), QString::fromStdString(built.Message)}));
    EXPECT_EQ(rig.failingTab, 1);
    // The faulty line is the second line of tab 1, index 1.
    EXPECT_EQ(rig.failingLine, 1);
    EXPECT_FALSE(QFileInfo::exists(Path("empty.mid")));
    EXPECT_FALSE(QFileInfo::exists(Path("bad.mid")));
}

TEST_F(MidiExportTest, APatternWithoutItsBlockIsSaidAndTheFileIsWritten) {
    rig.song.Lines(1) = {"C, 60, x, x, x, x, x, x, x, x, x, Q"};
    // The pattern list names a pattern "Gone" that has no pattern block behind it.
    rig.drums.list.Add(FormatPatternListLine("Gone", 1, TDrumFeel::Regular));
    rig.services.files.QueuePath(Path("gone.mid"));
    exporter.SaveMidiOfSong1Click();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral(
                           "Internal Error: Pattern pointed to by listbox does not exist (BuildDrumPatternTrack)")});
    // The missing pattern is reported, yet the export carries on and the file is written.
    EXPECT_TRUE(QFileInfo::exists(Path("gone.mid")));
}

TEST_F(MidiExportTest, TheForcedExtensionAsksBeforeReplacingAnotherFile) {
    rig.song.Lines(1) = {"C, 60, x, x, x, x, x, x, x, x, x, Q"};
    QFile other(Path("take.mid"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("keep");
    other.close();
    // take.midi is saved as take.mid, so the replace question names take.mid although another name
    // was chosen.
    rig.services.files.QueuePath(Path("take.midi"));
    rig.services.messages.QueueAnswer(platform::mrNo);
    exporter.SaveMidiOfSong1Click();
    EXPECT_EQ(Texts(), QStringList{ReplaceQuestion(Path("take.mid"))});
    // Answering No leaves the 4 bytes of "keep" and writes no file under either name.
    EXPECT_EQ(QFileInfo(Path("take.mid")).size(), 4);
    EXPECT_FALSE(QFileInfo::exists(Path("take.midi")));

    rig.services.files.QueuePath(Path("take.midi"));
    rig.services.messages.QueueAnswer(platform::mrYes);
    exporter.SaveMidiOfSong1Click();
    // A MIDI header chunk alone is 14 bytes, so a larger file shows the old 4 bytes were replaced
    // by a full export.
    EXPECT_GT(QFileInfo(Path("take.mid")).size(), 14);
}

TEST_F(MidiExportTest, AWriteThatFailsIsReported) {
    rig.song.Lines(1) = {"C, 60, x, x, x, x, x, x, x, x, x, Q"};
    rig.services.files.QueuePath(Path("no folder/x.mid"));
    exporter.SaveMidiOfSong1Click();
    // The folder does not exist, so the save fails with the system error text after the path.
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Save Failed.\n") + Path("no folder/x.mid") +
                                   QStringLiteral(": No such file or directory")});
    // Lastdir is only updated after a successful write.
    EXPECT_TRUE(rig.options.Lastdir.isEmpty());
    // A read-only file is refused and keeps its bytes.
    QFile old(Path("ro.mid"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    old.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    rig.services.files.QueuePath(Path("ro.mid"));
    exporter.SaveMidiOfSong1Click();
    EXPECT_EQ(Texts().last(),
              QStringLiteral("Save Failed.\n") + Path("ro.mid") + QStringLiteral(": The file is read-only."));
    // Reopened read-only to confirm the refused save left "old" untouched.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

TEST_F(MidiExportTest, SmallCommandsGoToTheShell) {
    exporter.OnlineHelpSite1Click();
    exporter.YouTubeSite1Click();
    exporter.N14Click();
    // The shell double records each request as text: opening a URL is prefixed "url ", launching
    // the text editor is just "editor".
    EXPECT_EQ(rig.services.shell.Requests(),
              (QStringList{QStringLiteral("url ") + QString::fromLatin1(kOnlineHelpAddress),
                           QStringLiteral("url ") + QString::fromLatin1(kVideoAddress), QStringLiteral("editor")}));
    EXPECT_EQ(Texts(), QStringList{});
    // With the shell set to fail, N14Click shows a could-not-open message that lists the editor
    // candidates.
    rig.services.shell.SetSucceed(false);
    exporter.N14Click();
    EXPECT_EQ(Texts(), QStringList{platform::CouldNotOpenText(QStringLiteral("a text editor"),
                                                              platform::TextEditorCandidates())});
}

} // namespace
