/*
 * Binds the mixer's controls, found by object name in the mixer group box, to the current tab's
 * record and the song key. The constructor connects each spin box's and slider's valueChanged to
 * UserChange, which stores the value and calls Changed. Values the program loads go through
 * SetValue with signals blocked, so they record no change. The event filter restores a field's
 * default when its caption is left-clicked, and marks the song changed when the user moves focus
 * into a watched control. The Mute and Solo handlers keep both boxes and the record in step
 * through MuteClicked and SoloClicked.
 */
#include "mainwindow/mixer/MixerPanel.h"

#include "mainwindow/rules/FretboardModel.h"
#include "song/SongModel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace {
// Builds the string from the view's pointer and length, so the view need not be null-terminated.
QString Name(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// Entering a control by the user's own hand (not as the window comes and goes).
bool ByUser(Qt::FocusReason reason) {
    // Focus gained for any other reason, such as the window being activated again or a pop-up
    // closing, does not count as a user's entry.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}
} // namespace

// Qt calls checkStateSet when the state is set by code and nextCheckState on a user toggle, so
// hooking both keeps the look in step either way.
void TMuteCheckBox::checkStateSet() {
    QCheckBox::checkStateSet();
    ShowState();
}

void TMuteCheckBox::nextCheckState() {
    QCheckBox::nextCheckState();
    ShowState();
}

// The font and palette are copied, edited and set back, so their other attributes are kept.
void TMuteCheckBox::ShowState() {
    QFont f = font();
    f.setBold(isChecked());
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, isChecked() ? QColor(Qt::red) : QColor(Qt::black));
    setPalette(p);
}

TMixerPanel::TMixerPanel(TMixerParts parts, QObject *parent) : QObject(parent), p_(std::move(parts)) {
    QGroupBox *g = p_.Widgets.GroupBoxMixer;
    mute_ = g->findChild<QCheckBox *>(QStringLiteral("CheckBoxMuteInstrument"));
    solo_ = g->findChild<QCheckBox *>(QStringLiteral("CheckBoxSoloInstrument"));
    balanceNumber_ = g->findChild<QLabel *>(QStringLiteral("LabelBalancePosition"));
    patchLabel_ = g->findChild<QLabel *>(QStringLiteral("LabelSelectPatch"));
    tuningLabel_ = g->findChild<QLabel *>(QStringLiteral("LabelSelectTuning"));

    // Registers an object both for the mark-on-entry check and for this panel's event filter.
    auto watch = [this](QObject *o) {
        markOnEntry_.insert(o);
        o->installEventFilter(this);
    };
    for (const TMixerRow &row : MixerRows()) {
        const TMixerField field = row.field;
        QWidget *control = Control(field);
        // A spin box's value change covers arrows, the wheel and typing. Its child line edit is
        // watched as well as the spin box itself.
        if (auto *spin = qobject_cast<QSpinBox *>(control)) {
            // Arrows, the wheel and typing all arrive here; values set by code are blocked.
            connect(spin, &QSpinBox::valueChanged, this, [this, field] { UserChange(field); });
            // The spin box's edit is what takes the focus.
            if (auto *edit = spin->findChild<QLineEdit *>())
                watch(edit);
        } else if (auto *slider = qobject_cast<QSlider *>(control)) {
            connect(slider, &QSlider::valueChanged, this, [this, field] { UserChange(field); });
        }
        watch(control);
        // A caption is optional: a field whose caption label is not found gets no
        // click-to-default.
        if (auto *caption = g->findChild<QLabel *>(Name(row.caption))) {
            captions_.emplace(caption, field);
            caption->setCursor(Qt::PointingHandCursor);
            caption->installEventFilter(this);
        }
    }
    // The number beside the slider puts the centre back too.
    captions_.emplace(balanceNumber_, TMixerField::Balance);
    balanceNumber_->setCursor(Qt::PointingHandCursor);
    balanceNumber_->installEventFilter(this);

    // clicked fires only on user clicks, not on setChecked, so programmatic changes never reach
    // these handlers.
    connect(mute_, &QCheckBox::clicked, this, [this] {
        CheckBoxMuteInstrumentClick();
        p_.Calls.Changed();
    });
    connect(solo_, &QCheckBox::clicked, this, [this] {
        // Mute is read before the handler runs, so Changed is called only when the solo click
        // actually altered Mute.
        const bool muted = p_.Song.Current().Mute;
        CheckBoxSoloInstrumentClick();
        // Solo is not kept in the song file; clearing Mute is a change of the song.
        if (muted != p_.Song.Current().Mute)
            p_.Calls.Changed();
    });
    watch(mute_);

    connect(p_.Widgets.UpDownSongKey, &QSpinBox::valueChanged, this, [this] {
        EditSongKeyChange();
        p_.Calls.Changed();
    });
    watch(p_.Widgets.UpDownSongKey);
    if (auto *edit = p_.Widgets.UpDownSongKey->findChild<QLineEdit *>())
        watch(edit);
}

// Searches MixerRows linearly, then looks the widget up by name on every call. Returns nullptr
// when the field has no row.
QWidget *TMixerPanel::Control(TMixerField field) const {
    for (const TMixerRow &row : MixerRows())
        if (row.field == field)
            return p_.Widgets.GroupBoxMixer->findChild<QWidget *>(Name(row.control));
    return nullptr;
}

