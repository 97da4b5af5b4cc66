/*
 * TColourTabBar paints every tab itself in a stored colour and sizes tabs from its own font. It
 * shrinks that font step by step until all tabs fit the control's width. Presses and Left/Right
 * keys change the tab only after Allowed asks the changing hook, and the wheel is ignored.
 * TPageControl stacks the bar over one page frame and lays both out on every resize or caption
 * change. It forwards the bar's currentChanged as Changed unless quiet_ is set, which
 * SetActivePageIndex does for a silent change by code.
 */
#include "mainwindow/common/PageControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTab>
#include <QVBoxLayout>

#include <algorithm>

TColourTabBar::TColourTabBar(QWidget *parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("PageControl1Tabs"));
    setExpanding(false);
    setUsesScrollButtons(true);
    setDrawBase(false);
    setElideMode(Qt::ElideNone);
    QFont f = font();
    f.setBold(true);
    // basePointSize_ is where every FitTabsTo call starts, so a wider control lets the font grow
    // back up to this size.
    basePointSize_ = f.pointSizeF() * 0.85; // sixteen tabs fit across the window
    f.setPointSizeF(basePointSize_);
    setFont(f);
}

int TColourTabBar::TabsWidth() const {
    int w = 0;
    for (int i = 0; i < count(); ++i)
        w += tabSizeHint(i).width();
    return w;
}

void TColourTabBar::FitTabsTo(int width) {
    // Upper-case captions are wider: rather a slightly smaller font than tabs behind scroll buttons.
    constexpr qreal kSmallest = 6.0, kStep = 0.25;
    QFont f = font();
    qreal size = basePointSize_;
    f.setPointSizeF(size);
    setFont(f);
    // Each new font changes tabSizeHint and so TabsWidth. With a base of 7.65 and a bar that is
    // too narrow, it tries 7.4, 7.15 and so on down to 6.15, then stops, because 5.9 would fall
    // below kSmallest.
    while (TabsWidth() > width && size - kStep >= kSmallest) {
        size -= kStep;
        f.setPointSizeF(size);
        setFont(f);
    }
}

void TColourTabBar::SetTabColour(int index, const QColor &colour) {
    if (index < 0)
        return;
    // Growing the vector fills any skipped indices with the button colour, so colouring tab 5
    // first leaves tabs 0..4 looking like buttons.
    if (static_cast<int>(colours_.size()) <= index)
        colours_.resize(static_cast<size_t>(index) + 1, palette().button().color());
    colours_[static_cast<size_t>(index)] = colour;
    update();
}

QColor TColourTabBar::TabColour(int index) const {
    return index >= 0 && index < static_cast<int>(colours_.size()) ? colours_[static_cast<size_t>(index)]
                                                                   : palette().button().color();
}

QSize TColourTabBar::tabSizeHint(int index) const {
    const QFontMetrics fm(font());
    // The caption's advance plus 10 leaves 5 pixels on each side, matching the text drawn at left
    // + 5. The height is the font height plus 8.
    return {fm.horizontalAdvance(tabText(index)) + 10, fm.height() + 8};
}

void TColourTabBar::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const int current = currentIndex();
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        // Tabs scrolled behind the scroll buttons lie outside the bar and are not drawn.
        if (r.isValid() && r.intersects(rect()))
            PageControl1DrawTab(p, i, r, i == current);
    }
}

void TColourTabBar::PageControl1DrawTab(QPainter &p, int index, QRect r, bool active) {
    if (!active)
        r.adjust(0, 2, 0, 0); // the active tab stands a little higher
    p.fillRect(r, TabColour(index));
    p.setPen(palette().mid().color());
    p.drawRect(r.adjusted(0, 0, -1, active ? 0 : -1));
    if (active) {
        p.setPen(palette().light().color());
        p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
    }
    p.setPen(Qt::black);
    p.setFont(font());
    p.drawText(r.left() + 5, r.top() + 3 + p.fontMetrics().ascent(), tabText(index));
    if (active && hasFocus()) { // reached with Tab: Left and Right change tabs
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(r.adjusted(2, 2, -3, -2));
    }
}

