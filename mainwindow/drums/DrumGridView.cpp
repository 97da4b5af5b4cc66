/*
 * Paints the drum grid model and turns mouse and key input into signals for the drum page; the
 * view holds no drum data of its own. All geometry comes from the widget's size: the area under
 * the kCursorBand band is split into Columns()+1 columns and kDrumRows+1 rows. CellRect and CellAt
 * use the same widths, so what is drawn and what is hit agree. A left press records a pending
 * click, a move onto another cell clears it and emits CellDragged, and a release on the pressed
 * cell emits CellPressed. Right presses ask the editor's MenuAt whether to open the pop-up or emit
 * CellPressed.
 */
#include "mainwindow/drums/DrumGridView.h"

#include "song/DrumGrid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
const QColor kGridLine(160, 160, 160);
const QColor kBeatYellow(255, 255, 0);
const QColor kCursorColour(147, 254, 242); // a light cyan bar over the column being played
constexpr int kBarLineWidth = 4;
} // namespace

TDrumGridView::TDrumGridView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StringGridDrums"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    setFont(f);
}

// Either may be null: without a grid nothing is drawn, and without an editor no selection is shown
// and no right press opens the menu.
void TDrumGridView::SetModel(const DrumGridModel *grid, const TDrumGridEditor *editor) {
    grid_ = grid;
    editor_ = editor;
    update();
}

void TDrumGridView::SetStepsPerBeat(int steps) {
    // A zero or negative value is ignored; paintEvent takes the column modulo this value.
    if (steps > 0 && steps != stepsPerBeat_) {
        stepsPerBeat_ = steps;
        update();
    }
}

void TDrumGridView::SetPlayColumn(int column) {
    if (column != playColumn_) {
        playColumn_ = column;
        // Only the band above the cells is repainted; the cells themselves have not changed.
        update(0, 0, width(), kCursorBand);
    }
}

int TDrumGridView::Columns() const { return grid_ ? grid_->Columns() : 0; }

int TDrumGridView::ColumnWidth() const {
    // One column's width stays free on the right.
    return std::max(4, (width() - 1) / (Columns() + 1));
}

int TDrumGridView::RowHeight() const {
    // And one row's height below.
    return std::max(4, (height() - kCursorBand - 1) / (kDrumRows + 1));
}

QRect TDrumGridView::CellRect(int column, int row) const {
    const int w = ColumnWidth(), h = RowHeight();
    // Row 0 starts just under the cursor band: with w 19 and h 21, cell (2, 1) is at x 38, y 28.
    return {column * w, kCursorBand + row * h, w, h};
}

bool TDrumGridView::CellAt(const QPoint &p, int &column, int &row) const {
    const int cols = Columns();
    if (cols <= 0 || p.x() < 0 || p.y() < kCursorBand)
        return false;
    // Points in the spare column or row, or further out, give c >= cols or r >= kDrumRows and are
    // rejected below.
    const int c = p.x() / ColumnWidth(), r = (p.y() - kCursorBand) / RowHeight();
    if (c >= cols || r >= kDrumRows)
        return false;
    column = c;
    row = r;
    return true;
}

void TDrumGridView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const int cols = Columns();
    if (!grid_ || cols <= 0)
        return;
    const int w = ColumnWidth(), h = RowHeight();
    const int stepsPerBar = cols; // the grid holds one bar
    const DrumGridRect sel = editor_ ? editor_->Selection() : DrumGridRect{-1, -1, -1, -1};
    const QColor highlight = palette().color(QPalette::Highlight);
    QFont f = font();
    f.setPixelSize(std::clamp(h - 4, 6, 16));
    p.setFont(f);

    for (int c = 0; c < cols; ++c) {
        // With 4 steps per beat, columns 0, 4, 8 and 12 are yellow; with 3, columns 0, 3, 6 and so
        // on are.
        const bool beatStart = c % stepsPerBeat_ == 0;
        for (int r = 0; r < kDrumRows; ++r) {
            const QRect cell = CellRect(c, r);
            const bool selected = c >= sel.left && c <= sel.right && r >= sel.top && r <= sel.bottom;
            p.fillRect(cell, selected ? highlight : beatStart ? kBeatYellow : QColor(Qt::white));
            p.setPen(kGridLine);
            p.drawRect(cell.adjusted(0, 0, 0, 0));
            // Level 0 leaves the cell blank; any other level is drawn as its number.
            if (const int level = grid_->Cell(c, r)) {
                p.setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
                p.drawText(cell, Qt::AlignCenter, QString::number(level));
            }
        }
        // The end of the bar: a thick black line down the last column's right edge.
        if ((c + 1) % stepsPerBar == 0)
            p.fillRect(QRect(c * w + w - kBarLineWidth / 2, kCursorBand, kBarLineWidth, kDrumRows * h + 1), Qt::black);
    }
    // The cursor bar: 5 pixels high, one column wide, above the column being played.
    const int at = std::max(playColumn_, 0);
    // Five of the band's 7 pixels are filled, which leaves a gap above the cells.
    p.fillRect(QRect(at * w, 0, w, 5), kCursorColour);
}

