/*
 * Runs the File menu's song commands. Each command first checks the play state, then goes through
 * the save question, a file dialog or message box from the platform services, and the window's
 * calls that read, write or replace the editor's lines. The song's file name lives in the document
 * and changes only through SetFileName, which also refreshes the caption. The recent list is kept
 * in Options.RecentFiles as QStrings and converted to local-encoded strings for the list rules and
 * back; every change of it ends in UpdateRecentMenu.
 */
#include "mainwindow/files/FileCommands.h"

#include "mainwindow/common/Commands.h"
#include "mainwindow/editor/EditorView.h"
#include "mainwindow/rules/PlayState.h"
#include "platform/FileIO.h"
#include "platform/qt/Services.h"
#include "song/SongDocument.h"
#include "song/SongModel.h"
#include "song/TextExport.h"
#include "song/TextUtil.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>
#include <QTimer>

namespace {

// An empty path is returned unchanged; any other becomes absolute against the current folder.
QString Absolute(const QString &path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); }

QString FolderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

// Local and FromLocal convert between QString and the file system's byte encoding, so the recent
// list rules and the file reader see the same bytes the system uses.
std::string Local(const QString &path) { return QFile::encodeName(path).toStdString(); }
QString FromLocal(const std::string &path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

} // namespace

QString TextImportTooBigText(const QString &path, qint64 bytes) {
    // A fixed English-US locale groups thousands with commas whatever the machine's locale, giving
    // "16,777,216" for the limit.
    const QLocale grouped(QLocale::English, QLocale::UnitedStates);
    return path + QStringLiteral(" has ") + grouped.toString(bytes) +
           QStringLiteral(" bytes, more than a text file to open may have (") +
           grouped.toString(qint64(kMaxTextImportBytes)) + QStringLiteral(").");
}

QString TextIntoDrumsText(const QString &path) {
    return path + QStringLiteral(" is a text file: its lines open into an instrument tab, and the Drums tab has none. "
                                 "Choose another tab and open it again.");
}

bool IsTextImportFile(const QString &path) {
    // suffix() is the text after the last dot, so "song.backup.TXT" gives "txt" and counts as
    // text; a name without a dot gives an empty suffix and does not.
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == QStringLiteral("txt") || ext == QStringLiteral("frt") || ext == QStringLiteral("lwm") ||
           ext == QStringLiteral("plw");
}

TFileCommands::TFileCommands(const TFileParts &parts, QObject *parent) : QObject(parent), p_(parts) {}

void TFileCommands::BindCommands(TCommands &c) {
    c.Bind("NewSong1", TArea::Files, [this] { NewSong1Click(); });
    c.Bind("OpenSong1", TArea::Files, [this] { OpenSong1Click(); });
    c.Bind("SaveSong1", TArea::Files, [this] { SaveSong1Click(); });
    c.Bind("SaveSongAs1", TArea::Files, [this] { SaveSongAs1Click(); });
    c.Bind("TextFile1", TArea::Files, [this] { TextFile1Click(); });
    // The names run "Recent11" to "Recent61": i = 0 gives "Recent" + "1" + "1". Each lambda
    // captures its own index.
    for (int i = 0; i < kRecentCount; ++i)
        c.Bind("Recent" + std::to_string(i + 1) + "1", TArea::Files, [this, i] { RecentClick(i); });
}

QString TFileCommands::FileName() const { return QString::fromStdString(p_.Document.FileName); }

void TFileCommands::SetFileName(const QString &absolutePath) {
    p_.Document.FileName = absolutePath.toStdString();
    p_.Calls.SetCaptionFromFileName();
}

TRecentList TFileCommands::RecentList() const {
    TRecentList list;
    // All six slots are copied in order, empty ones included, so positions stay aligned with the
    // menu items.
    for (int i = 0; i < kRecentCount; ++i)
        list[size_t(i)] = Local(p_.Options.RecentFiles[size_t(i)]);
    return list;
}

void TFileCommands::SetRecentList(const TRecentList &list) {
    for (int i = 0; i < kRecentCount; ++i)
        p_.Options.RecentFiles[size_t(i)] = FromLocal(list[size_t(i)]);
    UpdateRecentMenu();
}

void TFileCommands::UpdateRecentMenu() {
    const TRecentList list = RecentList();
    for (int i = 0; i < kRecentCount; ++i) {
        QAction *item = p_.Widgets.RecentItems[size_t(i)];
        if (!item)
            continue;
        // The item's data keeps the raw path while its caption comes from RecentMenuCaption; an
        // empty entry hides the item.
        const std::string &entry = list[size_t(i)];
        item->setText(FromLocal(RecentMenuCaption(entry)));
        item->setData(FromLocal(entry));
        item->setVisible(!entry.empty());
    }
}

