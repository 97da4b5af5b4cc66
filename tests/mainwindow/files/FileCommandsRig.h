/*
 * Collects what the file commands need from a main window into one test object: a song document,
 * program options, scripted services and a TEditorView value. Parts builds the TFileParts whose
 * callbacks send song reads and writes through the real document, count them, and pass failures to
 * the scripted message service. Its editor callbacks change the current tab's lines in memory.
 * Those callbacks capture this, so a FileRig must outlive any commands built from its parts.
 * FileRigTest constructs the Qt application, a temporary folder and the rig, in that order.
 */
#pragma once
// The window's side of the file commands: the song document in memory, the real song file
// reader and writer, the scripted dialogs, and the editor as the current tab's lines.
#include "QtTestApp.h"

#include "mainwindow/files/FileCommands.h"
#include "mainwindow/playback/Playback.h"
#include "platform/qt/TestServices.h"
#include "song/NewSong.h"
#include "song/SongDocument.h"
#include "song/SongFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

struct FileRig {
    platform::TestServices services;
    TSongDocument doc;
    // These refer into doc, so they must stay declared after it, because members are initialized
    // in declaration order.
    TSongModel &song = doc.Song;
    TDrumPart &drums = doc.Drums;
    ProgramOptions options;
    TPlayState play; // nothing plays
    QString untitledFolder;
    TEditorView view;
    // Counted on every call, including calls that fail.
    int reads = 0, writes = 0;
    // A failingLine of -1 means ShowFailingLine has not been called yet.
    int failingTab = 0, failingLine = -1;

    explicit FileRig(const QString &untitled) : untitledFolder(untitled) { ResetSong(); }

    QString FileName() const { return QString::fromStdString(doc.FileName); }
    void SetFileName(const QString &path) { doc.FileName = path.toStdString(); }
    bool AnyTabModified() const { return doc.AnyTabModified(); }
    // A not-found result returns false with no message here. Any other failure passes the
    // document's message to the scripted message service.
    bool ReadSong(const QString &path) {
        ++reads;
        const TDocumentResult r = doc.Read(QFile::encodeName(path).toStdString());
        if (!r.ok && !r.notFound)
            services.messages.Error(QString::fromStdString(r.message));
        return r.ok;
    }
    bool WriteSong(const QString &path) {
        ++writes;
        const TDocumentResult r = doc.Write(QFile::encodeName(path).toStdString());
        if (!r.ok)
            services.messages.Error(QString::fromStdString(r.message));
        return r.ok;
    }
    // Clears the document and names it after the untitled song path in untitledFolder. The
    // constructor calls it, so each rig starts from that name.
    void ResetSong() { doc.Reset(UntitledSongPath(untitledFolder.toStdString())); }

    // The file commands' (or the export's) parts on this stand-in.
    TFileParts Parts(TFileWidgets widgets = {}, std::function<TPlaySettings()> playSettings = {}) {
        // Every callback that captures this reaches back into the rig, so the commands given these
        // parts depend on the rig staying alive.
        return TFileParts{
            .Document = doc,
            .Options = options,
            .Services = services.Get(),
            .PlayState = play,
            .Widgets = widgets,
            .Calls = {.SetCaptionFromFileName = [] {},
                      .ReadSong = [this](const QString &path) { return ReadSong(path); },
                      .WriteSong = [this](const QString &path) { return WriteSong(path); },
                      .ResetSong = [this] { ResetSong(); },
                      .StoreTabText = [] {},
                      .ReplaceEditorLines =
                          [this](const QStringList &lines) {
                              // Replaces the current tab's lines and marks that tab modified, so
                              // an imported text counts as an unsaved change.
                              auto &l = song.Lines(song.CurrentTab);
                              l.clear();
                              for (const QString &s : lines)
                                  l.push_back(s.toStdString());
                              song.Current().Modified = true;
                          },
                      .EditorView = [this] { return view; },
                      .RestoreEditorView = [this](const TEditorView &v, bool) { view = v; },
                      .SetBusyCursor = [](bool) {},
                      .ShowFailingLine =
                          [this](int tab, int line) {
                              // Records the tab and line rather than moving any editor there.
                              failingTab = tab;
                              failingLine = line;
                          },
                      .PlaySettings = std::move(playSettings)},
        };
    }
};

// A file rig on a folder of its own, with the application made before any widget.
class FileRigTest : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return dir.filePath(name); }
    QStringList Texts() { return rig.services.messages.Texts(); }

    // Declared first, so the application exists before dir, rig or any QAction a test creates.
    struct AppFirst {
        AppFirst() { TwTestApp(); }
    } appFirst;
    QTemporaryDir dir;
    // Needs dir.path(), so dir is declared before it.
    FileRig rig{dir.path()};
};