bool TColourTabBar::Allowed(int target) {
    if (target < 0 || target == currentIndex())
        return false;
    // Only a real change reaches the hook; with no hook set, every change is allowed.
    return !changing || changing();
}

void TColourTabBar::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    const int target = tabAt(e->position().toPoint());
    // The press is accepted even when nothing changes, so the base QTabBar never sees it and
    // cannot switch tabs around the hook.
    if (target >= 0 && target != currentIndex() && Allowed(target))
        setCurrentIndex(target);
    e->accept();
}

// Ignored, so the wheel cannot switch tabs without asking the changing hook.
void TColourTabBar::wheelEvent(QWheelEvent *e) { e->ignore(); }

void TColourTabBar::keyPressEvent(QKeyEvent *e) {
    int target = -1;
    if (e->key() == Qt::Key_Left)
        target = currentIndex() - 1;
    else if (e->key() == Qt::Key_Right)
        target = currentIndex() + 1;
    // Past either end the target leaves 0..count-1 and nothing happens; every key is accepted
    // here.
    if (target >= 0 && target < count() && Allowed(target))
        setCurrentIndex(target);
    e->accept();
}

TPageControl::TPageControl(QWidget *parent) : QFrame(parent) {
    setObjectName(QStringLiteral("PageControl1"));
    bar_ = new TColourTabBar(this);
    page_ = new QFrame(this);
    page_->setObjectName(QStringLiteral("PageControl1Page"));
    page_->setFrameShape(QFrame::StyledPanel);
    page_->setAutoFillBackground(true);
    // This runs synchronously inside setCurrentIndex, so quiet_ set around that call silences just
    // that one change.
    connect(bar_, &QTabBar::currentChanged, this, [this](int) {
        if (!quiet_)
            emit Changed();
    });
}

void TPageControl::AddPage(const QString &caption, const QColor &colour) {
    // Blocked so that the first tab added becoming current raises no Changed.
    const QSignalBlocker block(bar_);
    const int i = bar_->addTab(caption);
    bar_->SetTabColour(i, colour);
}

void TPageControl::SetActivePageIndex(int index, bool runEvents) {
    if (index < 0 || index >= PageCount())
        return;
    // Asking again for the current page with runEvents still raises Changed, so the change handler
    // can be made to run.
    if (index == bar_->currentIndex()) {
        if (runEvents)
            emit Changed();
        return;
    }
    quiet_ = !runEvents;
    bar_->setCurrentIndex(index);
    quiet_ = false;
}

void TPageControl::SetCaption(int index, const QString &caption) {
    if (bar_->tabText(index) != caption) {
        bar_->setTabText(index, caption);
        LayOut();
    }
}

void TPageControl::SetPageColour(const QColor &colour) {
    QPalette pal = page_->palette();
    pal.setColor(QPalette::Window, colour);
    page_->setPalette(pal);
}

bool TPageControl::UserSelect(int index) {
    if (index < 0 || index >= PageCount() || index == bar_->currentIndex())
        return false;
    // Asks the same hook a click would; the index checks above make a bad or unchanged index
    // return false without asking.
    if (bar_->changing && !bar_->changing())
        return false;
    bar_->setCurrentIndex(index);
    return true;
}

void TPageControl::resizeEvent(QResizeEvent *) { LayOut(); }

void TPageControl::LayOut() {
    bar_->FitTabsTo(width());
    // The font is fitted first, so the bar's height follows it; the page takes the rest, never
    // less than 0.
    const int h = bar_->sizeHint().height();
    bar_->setGeometry(0, 0, width(), h);
    page_->setGeometry(0, h, width(), std::max(0, height() - h));
}