bool TFileCommands::AskSaveChanges() {
    // With no tab modified there is nothing to lose, so no question is asked.
    if (!p_.Document.AnyTabModified())
        return true;
    const int answer =
        p_.Services.messages.Question(QStringLiteral("Save changes to ") + FileName() + QStringLiteral("?"));
    // Yes saves under the current name; a refused replace or a failed write returns false, so the
    // caller stops as on Cancel. Any answer other than Yes or No also gives false.
    if (answer == platform::mrYes) {
        const QString path = Absolute(FileName());
        return ConfirmReplace(path) && p_.Calls.WriteSong(path);
    }
    return answer == platform::mrNo;
}

bool TFileCommands::ConfirmReplace(const QString &path) {
    if (!QFileInfo::exists(path))
        return true;
    // A new song is named "Untitled.twd" without a dialog: an earlier song of that name is not its own.
    // Its own file is replaced without a word unless another program saved over it meanwhile.
    QString question = ReplaceQuestion(path);
    // The song's own file is the one it was last read from or written to; it is replaced silently
    // unless SongFileChangedOnDisk reports that it changed since.
    if (path == Absolute(QString::fromStdString(p_.Document.SongFilePath))) {
        if (!p_.Document.SongFileChangedOnDisk())
            return true;
        question = ChangedOnDiskQuestion(path);
    }
    return p_.Services.messages.Question(question, platform::mbYesNo) == platform::mrYes;
}

void TFileCommands::NewSong1Click() {
    // Busy is checked first, so no question appears while anything plays or runs.
    if (p_.PlayState.Busy() || !AskSaveChanges())
        return;
    p_.Calls.ResetSong();
}

void TFileCommands::OpenSong1Click() {
    if (p_.PlayState.Busy() || !AskSaveChanges())
        return;
    platform::FileDialogRequest r;
    r.title = QStringLiteral("Open");
    r.directory = DialogStartFolder(p_.Options.Lastdir);
    r.defaultSuffix = QStringLiteral("twd");
    r.filter = platform::FilterFromPipes(QString::fromLatin1(kOpenFilter));
    r.confirmOverwrite = false;
    const QString chosen = p_.Services.files.GetOpenFileName(r);
    if (chosen.isEmpty())
        return;
    const QString path = Absolute(chosen);
    // Whatever is there is tried, so that a FIFO or a device is named as what it is.
    if (!QFileInfo::exists(path)) {
        p_.Services.messages.Error(path + QStringLiteral(" doesn't exist!"));
        return;
    }
    // Text files are recognised by extension before the song reader is tried; on the Drums tab
    // only a message is shown and the song is untouched.
    if (IsTextImportFile(path)) {
        if (p_.Document.Song.Current().Kind == TKind::Drums)
            p_.Services.messages.ShowMessage(TextIntoDrumsText(path));
        else
            ImportTextFile(path);
        return;
    }
    // On a failed read the recent list and the last folder stay as they were; they change only
    // after a successful read.
    if (!p_.Calls.ReadSong(path)) {
        p_.Services.messages.ShowMessage(QStringLiteral("Open Failed"));
        return;
    }
    TRecentList list = RecentList();
    AddRecentFile(list, Local(path));
    SetRecentList(list);
    p_.Options.Lastdir = FolderOf(path);
    p_.Options.LastFileName = path;
}

bool TFileCommands::ImportTextFile(const QString &path) {
    std::vector<uint8_t> raw;
    std::string reason;
    // The read is capped at kMaxTextImportBytes; on TooBig the reported size is taken from
    // QFileInfo, since nothing was read.
    switch (platform::ReadWholeFile(Local(path), raw, kMaxTextImportBytes, &reason)) {
    case platform::TReadFile::Ok:
        break;
    case platform::TReadFile::TooBig:
        p_.Services.messages.Error(TextImportTooBigText(path, QFileInfo(path).size()));
        return false;
    case platform::TReadFile::NotFound:
        // NotFound carries no reason text of its own, so one is supplied and the message is shared
        // with Failed.
        reason = "No such file or directory";
        [[fallthrough]];
    case platform::TReadFile::Failed:
        p_.Services.messages.Error(QStringLiteral("Can't read ") + path + QStringLiteral(": ") +
                                   QString::fromLocal8Bit(reason));
        return false;
    }
    const QByteArray bytes(reinterpret_cast<const char *>(raw.data()), qsizetype(raw.size()));
    // UTF-8 when it is valid UTF-8, else the Windows text these files were written in.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromStdString(Cp1252ToUtf8(std::string_view(bytes.constData(), size_t(bytes.size()))));
    // CRLF is replaced before lone CRs, so "a\r\nb" gives two lines, not three.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // One trailing newline is dropped, so "a\nb\n" gives ["a","b"]; an empty file gives no lines
    // rather than one empty line.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    p_.Calls.ReplaceEditorLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    return true;
}

