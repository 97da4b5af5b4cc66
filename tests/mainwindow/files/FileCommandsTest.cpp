/*
 * Tests TFileCommands against the FileRig. Each test queues dialog paths and message-box answers
 * in the scripted services, runs a command such as New, Open, Save, Save As, a recent entry or
 * text export, and then checks the document's lines, name and modified flags, the files on disk,
 * the recent list and options, and the exact messages shown. Answers are handed out in the order
 * the command asks, and a question with no queued answer counts as unscripted. The fixture gives
 * the commands kRecentCount QActions as recent-menu items. A last test checks which names count as
 * text imports.
 */
#include "FileCommandsRig.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class FileCommandsTest : public FileRigTest {
protected:
    // The commands keep raw pointers to these actions, so the actions are made before the commands
    // are built.
    FileCommandsTest() {
        for (int i = 0; i < kRecentCount; ++i) {
            actions[size_t(i)] = std::make_unique<QAction>();
            items[size_t(i)] = actions[size_t(i)].get();
        }
        commands = std::make_unique<TFileCommands>(rig.Parts({.RecentItems = items}));
    }
    // A song file with one piano line `line`.
    QString MakeSong(const QString &name, const std::string &line) {
        TSongModel s;
        TDrumPart d;
        ResetSongModel(s, d);
        s.Lines(1) = {line};
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(WriteSongFile(QFile::encodeName(Path(name)).toStdString(), s, d));
        return Path(name);
    }
    // Changing the lines alone is not enough: the tab's Modified flag is what makes New, Open and
    // Recent ask the save question.
    void Modify() {
        rig.song.Lines(1) = {"edited"};
        rig.song.Tab(1).Modified = true;
    }

    // Declared before commands, so on destruction the commands go first while the QActions they
    // point to still exist.
    std::array<std::unique_ptr<QAction>, kRecentCount> actions;
    std::array<QAction *, kRecentCount> items{};
    std::unique_ptr<TFileCommands> commands;
};

const std::string kLine = "C, 60, x, x, x, x, x, x, x, x, x, Q";

TEST_F(FileCommandsTest, NewOpenAndRecentAskNothingWhileNothingIsModified) {
    const QString song = MakeSong("a.twd", kLine);
    // No answers are queued, so any question would show in the message count. New only resets the
    // song, so the two reads belong to Open and the recent entry.
    rig.options.RecentFiles[0] = song;
    commands->NewSong1Click();
    rig.services.files.QueuePath(song);
    commands->OpenSong1Click();
    commands->RecentClick(0);
    EXPECT_EQ(rig.services.messages.Count(), 0);
    EXPECT_EQ(rig.reads, 2);
}

