// The tablature window opened from the View menu: both views, the scroll keys, printing to a
// PDF file, saving and copying the ASCII text, and the one warning for a bar past the limit.
#include "MainWindowFixture.h"
#include "tests/platform/DiskSituations.h"

#include "dialogs/Dialogs.h"
#include "dialogs/tablature/FrmTab.h"
#include "mainwindow/window/DialogHandOffs.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Finds the dialog child with this object name; a missing one is recorded as a test failure and
// null is returned.
template <class T> T *In(QWidget &window, const char *name) {
    auto *c = window.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Counts page objects in the raw PDF bytes: "/Type /Page" followed by anything but s, so the
// "/Pages" tree nodes are left out; -1 when the file cannot be opened.
int PdfPages(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class TablatureWindowTest : public ShownMainWindowTest {
protected:
    // Builds the dialogs and the tablature window on the shown main window and wires them in, so
    // triggering the menu action opens the real dialog.
    void SetUp() override {
        ShownMainWindowTest::SetUp();
        dialogs = CreateDialogs(ts.Get(), w.get());
        tab = std::make_unique<TfrmTab>(ts.Get(), w.get());
        WireMainDialogs(*w, dialogs, tab.get());
        ASSERT_TRUE(SelectTab(6)); // a guitar tab
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the window lets go of its dialogs before the tablature window
        // and the dialogs are destroyed.
        w->SetDialogs({});
        tab.reset();
        dialogs = TDialogs{};
    }
    // `bars` bars of two chords, the last bar left open as a user would leave it.
    void LoadBars(int bars, int notesPerBar = 2) {
        // Bars are separated by one blank line; with bars=2 and two notes each, the text is four
        // chord lines and one blank line, 5 lines.
        QString text;
        for (int b = 0; b < bars; ++b) {
            for (int n = 0; n < notesPerBar; ++n)
                text += QStringLiteral("C, x, 3, 2, 0, 1, 0, Q\n");
            if (b + 1 < bars)
                text += QLatin1Char('\n');
        }
        // chopped(1) drops the final newline, so no blank line follows the last bar; opening the
        // window adds one, giving the 6 lines checked later.
        w->Lines().LoadText(text.chopped(1));
    }
    void Open(std::function<void(QWidget &)> look) {
        // The queued answer runs `look` on the dialog while it is shown, then closes it as
        // cancelled.
        ts.modal.QueueAnswer([look](platform::ModalDialog &d) {
            look(d);
            return int(platform::mrCancel);
        });
        // Triggering the action runs the dialog modally, which consumes the queued answer.
        Act(*w, QStringLiteral("ablature1"))->trigger();
    }

    TDialogs dialogs;
    std::unique_ptr<TfrmTab> tab;
};

TEST_F(TablatureWindowTest, OpensOnTheLastViewClosesTheLastBarAndKeepsTheChoice) {
    LoadBars(2);
    w->Document().Song.SongTitle = "Blues";
    // TabMode true opens the ASCII view, where the memo holds the text and the paint box is
    // hidden.
    w->Options().TabMode = true;
    QString memo;
    Open([&](QWidget &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("ASCII Tablature"));
        memo = In<QPlainTextEdit>(d, "Memo1")->toPlainText();
        EXPECT_FALSE(In<QWidget>(d, "PaintBox1")->isVisible());
        EXPECT_TRUE(In<QPushButton>(d, "btnSave")->isVisible());
        // Switching to the graphic view changes the title and swaps the Save and Copy buttons for
        // Print.
        QTest::mouseClick(In<QRadioButton>(d, "RadioGraphicTab"), Qt::LeftButton);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tablature"));
        EXPECT_TRUE(In<QWidget>(d, "PaintBox1")->isVisible());
        EXPECT_TRUE(In<QPushButton>(d, "btnPrint")->isVisible());
        EXPECT_FALSE(In<QPushButton>(d, "btnCopy")->isVisible());
    });
    // The open last bar was closed in the editor, so both bars share the first row.
    EXPECT_EQ(w->Lines().LineCount(), 6);
    EXPECT_EQ(w->Lines().Line(5), QString());
    const QStringList lines = memo.split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 6);
    // The third text line is the song title, indented by 38 spaces.
    EXPECT_EQ(lines[2], QString(38, QLatin1Char(' ')) + QStringLiteral("Blues"));
    const QString bar = QString(9, QLatin1Char('-')) + QLatin1Char('0') + QString(9, QLatin1Char('-')) +
                        QLatin1Char('0') + QString(8, QLatin1Char('-')) + QLatin1Char('|');
    // Each bar is 29 characters, two 0s then a closing |, and both bars follow a single opening |
    // on one row.
    EXPECT_EQ(lines[5], QLatin1Char('|') + bar + bar);
    // Leaving the window on the graphic view stores that choice in TabMode.
    EXPECT_FALSE(w->Options().TabMode); // the graphic view next time
    // Opening again adds no second blank line.
    Open([](QWidget &d) { EXPECT_EQ(d.windowTitle(), QStringLiteral("Tablature")); });
    EXPECT_EQ(w->Lines().LineCount(), 6);
}

