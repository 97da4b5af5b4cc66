#pragma once
// Small controls the dialogs share: a label that answers clicks and double clicks, an
// up-down pair of arrow buttons that sits beside an edit and steps its number, the dialogs'
// push buttons and the keys every dialog answers.
#include <QLabel>
#include <QWidget>

class QCheckBox;
class QDialog;
class QGroupBox;
class QPushButton;
class QToolButton;
struct TFindOptions;

// A named push button of a dialog.
QPushButton *MakeDialogButton(QWidget *parent, const char *name, const QString &caption);

// The desktop's keys in `dialog`: Return and Enter press the button that has the focus (a
// push button or a picture button), and the dialog's default button when the focus is
// elsewhere; Escape cancels. The click labels become Tab stops. The arrow keys move the focus
// through a grid of buttons or labels by rows and columns. Applied to every dialog once its
// controls are made.
void UseDialogKeys(QDialog &dialog);

// Moves the focus from `from` to the nearest control of its own kind in the direction of an
// arrow key; false when there is none that way.
bool MoveFocusByArrow(QWidget &from, int key);

// The step Up (+1) or Down (-1) gives when pressed in an edit with an up-down beside it; 0 for any
// other event.
int UpDownKeyStep(const QEvent &event);

// The find and replace dialogs' group "Search Options": `chkWholeWord` "Whole Word" and
// `chkMatchCase` "Match Case".
struct TSearchOptionsBox {
    QGroupBox *group;
    QCheckBox *chkWholeWord;
    QCheckBox *chkMatchCase;
    TFindOptions Options() const;
};
TSearchOptionsBox MakeSearchOptionsBox(QWidget *parent);

// The navy look of a label that opens a picker or acts when clicked, bold unless `bold` is false.
void SetLinkLook(QLabel *label, bool bold = true);

// A label the user picks from: a click chooses, a double click chooses and confirms.
// `Tag` carries the number the label stands for (a tempo, a preset's row). The right button
// reports as it goes down. In a dialog (UseDialogKeys) it takes the focus by Tab, unless
// `TabStop` is false, and shows it with a dotted frame; Space acts as a click, Return and Enter
// as a double click (a click, then the double click).
class TClickLabel : public QLabel {
    Q_OBJECT
public:
    TClickLabel(const QString &text, int tag, QWidget *parent = nullptr);

    int Tag = 0;
    // False for a caption whose click the label beside it carries too: one Tab stop for both.
    bool TabStop = true;

    // Lets a window's label take the focus by Tab only (a click leaves the focus where it is), with
    // the same frame and keys as in a dialog; a key's click is the mouse's own press and release,
    // so a watcher's event filter runs from the keyboard too.
    void TakeKeys();

signals:
    void Click(TClickLabel &sender);
    void DblClick(TClickLabel &sender);
    void RightDown(TClickLabel &sender);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// Two arrow buttons, up over down. The edit it is attached to keeps the number: the owner
// reads it, applies the step and writes it back, so typing and stepping share one text.
class TUpDown : public QWidget {
    Q_OBJECT
public:
    explicit TUpDown(QWidget *parent = nullptr);

    QToolButton *UpButton() const { return up_; }

signals:
    // +1 for the up arrow, -1 for the down arrow.
    void Stepped(int delta);

private:
    QToolButton *up_;
    QToolButton *down_;
};
