/*
 * Draws the piano keys held in a TKeyboardModel and turns clicks on them into edits of the
 * editor's piano lines, each of which is then sounded. The view lays the keys out from its own
 * size, paints them from the model, and reports the key under the mouse through OnKeyDown and
 * OnKeyMove. TKeyboard wires those to its click and hover handlers. It also installs the live
 * sounding's KeysSounding, HighlightKeys and RefreshKeys callbacks, which act only while the
 * current tab is a piano tab, and it clears them again in its destructor. A click picks a target
 * line, toggles the key in that line inside one undoable edit, closes the edit, and only then
 * sounds the line, because sounding waits while window events run.
 */
#include "mainwindow/live/Keyboard.h"

#include "dialogs/common/ProgramOptions.h"
#include "mainwindow/common/Colours.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/live/LiveSounding.h"
#include "mainwindow/rules/PlayState.h"
#include "song/DetailedLineWriter.h"
#include "song/NoteLine.h"
#include "song/SongModel.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>

#include <optional>

// ---- the drawn keys -------------------------------------------------------------------------

TKeyboardView::TKeyboardView(TKeyboardModel &model, QWidget *parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("PianoKeyboard"));
    setMouseTracking(true);
    setMinimumSize(240, 60);
}

// Key rectangles are recomputed from the widget's current height and width and stored in the
// model, so every resize needs this call.
void TKeyboardView::LayoutKeys() { model_.DrawKeyboard(0, 18, height() - 20, width(), width()); }

void TKeyboardView::resizeEvent(QResizeEvent *e) {
    LayoutKeys();
    QWidget::resizeEvent(e);
}

void TKeyboardView::paintEvent(QPaintEvent *) {
    // A paint can come before any resize, and then no key has a rectangle yet.
    if (!model_.LaidOut())
        LayoutKeys();
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(Qt::black);
    // A black key drawn in the second pass covers the edges of the white keys beside it, and black
    // keys whose Tag is 0 are not drawn.
    for (int pass = 0; pass < 2; ++pass) // white keys first, black keys over them
        for (int n = 1; n <= kKeyCount; ++n) {
            const TPianoKey &k = model_.Key(n);
            if (!k.Placed || k.Black != (pass == 1) || (pass == 1 && k.Tag == 0))
                continue;
            p.setBrush(RecordColour(k.Colour));
            // With a one-pixel pen, QPainter's drawRect covers width + 1 pixels, so the outline is
            // kept inside the key's own rectangle.
            p.drawRect(k.Rect.Left, k.Rect.Top, k.Rect.Width - 1, k.Rect.Height - 1);
        }
}

void TKeyboardView::mousePressEvent(QMouseEvent *e) {
    // KeyAt gives 0 where no key lies, and the callback may be unset.
    if (const int key = KeyAt(e->position().toPoint()); key && OnKeyDown)
        OnKeyDown(key, e->button(), e->modifiers());
}

void TKeyboardView::mouseMoveEvent(QMouseEvent *e) {
    if (const int key = KeyAt(e->position().toPoint()); key && OnKeyMove)
        OnKeyMove(key);
}

// Tooltip events are handled here and return true, so Qt's default tooltip never shows. When hints
// are off or no key is under the mouse, an empty hint is passed.
bool TKeyboardView::event(QEvent *e) {
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        const int key = KeyAt(help->pos());
        const std::string hint = key ? model_.Key(key).Hint : std::string();
        ShowInstrumentHint(this, help->globalPos(), HintsShown ? hint : std::string());
        return true;
    }
    return QWidget::event(e);
}

// ---- behaviour ------------------------------------------------------------------------------

namespace {
// These four colours mark a key as belonging to the shown scale, which is what the scale
// restrictor checks.
bool IsScaleColour(int32_t c) { return c == kColourRed || c == kColourGreen || c == kColourYellow || c == kColourBlue; }
} // namespace

TKeyboard::TKeyboard(const TInstrumentParts &parts) : p_(parts) {
    view_ = new TKeyboardView(model_, p_.Widgets.PaintBoxInstrument);
    view_->OnKeyDown = [this](int key, Qt::MouseButton b, Qt::KeyboardModifiers m) { Shape2MouseDown(key, b, m); };
    view_->OnKeyMove = [this](int key) { Shape2MouseMove(key); };
    TLiveView &live = p_.Sound.View;
    // repaint draws at once rather than later, so the pressed keys show before the sounding starts
    // its wait.
    live.KeysSounding = [this](const std::array<int32_t, 10> &keys, bool on) {
        if (!OnPianoTab())
            return;
        model_.KeysSounding(keys, on);
        view_->repaint();
    };
    live.HighlightKeys = [this](const std::array<int32_t, 10> &keys) {
        if (!OnPianoTab())
            return;
        model_.HighlightPianoKeys(keys);
        view_->update();
    };
    live.RefreshKeys = [this] {
        if (!OnPianoTab())
            return;
        model_.RefreshKeyColours(false);
        view_->update();
    };
}

// The callbacks capture this, so they are cleared to keep the sounding from calling into a
// destroyed keyboard.
TKeyboard::~TKeyboard() {
    delete view_.data();
    p_.Sound.View.KeysSounding = nullptr;
    p_.Sound.View.HighlightKeys = nullptr;
    p_.Sound.View.RefreshKeys = nullptr;
}

bool TKeyboard::OnPianoTab() const { return p_.Song.Current().Kind == TKind::Piano; }

void TKeyboard::Shape2MouseMove(int key) {
    // Hover does nothing off the piano tab or over a key whose Tag is 0.
    if (!OnPianoTab() || key < 1 || key > kKeyCount || model_.Key(key).Tag == 0)
        return;
    if (p_.Calls.ShowNoteText)
        p_.Calls.ShowNoteText(model_.HoverText(key));
    model_.SetHoverHint(key);
}

