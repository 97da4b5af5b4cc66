/*
 * Checks the Qt platform layer in two groups: pure helpers for file filters, line breaks and
 * locating the help document, and scripted doubles for message boxes, file dialogs, modal dialogs
 * and other services. The doubles record each request and answer from queues filled beforehand.
 * The real Qt message boxes, modal runner and print dialog are driven by a zero-delay QTimer. Its
 * callback runs only once the dialog's own event loop has started, so each test finds the active
 * modal widget, inspects it and clicks a button to end it. Widget tests use the PlatformQt
 * fixture; the others are plain TESTs.
 */
#include "platform/qt/TestServices.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace platform;

namespace {

class PlatformQt : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each test, so every widget test
    // below shares the application set up by EnsureTestApplication.
    static void SetUpTestSuite() { EnsureTestApplication(); }
};

// Each case pairs a pipe filter with its Qt form: description and pattern pairs join with ";;",
// "*.*" becomes "*", a description without parentheses gains its patterns with ';' turned into
// spaces, and a trailing description with no pattern is dropped.
TEST(FilterFromPipes, ConvertsWindowsFilters) {
    const struct {
        const char *in;
        const char *out;
    } cases[] = {
        {"Text Tab files (*.txt)|*.txt|All Files (*.*)|*.*", "Text Tab files (*.txt);;All Files (*)"},
        {"Song files|*.twd;*.tw1", "Song files (*.twd *.tw1)"},
        {"Midi (*.mid)|*.mid|dangling", "Midi (*.mid)"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FilterFromPipes(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(NormaliseLineBreaks, TurnsCarriageReturnsIntoLineBreaks) {
    // A lone \r becomes a break and \r\n stays a single break, so "\r\r" gives two breaks and
    // "\r\n" gives one.
    EXPECT_EQ(NormaliseLineBreaks(QStringLiteral("a\r\rb\r\nc\nd")), QStringLiteral("a\n\nb\nc\nd"));
}

TEST(FindHelpDocument, PrefersInstallFolderThenProgramFolder) {
    QTemporaryDir install, program;
    ASSERT_TRUE(install.isValid() && program.isValid());
    auto touch = [](const QString &path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_TRUE(FindHelpDocument(install.path(), program.path()).isEmpty());
    touch(program.filePath(QStringLiteral("Tarrowind.htm")));
    EXPECT_EQ(FindHelpDocument(install.path(), program.path()), program.filePath(QStringLiteral("Tarrowind.htm")));
    EXPECT_EQ(FindHelpDocument(QString(), program.path()), program.filePath(QStringLiteral("Tarrowind.htm")));
    touch(install.filePath(QStringLiteral("Tarrowind.html")));
    // Once the install folder holds the .html document, it wins over the program folder's .htm
    // one.
    EXPECT_EQ(FindHelpDocument(install.path(), program.path()), install.filePath(QStringLiteral("Tarrowind.html")));
    // A folder named like the document is not a document.
    QDir(install.path()).rename(QStringLiteral("Tarrowind.html"), QStringLiteral("x"));
    // A directory now stands where the install document was, so the search has to fall back to the
    // program folder.
    QDir(install.path()).mkdir(QStringLiteral("Tarrowind.html"));
    EXPECT_EQ(FindHelpDocument(install.path(), program.path()), program.filePath(QStringLiteral("Tarrowind.htm")));
}

// Queued answers are used in order; each shown box is recorded with its kind, caption, text and
// answer, whether scripted or not.
TEST(ScriptedMessageBoxes, RecordsTextsAndAnswersFromQueue) {
    ScriptedMessageBoxes boxes;
    boxes.QueueAnswer(mrNo);
    EXPECT_EQ(boxes.Question(QStringLiteral("Save changes to a.twd?")), mrNo);
    boxes.Warning(QStringLiteral("careful"));
    EXPECT_EQ(boxes.Unscripted(), 0);
    // Unscripted questions take the safe way out and are counted.
    EXPECT_EQ(boxes.Question(QStringLiteral("q1")), mrCancel);
    // With only Yes and No offered, the unscripted default is mrNo, because there is no Cancel to
    // return.
    EXPECT_EQ(boxes.Question(QStringLiteral("q2"), mbYesNo), mrNo);
    EXPECT_EQ(boxes.Unscripted(), 2);
    EXPECT_EQ(boxes.Texts(), (QStringList{"Save changes to a.twd?", "careful", "q1", "q2"}));
    EXPECT_EQ(boxes.Shown()[1].kind, TMessageKind::Warning);
    EXPECT_EQ(boxes.Shown()[1].caption, QStringLiteral("Warning"));
    EXPECT_EQ(boxes.Shown()[0].answer, mrNo);
}

// The one queued path answers the open request; the save request finds the queue empty and gets an
// empty string, which the caller reads as cancelled.
TEST(ScriptedFileDialogs, CancelsWhenNothingQueued) {
    ScriptedFileDialogs files;
    FileDialogRequest r;
    r.title = QStringLiteral("Open");
    files.QueuePath(QStringLiteral("/tmp/a.twd"));
    EXPECT_EQ(files.GetOpenFileName(r), QStringLiteral("/tmp/a.twd"));
    EXPECT_TRUE(files.GetSaveFileName(r).isEmpty());
    ASSERT_EQ(files.Requests().size(), 2u);
    EXPECT_EQ(files.Requests()[1].kind, ScriptedFileDialogs::Kind::Save);
    EXPECT_EQ(files.Requests()[0].request.title, QStringLiteral("Open"));
}

// A dialog that counts its preparation hooks and ends with OK from a button.
class CountingDialog : public ModalDialog {
public:
    using ModalDialog::ModalDialog;
    int shows = 0, activations = 0, deactivations = 0;
    // The button is parented to the dialog, so Qt deletes it with the dialog; the tests click it
    // to end a showing with mrOk.
    QPushButton *ok = new QPushButton(QStringLiteral("OK"), this);

protected:
    // Puts the show count in the title, so the caption the runner records tells which showing it
    // came from.
    void FormShow() override {
        ++shows;
        setWindowTitle(QStringLiteral("Shown %1").arg(shows));
    }
    void FormActivate() override { ++activations; }
    void FormDeactivate() override { ++deactivations; }
};

TEST_F(PlatformQt, ScriptedModalRunnerAnswersWithoutBlocking) {
    ScriptedModalRunner runner;
    CountingDialog dialog(runner);
    QObject::connect(dialog.ok, &QPushButton::clicked, &dialog, [&] { dialog.SetModalResult(mrOk); });

    EXPECT_EQ(dialog.ShowModal(), mrCancel); // nothing queued
    runner.QueueResult(7);
    EXPECT_EQ(dialog.ShowModal(), 7);
    // The answer runs while the dialog is visible; it returns mrNone so that the mrOk the button
    // set stands as the result.
    runner.QueueAnswer([](ModalDialog &d) {
        EXPECT_TRUE(d.isVisible());
        static_cast<CountingDialog &>(d).ok->click();
        return int(mrNone);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.shows, 3);
    EXPECT_EQ(dialog.activations, 3);
    EXPECT_EQ(dialog.deactivations, 3);
    ASSERT_EQ(runner.ShownDialogs().size(), 3u);
    EXPECT_EQ(runner.ShownDialogs()[2].caption, QStringLiteral("Shown 3"));
    EXPECT_EQ(runner.ShownDialogs()[1].result, 7);

    // Showing a dialog that is already showing does not nest.
    int nested = -1;
    runner.QueueAnswer([&](ModalDialog &d) {
        // ShowModal on a dialog that is already showing returns mrCancel at once and does not run
        // FormShow again, so shows reaches only 4.
        nested = d.ShowModal();
        return int(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(nested, mrCancel);
    EXPECT_EQ(dialog.shows, 4);
}

TEST_F(PlatformQt, QtModalRunnerReturnsTheButtonsResult) {
    QtModalRunner runner;
    CountingDialog dialog(runner);
    // The zero-delay timer fires inside the event loop that ShowModal starts, so the result is set
    // while the dialog is up.
    QTimer::singleShot(0, &dialog, [&] { dialog.SetModalResult(mrYes); });
    EXPECT_EQ(dialog.ShowModal(), mrYes);
    // reject is what Esc and the close box lead to; the runner maps it to mrCancel.
    QTimer::singleShot(0, &dialog, [&] { dialog.reject(); }); // Esc or the close box
    EXPECT_EQ(dialog.ShowModal(), mrCancel);
}

TEST_F(PlatformQt, QtMessageBoxMapsButtonsToResults) {
    QtMessageBoxes boxes;
    QString seen;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = box->text();
        box->button(QMessageBox::No)->click();
    });
    // The \r\r in the text has to reach the box as two line breaks, and the No button has to map
    // to mrNo.
    EXPECT_EQ(boxes.Question(QStringLiteral("Fix it.\r\rPlease")), mrNo);
    EXPECT_EQ(seen, QStringLiteral("Fix it.\n\nPlease"));
}

TEST_F(PlatformQt, QtMessageBoxShowsTextAsTyped) {
    // Messages quote what the user wrote (a search phrase, a line): "<h1>" there is text, never markup.
    QtMessageBoxes boxes;
    Qt::TextFormat format = Qt::AutoText;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    boxes.Information(QStringLiteral("Search phrase \"<h1>zz\" not found"));
    EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(PlatformQt, TestServicesWireEveryDouble) {
    TestServices ts;
    const Services &s = ts.Get();
    s.clipboard.SetText(QStringLiteral("line"));
    EXPECT_TRUE(ts.clipboard.HasText());
    s.shell.StartCalculator();
    s.shell.OpenUrl(QStringLiteral("http://example.org"));
    // The shell double records each request as a short string: "calculator", or "url" followed by
    // the address.
    EXPECT_EQ(ts.shell.Requests(), (QStringList{"calculator", "url http://example.org"}));
    s.help.ShowContents(QStringLiteral("/x/Tarrowind.html"));
    s.help.Quit();
    EXPECT_EQ(ts.help.Shown(), QStringList{"/x/Tarrowind.html"});
    EXPECT_EQ(ts.help.Quits(), 1);
}

} // namespace

namespace {

// Print to File onto a link whose target does not exist yet: the print dialog's own check of the
// file name must leave the link in place (the file is written through it afterwards).
TEST_F(PlatformQt, ThePrintDialogKeepsALinkNamedAsItsFile) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    // The link is relative and its target does not exist, so the link dangles until something is
    // printed through it.
    ASSERT_TRUE(QFile::link(QStringLiteral("printed.pdf"), link));
    QPrinter printer;
    QtPrintDialogs dialogs;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        ASSERT_NE(file, nullptr);
        ASSERT_TRUE(file->isEnabled()); // no printer here but the PDF file
        file->setText(link);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(dialogs.ExecPrintDialog(printer));
    EXPECT_EQ(printer.outputFileName(), link);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Only link.pdf is listed, so no target file was created and the link was not replaced by a
    // plain file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"link.pdf"});
}

} // namespace