TEST_F(TablatureWindowTest, PrintsEveryPageToThePrinter) {
    // Seven rows of two bars fill a page, whatever its size.
    LoadBars(13);
    w->Options().TabMode = false;
    const QString pdf = dir.filePath(QStringLiteral("tab.pdf"));
    // The first print request is answered with a PDF path; the second is refused, which acts as a
    // cancelled print.
    ts.print.QueueAnswer(true, pdf);
    ts.print.QueueAnswer(false);
    Open([](QWidget &d) {
        QTest::mouseClick(In<QPushButton>(d, "btnPrint"), Qt::LeftButton);
        QTest::mouseClick(In<QPushButton>(d, "btnPrint"), Qt::LeftButton); // cancelled
    });
    EXPECT_EQ(ts.print.Count(), 2);
    EXPECT_EQ(PdfPages(pdf), 2); // the durations' legend no longer fits under the seventh row
    w->Options().TabDurations = false;
    ts.print.QueueAnswer(true, pdf);
    Open([](QWidget &d) { QTest::mouseClick(In<QPushButton>(d, "btnPrint"), Qt::LeftButton); });
    // Without the legend, the seven rows fit on one page.
    EXPECT_EQ(PdfPages(pdf), 1);
    LoadBars(15); // the fifteenth bar starts the next page
    ts.print.QueueAnswer(true, pdf);
    Open([](QWidget &d) { QTest::mouseClick(In<QPushButton>(d, "btnPrint"), Qt::LeftButton); });
    // 8 rows: seven on the first page, the eighth on the second.
    EXPECT_EQ(PdfPages(pdf), 2);
}

// Print to File writes as every file the program writes: through a link to its target, and never
// over the old file when the disk fills up.
TEST_F(TablatureWindowTest, PrintToFileFollowsALinkAndKeepsTheOldFileOnAFullDisk) {
    LoadBars(2);
    w->Options().TabMode = false;
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    // The link target is relative, so it points at printed.pdf in the same folder, which does not
    // exist yet.
    ASSERT_TRUE(QFile::link(QStringLiteral("printed.pdf"), link)); // dangling until printed
    const QString full = dir.filePath(QStringLiteral("full.pdf"));
    {
        QFile old(full);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ts.print.QueueAnswer(true, link);
    ts.print.QueueAnswer(true, full);
    Open([](QWidget &d) {
        QTest::mouseClick(In<QPushButton>(d, "btnPrint"), Qt::LeftButton);
        // Lives until the end of the lambda, so only the second print runs on a full disk.
        disk::DiskFullDuring diskFull;
        QTest::mouseClick(In<QPushButton>(d, "btnPrint"), Qt::LeftButton);
    });
    // The link stays a link, and the PDF lands at its target.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(PdfPages(dir.filePath(QStringLiteral("printed.pdf"))), 1);
    QFile old(full);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(ts.messages.LastText(), QStringLiteral("Print Failed.\n") + full + QStringLiteral(": File too large"));
}

TEST_F(TablatureWindowTest, SavesAndCopiesTheAsciiText) {
    LoadBars(1);
    w->Options().TabMode = true;
    SetSongName(*w, dir.filePath(QStringLiteral("Song.twd")));
    const QString existing = dir.filePath(QStringLiteral("mine.txt"));
    // Removed first, so the first save meets no existing file and asks nothing.
    QFile::remove(existing);
    // The .tab choice is saved as mine.txt, which is why the second save meets an existing file.
    ts.files.QueuePath(dir.filePath(QStringLiteral("mine.tab")));
    ts.files.QueuePath(dir.filePath(QStringLiteral("mine.tab"))); // now "mine.txt" exists: asked again
    // The answer to the second save's replace question: No, so the first save's bytes stay.
    ts.messages.QueueAnswer(platform::mrNo);
    QString memo;
    Open([&](QWidget &d) {
        memo = In<QPlainTextEdit>(d, "Memo1")->toPlainText();
        QTest::mouseClick(In<QPushButton>(d, "btnSave"), Qt::LeftButton);
        QTest::mouseClick(In<QPushButton>(d, "btnSave"), Qt::LeftButton);
        QTest::mouseClick(In<QPushButton>(d, "btnCopy"), Qt::LeftButton);
    });
    ASSERT_EQ(ts.files.Requests().size(), 2u);
    const platform::FileDialogRequest &r = ts.files.Requests()[0].request;
    EXPECT_EQ(r.title, QStringLiteral("Save As ASCII Tablature"));
    // The proposed name is the song's name with .txt, in the song's folder.
    EXPECT_EQ(r.fileName, dir.filePath(QStringLiteral("Song.txt")));
    EXPECT_TRUE(r.confirmOverwrite);
    QFile saved(existing);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Saved with CRLF line endings; once those are turned back into LF the bytes equal the memo.
    EXPECT_EQ(QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), memo);
    EXPECT_TRUE(bytes.contains("\r\n"));
    EXPECT_EQ(ts.messages.Texts(),
              (QStringList{existing + QStringLiteral(" already exists.\rDo you want to replace it?"),
                           QStringLiteral("Tab copied to Windows clipboard")}));
    EXPECT_EQ(ts.clipboard.Text(), memo);
}

