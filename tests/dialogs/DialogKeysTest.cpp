// Every dialog from the keyboard: Return presses the focused button (a picture button as
// well), else the default button; Escape closes; the click labels take the focus and act on
// Space and Return; the arrows walk a grid by rows and columns.
#include "dialogs/Dialogs.h"
#include "dialogs/common/DialogControls.h"
#include "dialogs/tablature/FrmTab.h"

#include "platform/qt/TestServices.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>

namespace {

class DialogKeysTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { platform::EnsureTestApplication(); }

    static bool Reachable(const QWidget *w) {
        return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    }
    // Shows `d` active with every button's own handler taken off, so a press is only counted.
    std::vector<QAbstractButton *> ShowCounting(QDialog &d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d)) << d.objectName().toStdString();
        std::vector<QAbstractButton *> buttons;
        for (QAbstractButton *b : d.findChildren<QAbstractButton *>()) {
            if (!(qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)) || !Reachable(b))
                continue;
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { ++pressed[b]; });
            buttons.push_back(b);
        }
        return buttons;
    }
    // Gives `w` the focus and presses `key` where the focus went (a box's own edit gives it on).
    void KeyTo(QWidget *w, Qt::Key key) {
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->window()->focusWidget(), key);
    }

    platform::TestServices services;
    std::map<QAbstractButton *, int> pressed;
};

TEST_F(DialogKeysTest, ReturnPressesTheFocusedButtonElseTheDefaultAndEscapeCloses) {
    const TDialogs dialogs = CreateDialogs(services.Get());
    TfrmTab tablature(services.Get()); // made by the main window after the others
    auto all = dialogs.InOrder();
    all.push_back(&tablature);
    for (platform::ModalDialog *d : all) {
        const std::string name = d->objectName().toStdString();
        auto defaultOf = [d] {
            QPushButton *found = nullptr;
            for (QPushButton *b : d->findChildren<QPushButton *>())
                found = b->isDefault() ? b : found;
            return found;
        };
        QPushButton *defaultButton = defaultOf();
        const auto buttons = ShowCounting(*d);
        EXPECT_EQ(defaultOf(), defaultButton) << name << ": no button becomes the default by being shown";
        for (QAbstractButton *b : buttons) {
            pressed.clear();
            KeyTo(b, b == buttons.front() ? Qt::Key_Enter : Qt::Key_Return);
            EXPECT_EQ(pressed, (std::map<QAbstractButton *, int>{{b, 1}})) << name << " " << b->text().toStdString();
        }
        if (defaultButton) {
            for (QLineEdit *edit : d->findChildren<QLineEdit *>()) {
                if (!Reachable(edit))
                    continue;
                pressed.clear();
                KeyTo(edit, Qt::Key_Return);
                EXPECT_EQ(pressed, (std::map<QAbstractButton *, int>{{defaultButton, 1}}))
                    << name << " " << edit->parent()->objectName().toStdString();
                break;
            }
        }
        if (d != dialogs.frmWait.get()) { // Escape there stops the search, as its button does
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
            EXPECT_FALSE(d->isVisible()) << name;
        }
        d->hide();
    }
}

TEST_F(DialogKeysTest, ClickLabelsTakeTheFocusAndActOnSpaceAndReturn) {
    const TDialogs dialogs = CreateDialogs(services.Get());
    // The labels a dialog acts on, each a Tab stop: the piano chord's key, type and actions,
    // the scale names, the sounds, the calculator's root, type, duration and chord box, one a
    // tempo marking (its name; the description beside it is no second stop).
    const std::map<QDialog *, int> reachable = {
        {dialogs.frmSelectPianoChord.get(), 8},
        {dialogs.frmSelectScaleType.get(), 28},
        {dialogs.frmSelectPatch.get(), 128},
        {dialogs.frmChordCalc.get(), 4},
        {dialogs.FrmEnterTempo.get(),
         int(dialogs.FrmEnterTempo->findChildren<QLabel *>(QRegularExpression("^lblTempoDescription")).size())}};
    for (const auto &[d, expected] : reachable) {
        d->show();
        int count = 0;
        for (TClickLabel *label : d->findChildren<TClickLabel *>()) {
            if (!Reachable(label))
                continue;
            ++count;
            QObject::disconnect(label, nullptr, nullptr, nullptr);
            int clicks = 0, doubles = 0;
            QObject::connect(label, &TClickLabel::Click, label, [&] { ++clicks; });
            QObject::connect(label, &TClickLabel::DblClick, label, [&] { ++doubles; });
            QTest::keyClick(label, Qt::Key_Space);
            EXPECT_EQ(std::pair(clicks, doubles), std::pair(1, 0)) << label->text().toStdString();
            QTest::keyClick(label, Qt::Key_Return);
            EXPECT_EQ(std::pair(clicks, doubles), std::pair(2, 1)) << label->text().toStdString();
        }
        EXPECT_EQ(count, expected) << d->objectName().toStdString();
        d->hide();
    }
    // A chord type with the focus suggests its scale, as with the mouse over it.
    TfrmSelectChordType &types = *dialogs.frmSelectChordType;
    types.show();
    types.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&types));
    types.findChild<QWidget *>(QStringLiteral("Label2"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(types.findChild<QLabel *>(QStringLiteral("lblScaleSuggestion"))->text(),
              QStringLiteral("Scale Suggestion: Major (Ionian)"));
    types.hide();
    // The focus shows.
    TfrmSelectPianoChord &piano = *dialogs.frmSelectPianoChord;
    piano.show();
    piano.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&piano));
    auto *key = piano.findChild<QLabel *>(QStringLiteral("lblPianoChordKey"));
    key->clearFocus();
    const QImage plain = key->grab().toImage();
    key->setFocus(Qt::TabFocusReason);
    EXPECT_NE(key->grab().toImage(), plain);
}

TEST_F(DialogKeysTest, ArrowsWalkAGridByRowsAndColumns) {
    const TDialogs dialogs = CreateDialogs(services.Get());
    TfrmNoteSelect &notes = *dialogs.frmNoteSelect;
    ShowCounting(notes);
    auto *whole = notes.findChild<QToolButton *>(QStringLiteral("SpeedButtonWhole"));
    ASSERT_NE(whole, nullptr);
    KeyTo(whole, Qt::Key_Down);
    QWidget *below = notes.focusWidget();
    ASSERT_NE(below, whole);
    EXPECT_EQ(below->x(), whole->x());
    EXPECT_GT(below->y(), whole->y());
    QTest::keyClick(below, Qt::Key_Right);
    EXPECT_EQ(notes.focusWidget()->y(), below->y());
    EXPECT_GT(notes.focusWidget()->x(), below->x());
    QTest::keyClick(notes.focusWidget(), Qt::Key_Up);
    QTest::keyClick(notes.focusWidget(), Qt::Key_Left);
    EXPECT_EQ(notes.focusWidget(), whole);
    // The sounds: Right goes to the group beside, on the same line.
    TfrmSelectPatch &sounds = *dialogs.frmSelectPatch;
    sounds.show();
    sounds.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sounds));
    auto *piano = sounds.findChild<QLabel *>(QStringLiteral("Label0"));
    KeyTo(piano, Qt::Key_Right);
    EXPECT_EQ(sounds.focusWidget(), sounds.findChild<QLabel *>(QStringLiteral("Label8")));
    QTest::keyClick(sounds.focusWidget(), Qt::Key_Down);
    EXPECT_EQ(sounds.focusWidget(), sounds.findChild<QLabel *>(QStringLiteral("Label9")));
}

} // namespace
