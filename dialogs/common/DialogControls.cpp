#include "dialogs/common/DialogControls.h"

#include "dialogs/rules/FindRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace {

// A key with no modifier, or only the keypad's (the keypad's Enter).
bool PlainKey(const QKeyEvent &event) { return !(event.modifiers() & ~Qt::KeypadModifier); }

bool IsArrow(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool IsReturn(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Return on a picture button presses it, as Space does, and so on a push button of a dialog
// without a default button (in a dialog with one, a push button is auto-default: it presses
// itself and shows the default frame while it has the focus); the arrows walk the grid the
// button stands in. Return in a combo box that
// takes typing presses the default button, which the box would otherwise keep to itself.
class TDialogKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (!PlainKey(key))
            return false;
        if (auto *combo = qobject_cast<QComboBox *>(watched))
            return IsReturn(key.key()) && PressDefault(*combo->window());
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button)
            return false;
        auto *push = qobject_cast<QPushButton *>(button);
        if (IsReturn(key.key()) && !(push && push->autoDefault())) {
            button->click();
            return true;
        }
        return IsArrow(key.key()) && MoveFocusByArrow(*button, key.key());
    }

private:
    static bool PressDefault(QWidget &window) {
        for (QPushButton *button : window.findChildren<QPushButton *>()) {
            if (button->isDefault() && button->isVisible()) {
                if (button->isEnabled())
                    button->click();
                return true;
            }
        }
        return false;
    }
};

} // namespace

void SetLinkLook(QLabel *label, bool bold) {
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 160)"));
}

TClickLabel::TClickLabel(const QString &text, int tag, QWidget *parent) : QLabel(text, parent), Tag(tag) {
    setCursor(Qt::PointingHandCursor);
}

// Space is a click, Return and Enter a click and a double click (a picker's name chooses on a double
// click). The click is the same press and release the mouse gives, in the middle of the label, so
// whatever watches the label's clicks runs from the keyboard too.
void TClickLabel::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (!PlainKey(*event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        if (event->isAutoRepeat())
            return;
        const QPointF at = QRectF(rect()).center();
        const QPointF global = mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &release);
        if (key != Qt::Key_Space)
            emit DblClick(*this);
        return;
    }
    if (IsArrow(key) && MoveFocusByArrow(*this, key))
        return;
    QLabel::keyPressEvent(event);
}

void TClickLabel::focusInEvent(QFocusEvent *event) {
    QLabel::focusInEvent(event);
    update();
}

void TClickLabel::focusOutEvent(QFocusEvent *event) {
    QLabel::focusOutEvent(event);
    update();
}

void TClickLabel::paintEvent(QPaintEvent *event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TClickLabel::mousePressEvent(QMouseEvent *event) {
    QLabel::mousePressEvent(event);
    if (event->button() == Qt::RightButton)
        emit RightDown(*this);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent *event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click(*this);
}

void TClickLabel::mouseDoubleClickEvent(QMouseEvent *event) {
    QLabel::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick(*this);
}

void TClickLabel::TakeKeys() { setFocusPolicy(Qt::TabFocus); }

TUpDown::TUpDown(QWidget *parent) : QWidget(parent) {
    auto makeArrow = [this](Qt::ArrowType arrow, const char *name, int delta) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(18, 12);
        connect(button, &QToolButton::clicked, this, [this, delta] { emit Stepped(delta); });
        return button;
    };
    up_ = makeArrow(Qt::UpArrow, "UpButton", +1);
    down_ = makeArrow(Qt::DownArrow, "DownButton", -1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
}

QPushButton *MakeDialogButton(QWidget *parent, const char *name, const QString &caption) {
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void UseDialogKeys(QDialog &dialog) {
    auto *keys = new TDialogKeys(&dialog);
    const QList<QPushButton *> pushButtons = dialog.findChildren<QPushButton *>();
    // Without a default button of its own, an auto-default button would be made the default when
    // the dialog shows, and would take Return from everything but a button.
    const bool hasDefault =
        std::any_of(pushButtons.begin(), pushButtons.end(), [](const QPushButton *b) { return b->isDefault(); });
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        if (button->focusPolicy() == Qt::NoFocus)
            continue;
        if (auto *push = qobject_cast<QPushButton *>(button)) {
            push->setAutoDefault(hasDefault);
            button->installEventFilter(keys);
        } else if (qobject_cast<QToolButton *>(button)) {
            button->installEventFilter(keys);
        }
    }
    for (TClickLabel *label : dialog.findChildren<TClickLabel *>()) {
        if (label->TabStop)
            label->setFocusPolicy(Qt::StrongFocus);
    }
    for (QComboBox *combo : dialog.findChildren<QComboBox *>()) {
        if (combo->isEditable())
            combo->installEventFilter(keys);
    }
}

bool MoveFocusByArrow(QWidget &from, int key) {
    QWidget *window = from.window();
    const QRect here(from.mapTo(window, QPoint(0, 0)), from.size());
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    const int sign = key == Qt::Key_Down || key == Qt::Key_Right ? 1 : -1;
    QWidget *best = nullptr;
    long bestScore = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w == &from || w->metaObject() != from.metaObject() || w->window() != window || !w->isVisible() ||
            !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect there(w->mapTo(window, QPoint(0, 0)), w->size());
        const QPoint step = there.center() - here.center();
        const int along = sign * (vertical ? step.y() : step.x());
        if (along <= 0)
            continue;
        // How far it stands beside the arrow's path: 0 while the two overlap across it.
        const int gap =
            vertical
                ? std::max({0, there.left() - here.left() - here.width(), here.left() - there.left() - there.width()})
                : std::max({0, there.top() - here.top() - here.height(), here.top() - there.top() - there.height()});
        const long score = 2L * along + 8L * gap + std::abs(vertical ? step.x() : step.y());
        if (!best || score < bestScore) {
            best = w;
            bestScore = score;
        }
    }
    if (!best)
        return false;
    best->setFocus(Qt::TabFocusReason);
    return true;
}

TSearchOptionsBox MakeSearchOptionsBox(QWidget *parent) {
    TSearchOptionsBox box;
    box.group = new QGroupBox(QStringLiteral("Search Options"), parent);
    box.chkWholeWord = new QCheckBox(QStringLiteral("Whole Word"), box.group);
    box.chkWholeWord->setObjectName(QStringLiteral("chkWholeWord"));
    box.chkMatchCase = new QCheckBox(QStringLiteral("Match Case"), box.group);
    box.chkMatchCase->setObjectName(QStringLiteral("chkMatchCase"));
    auto *layout = new QVBoxLayout(box.group);
    layout->addWidget(box.chkWholeWord);
    layout->addWidget(box.chkMatchCase);
    return box;
}

TFindOptions TSearchOptionsBox::Options() const { return {chkWholeWord->isChecked(), chkMatchCase->isChecked()}; }

int UpDownKeyStep(const QEvent &event) {
    if (event.type() != QEvent::KeyPress)
        return 0;
    const int key = static_cast<const QKeyEvent &>(event).key();
    return key == Qt::Key_Up ? +1 : key == Qt::Key_Down ? -1 : 0;
}