TEST_F(TablatureWindowTest, ABarPastTheLimitIsWarnedAboutOncePerOpening) {
    // One bar of 40 notes, more than the 32-note limit.
    LoadBars(1, 40);
    w->Options().TabMode = false;
    // Each opening switches views and repaints, drawing the long bar several times, yet the count
    // grows by exactly one per opening.
    for (int opening = 1; opening <= 2; ++opening) {
        Open([](QWidget &d) {
            QCoreApplication::processEvents();
            QTest::mouseClick(In<QRadioButton>(d, "RadioAsciiTab"), Qt::LeftButton);
            In<QWidget>(d, "PaintBox1")->repaint();
            QCoreApplication::processEvents();
            QTest::mouseClick(In<QRadioButton>(d, "RadioGraphicTab"), Qt::LeftButton);
            QCoreApplication::processEvents();
        });
        EXPECT_EQ(ts.messages.Count(), opening);
    }
    EXPECT_EQ(
        ts.messages.LastText(),
        QStringLiteral("Tab Warning: 32 notes per bar limit reached. Use \"Editor/Group Lines By Bar\" command."));
}

TEST_F(TablatureWindowTest, KeysScrollTheViewAndEscCloses) {
    // 30 bars make the graphic view tall enough for a scroll range above 100.
    LoadBars(30);
    w->Options().TabMode = false;
    int result = 0;
    ts.modal.QueueAnswer([&](platform::ModalDialog &d) {
        QScrollBar *bar = In<QScrollArea>(d, "ScrollBox")->verticalScrollBar();
        EXPECT_GT(bar->maximum(), 100);
        QWidget *radio = In<QRadioButton>(d, "RadioGraphicTab");
        // Keys sent to the radio button scroll the view: PageDown and PageUp move by 50, the
        // arrows by 10.
        QTest::keyClick(radio, Qt::Key_PageDown);
        EXPECT_EQ(bar->value(), 50);
        QTest::keyClick(radio, Qt::Key_Down);
        EXPECT_EQ(bar->value(), 60);
        QTest::keyClick(radio, Qt::Key_PageUp);
        EXPECT_EQ(bar->value(), 10);
        QTest::keyClick(radio, Qt::Key_Up); // 10 or less: to the top
        EXPECT_EQ(bar->value(), 0);
        EXPECT_TRUE(In<QRadioButton>(d, "RadioGraphicTab")->isChecked()); // the arrows did not switch views
        QTest::keyClick(radio, Qt::Key_Escape);
        // Esc set the dialog's modal result to cancel; it is read here while the dialog is still
        // open.
        result = static_cast<platform::ModalDialog &>(d).ModalResult();
        return int(platform::mrNone);
    });
    Act(*w, QStringLiteral("ablature1"))->trigger();
    EXPECT_EQ(result, int(platform::mrCancel));
}

} // namespace
