// Line helpers of the notation editor: string-list lines, one-character breaks,
// selections, loads by code versus user edits.
#include "mainwindow/editor/EditorLines.h"
#include "QtTestApp.h"
#include "mainwindow/editor/NotationEdit.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The editor widget is declared before its line wrapper, so it is built first and the wrapper gets
// a pointer to a finished widget; destruction runs in the reverse order. The resize gives the view
// a size for the scrolling tests.
struct Editor {
    TNotationEdit edit;
    TEditorLines lines{&edit};
    Editor() { edit.resize(300, 200); }
};

TEST(EditorLines, LineCountFollowsStringListRules) {
    struct Case {
        const char *text;
        int count;
    };
    // A final break ends a line rather than starting a new one: "a\n" is 1 line, "a\n\n" is 2 and
    // "\n" is 1, while empty text has 0.
    const Case cases[] = {{"", 0}, {"a", 1}, {"a\n", 1}, {"a\nb", 2}, {"a\n\n", 2}, {"\n", 1}};
    // The test application is set up before any editor widget is built.
    TwTestApp();
    for (const auto &c : cases) {
        Editor e;
        e.lines.LoadText(QString::fromLatin1(c.text));
        EXPECT_EQ(e.lines.LineCount(), c.count) << c.text;
    }
}

TEST(EditorLines, LoadNormalisesBreaksClearsUndoAndMarksNothing) {
    TwTestApp();
    Editor e;
    // Loading by code must emit no UserEdited signal and must leave nothing to undo.
    QSignalSpy edits(&e.edit, &TNotationEdit::UserEdited);
    e.lines.LoadText(QStringLiteral("C, 0, Q\r\nG, 3, H\rAm, 0, E\r\n"));
    EXPECT_EQ(edits.count(), 0);
    EXPECT_FALSE(e.edit.document()->isUndoAvailable());
    ASSERT_EQ(e.lines.LineCount(), 3);
    EXPECT_EQ(e.lines.Line(1), QStringLiteral("G, 3, H"));
    // The lines have 7, 7 and 8 characters, each followed by one break, giving 25. The CRLF pairs
    // were folded into single breaks on load.
    EXPECT_EQ(e.lines.TextLength(), 7 + 1 + 7 + 1 + 8 + 1); // breaks count one character
}

TEST(EditorLines, StoreThenLoadKeepsEveryLineIncludingBlankTail) {
    TwTestApp();
    Editor e;
    std::vector<std::string> in = {"*TEMPO 90", "", "C, 0, Q", "R\xC3\xA9 \xE2\x99\xAF, 0, Q", ""};
    // The line list holds a blank line in the middle, a non-ASCII line and a blank last line, and
    // all of them must come back byte for byte.
    e.lines.LoadLines(in);
    EXPECT_EQ(e.lines.StoreLines(), in);
    e.lines.LoadText(QStringLiteral("a\nb")); // no break after the last line
    EXPECT_EQ(e.lines.StoreLines(), (std::vector<std::string>{"a", "b"}));
    // No cap on a loaded tab's text.
    std::vector<std::string> big(20000, std::string(10, 'x'));
    e.lines.LoadLines(big);
    EXPECT_EQ(e.lines.StoreLines().size(), big.size());
}