void TFileCommands::SaveSong1Click() {
    if (p_.PlayState.Busy())
        return;
    // The name is updated only when ConfirmReplace agrees and the write succeeds.
    const QString path = ChangeFileExt(Absolute(FileName()), QStringLiteral(".twd"));
    if (ConfirmReplace(path) && p_.Calls.WriteSong(path))
        SetFileName(path);
}

void TFileCommands::SaveSongAs1Click() {
    if (p_.PlayState.Busy())
        return;
    platform::FileDialogRequest r;
    r.title = QStringLiteral("Save As");
    r.fileName = FileName();
    r.directory = DialogStartFolder(p_.Options.Lastdir);
    r.defaultSuffix = QStringLiteral("twd");
    r.filter = platform::FilterFromPipes(QString::fromLatin1(kSaveAsFilter));
    // Save As skips ConfirmReplace because the dialog itself asks about overwriting.
    r.confirmOverwrite = true;
    const QString chosen = p_.Services.files.GetSaveFileName(r);
    if (chosen.isEmpty())
        return;
    const QString path = Absolute(chosen);
    if (!p_.Calls.WriteSong(path))
        return; // the song keeps its old name: nothing was written under the new one
    SetFileName(path);
    p_.Options.Lastdir = FolderOf(path);
}

void TFileCommands::RecentClick(int index) {
    // An index outside 0..5 is ignored.
    if (index < 0 || index >= kRecentCount)
        return;
    OpenRecentFile(p_.Options.RecentFiles[size_t(index)]);
}

void TFileCommands::OpenRecentFile(const QString &entry) {
    if (entry.isEmpty() || p_.PlayState.Busy() || !AskSaveChanges())
        return;
    const QString path = Absolute(entry);
    if (QFileInfo::exists(path)) {
        // LastFileName changes only when the read succeeds.
        if (p_.Calls.ReadSong(path))
            p_.Options.LastFileName = path;
    } else {
        p_.Services.messages.Error(QStringLiteral("File not found: ") + path);
    }
    // Found or not, the chosen entry becomes the newest.
    TRecentList list = RecentList();
    // The raw entry, not its absolute form, is promoted, so it matches the stored entry.
    PromoteRecentFile(list, Local(entry));
    SetRecentList(list);
}

void TFileCommands::TextFile1Click() {
    if (p_.PlayState.Busy())
        return;
    // The view is saved and the text stored first, so the export sees the editor's current text;
    // the view is restored at the end whatever the dialog's outcome.
    const TEditorView view = p_.Calls.EditorView();
    p_.Calls.StoreTabText();
    TSongModel &song = p_.Document.Song;
    platform::FileDialogRequest r;
    r.title = QStringLiteral("Save Text File");
    r.fileName = FromLocal(ProposeTextExportName(Local(Absolute(FileName())), song.Current().Name));
    r.directory = DialogStartFolder(p_.Options.Lastdir);
    r.defaultSuffix = QStringLiteral("txt");
    r.filter = platform::FilterFromPipes(QString::fromLatin1(kTextFilter));
    r.confirmOverwrite = true;
    const QString chosen = p_.Services.files.GetSaveFileName(r);
    if (!chosen.isEmpty()) {
        const std::string name = Local(Absolute(chosen));
        std::string reason;
        // The first write does not overwrite; NeedsConfirmation leads to a question naming the
        // path TextExportPath gives, and only Yes writes again with overwrite.
        TTextExportResult result = WriteTextExport(name, song, false, &reason);
        const QString written = FromLocal(TextExportPath(name));
        if (result == TTextExportResult::NeedsConfirmation &&
            p_.Services.messages.Question(ReplaceQuestion(written), platform::mbYesNo) == platform::mrYes)
            result = WriteTextExport(name, song, true, &reason);
        // Answering No leaves the result at NeedsConfirmation, so nothing is reported.
        if (result == TTextExportResult::Failed)
            p_.Services.messages.Error(SaveFailedText(written, reason));
    }
    p_.Calls.RestoreEditorView(view, view.HasSelection);
}

void TFileCommands::LabelSaveClick() {
    p_.Calls.SetBusyCursor(true);
    // A short pause that keeps the window painting, so the click is seen to happen.
    QEventLoop wait;
    // The timer has the loop as its context, so quit reaches only this loop; exec keeps handling
    // events for the 250 ms.
    QTimer::singleShot(250, &wait, &QEventLoop::quit);
    wait.exec();
    p_.Calls.SetBusyCursor(false);
    // The busy cursor is cleared before saving, so any question Save asks shows with the normal
    // cursor.
    SaveSong1Click();
}