TEST_F(FileCommandsTest, TheSaveQuestionOnNew) {
    // Cancel: nothing changes.
    Modify();
    const QString untitled = rig.FileName();
    // Answers are queued before each call, and the scripted message service hands them out in
    // order.
    rig.services.messages.QueueAnswer(platform::mrCancel);
    commands->NewSong1Click();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Save changes to ") + untitled + QStringLiteral("?")});
    EXPECT_EQ(rig.song.Lines(1), std::vector<std::string>{"edited"});
    EXPECT_TRUE(rig.AnyTabModified());
    // No: the song goes.
    rig.services.messages.QueueAnswer(platform::mrNo);
    commands->NewSong1Click();
    EXPECT_TRUE(rig.song.Lines(1).empty());
    // No discards the changes without writing, so the untitled file still does not exist.
    EXPECT_FALSE(QFileInfo::exists(untitled));
    // Yes on an untitled song: saved under its untitled name in the per-user folder first.
    Modify();
    rig.services.messages.QueueAnswer(platform::mrYes);
    commands->NewSong1Click();
    EXPECT_TRUE(QFileInfo::exists(untitled));
    // The untitled name lies in the folder given to the rig, which here is the test's temporary
    // folder.
    EXPECT_EQ(QFileInfo(untitled).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_TRUE(rig.song.Lines(1).empty());
}

TEST_F(FileCommandsTest, AFailedSaveCountsAsCancel) {
    Modify();
    // The named folder does not exist, so every save fails. After Yes to the save question, each
    // command must then stop as if cancelled.
    rig.SetFileName(Path("no such folder/song.twd"));
    const QString song = MakeSong("b.twd", kLine);
    rig.options.RecentFiles[0] = song;
    for (const auto &command : std::vector<std::function<void()>>{[&] { commands->NewSong1Click(); },
                                                                  [&] {
                                                                      rig.services.files.QueuePath(song);
                                                                      commands->OpenSong1Click();
                                                                  },
                                                                  [&] { commands->RecentClick(0); }}) {
        // Each command asks once, so one answer is queued per pass.
        rig.services.messages.QueueAnswer(platform::mrYes);
        command();
        EXPECT_EQ(rig.song.Lines(1), std::vector<std::string>{"edited"});
        EXPECT_EQ(rig.FileName(), Path("no such folder/song.twd"));
    }
    // No read happened, because every command stopped before loading.
    EXPECT_EQ(rig.reads, 0);
    EXPECT_EQ(rig.services.files.Requests().size(), 0u); // Open stopped before its dialog
}

TEST_F(FileCommandsTest, OpenReadsTheSongUnderItsAbsoluteNameAndListsIt) {
    const QString song = MakeSong("c.twd", kLine);
    rig.options.Lastdir = dir.path();
    const QString old = QDir::currentPath();
    // The dialog answers with a relative name, which is resolved against the current folder. The
    // old current folder is restored at once so later tests are unaffected.
    QDir::setCurrent(dir.path());
    rig.services.files.QueuePath(QStringLiteral("c.twd")); // a relative answer
    commands->OpenSong1Click();
    QDir::setCurrent(old);
    EXPECT_EQ(rig.FileName(), QFileInfo(song).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(rig.FileName()).isAbsolute());
    EXPECT_EQ(rig.song.Lines(1), std::vector<std::string>{kLine});
    EXPECT_EQ(rig.options.RecentFiles[0], rig.FileName());
    EXPECT_EQ(rig.options.Lastdir, QFileInfo(song).absolutePath());
    EXPECT_EQ(rig.options.LastFileName, rig.FileName());
    const auto &request = rig.services.files.Requests().back().request;
    // The dialog opens in Lastdir and defaults to the twd suffix.
    EXPECT_EQ(request.directory, dir.path());
    EXPECT_EQ(request.defaultSuffix, QStringLiteral("twd"));
    EXPECT_TRUE(
        request.filter.startsWith(QStringLiteral("Tarrowind Files (*.twd);;Tarrowind Version 1 Files (*.tw1)")));
    // Only one recent entry is filled, so only the first menu item is shown.
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_FALSE(items[1]->isVisible());
}

TEST_F(FileCommandsTest, AMissingOrCorruptFileIsNeverOpenedNorNamed) {
    const QString before = rig.FileName();
    rig.song.Lines(1) = {"kept"};
    rig.services.files.QueuePath(Path("gone.twd"));
    commands->OpenSong1Click();
    // A missing file is reported once and is not read as a song.
    EXPECT_EQ(Texts().last(), Path("gone.twd") + QStringLiteral(" doesn't exist!"));

    QFile bad(Path("bad.twd"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is no deflate stream");
    bad.close();
    rig.services.files.QueuePath(Path("bad.twd"));
    commands->OpenSong1Click();
    // mid(1) skips the missing-file message. A corrupt song gives the reader's own message
    // followed by Open Failed.
    EXPECT_EQ(Texts().mid(1),
              (QStringList{QString::fromLatin1(kCorruptSongMessage.data()), QStringLiteral("Open Failed")}));
    EXPECT_EQ(rig.FileName(), before);
    EXPECT_EQ(rig.song.Lines(1), std::vector<std::string>{"kept"});
    // Neither failed open changed the name, the lines, the recent list or the last file name.
    EXPECT_TRUE(rig.options.RecentFiles[0].isEmpty());
    EXPECT_TRUE(rig.options.LastFileName.isEmpty());
}

TEST_F(FileCommandsTest, AFifoOrAnOversizedTextIsRefusedWithItsReason) {
    rig.song.Lines(1) = {"kept"};
    // mkfifo makes named pipes, which exist but are not regular files.
    for (const char *name : {"pipe.twd", "pipe.txt"})
        ASSERT_EQ(::mkfifo(QFile::encodeName(Path(QString::fromLatin1(name))).constData(), 0644), 0);
    QFile big(Path("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // resize makes the file one byte longer than kMaxTextImportBytes without writing any contents.
    ASSERT_TRUE(big.resize(qint64(kMaxTextImportBytes) + 1));
    big.close();
    for (const char *name : {"pipe.twd", "pipe.txt", "big.txt"}) {
        rig.services.files.QueuePath(Path(QString::fromLatin1(name)));
        commands->OpenSong1Click();
    }
    const QString notRegular = QStringLiteral(": Not a regular file");
    // A refused song file gets the read error followed by Open Failed. A refused text file gets a
    // single message, and the oversized one shows both sizes with thousands separators.
    EXPECT_EQ(Texts(),
              (QStringList{QStringLiteral("Can't read ") + Path("pipe.twd") + notRegular, QStringLiteral("Open Failed"),
                           QStringLiteral("Can't read ") + Path("pipe.txt") + notRegular,
                           Path("big.txt") + QStringLiteral(" has 16,777,217 bytes, more than a text "
                                                            "file to open may have (16,777,216).")}));
    EXPECT_TRUE(rig.song.Lines(1) == std::vector<std::string>{"kept"}); // not the 16 MiB, nor printed
}

TEST_F(FileCommandsTest, ATextFileInCapitalsFillsTheEditorAndLeavesTheSongsNameAlone) {
    QFile text(Path("CHORDS.TXT"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // CR LF and a lone CR both end a line. The text splits into the chord line, the tempo line, an
    // empty line between the two CRs, and last: four lines in all.
    text.write("G, 3, 2, 0, 0, 0, 3, Q\r\n*Tempo 90\r\rlast\r\n");
    text.close();
    const QString name = rig.FileName();
    rig.services.files.QueuePath(Path("CHORDS.TXT"));
    commands->OpenSong1Click();
    EXPECT_EQ(rig.song.Lines(1), (std::vector<std::string>{"G, 3, 2, 0, 0, 0, 3, Q", "*Tempo 90", "", "last"}));
    // Text import fills only the editor. The song keeps its name, the recent list and Lastdir stay
    // empty, and the tab is marked modified so the text can be saved.
    EXPECT_EQ(rig.FileName(), name);
    EXPECT_TRUE(rig.options.RecentFiles[0].isEmpty());
    EXPECT_TRUE(rig.options.Lastdir.isEmpty());
    EXPECT_TRUE(rig.song.Tab(1).Modified);
}

TEST_F(FileCommandsTest, ATextFileReadsAsUtf8OrElseAsWindowsText) {
    const struct {
        const char *bytes;
        const char *line; // UTF-8
    } cases[] = {
        {"\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n", "\xC3\xA9t\xC3\xA9"},                                 // UTF-8 with a BOM
        {"caf\xE9 \xBD\r\n", "caf\xC3\xA9 \xC2\xBD"},                                             // Latin-1
        {"\x93quoted\x94 \x80 \x85", "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x82\xAC \xE2\x80\xA6"}, // Windows
    };
    for (const auto &c : cases) {
        // Each case overwrites the same file, and Truncate drops the bytes of the previous case.
        QFile text(Path("in.txt"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
        text.write(c.bytes);
        text.close();
        rig.song.Tab(1).Modified = false; // no save question between the files
        rig.services.files.QueuePath(Path("in.txt"));
        commands->OpenSong1Click();
        // Streaming c.bytes names the failing case in the report.
        EXPECT_EQ(rig.song.Lines(1), std::vector<std::string>{c.line}) << c.bytes;
    }
}

TEST_F(FileCommandsTest, ATextFileIsNotTakenIntoTheDrumsTab) {
    // Finds the first drums tab from tab 1 onward. The loop relies on a fresh song having one.
    int drums = 1;
    while (rig.song.Tab(drums).Kind != TKind::Drums)
        ++drums;
    rig.song.CurrentTab = drums;
    QFile text(Path("in.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("C, x, 3, 2, 0, 1, 0, Q\n");
    text.close();
    rig.services.files.QueuePath(Path("in.txt"));
    commands->OpenSong1Click();
    // The import is refused with one message, and the drums tab is neither filled nor marked
    // modified.
    EXPECT_TRUE(rig.song.Lines(drums).empty());
    EXPECT_FALSE(rig.song.Tab(drums).Modified);
    EXPECT_EQ(rig.services.messages.Texts(), QStringList{TextIntoDrumsText(Path("in.txt"))});
}

TEST_F(FileCommandsTest, AFirstVersionSongSavesAsTwdBesideIt) {
    const QString tw1 = MakeSong("old.tw1", kLine);
    rig.services.files.QueuePath(tw1);
    commands->OpenSong1Click();
    // Opening a first-version file keeps its own name until the next save.
    ASSERT_EQ(rig.FileName(), tw1);
    // Save writes beside the first-version file with the twd extension and takes that name,
    // without a dialog. The only recorded request is Open's.
    commands->SaveSong1Click();
    EXPECT_EQ(rig.FileName(), Path("old.twd"));
    EXPECT_TRUE(QFileInfo::exists(Path("old.twd")));
    EXPECT_EQ(rig.services.files.Requests().size(), 1u); // Save shows no dialog
}

TEST_F(FileCommandsTest, SaveAsWritesTheChosenFileAndLeavesTheRecentListAlone) {
    rig.song.Lines(1) = {kLine};
    commands->SaveSongAs1Click(); // nothing queued: cancelled
    EXPECT_EQ(rig.writes, 0);
    rig.services.files.QueuePath(Path("new.twd"));
    commands->SaveSongAs1Click();
    EXPECT_EQ(rig.FileName(), Path("new.twd"));
    EXPECT_EQ(rig.options.Lastdir, QFileInfo(Path("new.twd")).absolutePath());
    // Save As updates Lastdir, but unlike Open it does not add the file to the recent list.
    EXPECT_TRUE(rig.options.RecentFiles[0].isEmpty());
    TSongModel back;
    TDrumPart d;
    ResetSongModel(back, d);
    // Reads the written file back with the song file reader to check its content.
    ASSERT_EQ(ReadSongFile(QFile::encodeName(Path("new.twd")).toStdString(), back, d), TSongReadResult::Ok);
    EXPECT_EQ(back.Lines(1), std::vector<std::string>{kLine});
    const auto &request = rig.services.files.Requests().back().request;
    // The dialog asks before overwriting and proposes the document's current name, the untitled
    // song in the rig's folder.
    EXPECT_TRUE(request.confirmOverwrite);
    EXPECT_EQ(request.fileName, QFileInfo(Path("Untitled.twd")).absoluteFilePath());
    // A write that fails keeps the song's old name.
    rig.services.files.QueuePath(Path("missing folder/x.twd"));
    commands->SaveSongAs1Click();
    EXPECT_EQ(rig.FileName(), Path("new.twd"));
    // The report starts with Save Failed, then the path and the system's reason.
    EXPECT_TRUE(Texts().last().startsWith(QStringLiteral("Save Failed.\n") + Path("missing folder/x.twd") +
                                          QStringLiteral(": No such file or directory")));
}

TEST_F(FileCommandsTest, ANewSongAsksBeforeReplacingAnEarlierUntitledFile) {
    // Writes a file at the document's untitled path before the document itself has been saved
    // there.
    const QString untitled = MakeSong("Untitled.twd", "earlier");
    ASSERT_EQ(rig.FileName(), untitled);
    rig.song.Lines(1) = {kLine};
    const QString question = ReplaceQuestion(untitled);

    // Save: No keeps the earlier file.
    rig.services.messages.QueueAnswer(platform::mrNo);
    commands->SaveSong1Click();
    EXPECT_EQ(Texts(), QStringList{question});
    // The replace question offers only Yes and No.
    EXPECT_EQ(rig.services.messages.Shown().back().buttons, platform::mbYesNo);
    EXPECT_EQ(rig.writes, 0);
    // The save question's Yes asks too, and No there counts as Cancel.
    Modify();
    rig.services.messages.QueueAnswer(platform::mrYes);
    // The first answer is for the save question, the second for the replace question.
    rig.services.messages.QueueAnswer(platform::mrNo);
    commands->NewSong1Click();
    EXPECT_EQ(Texts().last(), question);
    EXPECT_EQ(rig.writes, 0);
    EXPECT_EQ(rig.song.Lines(1), std::vector<std::string>{"edited"});
    // Yes replaces it; from then on it is this song's own file and nothing is asked.
    rig.services.messages.QueueAnswer(platform::mrYes);
    commands->SaveSong1Click();
    EXPECT_EQ(rig.writes, 1);
    // The message count before the next save, used to show that the second save asks nothing.
    const int asked = rig.services.messages.Count();
    commands->SaveSong1Click();
    EXPECT_EQ(rig.writes, 2);
    EXPECT_EQ(rig.services.messages.Count(), asked);
    // A song read from the untitled file saves over it without a question.
    rig.ResetSong();
    ASSERT_TRUE(rig.ReadSong(untitled));
    commands->SaveSong1Click();
    EXPECT_EQ(rig.writes, 3);
    EXPECT_EQ(rig.services.messages.Count(), asked);
    // No question appeared without a queued answer.
    EXPECT_EQ(rig.services.messages.Unscripted(), 0);
}

// Two copies of the program on one song: the second one's save is not lost without a word.
TEST_F(FileCommandsTest, SaveAsksBeforeReplacingWhatAnotherProgramSavedMeanwhile) {
    const QString song = MakeSong("shared.twd", kLine);
    const auto onDisk = [&] {
        TSongModel back;
        TDrumPart d;
        ResetSongModel(back, d);
        EXPECT_EQ(ReadSongFile(QFile::encodeName(song).toStdString(), back, d), TSongReadResult::Ok);
        return back.Lines(1);
    };
    rig.services.files.QueuePath(song);
    // Open records the file, so a save by this window alone asks nothing.
    commands->OpenSong1Click();
    Modify();
    commands->SaveSong1Click(); // only this window wrote it
    EXPECT_EQ(rig.services.messages.Count(), 0);

    // Rewrites the file from outside the document, as another program would.
    MakeSong("shared.twd", "the other copy's line");
    const QString question =
        song + QStringLiteral(" was changed by another program since it was opened. Replace it with this version?");
    // No writes nothing; in the save question it counts as Cancel.
    Modify();
    rig.services.messages.QueueAnswer(platform::mrNo);
    commands->SaveSong1Click();
    rig.services.messages.QueueAnswer(platform::mrYes);
    rig.services.messages.QueueAnswer(platform::mrNo);
    // Yes to the save question leads to the replace question. No there cancels New, so the edits
    // stay.
    commands->NewSong1Click();
    ASSERT_EQ(Texts(),
              (QStringList{question, QStringLiteral("Save changes to ") + song + QStringLiteral("?"), question}));
    EXPECT_EQ(rig.services.messages.Shown().back().buttons, platform::mbYesNo);
    EXPECT_EQ(onDisk(), std::vector<std::string>{"the other copy's line"});
    EXPECT_EQ(rig.song.Lines(1), std::vector<std::string>{"edited"});
    EXPECT_TRUE(rig.AnyTabModified());
    // Yes replaces it, and this window's own save is not asked about again.
    rig.services.messages.QueueAnswer(platform::mrYes);
    commands->SaveSong1Click();
    EXPECT_EQ(onDisk(), std::vector<std::string>{"edited"});
    EXPECT_FALSE(rig.AnyTabModified());
    Modify();
    commands->SaveSong1Click();
    // Four questions in all: the three above and the one answered Yes. The last save added none.
    EXPECT_EQ(rig.services.messages.Count(), 4);
    EXPECT_EQ(rig.services.messages.Unscripted(), 0);
}

TEST_F(FileCommandsTest, RecentEntriesKeepTheirAmpersandsAndMissingOnesMoveUpAllTheSame) {
    const QString rock = MakeSong("Rock & Roll.twd", kLine);
    // Six entries, the last three empty. x.twd and gone.twd do not exist on disk.
    rig.options.RecentFiles = {Path("x.twd"), Path("gone.twd"), rock, QString(), QString(), QString()};
    commands->UpdateRecentMenu();
    // Menu texts double each ampersand, since a single one would mark a keyboard mnemonic in a
    // QAction text.
    EXPECT_EQ(items[2]->text(), Path("Rock && Roll.twd"));
    // Empty entries hide their menu items.
    EXPECT_FALSE(items[3]->isVisible());
    commands->RecentClick(2);
    EXPECT_EQ(rig.FileName(), rock);
    // The chosen entry moves to the front and those above it shift down, so {x, gone, rock}
    // becomes {rock, x, gone}.
    EXPECT_EQ(rig.options.RecentFiles[0], rock);
    EXPECT_EQ(rig.options.RecentFiles[2], Path("x.twd"));
    EXPECT_EQ(rig.services.messages.Count(), 0);

    // gone.twd, now at index 1, is reported missing, yet it still moves to the front, giving
    // {gone, rock, x}. The document stays on rock.
    commands->RecentClick(1);
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("File not found: ") + Path("gone.twd")});
    EXPECT_EQ(rig.FileName(), rock);
    EXPECT_EQ(rig.options.RecentFiles[0], Path("gone.twd"));
    EXPECT_EQ(rig.options.RecentFiles[1], rock);
}

TEST_F(FileCommandsTest, CancelInTheSaveQuestionKeepsTheRecentList) {
    const QString a = MakeSong("a.twd", kLine), b = MakeSong("b.twd", kLine);
    rig.options.RecentFiles = {a, b, QString(), QString(), QString(), QString()};
    Modify();
    // Cancel stops the recent command before it reorders the list or reads anything.
    rig.services.messages.QueueAnswer(platform::mrCancel);
    commands->RecentClick(1);
    EXPECT_EQ(rig.options.RecentFiles[0], a);
    EXPECT_EQ(rig.reads, 0);
}

TEST_F(FileCommandsTest, TextExportAsksBeforeTheForcedExtensionReplacesAnotherFile) {
    rig.song.Lines(1) = {kLine};
    rig.SetFileName(Path("Blues.twd"));
    // A caret line that must survive the export, showing the view is restored.
    rig.view.CaretLine = 3;
    QFile existing(Path("notes.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();
    // The dialog answers with a .dat name. Export forces .txt, which names the existing notes.txt
    // and so brings up the replace question.
    rig.services.files.QueuePath(Path("notes.dat"));
    rig.services.messages.QueueAnswer(platform::mrNo);
    commands->TextFile1Click();
    EXPECT_EQ(Texts(), QStringList{ReplaceQuestion(Path("notes.txt"))});
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("keep me"));
    existing.close();
    // The proposed name joins the song's base name and the current tab's name.
    EXPECT_EQ(rig.services.files.Requests().back().request.fileName, Path("Blues_Piano.txt"));

    rig.services.files.QueuePath(Path("notes.dat"));
    rig.services.messages.QueueAnswer(platform::mrYes);
    commands->TextFile1Click();
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    // Yes overwrites it with the tab's name, a blank line, the song line and three empty lines,
    // each ended by CR LF.
    EXPECT_EQ(existing.readAll(), QByteArray("Piano\r\n\r\n") + QByteArray::fromStdString(kLine) + "\r\n\r\n\r\n\r\n");
    EXPECT_EQ(rig.view.CaretLine, 3);
}

TEST_F(FileCommandsTest, TextExportReportsAWriteThatFails) {
    rig.song.Lines(1) = {kLine};
    rig.services.files.QueuePath(Path("no folder/out.txt"));
    // No folder of that name exists, so the write fails and is reported in the same form as a
    // failed Save As.
    commands->TextFile1Click();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("Save Failed.\n") + Path("no folder/out.txt") +
                                   QStringLiteral(": No such file or directory")});
}

// The editor panel's Save: a short pause in which the window goes on handling its events,
// then the plain Save, which writes a first-version song as ".twd" beside it.
TEST_F(FileCommandsTest, TheSaveLabelPausesWhileEventsRunAndThenSaves) {
    rig.SetFileName(Path("old.tw1"));
    bool eventHandledDuringThePause = false;
    // The timer can only fire if events are handled during the pause, and at 20 ms it fires before
    // the save writes anything.
    QTimer::singleShot(20, [&] { eventHandledDuringThePause = rig.writes == 0; });
    QElapsedTimer clock;
    clock.start();
    commands->LabelSaveClick();
    // The pause lasts at least 200 ms before the save.
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_TRUE(eventHandledDuringThePause);
    EXPECT_EQ(rig.writes, 1);
    EXPECT_EQ(rig.FileName(), Path("old.twd"));
    EXPECT_TRUE(QFileInfo::exists(Path("old.twd")));
}

TEST(FileNameRulesTest, IsTextImportFile) {
    // The extension match ignores case and includes .plw. A bare name without a dot does not
    // count.
    EXPECT_TRUE(IsTextImportFile(QStringLiteral("/x/A.TXT")));
    EXPECT_TRUE(IsTextImportFile(QStringLiteral("a.Plw")));
    EXPECT_FALSE(IsTextImportFile(QStringLiteral("a.twd")));
    EXPECT_FALSE(IsTextImportFile(QStringLiteral("txt")));
}

} // namespace
