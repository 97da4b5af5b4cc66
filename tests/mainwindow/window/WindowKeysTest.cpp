// The main window from the keyboard alone: a menu closed with Esc gives the keys back, and
// Ctrl+Tab leads out of the editor to the labels and controls, which act on Space and Return.
#include "MainWindowFixture.h"
#include "mainwindow/common/MainDialogs.h"

#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

class WindowKeysTest : public ShownMainWindowTest {
protected:
    void SetUp() override {
        ShownMainWindowTest::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        Edit()->setFocus();
    }
    TNotationEdit *Edit() { return Ctl<TNotationEdit>(*w, "RichEdit1"); }
    // A key as the user presses it: to whatever holds the keyboard (an open menu, the focus).
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(static_cast<QWidget *>(nullptr), key, mods);
        QApplication::processEvents();
    }
    static QString Focused() {
        const QWidget *f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    }
};

TEST_F(WindowKeysTest, EscClosingAMenuGivesTheKeysBackToTheEditor) {
    for (int round = 0; round < 2; ++round) {
        Key(Qt::Key_E, Qt::AltModifier);
        const QWidget *menu = QApplication::activePopupWidget();
        ASSERT_NE(menu, nullptr) << round;
        EXPECT_EQ(menu->objectName(), QStringLiteral("EditMenuEditor"));
        Key(Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(Focused(), QStringLiteral("RichEdit1")) << round;
        Key(Qt::Key_E); // typed into the editor, no menu opens
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << round;
        EXPECT_EQ(Focused(), QStringLiteral("RichEdit1")) << round << w->Lines().Line(0).toStdString();
    }
    EXPECT_EQ(w->Lines().Line(0), QStringLiteral("ee"));
    // The Drums tab's Edit menu answers Alt+E too.
    ASSERT_TRUE(SelectTab(10));
    Key(Qt::Key_E, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QStringLiteral("EditMenuDrums"));
    Key(Qt::Key_Escape);
}

TEST_F(WindowKeysTest, CtrlTabLeadsOutOfTheEditorToEveryLabelAndControl) {
    // Tab stays the editor's own.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("RichEdit1"));
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(Focused(), QStringLiteral("RichEdit1"));
    QStringList reached{Focused()};
    for (int i = 0; i < 80 && Focused() != QStringLiteral("RichEdit1"); ++i) {
        Key(Qt::Key_Tab);
        reached << Focused();
    }
    EXPECT_EQ(Focused(), QStringLiteral("RichEdit1")) << reached.join(' ').toStdString(); // the chain comes round
    for (const char *name :
         {"chkLoopAll", "chkCountIn", "UpDownSongKey", "lblTempo", "LabelTimeSigLabel", "LblScaleKey", "lblScaleType",
          "LabelSelectPatch", "LabelSelectTuning", "UpDownMixerVolume", "labelDuplicateSelection", "labelNewLine",
          "labelgrouplinesbybars", "LabelSetBookmark", "LabelPlayfromBookmark", "LabelSave"})
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name))) << name;
    // Ctrl+Shift+Tab goes back to the control before the editor.
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focused(), reached.at(reached.size() - 2));

    // A focused label runs on Space and on Return as its click does.
    int asked = 0;
    TMainDialogs dialogs;
    dialogs.tempo = [&asked](const TTempoInput &) {
        ++asked;
        return std::optional<int>();
    };
    w->SetDialogs(dialogs);
    Ctl<QLabel>(*w, "lblTempo")->setFocus(Qt::TabFocusReason);
    Key(Qt::Key_Space);
    Key(Qt::Key_Return);
    EXPECT_EQ(asked, 2);
}

} // namespace