void TDrumGridView::mousePressEvent(QMouseEvent *event) {
    setFocus(Qt::MouseFocusReason);
    int c = 0, r = 0;
    // Every press first ends any earlier drag or pending click, so a press beside the cells
    // cancels them too.
    dragColumn_ = dragRow_ = pressColumn_ = pressRow_ = -1;
    if (!CellAt(event->position().toPoint(), c, r))
        return; // a press beside the cells does nothing
    if (event->button() == Qt::LeftButton) {
        dragColumn_ = pressColumn_ = c;
        dragRow_ = pressRow_ = r;
        // Kept so that the click emitted on release carries the modifiers held at the press.
        pressModifiers_ = event->modifiers();
        emit CellTouched(c, r, event->modifiers());
        return;
    }
    // The editor decides whether this cell opens the menu; otherwise the right press falls through
    // and is emitted at once as a click.
    if (event->button() == Qt::RightButton && editor_ && editor_->MenuAt(c, r)) {
        emit PopUpRequested(event->globalPosition().toPoint());
        return;
    }
    emit CellPressed(c, r, event->button(), event->modifiers());
}

void TDrumGridView::mouseMoveEvent(QMouseEvent *event) {
    // dragColumn_ below 0 means the left press was not on a cell.
    if (!(event->buttons() & Qt::LeftButton) || dragColumn_ < 0)
        return;
    int c = 0, r = 0;
    // Moves within one cell are dropped, so CellDragged fires once per cell entered.
    if (!CellAt(event->position().toPoint(), c, r) || (c == dragColumn_ && r == dragRow_))
        return;
    dragColumn_ = c;
    dragRow_ = r;
    pressColumn_ = pressRow_ = -1; // a drag: it only selects
    emit CellDragged(c, r);
}

void TDrumGridView::mouseReleaseEvent(QMouseEvent *event) {
    // pressColumn_ below 0 means there was no press on a cell, or a drag has already turned the
    // press into a selection.
    if (event->button() != Qt::LeftButton || pressColumn_ < 0)
        return;
    const int column = pressColumn_, row = pressRow_;
    pressColumn_ = pressRow_ = -1;
    int c = 0, r = 0;
    // A release outside the cells or on another cell cancels the click.
    if (CellAt(event->position().toPoint(), c, r) && c == column && r == row)
        emit CellPressed(c, r, Qt::LeftButton, pressModifiers_);
}

namespace {
// The grid's four clipboard keys.
bool GridCommandKey(const QKeyEvent &event) {
    // Exactly Ctrl: Ctrl+Shift+C or Ctrl+Alt+C does not count.
    if (event.modifiers() != Qt::ControlModifier)
        return false;
    const int key = event.key();
    return key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_V || key == Qt::Key_Z;
}
} // namespace

bool TDrumGridView::event(QEvent *event) {
    // The grid's keys come before any window shortcut of the same keys.
    if (event->type() == QEvent::ShortcutOverride && GridCommandKey(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TDrumGridView::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    if (GridCommandKey(*event)) {
        emit KeyTyped(key, event->modifiers());
        return;
    }
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        emit KeyTyped(key, event->modifiers());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Both Return keys reach the page as the same '\r' code.
        emit KeyTyped('\r', event->modifiers());
        return;
    default:
        break;
    }
    const QString text = event->text();
    // One printable ASCII character, from space to '~', goes out as its code; anything else falls
    // through to QWidget.
    if (text.size() == 1 && text[0].unicode() >= ' ' && text[0].unicode() < 0x7F) {
        emit KeyTyped(text[0].unicode(), event->modifiers());
        return;
    }
    QWidget::keyPressEvent(event);
}

void TDrumGridView::contextMenuEvent(QContextMenuEvent *event) {
    int c = 0, r = 0;
    // A right press on a cell emptied it or opened the menu itself; the menu opens here beside
    // the cells or from the keyboard.
    if (event->reason() == QContextMenuEvent::Mouse && CellAt(event->pos(), c, r))
        return;
    emit PopUpRequested(event->globalPos());
}