TEST(EditorLines, SelectLinesTakesOneCharacterBreakAndNeverSpills) {
    TwTestApp();
    Editor e;
    e.lines.LoadText(QStringLiteral("l0\nl1\nl2\nl3\nl4\nl5\n"));
    ASSERT_TRUE(e.lines.SelectLines(2, 4));
    EXPECT_EQ(e.edit.textCursor().selectedText(),
              QStringLiteral("l2\u2029l3\u2029l4\u2029")); // Qt shows breaks as U+2029
    int first = -1, last = -1;
    EXPECT_TRUE(e.lines.GetSelectedLines(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 4); // the selection's last character is line 4's break
}

TEST(EditorLines, SelectLinesOnLastLineWithoutBreak) {
    TwTestApp();
    Editor e;
    e.lines.LoadText(QStringLiteral("a\nlast"));
    // A last line past the end is clamped to the final line, which has no break to include.
    ASSERT_TRUE(e.lines.SelectLines(1, 9));
    EXPECT_EQ(e.edit.textCursor().selectedText(), QStringLiteral("last"));
    Editor empty;
    EXPECT_FALSE(empty.lines.SelectLines(0, 0));
}

// The caret (the moving end) after a program's edit or selection stands on the line it concerns:
// a selected line keeps its break but the caret is at its start, and Undo of a program's edit puts
// the caret back on the line it restored, not on line 1.
TEST(EditorLines, CaretStandsOnTheLineTheProgramSelectedOrRestored) {
    TwTestApp();
    struct Case {
        const char *what;
        std::function<void(Editor &)> act;
        int caretLine;
        const char *after; // the text afterwards
    };
    const auto undo = [](Editor &e) { e.edit.undo(); };
    // End followed by Backspace deletes the last character of the caret's line.
    const auto keys = [](Editor &e) {
        QTest::keyClick(&e.edit, Qt::Key_End);
        QTest::keyClick(&e.edit, Qt::Key_Backspace);
    };
    // clang-format off
    const Case cases[] = {
        {"select one line", [](Editor &e) { e.lines.SelectLines(2, 2); }, 2, "l0\nl1\nl2\nl3\n"},
        {"select lines", [](Editor &e) { e.lines.SelectLines(1, 2); }, 1, "l0\nl1\nl2\nl3\n"},
        {"End, BackSpace on it", [&](Editor &e) { e.lines.SelectLines(0, 0); keys(e); }, 0, "l\nl1\nl2\nl3\n"},
        {"Down from it", [](Editor &e) { e.lines.SelectLines(1, 1); QTest::keyClick(&e.edit, Qt::Key_Down); }, 2,
         "l0\nl1\nl2\nl3\n"},
        {"undo a rewrite", [&](Editor &e) {
             e.lines.MoveCaretToLine(2);
             e.lines.ReplaceRange(2, {QStringLiteral("x")});
             e.lines.SelectLines(2, 2);
             undo(e); }, 2, "l0\nl1\nl2\nl3\n"},
        {"undo an inserted line", [&](Editor &e) {
             e.lines.MoveCaretToLine(3);
             {
                 const TEditorLines::TEditBlock block(e.lines);
                 e.lines.ReplaceLine(3, QStringLiteral("r"));
                 e.lines.InsertLine(4, QString());
             }
             e.lines.MoveCaretToLine(4);
             undo(e); }, 3, "l0\nl1\nl2\nl3\n"},
        {"undo a whole rewrite", [&](Editor &e) {
             e.lines.MoveCaretToLine(2);
             e.lines.ReplaceAllLines({"a", "b", "c", "d"});
             undo(e); }, 2, "l0\nl1\nl2\nl3\n"},
    };
    // clang-format on
    for (const Case &c : cases) {
        Editor e;
        e.edit.show();
        e.lines.LoadText(QStringLiteral("l0\nl1\nl2\nl3\n"));
        c.act(e);
        // blockNumber is the line of the cursor's position, the moving end, not of the anchor.
        EXPECT_EQ(e.edit.textCursor().blockNumber(), c.caretLine) << c.what;
        EXPECT_EQ(e.edit.toPlainText(), QString::fromLatin1(c.after)) << c.what;
    }
    // A selected line keeps its break.
    Editor e;
    e.lines.LoadText(QStringLiteral("l0\nl1\n"));
    e.lines.SelectLines(0, 0);
    EXPECT_EQ(e.edit.textCursor().selectedText(), QStringLiteral("l0\u2029"));
}

TEST(EditorLines, EmptySelectionReportsLineBeforeCaret) {
    TwTestApp();
    Editor e;
    e.lines.LoadText(QStringLiteral("ab\ncd\n"));
    e.lines.MoveCaretToLine(1);
    int first = -1, last = -1;
    // With no selection the call reports false. first is the caret line, 1, and last is the line
    // before it, 0.
    EXPECT_FALSE(e.lines.GetSelectedLines(first, last));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 0);
    e.lines.MoveCaretToLine(0);
    EXPECT_EQ(e.lines.LastSelectedLine(), 0);
}

TEST(EditorLines, ScrollHelpersCountLines) {
    TwTestApp();
    Editor e;
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QString::number(i);
    e.lines.LoadText(TEditorLines::JoinLines(many));
    e.edit.show();
    e.lines.ScrollToLine(50);
    EXPECT_EQ(e.lines.FirstVisibleLine(), 50);
    e.lines.MoveCaretToLine(10, 5);
    EXPECT_EQ(e.lines.CurrentLine(), 10);
    EXPECT_EQ(e.lines.FirstVisibleLine(), 15);
}

TEST(EditorLines, InsertAndReplaceLinesKeepTheListShape) {
    TwTestApp();
    Editor e;
    e.lines.InsertLine(0, QStringLiteral("first"));
    e.lines.InsertLine(1, QStringLiteral("second"));
    e.lines.InsertLine(0, QStringLiteral("zero"));
    e.lines.ReplaceLine(1, QStringLiteral("one\r\n"));
    // The list grows [first], then [first, second], then [zero, first, second]. Replacing "first"
    // with "one\r\n" carries its own break, which leaves an empty line before "second".
    EXPECT_EQ(e.lines.Lines(), (QStringList{"zero", "one", "", "second"}));
    e.lines.LoadText(QStringLiteral("a\n"));
    e.lines.InsertLine(1, QStringLiteral("b"));
    // Inserting after the final break of "a\n" appends "b" with no blank line between the two.
    EXPECT_EQ(e.lines.Lines(), (QStringList{"a", "b"}));
}