void TKeyboard::Shape2MouseDown(int key, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (p_.PlayState.Busy() || key < 1 || key > kKeyCount || model_.Key(key).Tag == 0 ||
        (button != Qt::LeftButton && button != Qt::RightButton))
        return;
    const bool left = button == Qt::LeftButton;
    // With a scale shown and the restrictor on, a left click off the scale writes nothing. A right
    // click still works, so such a key can be taken out again.
    if (left && model_.ScaleShown && p_.Options.ScaleRestrictor && !IsScaleColour(model_.Key(key).Colour))
        return;
    // KeyClickBusy stays set while this click's sound waits and pumps events, so a click that
    // arrives during that wait only focuses the editor. A Ctrl+left click opens the duration
    // picker instead of writing a note.
    if (KeyClickBusy || (left && (modifiers & Qt::ControlModifier))) {
        if (!KeyClickBusy && p_.Calls.ShowDurationPicker)
            p_.Calls.ShowDurationPicker();
        if (p_.Calls.FocusEditor)
            p_.Calls.FocusEditor();
        return;
    }
    TSongModel &song = p_.Song;
    TEditorLines &lines = p_.Lines;
    TLiveSounding &sound = p_.Sound;
    sound.SendTabPatch(song.Current());
    // From here until the reset near the end, the click counts as busy. ClickWaiting enters the
    // window's nested-loop state for that time.
    KeyClickBusy = true;
    if (p_.Calls.ClickWaiting)
        p_.Calls.ClickWaiting(true);
    // The line stores the key's Tag, not its index in the model.
    const int n = model_.Key(key).Tag;
    TLineContext ctx = song.LineContext(song.CurrentTab);
    ctx.Kind = TKind::Piano; // the keyboard reads and writes piano lines

    // The target line: a blank caret line takes the template; a left click starts a new line
    // below; a right click works on the caret line, or on a template put above a directive or
    // faulty caret line (so a click never loses the line it lands on).
    int target = lines.CurrentLine();
    // Held in an optional so that the block can be closed before the sounding starts.
    std::optional<TEditorLines::TEditBlock> oneEdit(std::in_place, lines); // one Undo takes the click back
    const TNoteLine caret = ParseNoteLine(lines.Line(target).toStdString(), TDurationUnit::Ticks, ctx);
    if (caret.Class == TLineClass::Empty) {
        WriteTemplateLine(p_, target);
    } else if (left) {
        target = WriteTemplateLineBelow(p_, target);
    } else if (caret.Class == TLineClass::Directive || !caret.Ok()) {
        target = InsertTemplateLine(p_, "Piano");
    }

    const std::string text = lines.Line(target).toStdString();
    std::optional<std::string> written;
    // A right click on a key that is already in a valid line removes it. For example, keys {40,
    // 44, 47, -1, …} clicked on 44 become {40, -1, 47, …}, and a line with details is rewritten in
    // its detailed form.
    if (!left) {
        TNoteLine parsed = ParseNoteLine(text, TDurationUnit::Ticks, ctx);
        if (parsed.Ok()) {
            TPianoRec &rec = parsed.Keys;
            for (int32_t &k : rec.Keys)
                if (k == n) {
                    k = -1;
                    written = rec.HasDetails ? FormatDetailedPianoLine(rec, ctx.Volume) : FormatPianoLine(rec);
                    break;
                }
        }
    }
    // Every other case goes through TogglePianoKey. A result that is missing or empty leaves the
    // line as it was.
    if (!written)
        written = TogglePianoKey(text, n, ctx);
    if (written && !written->empty()) {
        lines.ReplaceLine(target, QString::fromStdString(*written));
        if (p_.Calls.ShowLineOnInstrument)
            p_.Calls.ShowLineOnInstrument(target);
    }
    oneEdit.reset();
    // The edit is closed first, and then a stop left over from earlier is cleared so the new sound
    // plays.
    sound.StopRequested() = false;

    // The line is read again after the edit, because the sound must match what was written.
    const TNoteLine played = ParseNoteLine(lines.Line(target).toStdString(), TDurationUnit::Ticks, ctx);
    if (!left) {
        // The line stays selected only for the 250 ms the keys sound, and the keys keep their
        // highlight afterwards.
        if (played.Sounds()) {
            if (p_.Calls.SelectEditorLine)
                p_.Calls.SelectEditorLine(target, true);
            model_.HighlightPianoKeys(played.Keys.Keys);
            view_->update();
            sound.PlayPianoKeysLive(song, played.Keys, 250, -1, -1);
            if (p_.Calls.SelectEditorLine)
                p_.Calls.SelectEditorLine(target, false);
        }
    } else {
        if (played.Sounds())
            sound.PlayPianoKeysLive(song, played.Keys, 250, -1, -1);
        {
            // The blank line after the target joins the click's undo step, so the next left click
            // writes below it.
            const TEditorLines::TEditBlock sameEdit(lines, true); // the new line belongs to the click
            lines.InsertLine(target + 1, QString());
        }
        lines.MoveCaretToLine(target + 1); // once the edit is laid out, so it scrolls into view
    }

    KeyClickBusy = false;
    if (p_.Calls.ClickWaiting)
        p_.Calls.ClickWaiting(false);
    // Whatever changed, the picture ends up showing the line the caret is on.
    if (p_.Calls.ShowLineOnInstrument)
        p_.Calls.ShowLineOnInstrument(lines.CurrentLine());
    FinishInstrumentClick(p_);
}
