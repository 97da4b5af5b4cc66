// The chord calculator's controls, its showing, and the captions and choices around a search.
// The searches, the voicing list and the chord box: FrmChordCalcSearch.cpp.
#include "dialogs/chordtools/FrmChordCalc.h"

#include "dialogs/chords/ChordCalcRules.h"
#include "dialogs/chordtools/ChordBoxView.h"
#include "dialogs/chordtools/FrmWait.h"
#include "dialogs/common/DialogControls.h"
#include "song/TextUtil.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// The voicing list: a key that moves the current line or changes the selection (arrows, page
// keys, Home, End, Space) acts as a click on the line it lands on, so the box follows the keys;
// Return and Enter act as a double click, and never reach the dialog's Calculate button.
class TVoicingList : public QListWidget {
public:
    TVoicingList(std::function<void()> moved, std::function<void()> chosen, QWidget *parent)
        : QListWidget(parent), moved_(std::move(moved)), chosen_(std::move(chosen)) {}

protected:
    void keyPressEvent(QKeyEvent *event) override {
        // Return or Enter with no modifier other than the keypad flag counts as choosing a line,
        // so Enter on the numeric keypad works too while Shift+Return or Ctrl+Return go to the
        // list as usual; returning before the base handler keeps the key from being handled
        // further.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !(event->modifiers() & ~Qt::KeypadModifier)) {
            chosen_();
            return;
        }
        // The row and selection are taken before the base handler runs so that only a key that
        // really changed something calls moved_; Up on row 0 or Home on the first line does
        // nothing and redraws nothing.
        const int row = currentRow();
        const QList<QListWidgetItem *> selected = selectedItems();
        QListWidget::keyPressEvent(event);
        if (currentRow() != row || selectedItems() != selected)
            moved_();
    }

private:
    std::function<void()> moved_;
    std::function<void()> chosen_;
};

// The object name lets the combo be found by name later; the caller places it in a layout.
QComboBox *MakeCombo(QWidget *parent, const char *name) {
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

QCheckBox *MakeCheck(QWidget *parent, const char *name, const QString &caption) {
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A group of radio buttons with the given items; ids follow the item order.
QButtonGroup *MakeRadioGroup(QGroupBox *box, const char *name, std::initializer_list<const char *> items, bool across) {
    // Parenting the group to the box makes the box own it.
    auto *group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    // The layout is installed on the box itself, so the buttons line up across it or down it
    // according to the flag.
    QBoxLayout *layout = across ? static_cast<QBoxLayout *>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    int id = 0;
    for (const char *item : items) {
        auto *radio = new QRadioButton(QString::fromUtf8(item), box);
        // Each button is named after the group plus its id, so "RadioGroupDotID" with three items
        // gives RadioGroupDotID0, RadioGroupDotID1 and RadioGroupDotID2.
        radio->setObjectName(QString::fromLatin1(name) + QString::number(id));
        // Ids start at 0 and follow the item order, which is what lets callers use button(0) or
        // compare checkedId() with an enum value.
        group->addButton(radio, id++);
        layout->addWidget(radio);
    }
    return group;
}

// When on, the group is filled white; when off, the fill is turned off and its Window colour is
// set back to the parent's Button colour, so the group needs a parent widget.
void SetGroupColour(QGroupBox *group, bool white) {
    group->setAutoFillBackground(white);
    QPalette p = group->palette();
    p.setColor(QPalette::Window, white ? QColor(Qt::white) : group->parentWidget()->palette().color(QPalette::Button));
    group->setPalette(p);
}

// Signals are blocked while the combo is emptied and refilled, so its handlers see no passing
// index changes; the blocker lets go at the end of the function.
void FillCombo(QComboBox *combo, const std::vector<std::string> &items) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (const std::string &item : items)
        combo->addItem(Q(item));
    // The first item is selected, or none (-1) when the list is empty, so a refill never keeps a
    // stale choice.
    combo->setCurrentIndex(items.empty() ? -1 : 0);
}

} // namespace