TEST(EditorLines, DeleteLinesKeepsTheListShapeInOneUndoStep) {
    TwTestApp();
    struct Case {
        const char *text;
        int first, last;
        const char *after;
    };
    // clang-format off
    const Case cases[] = {
        {"a\nb\nc\n", 1, 1, "a\nc\n"}, {"a\nb\nc\n", 2, 2, "a\nb\n"}, {"a\nb\nc", 2, 2, "a\nb"},
        {"a\nb\nc", 0, 2, ""},         {"a", 0, 0, ""},             {"a\nb\n", 0, 5, ""},
        {"a\nb\n", 2, 2, "a\nb\n"}, // after the final line break: no line there
    };
    // clang-format on
    for (const Case &c : cases) {
        Editor e;
        e.lines.LoadText(QString::fromLatin1(c.text));
        e.lines.DeleteLines(c.first, c.last);
        EXPECT_EQ(e.edit.toPlainText(), QString::fromLatin1(c.after)) << c.text << " " << c.first;
        // Each DeleteLines, however many lines it removes, must come back with a single undo.
        e.edit.undo();
        EXPECT_EQ(e.edit.toPlainText(), QString::fromLatin1(c.text)) << c.text << " " << c.first;
    }
    // Several edits in one block come back with one undo.
    Editor e;
    e.lines.LoadText(QStringLiteral("a\nb\n"));
    {
        const TEditorLines::TEditBlock block(e.lines);
        e.lines.InsertLine(1, QStringLiteral("x"));
        e.lines.ReplaceLine(0, QStringLiteral("y"));
        e.lines.DeleteLines(2, 2);
    }
    // The three edits run [a, b] to [a, x, b], then [y, x, b], then [y, x].
    EXPECT_EQ(e.lines.Lines(), (QStringList{"y", "x"}));
    e.edit.undo();
    EXPECT_EQ(e.lines.Lines(), (QStringList{"a", "b"}));
}

TEST(EditorLines, EveryUserEditIsReportedButCodeLoadsAreNot) {
    TwTestApp();
    Editor e;
    e.lines.LoadText(QStringLiteral("abc\n"));
    e.edit.show();
    e.edit.setFocus();
    QSignalSpy edits(&e.edit, &TNotationEdit::UserEdited);
    e.lines.MoveCaretToLine(0);
    QTest::keyClick(&e.edit, Qt::Key_End);
    // End only moves the caret. Backspace, Return and undo each emit UserEdited once, and a load
    // by code emits none.
    EXPECT_EQ(edits.count(), 0); // moving is no edit
    QTest::keyClick(&e.edit, Qt::Key_Backspace);
    EXPECT_EQ(edits.count(), 1);
    QTest::keyClick(&e.edit, Qt::Key_Return);
    EXPECT_EQ(edits.count(), 2);
    e.edit.undo();
    EXPECT_EQ(edits.count(), 3);
    e.lines.LoadText(QStringLiteral("x"));
    EXPECT_EQ(edits.count(), 3);
}

struct PasteEdit : TNotationEdit {
    using TNotationEdit::insertFromMimeData; // what paste and drop both run
};

TEST(EditorLines, PastedAndDroppedTextHasBreaksNormalised) {
    TwTestApp();
    PasteEdit edit;
    TEditorLines lines(&edit);
    QMimeData mime;
    mime.setText(QStringLiteral("a\r\nb\rc"));
    // The mime text's CRLF and lone CR each become one break, giving three lines.
    edit.insertFromMimeData(&mime);
    EXPECT_EQ(lines.Lines(), (QStringList{"a", "b", "c"}));
}

TEST(EditorLines, InsertKeyTogglesOnlyWithoutModifiers) {
    TwTestApp();
    Editor e;
    e.edit.show();
    QSignalSpy mode(&e.edit, &TNotationEdit::OverwriteModeChanged);
    // A plain Insert turns Overwrite on. Shift+Insert and Ctrl+Insert leave the mode alone, and a
    // second plain Insert turns it off, so the signal fires twice.
    QTest::keyClick(&e.edit, Qt::Key_Insert);
    EXPECT_TRUE(e.edit.overwriteMode());
    QTest::keyClick(&e.edit, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(&e.edit, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_TRUE(e.edit.overwriteMode());
    QTest::keyClick(&e.edit, Qt::Key_Insert);
    EXPECT_FALSE(e.edit.overwriteMode());
    EXPECT_EQ(mode.count(), 2);
}

} // namespace
