#pragma once
// The scale display: the line "Scale:  C  Major (Ionian)" below the instrument picture
// (`LabelScale`, `LblScaleKey`, `lblScaleType`) and the scale it shows on the fretboard's
// markers or the keyboard's keys. Clicking the key or the type picks a new one and shows the
// scale; clicking "Scale:" shows it again; the right button on "Scale:" clears it.
#include <QObject>

#include <functional>
#include <string>

class QHBoxLayout;
class QLabel;
class QWidget;
class TClickLabel;
class TLiveInstrument;
class TPlayState;
struct TMainDialogs;
struct TSongModel;

struct TScaleDisplayCalls {
    std::function<TLiveInstrument *()> Live; // null while the output port is closed
};
struct TScaleDisplayParts {
    TSongModel &Song;
    TPlayState &PlayState;       // nothing is picked while anything plays
    const TMainDialogs &Dialogs; // the window's hand-off route, read at each click
    TScaleDisplayCalls Calls;
};

class TScaleDisplay : public QObject {
    Q_OBJECT
public:
    // The labels go into `line`, left to right, each where the one before ends.
    TScaleDisplay(const TScaleDisplayParts &parts, QWidget *parent, QHBoxLayout *line);

    // "Major (Ionian)              =WWHWWWH": the scale's name, blanks, "=", its steps.
    const std::string &ScaleDefinition() const { return definition_; }
    const std::string &ScaleTypeName() const { return typeName_; }

    // Shows the scale of the key and the definition on the current tab's picture.
    void ShowScale();
    void LabelScaleClick();
    // The right button clears the shown scale.
    void LabelScaleMouseDown(Qt::MouseButton button);
    // The key picker, then the scale.
    void LblScaleKeyClick();
    // The scale picker, then the scale.
    void lblScaleTypeClick();
    // A new song: key C, the major scale, nothing shown.
    void Reset();
    void SetHintsVisible(bool visible);

private:
    // Keeps `key` and shows its caption; the caption is never read back.
    void ShowKey(int key);

    TSongModel &song_;
    const TScaleDisplayParts parts_;
    TClickLabel *LabelScale;
    QLabel *lblblank5;
    TClickLabel *LblScaleKey;
    QLabel *lblBlank1;
    TClickLabel *lblScaleType;
    int key_ = 0; // 1..12 as the key picker gives it, C after Reset; `LblScaleKey` shows it
    std::string definition_;
    std::string typeName_;
};
