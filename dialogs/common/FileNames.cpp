/*
 * Builds the file names and user messages around a save or print: an extension swap, the folder a
 * file dialog opens in, and the replace, changed-on-disk and failure texts. The two failure texts
 * pass the path to the platform code in the system's file-name encoding and read its answer back
 * as local 8-bit text.
 */
#include "dialogs/common/FileNames.h"

#include "platform/FileIO.h"

#include <QFile>
#include <QFileInfo>

QString ChangeFileExt(const QString &path, const QString &extension) {
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const int dot = int(path.lastIndexOf(QLatin1Char('.')));
    // The dot must fall inside the last name and not be its first character. "/a/song.txt" has
    // slash 2 and dot 7, so it gives "/a/song" plus the extension. "/a/.cfg" has dot 3, which is
    // not above 3, so the extension is appended.
    if (dot > slash + 1) // a leading dot names a hidden file, not an extension
        return path.left(dot) + extension;
    return path + extension;
}

QString DialogStartFolder(const QString &lastDir) {
    if (!lastDir.isEmpty() && QFileInfo(lastDir).isDir())
        return lastDir;
    return QString();
}

QString ReplaceQuestion(const QString &path) {
    return path + QStringLiteral(" already exists.\rDo you want to replace it?");
}

QString ChangedOnDiskQuestion(const QString &path) {
    return path + QStringLiteral(" was changed by another program since it was opened. Replace it with this version?");
}

QString SaveFailedText(const QString &path, const std::string &reason) {
    return QString::fromLocal8Bit(platform::SaveFailedText(QFile::encodeName(path).toStdString(), reason));
}

QString PrintFailedText(const QString &path, const std::string &reason) {
    return QString::fromLocal8Bit(platform::PrintFailedText(QFile::encodeName(path).toStdString(), reason));
}
