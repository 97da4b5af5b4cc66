/*
 * Builds the scale line's five labels into the given row and keeps the picked key and scale
 * definition. The key and type labels open pickers through the hand-off route, store the answer
 * and call ShowScale. ShowScale writes the key, the definition and the full fret range into the
 * current tab's record. It then paints the scale through the live instrument: on the keyboard for
 * a Piano tab, otherwise on the fretboard. Every click handler returns while anything plays.
 */
#include "mainwindow/tools/ScaleDisplay.h"

#include "dialogs/common/DialogControls.h"
#include "dialogs/rules/PickerRules.h"
#include "mainwindow/common/MainDialogs.h"
#include "mainwindow/live/LiveInstrument.h"
#include "mainwindow/rules/PlayState.h"
#include "mainwindow/rules/ScaleRules.h"
#include "song/SongModel.h"

#include <QHBoxLayout>
#include <QLabel>

TScaleDisplay::TScaleDisplay(const TScaleDisplayParts &parts, QWidget *parent, QHBoxLayout *line)
    : song_(parts.Song), parts_(parts) {
    // The three clickable labels are TClickLabel, whose Click and RightDown signals are connected
    // below; the blanks are plain QLabel spacers.
    auto make = [parent](const char *name, const QString &caption) {
        auto *label = new TClickLabel(caption, 0, parent);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    LabelScale = make("LabelScale", QStringLiteral("Scale:"));
    lblblank5 = new QLabel(QStringLiteral(" "), parent);
    lblblank5->setObjectName(QStringLiteral("lblblank5"));
    LblScaleKey = make("LblScaleKey", QString());
    lblBlank1 = new QLabel(QStringLiteral(" "), parent);
    lblBlank1->setObjectName(QStringLiteral("lblBlank1"));
    lblScaleType = make("lblScaleType", QString());
    SetLinkLook(LblScaleKey);
    SetLinkLook(lblScaleType);
    // The order of this list is the left-to-right order on the line.
    for (QLabel *l : {static_cast<QLabel *>(LabelScale), lblblank5, static_cast<QLabel *>(LblScaleKey), lblBlank1,
                      static_cast<QLabel *>(lblScaleType)})
        line->addWidget(l);
    connect(LabelScale, &TClickLabel::Click, this, [this] { LabelScaleClick(); });
    connect(LabelScale, &TClickLabel::RightDown, this, [this] { LabelScaleMouseDown(Qt::RightButton); });
    connect(LblScaleKey, &TClickLabel::Click, this, [this] { LblScaleKeyClick(); });
    connect(lblScaleType, &TClickLabel::Click, this, [this] { lblScaleTypeClick(); });
    // Reset runs last, once the labels exist, because it writes their text.
    Reset();
}

void TScaleDisplay::ShowKey(int key) {
    key_ = key;
    LblScaleKey->setText(QString::fromStdString(ScaleKeyCaption(key_)));
}

void TScaleDisplay::Reset() {
    // Sets key C and the default definition; the tab records' shown scale is not touched here.
    ShowKey(kKeyC);
    definition_ = DefaultScaleDefinition();
    typeName_ = "Major";
    lblScaleType->setText(QString::fromStdString(ScaleNameOf(definition_)));
}

void TScaleDisplay::SetHintsVisible(bool visible) {
    // With hints off, each tooltip is set to an empty string, which removes it.
    auto hint = [visible](QWidget *w, const char *text) {
        w->setToolTip(visible ? QString::fromUtf8(text) : QString());
    };
    hint(LabelScale, "Show current scale / Right mouse button to clear scale");
    hint(LblScaleKey, "Select root for scale");
    hint(lblScaleType, "Select type of scale");
}

void TScaleDisplay::ShowScale() {
    TLiveInstrument *live = parts_.Calls.Live();
    TInstrumentTab &tab = song_.Current();
    // Nothing happens without a port or on a Drums tab, and the tab record is left unchanged as
    // well.
    if (!live || tab.Kind == TKind::Drums)
        return;
    // The key number becomes a name stored in the tab record, then the name the painters take.
    const std::string key = KeyName(key_); // "C#/Db"
    tab.ShownScaleKey = key;
    tab.ShownScale = definition_;
    tab.ShownScaleLowFret = 0;
    // The record always gets the whole fret range, from 0 to kMaxFret.
    tab.ShownScaleHighFret = kMaxFret;
    const std::string keyName = ScaleKeyName(key);
    const std::string formula = ScaleFormulaOf(definition_);
    // A Piano tab paints its keys and returns, leaving the fretboard flags alone.
    if (tab.Kind == TKind::Piano) {
        ShowKeyboardScale(live->Keyboard().Model(), keyName, formula);
        live->Keyboard().View()->update();
        return;
    }
    const int shown = PaintFretboardScale(live->Fretboard().Model(), tab, keyName, formula);
    // A negative count means nothing was painted, so the flags and the picture stay; by this point
    // the tab record has already been updated.
    if (shown < 0)
        return; // the picture stays as it was
    // Only a scale that coloured something restricts the clicks to its notes.
    live->Fretboard().ScaleShownOnFretboard = shown > 0;
    // For example, a count of 0 leaves ScaleShownOnFretboard false. The keyboard's ScaleShown flag
    // is cleared because the fretboard now holds the scale.
    live->Keyboard().Model().ScaleShown = false;
    live->Fretboard().View()->update();
}

void TScaleDisplay::LabelScaleClick() {
    if (!parts_.PlayState.Busy())
        ShowScale();
}

void TScaleDisplay::LabelScaleMouseDown(Qt::MouseButton button) {
    if (button != Qt::RightButton || parts_.PlayState.Busy())
        return;
    if (TLiveInstrument *live = parts_.Calls.Live())
        live->ClearInstrumentDisplay();
}

void TScaleDisplay::LblScaleKeyClick() {
    if (parts_.PlayState.Busy() || !parts_.Dialogs.selectKey)
        return;
    const std::optional<int> key = parts_.Dialogs.selectKey({"Single Click to Select The Key For Scale"});
    // A cancel, or a key whose name is empty, leaves the key unchanged and shows nothing.
    if (!key || KeyName(*key).empty())
        return;
    ShowKey(*key);
    ShowScale();
}

void TScaleDisplay::lblScaleTypeClick() {
    if (parts_.PlayState.Busy() || !parts_.Dialogs.selectScaleType)
        return;
    // The picker gets a callback that clears the instrument display, for the dialog to call while
    // it is open.
    const std::optional<std::string> definition = parts_.Dialogs.selectScaleType({[this] {
        if (TLiveInstrument *live = parts_.Calls.Live())
            live->ClearInstrumentDisplay();
    }});
    if (!definition)
        return;
    definition_ = *definition;
    // The label is rebuilt from the new definition; ShowScale then paints it with the key already
    // kept.
    lblScaleType->setText(QString::fromStdString(ScaleNameOf(definition_)));
    ShowScale();
}
