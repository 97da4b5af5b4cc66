#include "platform/qt/PrintDialogs.h"

#include "platform/FileIO.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

// Before the dialog's own check of its output file, which opens the file to see that it can be
// written (a FIFO would hold it for good) and then deletes what it made (a link whose target does
// not exist yet would go, not the target): a file that is neither regular nor a folder is refused
// in the dialog, and a link is handed to that check as its target. False to keep the dialog open;
// `chosen` receives the name the user gave when the check saw another.
bool CheckOutputFile(QPrintDialog &dialog, QString &chosen) {
    auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!file || !file->isEnabled() || file->text().isEmpty())
        return true;
    const QString typed = file->text();
    const QString target =
        QFile::decodeName(QByteArray::fromStdString(LinkTarget(QFile::encodeName(typed).toStdString())));
    const QFileInfo info(target);
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QMessageBox::warning(
            &dialog, dialog.windowTitle(),
            QString::fromLocal8Bit(PrintFailedText(QFile::encodeName(typed).toStdString(), kNotRegularReason)));
        return false;
    }
    if (target != typed) {
        chosen = typed;
        file->setText(target);
    }
    return true;
}

} // namespace

bool QtPrintDialogs::ExecPrintDialog(QPrinter &printer, const QString &title) {
    QPrintDialog dialog(&printer, parent_);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    QString chosen;
    auto *buttons = dialog.findChild<QDialogButtonBox *>();
    if (buttons && dialog.metaObject()->indexOfMethod("_q_checkFields()") >= 0) {
        // The dialog's Print button runs its check of the fields; this check comes first.
        QObject::disconnect(buttons, &QDialogButtonBox::accepted, &dialog, nullptr);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, &chosen] {
            if (!CheckOutputFile(dialog, chosen))
                return;
            QMetaObject::invokeMethod(&dialog, "_q_checkFields");
            // Still open (the user would not replace the file): the field shows the name typed.
            auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
            if (dialog.result() != QDialog::Accepted && file && !chosen.isEmpty()) {
                file->setText(chosen);
                chosen.clear();
            }
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!chosen.isEmpty() && printer.outputFileName() != chosen)
        printer.setOutputFileName(chosen); // the user's name; a write follows its link again
    return true;
}

} // namespace platform