// Gives 0 when the control is neither a spin box nor a slider.
int TMixerPanel::Value(TMixerField field) const {
    QWidget *c = Control(field);
    if (auto *spin = qobject_cast<QSpinBox *>(c))
        return spin->value();
    if (auto *slider = qobject_cast<QSlider *>(c))
        return slider->value();
    return 0;
}

// setValue clamps to the control's range, and the blocker keeps UserChange from running.
void TMixerPanel::SetValue(TMixerField field, int value) {
    QWidget *c = Control(field);
    const QSignalBlocker block(c);
    if (auto *spin = qobject_cast<QSpinBox *>(c))
        spin->setValue(value);
    else if (auto *slider = qobject_cast<QSlider *>(c))
        slider->setValue(value);
}

// The value is read back from the control, so the record receives the clamped value rather than
// whatever was requested.
void TMixerPanel::Store(TMixerField field) {
    const int value = Value(field);
    StoreMixerValue(p_.Song.Current(), field, value);
    if (field == TMixerField::Balance) {
        balanceNumber_->setText(QString::number(value));
        // repaint paints the label at once instead of waiting for the event loop.
        balanceNumber_->repaint();
    }
}

void TMixerPanel::UserChange(TMixerField field) {
    Store(field);
    p_.Calls.Changed();
}

void TMixerPanel::EditSongKeyChange() { p_.Song.SongTranspose = p_.Widgets.UpDownSongKey->value(); }

void TMixerPanel::CheckBoxMuteInstrumentClick() {
    // The new Mute and Solo pair is worked out from both boxes. The Solo box and Loop are then
    // updated with their signals blocked, so their own handlers do not run.
    const TMuteSolo boxes = MuteClicked({mute_->isChecked(), solo_->isChecked()});
    {
        const QSignalBlocker block(solo_);
        solo_->setChecked(boxes.solo);
    }
    TInstrumentTab &tab = p_.Song.Current();
    tab.Mute = boxes.mute;
    tab.Solo = boxes.solo;
    const QSignalBlocker block(p_.Widgets.chkLoopAll);
    p_.Widgets.chkLoopAll->setChecked(false);
}

void TMixerPanel::CheckBoxSoloInstrumentClick() {
    const TMuteSolo boxes = SoloClicked({mute_->isChecked(), solo_->isChecked()});
    {
        const QSignalBlocker block(mute_);
        mute_->setChecked(boxes.mute);
    }
    TInstrumentTab &tab = p_.Song.Current();
    tab.Mute = boxes.mute;
    tab.Solo = boxes.solo;
}

// Example: the control shows 90 and the default is 100. The value 100 is set and stored, and
// Changed is called. A second click finds the values equal, so it still stores but does not call
// Changed.
void TMixerPanel::CaptionClick(TMixerField field) {
    const int value = MixerDefault(p_.Song.Current(), field);
    const bool differs = Value(field) != value;
    SetValue(field, value);
    Store(field);
    if (differs)
        p_.Calls.Changed();
}

void TMixerPanel::ShowMixer() {
    const TInstrumentTab &tab = p_.Song.Current();
    patchLabel_->setText(QStringLiteral("Instrument: ") + QString::fromStdString(tab.PatchName));
    // The channel is shown one higher than stored: a stored 0 appears as 1.
    SetValue(TMixerField::Channel, tab.Channel + 1);
    SetValue(TMixerField::Balance, tab.Balance);
    // Set here directly, because the blocked SetValue does not reach Store, which would otherwise
    // update this label.
    balanceNumber_->setText(QString::number(tab.Balance));
    tuningLabel_->setText(QString::fromStdString(GetTuningText(tab)));
    SetValue(TMixerField::Volume, tab.Volume);
    SetValue(TMixerField::Delay, tab.Delay);
    SetValue(TMixerField::Transpose, tab.Transpose);
    const QSignalBlocker block(mute_);
    mute_->setChecked(tab.Mute);
}

void TMixerPanel::ShowTab() {
    ShowMixer();
    {
        const QSignalBlocker block(solo_);
        solo_->setChecked(false);
    }
    // Both the box and the record are cleared.
    p_.Song.Current().Solo = false;
}

void TMixerPanel::ShowPageMixer() {
    ShowMixer();
    {
        const QSignalBlocker block(p_.Widgets.UpDownSongKey);
        p_.Widgets.UpDownSongKey->setValue(p_.Song.SongTranspose);
    }
    // The stored values pass through their controls (held to the controls' ranges).
    for (const TMixerRow &row : MixerRows())
        Store(row.field);
    EditSongKeyChange();
    CheckBoxMuteInstrumentClick();
}

bool TMixerPanel::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A locked panel (something plays) takes no clicks.
        if (const auto it = captions_.find(watched); it != captions_.end() &&
                                                     static_cast<QWidget *>(watched)->isEnabled() &&
                                                     static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            CaptionClick(it->second);
        break;
    case QEvent::FocusIn:
        // Entering a mixer control marks the song changed, whether or not a value changes.
        if (markOnEntry_.contains(watched) && ByUser(static_cast<QFocusEvent *>(event)->reason()))
            p_.Calls.Changed();
        break;
    default:
        break;
    }
    // The event is never consumed, so controls still receive their clicks and focus.
    return QObject::eventFilter(watched, event);
}