// BuildControls must run first, since every default set below reaches into the widgets it creates.
TfrmChordCalc::TfrmChordCalc(const platform::Services &services, QWidget *parent)
    : platform::ModalDialog(services.modal, parent), services_(services) {
    setObjectName(QStringLiteral("frmChordCalc"));
    setWindowTitle(QStringLiteral("Tarrowind Chord Calculator"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(226, 225, 240));
    setPalette(background);
    BuildControls();
    // Together with the root these two boxes make the default formula that the "1-3-5" caption
    // below names.
    degreeBoxes_[4]->setChecked(true); // Major 3rd
    degreeBoxes_[7]->setChecked(true); // 5th
    // On this non-editable combo setCurrentText selects the matching item, here the first entry
    // "C".
    cboRootCustom->setCurrentText(QStringLiteral("C"));
    RadioGroupUserDefinedChordMode->button(int(TChordMode::Standard))->setChecked(true);
    RadioGroupRootOptions->button(0)->setChecked(true);
    CheckBoxAllowInsideUnplayed->setChecked(true);
    CheckBoxIncludeOpenStrings->setChecked(true);
    RadioGroupDotID->button(0)->setChecked(true);
    // The melody combos stay disabled until their check box is ticked, as the click handlers then
    // enable them.
    for (QComboBox *c :
         {cboMelodyNoteNameBuiltIn, cboMelodyNoteStringBuiltIn, cboMelodyNoteNameCustom, cboMelodyNoteStringCustom})
        c->setEnabled(false);
    CheckBoxMelodyNoteBuiltIn->setText(Q(MelodyCaption("C", "Major")));
    CheckBoxMelodyNoteCustom->setText(Q(MelodyCaption("C", "1-3-5")));
    // setChecked emits no idClicked, so the handler is called by hand to hide the formula group
    // that Standard mode does not use.
    RadioGroupUserDefinedChordModeClick();
    // The chord box stays hidden until a voicing is shown; its placeholder keeps the room
    // meanwhile.
    PaintBoxChordCalc->hide();
}

TfrmChordCalc::~TfrmChordCalc() = default;

// ---- controls -------------------------------------------------------------------------------

void TfrmChordCalc::BuildControls() {
    // Position, reach and the options both modes share.
    auto *shared = new QWidget(this);
    shared->setObjectName(QStringLiteral("PanelSearchOptions"));
    auto *sharedLayout = new QGridLayout(shared);
    sharedLayout->setContentsMargins(0, 0, 0, 0);
    cboPosition = MakeCombo(shared, "cboPosition");
    // Thirteen entries, positions 0 to 12, so 13 visible items show the whole list without
    // scrolling; index 0 is the entry LockPosition forces.
    for (int i = 0; i <= 12; ++i)
        cboPosition->addItem(Q(PositionText(i)));
    cboPosition->setMaxVisibleItems(13);
    cboFingerReach = MakeCombo(shared, "cboFingerReach");
    // Reach runs from 1 to 8, so index 0 holds reach 1.
    for (int i = 1; i <= 8; ++i)
        cboFingerReach->addItem(QString::number(i));
    sharedLayout->addWidget(new QLabel(QStringLiteral("Position"), shared), 0, 0);
    sharedLayout->addWidget(cboPosition, 0, 1);
    sharedLayout->addWidget(new QLabel(QStringLiteral("Finger Reach"), shared), 1, 0);
    sharedLayout->addWidget(cboFingerReach, 1, 1);
    auto *rootOptions = new QGroupBox(QStringLiteral("Root"), shared);
    rootOptions->setObjectName(QStringLiteral("RadioGroupRootOptionsBox"));
    // The ids 0 to 2 follow the listed order; the constructor and ResetOptions select id 0.
    RadioGroupRootOptions = MakeRadioGroup(rootOptions, "RadioGroupRootOptions",
                                           {"Root on lowest String", "Put root anywhere", "Don't use a root"}, false);
    sharedLayout->addWidget(rootOptions, 2, 0, 1, 2);
    CheckBoxAllowInsideUnplayed =
        MakeCheck(shared, "CheckBoxAllowInsideUnplayed", QStringLiteral("Include unplayed inside strings"));
    CheckBoxIncludeOpenStrings =
        MakeCheck(shared, "CheckBoxIncludeOpenStrings", QStringLiteral("Include open strings for all positions"));
    sharedLayout->addWidget(CheckBoxAllowInsideUnplayed, 3, 0, 1, 2);
    sharedLayout->addWidget(CheckBoxIncludeOpenStrings, 4, 0, 1, 2);

    RadioGroupUserDefinedChordModeBox = new QGroupBox(QStringLiteral("Chord Mode"), this);
    RadioGroupUserDefinedChordModeBox->setObjectName(QStringLiteral("RadioGroupUserDefinedChordModeBox"));
    RadioGroupUserDefinedChordMode = MakeRadioGroup(RadioGroupUserDefinedChordModeBox, "RadioGroupUserDefinedChordMode",
                                                    {"Standard Chords", "User-defined Chords (Advanced)"}, false);
    // idClicked fires only on a user click, which is why code that checks a button itself must
    // call the handler too.
    connect(RadioGroupUserDefinedChordMode, &QButtonGroup::idClicked, this,
            [this] { RadioGroupUserDefinedChordModeClick(); });

    auto *left = new QVBoxLayout;
    left->addWidget(BuildChordOptions());
    left->addWidget(BuildFormulaGroup());
    left->addWidget(shared);
    left->addWidget(RadioGroupUserDefinedChordModeBox);
    left->addStretch(1);

    // The voicing list.
    lblTuning = new QLabel(this);
    lblTuning->setObjectName(QStringLiteral("lblTuning"));
    // A click on this caption runs Label11Click, which asks for a duration and searches again.
    Label12 = new TClickLabel(QStringLiteral("Set note duration for chords"), 0, this);
    Label12->setObjectName(QStringLiteral("Label12"));
    connect(Label12, &TClickLabel::Click, this, [this] { Label11Click(); });
    // The list's key callbacks run the same handlers as the mouse signals below, so keys and
    // clicks both end in lbVoicingClick or lbVoicingDblClick.
    lbVoicing = new TVoicingList([this] { lbVoicingClick(); }, [this] { lbVoicingDblClick(); }, this);
    lbVoicing->setObjectName(QStringLiteral("lbVoicing"));
    // Extended selection lets several voicings be picked at once for the "use selected chords"
    // buttons.
    lbVoicing->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The width is taken from a long sample line plus 30 pixels of margin, so a line of that
    // length fits without scrolling sideways.
    lbVoicing->setMinimumWidth(
        lbVoicing->fontMetrics().horizontalAdvance(QStringLiteral("C# Maj7 add +11,  x, 10, 10, 10, 10, 10, .Q/")) +
        30);
    // The TypeWriter hint makes Qt fall back to any fixed-pitch font when none is called
    // Monospace, which keeps the columns of the list lines aligned.
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    lbVoicing->setFont(fixed);
    // With ActionsContextMenu the widget's own actions make up its right-click menu, so the two
    // actions added below are that menu.
    lbVoicing->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *selectAll = new QAction(QStringLiteral("Select All"), lbVoicing);
    selectAll->setObjectName(QStringLiteral("SelectAll1"));
    auto *selectNone = new QAction(QStringLiteral("Select None"), lbVoicing);
    selectNone->setObjectName(QStringLiteral("SelectNone1"));
    lbVoicing->addAction(selectAll);
    lbVoicing->addAction(selectNone);
    connect(selectAll, &QAction::triggered, lbVoicing, &QListWidget::selectAll);
    connect(selectNone, &QAction::triggered, lbVoicing, &QListWidget::clearSelection);
    // itemClicked comes only from the mouse; key moves reach lbVoicingClick through TVoicingList's
    // callback instead.
    connect(lbVoicing, &QListWidget::itemClicked, this, [this] { lbVoicingClick(); });
    connect(lbVoicing, &QListWidget::itemDoubleClicked, this, [this] { lbVoicingDblClick(); });
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    Label11 = new QLabel(QStringLiteral("(Double-click to exit and use one chord)"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    auto *middle = new QVBoxLayout;
    middle->addWidget(lblTuning);
    middle->addWidget(Label12);
    middle->addWidget(lbVoicing, 1);
    middle->addWidget(lblCount);
    middle->addWidget(Label11);

    auto *top = new QHBoxLayout;
    top->addLayout(left);
    top->addLayout(middle, 1);
    // The chord display keeps its own size at the top of the row, while the list takes the spare
    // width.
    top->addWidget(BuildChordDisplay(), 0, Qt::AlignTop);

    BitBtnOK = MakeDialogButton(this, "BitBtnOK", QStringLiteral("Close"));
    BitBtnCopySelected = MakeDialogButton(this, "BitBtnCopySelected", QStringLiteral("Use Selected Chords"));
    BitBtnCopySelectedAndExit =
        MakeDialogButton(this, "BitBtnCopySelectedAndExit", QStringLiteral("Close and use selected chords"));
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { BitBtnOKClick(); });
    // The flag tells the shared handler whether to close the dialog after using the selection:
    // false keeps it open, true closes it.
    connect(BitBtnCopySelected, &QPushButton::clicked, this, [this] { BitBtnCopySelectedClick(false); });
    connect(BitBtnCopySelectedAndExit, &QPushButton::clicked, this, [this] { BitBtnCopySelectedClick(true); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnCopySelected);
    buttons->addWidget(BitBtnCopySelectedAndExit);
    buttons->addWidget(BitBtnOK);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

QGroupBox *TfrmChordCalc::BuildChordOptions() {
    GroupBoxChordOptions = new QGroupBox(QStringLiteral("Chord Calculation"), this);
    GroupBoxChordOptions->setObjectName(QStringLiteral("GroupBoxChordOptions"));
    auto *g = new QGridLayout(GroupBoxChordOptions);
    auto *rootCaption = new TClickLabel(QStringLiteral("Root:"), 0, GroupBoxChordOptions);
    // The label starts with whatever chordRoot_ holds at build time; ShowChord sets both labels
    // again later.
    LblChordRoot = new TClickLabel(Q(chordRoot_), 0, GroupBoxChordOptions);
    LblChordRoot->setObjectName(QStringLiteral("LblChordRoot"));
    auto *typeCaption = new TClickLabel(QStringLiteral("Type:"), 0, GroupBoxChordOptions);
    lblChordType = new TClickLabel(Q(chordType_), 0, GroupBoxChordOptions);
    lblChordType->setObjectName(QStringLiteral("lblChordType"));
    QFont bold = LblChordRoot->font();
    bold.setBold(true);
    LblChordRoot->setFont(bold);
    lblChordType->setFont(bold);
    rootCaption->TabStop = typeCaption->TabStop = false; // the value beside each is the Tab stop
    // The caption and the value run the same handler, so a click on either opens the key picker.
    for (TClickLabel *l : {rootCaption, LblChordRoot})
        connect(l, &TClickLabel::Click, this, [this] { LblChordRootClick(); });
    for (TClickLabel *l : {typeCaption, lblChordType})
        connect(l, &TClickLabel::Click, this, [this] { lblChordTypeClick(); });
    g->addWidget(rootCaption, 0, 0);
    g->addWidget(LblChordRoot, 0, 1);
    g->addWidget(typeCaption, 1, 0);
    g->addWidget(lblChordType, 1, 1);

    GroupBoxMelodyNoteBuiltIn =
        new QGroupBox(QStringLiteral("Find a chord with a specific note"), GroupBoxChordOptions);
    GroupBoxMelodyNoteBuiltIn->setObjectName(QStringLiteral("GroupBoxMelodyNoteBuiltIn"));
    auto *m = new QGridLayout(GroupBoxMelodyNoteBuiltIn);
    CheckBoxMelodyNoteBuiltIn = MakeCheck(GroupBoxMelodyNoteBuiltIn, "CheckBoxMelodyNoteBuiltIn", QString());
    cboMelodyNoteNameBuiltIn = MakeCombo(GroupBoxMelodyNoteBuiltIn, "cboMelodyNoteNameBuiltIn");
    cboMelodyNoteStringBuiltIn = MakeCombo(GroupBoxMelodyNoteBuiltIn, "cboMelodyNoteStringBuiltIn");
    m->addWidget(CheckBoxMelodyNoteBuiltIn, 0, 0, 1, 4);
    m->addWidget(new QLabel(QStringLiteral("Note"), GroupBoxMelodyNoteBuiltIn), 1, 0);
    m->addWidget(cboMelodyNoteNameBuiltIn, 1, 1);
    m->addWidget(new QLabel(QStringLiteral("on String"), GroupBoxMelodyNoteBuiltIn), 1, 2);
    m->addWidget(cboMelodyNoteStringBuiltIn, 1, 3);
    connect(CheckBoxMelodyNoteBuiltIn, &QCheckBox::clicked, this, [this] { CheckBoxMelodyNoteBuiltInClick(); });
    g->addWidget(GroupBoxMelodyNoteBuiltIn, 2, 0, 1, 2);

    BtnFindChords = MakeDialogButton(GroupBoxChordOptions, "BtnFindChords", QStringLiteral("Calculate Chords"));
    // As the default button it is pressed by Enter anywhere in the dialog, except in the voicing
    // list, which keeps Return for itself.
    BtnFindChords->setDefault(true);
    connect(BtnFindChords, &QPushButton::clicked, this, [this] { BtnFindChordsClick(); });
    g->addWidget(BtnFindChords, 3, 0, 1, 2);
    return GroupBoxChordOptions;
}

QGroupBox *TfrmChordCalc::BuildFormulaGroup() {
    GroupBoxDefineChordFormula = new QGroupBox(QStringLiteral("Define Chord Formula"), this);
    GroupBoxDefineChordFormula->setObjectName(QStringLiteral("GroupBoxDefineChordFormula"));
    auto *g = new QGridLayout(GroupBoxDefineChordFormula);
    // The table gives each degree box its object name and caption, in the order the boxes are laid
    // out.
    const auto boxes = DegreeBoxes();
    for (int i = 0; i < kDegreeBoxCount; ++i) {
        QCheckBox *box = MakeCheck(GroupBoxDefineChordFormula, boxes[static_cast<size_t>(i)].Name.data(),
                                   Q(boxes[static_cast<size_t>(i)].Caption));
        degreeBoxes_[static_cast<size_t>(i)] = box;
        // The boxes fill the grid column by column, seven rows deep: box 9 lands at row 2 of
        // column 1, and row 7 is left free for the root combo.
        g->addWidget(box, i % 7, i / 7);
        // The root, the 5th and the major 7th exclude nothing and change the formula only at
        // its next rebuild.
        if (DegreeBoxPartner(i) >= 0)
            connect(box, &QCheckBox::clicked, this, [this, i] { DegreeBoxClick(i); });
    }
    cboRootCustom = MakeCombo(GroupBoxDefineChordFormula, "cboRootCustom");
    // The 14 spellings include both names of each black key, hence 14 visible items.
    for (const char *root : {"C", "C#", "Db", "D", "Eb", "E", "F", "F#", "Gb", "G", "Ab", "A", "Bb", "B"})
        cboRootCustom->addItem(QString::fromLatin1(root));
    cboRootCustom->setMaxVisibleItems(14);
    // activated fires only on a user choice, so the constructor's setCurrentText does not run
    // cboRootCustomChange.
    connect(cboRootCustom, &QComboBox::activated, this, [this] { cboRootCustomChange(); });
    g->addWidget(new QLabel(QStringLiteral("Root"), GroupBoxDefineChordFormula), 7, 0);
    g->addWidget(cboRootCustom, 7, 1);

    GroupBoxMelodyNoteCustom = new QGroupBox(QStringLiteral("Melody Note"), GroupBoxDefineChordFormula);
    GroupBoxMelodyNoteCustom->setObjectName(QStringLiteral("GroupBoxMelodyNoteCustom"));
    auto *m = new QGridLayout(GroupBoxMelodyNoteCustom);
    CheckBoxMelodyNoteCustom = MakeCheck(GroupBoxMelodyNoteCustom, "CheckBoxMelodyNoteCustom", QString());
    cboMelodyNoteNameCustom = MakeCombo(GroupBoxMelodyNoteCustom, "cboMelodyNoteNameCustom");
    cboMelodyNoteStringCustom = MakeCombo(GroupBoxMelodyNoteCustom, "cboMelodyNoteStringCustom");
    m->addWidget(CheckBoxMelodyNoteCustom, 0, 0, 1, 4);
    m->addWidget(new QLabel(QStringLiteral("Note"), GroupBoxMelodyNoteCustom), 1, 0);
    m->addWidget(cboMelodyNoteNameCustom, 1, 1);
    m->addWidget(new QLabel(QStringLiteral("on String"), GroupBoxMelodyNoteCustom), 1, 2);
    m->addWidget(cboMelodyNoteStringCustom, 1, 3);
    connect(CheckBoxMelodyNoteCustom, &QCheckBox::clicked, this, [this] { CheckBoxMelodyNoteCustomClick(); });
    g->addWidget(GroupBoxMelodyNoteCustom, 8, 0, 1, 3);

    // The formula group's own Calculate button runs the same handler as the standard one.
    BitBtn1 = MakeDialogButton(GroupBoxDefineChordFormula, "BitBtn1", QStringLiteral(" Calculate Chords"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BtnFindChordsClick(); });
    g->addWidget(BitBtn1, 9, 0, 1, 3);
    return GroupBoxDefineChordFormula;
}

QGroupBox *TfrmChordCalc::BuildChordDisplay() {
    GroupBoxCurrentChord = new QGroupBox(QStringLiteral("Chord Display"), this);
    GroupBoxCurrentChord->setObjectName(QStringLiteral("GroupBoxCurrentChord"));
    auto *v = new QVBoxLayout(GroupBoxCurrentChord);
    PaintBoxChordCalc = new TChordBoxView(GroupBoxCurrentChord);
    // The box and its placeholder share the same fixed size, so hiding the box leaves the layout
    // unchanged.
    PaintBoxChordCalc->setFixedSize(200, 250);
    // A click on the chord box plays the chord, as does the "Click to play" caption below.
    connect(PaintBoxChordCalc, &TChordBoxView::Clicked, this, [this] { PlayChord(); });
    auto *place = new QWidget(GroupBoxCurrentChord); // keeps the room while the box is hidden
    place->setFixedSize(200, 250);
    auto *placeLayout = new QVBoxLayout(place);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    placeLayout->addWidget(PaintBoxChordCalc);
    v->addWidget(place, 0, Qt::AlignHCenter);
    Label9 = new TClickLabel(QStringLiteral("Click to play"), 0, GroupBoxCurrentChord);
    Label9->setObjectName(QStringLiteral("Label9"));
    connect(Label9, &TClickLabel::Click, this, [this] { PlayChord(); });
    v->addWidget(Label9, 0, Qt::AlignHCenter);
    auto *dots = new QGroupBox(QStringLiteral("Dot Type"), GroupBoxCurrentChord);
    dots->setObjectName(QStringLiteral("RadioGroupDotIDBox"));
    // Ids 0 to 2 follow Dot, Note and Degree, laid out across; LoadFromCurrentTab selects one
    // through ClampDotType.
    RadioGroupDotID = MakeRadioGroup(dots, "RadioGroupDotID", {"Dot", "Note", "Degree "}, true);
    connect(RadioGroupDotID, &QButtonGroup::idClicked, this, [this] { RadioGroupDotIDClick(); });
    v->addWidget(dots);
    BitBtnCopyChordToClipboard =
        MakeDialogButton(GroupBoxCurrentChord, "BitBtnCopyChordToClipboard", QStringLiteral("Copy"));
    connect(BitBtnCopyChordToClipboard, &QPushButton::clicked, this, [this] { BitBtnCopyChordToClipboardClick(); });
    v->addWidget(BitBtnCopyChordToClipboard, 0, Qt::AlignHCenter);
    return GroupBoxCurrentChord;
}

// ---- showing ------------------------------------------------------------------------------

std::optional<TChordCalcResult> TfrmChordCalc::Ask(const TChordCalcInput &in, const TChordCalcCalls &calls) {
    // result_ is cleared on each showing, so closing without using a chord returns an empty
    // optional.
    in_ = in;
    calls_ = calls;
    result_.reset();
    if (!userFormulasRead_) {
        // Read once per run, at the first showing (the settings name the folder by then).
        userFormulasRead_ = true;
        // The file name is joined to the folder; an empty folder yields an empty load and no file
        // is read.
        const QString path = QDir(Q(in.userFormulaFolder)).filePath(Q(kUserFormulaFileName));
        const TUserFormulaLoad load =
            in.userFormulaFolder.empty() ? TUserFormulaLoad{} : LoadUserFormulaFile(path.toStdString());
        table_.AddUserRows(load.rows);
        if (!load.problems.empty()) {
            std::string text;
            for (const std::string &p : load.problems)
                text += (text.empty() ? "" : "\r") + p;
            services_.messages.Warning(Q(text));
        }
    }
    // S_ is the number of strings: HighestString is clamped to 0..5 and one added, so 5 gives 6, 9
    // gives 6 and -1 gives 1; a tab that is not fretted gives 0, which BuildUserFormula refuses.
    S_ = in.fretted ? std::clamp(in.line.HighestString, 0, 5) + 1 : 0;
    setWindowTitle(QStringLiteral("Tarrowind Chord Calculator - ") + Q(in.kindText) + QStringLiteral(" mode"));
    lblCount->clear();
    PaintBoxChordCalc->hide();
    ClearDiagram();
    if (in.fretted)
        LoadFromCurrentTab();
    RefreshMelodyChoicesOnShow();
    // With stored voicings the first row is made current and drawn, but the box is hidden again
    // below, so nothing shows until the user acts.
    if (!details_.empty()) {
        lbVoicing->setCurrentRow(0);
        ShowVoicing(0, false);
        PaintBoxChordCalc->hide(); // until a list click or a calculation shows it
    }
    // ShowModal returns only once the dialog is closed, and by then the handlers have set result_
    // or left it empty.
    ShowModal();
    return result_;
}

void TfrmChordCalc::ResetOptions() {
    RadioGroupUserDefinedChordMode->button(int(TChordMode::Standard))->setChecked(true);
    // setChecked does not emit idClicked, so the mode handler is called directly to swap the
    // visible group.
    RadioGroupUserDefinedChordModeClick();
    RadioGroupRootOptions->button(0)->setChecked(true);
    CheckBoxAllowInsideUnplayed->setChecked(true);
    CheckBoxIncludeOpenStrings->setChecked(true);
}

void TfrmChordCalc::LoadFromCurrentTab() {
    // The blockers keep the index changes and the list refill below from firing these widgets'
    // signals.
    const QSignalBlocker b1(cboPosition), b2(cboFingerReach), b3(lbVoicing);
    RadioGroupDotID->button(ClampDotType(in_.dotType))->setChecked(true);
    chordRoot_ = ClampChordRoot(in_.chordRoot);
    chordType_ = in_.chordType;
    ShowChord();
    cboFingerReach->setCurrentIndex(ClampChordReach(in_.chordReach));
    cboPosition->setCurrentIndex(ClampChordPosition(in_.chordPosition));
    // The position is enabled here; RefreshMelodyChoicesOnShow, which runs after, locks it again
    // when a melody option is checked.
    cboPosition->setEnabled(true);
    lblTuning->setText(Q(in_.tuningText));
    // details_ runs parallel to the list: row i shows details_[i] turned into a list line for the
    // current tab's strings.
    details_ = in_.voicings;
    lbVoicing->clear();
    for (const std::string &detail : details_)
        lbVoicing->addItem(Q(StoredVoicingToListLine(detail, in_.line)));
}

void TfrmChordCalc::RefreshMelodyChoicesOnShow() {
    // The tab may have other strings than at the last showing: the choices follow it, and a
    // checked melody option holds the position at "ALL" again.
    if (CheckBoxMelodyNoteBuiltIn->isChecked()) {
        LockPosition(true);
        FillMelodyNoteCombo();
        FillMelodyStringCombos(cboMelodyNoteStringBuiltIn);
    }
    if (CheckBoxMelodyNoteCustom->isChecked()) {
        LockPosition(true);
        TCFormula f;
        // warn is false so that merely showing the dialog never pops up a formula warning.
        BuildUserFormula(f, false);
        FillCombo(cboMelodyNoteNameCustom, FormulaNoteChoices(f));
        FillMelodyStringCombos(cboMelodyNoteStringCustom);
    }
}

void TfrmChordCalc::FormActivate() {
    ShowChord();
    // When the custom option is checked, its caption holds the formula's short name set on the
    // click, so it is only reset to the default "1-3-5" caption while unchecked.
    if (!CheckBoxMelodyNoteCustom->isChecked())
        CheckBoxMelodyNoteCustom->setText(Q(MelodyCaption(cboRootCustom->currentText().toStdString(), "1-3-5")));
    Label12->setText(QStringLiteral("Set note duration for chords (") + Q(Trim(in_.duration)) + QStringLiteral(")"));
    // While the wait window is up it keeps the focus, so activating the dialog does not take it
    // away.
    if (frmWait_ && frmWait_->isVisible())
        frmWait_->setFocus();
}

void TfrmChordCalc::reject() {
    if (searching_) {
        cancel_ = true; // Esc stops the search; the window stays
        return;
    }
    // Outside a search Esc and the close box cancel the dialog as usual.
    SetModalResult(platform::mrCancel);
}

// ---- captions and choices -------------------------------------------------------------------

void TfrmChordCalc::LblChordRootClick() {
    // Nothing happens during a search or when the caller supplied no key picker.
    if (searching_ || !calls_.pickKey)
        return;
    const std::optional<std::string> key = calls_.pickKey("Single Click To Select Key For Chord");
    if (!key)
        return;
    chordRoot_ = ClampChordRoot(*key);
    ShowChord();
    FillMelodyNoteCombo();
    // A new root only redraws the current voicing, without a new search; max with 0 covers
    // currentRow() being -1 when no row is current.
    if (lbVoicing->count() > 0)
        ShowVoicing(std::max(lbVoicing->currentRow(), 0), false);
}

void TfrmChordCalc::lblChordTypeClick() {
    if (searching_ || !calls_.pickChordType)
        return;
    const std::optional<std::string> type = calls_.pickChordType();
    if (!type)
        return;
    // Unlike a new root, a new type starts a standard search right away.
    chordType_ = *type;
    ShowChord();
    FillMelodyNoteCombo();
    CalculateStandardChords();
}

void TfrmChordCalc::ShowChord() {
    LblChordRoot->setText(Q(chordRoot_));
    lblChordType->setText(Q(chordType_));
    // The melody caption names the root through SearchRoot, while the label above shows chordRoot_
    // as it stands.
    CheckBoxMelodyNoteBuiltIn->setText(Q(MelodyCaption(SearchRoot(chordRoot_), chordType_)));
}

void TfrmChordCalc::Label11Click() {
    if (searching_ || !calls_.pickDuration)
        return;
    // Whatever the picker returns becomes the duration, and the caption is rebuilt from it
    // trimmed.
    in_.duration = calls_.pickDuration();
    Label12->setText(QStringLiteral("Set note duration for chords (") + Q(Trim(in_.duration)) + QStringLiteral(")"));
    // Search again so that the list lines carry the new duration.
    CalculateInChosenMode();
}

TfrmChordCalc::TChordMode TfrmChordCalc::ChordMode() const {
    // Any id other than UserDefined, including -1 when no button is checked, reads as Standard.
    return RadioGroupUserDefinedChordMode->checkedId() == int(TChordMode::UserDefined) ? TChordMode::UserDefined
                                                                                       : TChordMode::Standard;
}

void TfrmChordCalc::CalculateInChosenMode() {
    if (ChordMode() == TChordMode::UserDefined)
        CalculateUserDefinedChords();
    else
        CalculateStandardChords();
}

void TfrmChordCalc::RadioGroupUserDefinedChordModeClick() {
    const bool user = ChordMode() == TChordMode::UserDefined;
    // The group that goes is hidden first: were both shown for a moment, the window would grow
    // to hold both and stay that tall.
    QGroupBox *shown = user ? GroupBoxDefineChordFormula : GroupBoxChordOptions;
    QGroupBox *hidden = user ? GroupBoxChordOptions : GroupBoxDefineChordFormula;
    hidden->setVisible(false);
    shown->setVisible(true);
}

void TfrmChordCalc::LockPosition(bool lock) {
    const QSignalBlocker block(cboPosition);
    if (lock) {
        // The position is remembered only while the combo is enabled, so a second lock does not
        // store its own 0: at position 5 a lock stores 5 and shows 0, a second lock keeps 5, and
        // the unlock shows 5 again.
        if (cboPosition->isEnabled())
            rememberedPosition_ = cboPosition->currentIndex();
        cboPosition->setCurrentIndex(0);
    } else {
        cboPosition->setCurrentIndex(rememberedPosition_);
    }
    cboPosition->setEnabled(!lock);
}

void TfrmChordCalc::CheckBoxMelodyNoteBuiltInClick() {
    const bool on = CheckBoxMelodyNoteBuiltIn->isChecked();
    LockPosition(on);
    if (on) {
        FillMelodyNoteCombo();
        FillMelodyStringCombos(cboMelodyNoteStringBuiltIn);
    } else {
        // Turning the option off empties both combos, so no old note or string stays chosen.
        cboMelodyNoteNameBuiltIn->clear();
        cboMelodyNoteStringBuiltIn->clear();
    }
    cboMelodyNoteNameBuiltIn->setEnabled(on);
    cboMelodyNoteStringBuiltIn->setEnabled(on);
    // The group turns white while the option is on, and back to the button colour when it is off.
    SetGroupColour(GroupBoxMelodyNoteBuiltIn, on);
}

void TfrmChordCalc::CheckBoxMelodyNoteCustomClick() {
    const bool on = CheckBoxMelodyNoteCustom->isChecked();
    LockPosition(on);
    if (on) {
        TCFormula f;
        // warn is true here, so a formula problem is reported when the user turns the option on.
        BuildUserFormula(f, true);
        FillCombo(cboMelodyNoteNameCustom, FormulaNoteChoices(f));
        CheckBoxMelodyNoteCustom->setText(Q(MelodyCaption(cboRootCustom->currentText().toStdString(), f.ShortName)));
        FillMelodyStringCombos(cboMelodyNoteStringCustom);
    } else {
        cboMelodyNoteNameCustom->clear();
        cboMelodyNoteStringCustom->clear();
    }
    cboMelodyNoteNameCustom->setEnabled(on);
    cboMelodyNoteStringCustom->setEnabled(on);
    SetGroupColour(GroupBoxMelodyNoteCustom, on);
}

void TfrmChordCalc::cboRootCustomChange() {
    UpdateUserFormulaCaption();
    // Off and on again (or on and off): the custom melody choices follow the new root.
    for (int i = 0; i < 2; ++i) {
        // Each pass flips the box and runs its handler: a checked box is turned off and on,
        // refilled for the new root, while an unchecked one ends unchecked with its combos cleared
        // and the position restored.
        CheckBoxMelodyNoteCustom->setChecked(!CheckBoxMelodyNoteCustom->isChecked());
        CheckBoxMelodyNoteCustomClick();
    }
}

void TfrmChordCalc::DegreeBoxClick(int index) {
    // Checking a box clears its partner, so the two degrees are never both in the formula;
    // unchecking leaves the partner alone, and only boxes with a partner are connected, so the
    // partner index is valid.
    if (degreeBoxes_[static_cast<size_t>(index)]->isChecked())
        degreeBoxes_[static_cast<size_t>(DegreeBoxPartner(index))]->setChecked(false);
    UpdateUserFormulaCaption();
}

bool TfrmChordCalc::BuildUserFormula(TCFormula &formula, bool warn) {
    // With no strings (a tab that is not fretted) nothing is built, and the caller's formula is
    // left as it was.
    if (S_ == 0)
        return false;
    std::array<bool, kDegreeBoxCount> checked{};
    for (int i = 0; i < kDegreeBoxCount; ++i)
        checked[static_cast<size_t>(i)] = degreeBoxes_[static_cast<size_t>(i)]->isChecked();
    TUnknownDegrees unknown;
    TUserFormula built =
        ::BuildUserFormula(checked, cboRootCustom->currentText().toStdString(), S_, in_.kindText, unknown);
    formula = std::move(built.Formula);
    // A warning does not stop the build: the formula is still handed back and true returned, with
    // the warning shown only when asked for.
    if (!built.Warning.empty() && warn)
        services_.messages.Warning(Q(built.Warning));
    return true;
}

void TfrmChordCalc::UpdateUserFormulaCaption() {
    TCFormula f;
    if (!BuildUserFormula(f, true))
        return;
    CheckBoxMelodyNoteCustom->setText(Q(MelodyCaption(cboRootCustom->currentText().toStdString(), f.ShortName)));
    // The note choices are refilled from the new formula even while the custom option is off.
    FillCombo(cboMelodyNoteNameCustom, FormulaNoteChoices(f));
}

void TfrmChordCalc::FillMelodyNoteCombo() {
    // unknown collects the degrees the table could not resolve; they are reported after the combo
    // is filled.
    TUnknownDegrees unknown;
    FillCombo(cboMelodyNoteNameBuiltIn, MelodyNoteChoices(table_, SearchRoot(chordRoot_), chordType_, unknown));
    ReportUnknownDegrees(unknown);
}

// The string choices depend only on S_, so a tab with other strings gets a different list.
void TfrmChordCalc::FillMelodyStringCombos(QComboBox *combo) { FillCombo(combo, MelodyStringChoices(S_)); }

void TfrmChordCalc::ReportUnknownDegrees(const TUnknownDegrees &unknown) {
    // A message appears only when at least one unknown degree was found.
    if (!unknown.Empty())
        services_.messages.ShowMessage(Q(unknown.Message()));
}
