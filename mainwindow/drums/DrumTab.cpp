// The drum page's controls, the pattern list and its commands.
#include "mainwindow/drums/DrumTab.h"

#include "dialogs/common/DialogControls.h"
#include "mainwindow/common/Colours.h"
#include "mainwindow/common/Commands.h"
#include "mainwindow/common/MainDialogs.h"
#include "mainwindow/drums/DrumGridView.h"
#include "mainwindow/editor/StatusDisplay.h"
#include "mainwindow/rules/PlayState.h"
#include "mainwindow/rules/SongChange.h"
#include "mainwindow/rules/StatusText.h"
#include "platform/qt/Services.h"
#include "song/BuiltInBeats.h"
#include "song/LinePositions.h"
#include "song/SongModel.h"
#include "song/TextUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdio>

namespace {
// Tooltip texts, shown or cleared by SetHintsVisible.
const char *const kListHint =
    "Each line represents a single grid or drum pattern. Use the right mouse button to cut/copy/paste.";
const char *const kSlotHint = "Click here to select a new drum for this slot.";
// Asked by ComboBoxBuiltInBeatsChange only when the slots differ from their defaults.
const char *const kSlotsResetQuestion = "A built-in beat puts the eight drum sounds back to their defaults, and the "
                                        "patterns already written will play with them. Go on?";
// The slot labels' least width; LayoutDrumPage widens it for a longer drum name, up to a quarter
// of the group's width.
constexpr int kSlotLabelWidth = 115;

// std::string to QString, read as UTF-8 by fromStdString.
QString Q(const std::string &s) { return QString::fromStdString(s); }
} // namespace

TDrumTab::TDrumTab(const TDrumParts &parts)
    : song_(parts.Song), drums_(parts.Drums), play_(parts.PlayState), services_(parts.Services),
      dialogs_(parts.Dialogs), commands_(parts.Commands), w_(parts.Widgets), calls_(parts.Calls) {
    BuildPatternGroup();
    BuildGridGroup();
    BuildPlayGroup();
    BindCommands();
    SetHintsVisible(true);
    // Runs last: it fills the list, boxes and labels, and it may lay the page out, which needs
    // every widget built above.
    ShowDrums();
}

TDrumTab::~TDrumTab() = default;

// ---- building ---------------------------------------------------------------------------------

void TDrumTab::BuildPatternGroup() {
    QGroupBox *group = w_.GroupBoxDrumPatterns;
    auto *v = new QVBoxLayout(group);
    v->setContentsMargins(8, 4, 8, 6);
    v->setSpacing(2);
    StatusBarDrums =
        new TStatusPanels(QStringLiteral("StatusBarDrums"), {100, 60, 60, 110, 110}, group,
                          {QStringLiteral("Bar: 9999 of 9999"), QStringLiteral("Beat: 1"), QStringLiteral("Tick: 0"),
                           QStringLiteral("Time: 00:00:00.00"), QStringLiteral("Play Selected Bars")});
    v->addWidget(StatusBarDrums);
    ListBoxDrumPatterns = new QListWidget(group);
    ListBoxDrumPatterns->setObjectName(QStringLiteral("ListBoxDrumPatterns"));
    ListBoxDrumPatterns->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The right button is handled in eventFilter instead, which opens the pattern pop-up and
    // leaves the selection alone.
    ListBoxDrumPatterns->setContextMenuPolicy(Qt::PreventContextMenu);
    // The list lines are fixed columns.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    ListBoxDrumPatterns->setFont(f);
    // Mouse presses and releases reach the viewport and key releases reach the list itself, so
    // eventFilter watches both.
    ListBoxDrumPatterns->viewport()->installEventFilter(this);
    ListBoxDrumPatterns->installEventFilter(this);
    v->addWidget(ListBoxDrumPatterns, 1);
}

void TDrumTab::BuildGridGroup() {
    QGroupBox *group = w_.GroupBoxPatternProperties;
    group->installEventFilter(this); // its resizes lay the page out
    StringGridDrums = new TDrumGridView(group);
    StringGridDrums->SetModel(&drums_.grid, &editor_);
    connect(StringGridDrums, &TDrumGridView::CellPressed, this, &TDrumTab::StringGridDrumsMouseDown);
    connect(StringGridDrums, &TDrumGridView::CellTouched, this,
            [this](int column, int row, Qt::KeyboardModifiers modifiers) {
                // While GridLocked() a left press leaves the selection alone; with Shift held,
                // SetCurrent extends the selection instead of starting a new one.
                if (GridLocked())
                    return;
                editor_.SetCurrent(column, row, modifiers & Qt::ShiftModifier);
                StringGridDrums->update();
            });
    connect(StringGridDrums, &TDrumGridView::CellDragged, this, [this](int column, int row) {
        // Each cell entered while dragging extends the selection to it.
        editor_.SetCurrent(column, row, true);
        StringGridDrums->update();
    });
    connect(StringGridDrums, &TDrumGridView::KeyTyped, this, &TDrumTab::StringGridDrumsKeyPress);
    connect(StringGridDrums, &TDrumGridView::PopUpRequested, this, [this](const QPoint &at) {
        // If no GridPopUp menu exists, nothing opens.
        if (QMenu *menu = commands_.PopUp(TMenu::GridPopUp))
            menu->popup(at);
    });
    for (int r = 0; r < kDrumRows; ++r) {
        auto *label = new TClickLabel(QString(), r, group);
        label->setObjectName(QStringLiteral("DrumNameLabel%1").arg(r + 1));
        // Each label carries its row as its tag, so one handler serves every slot.
        connect(label, &TClickLabel::Click, this, [this](TClickLabel &slot) { DrumNameLabelClick(slot.Tag); });
        DrumNameLabels[static_cast<size_t>(r)] = label;
    }

    PanelGridButtons = new QWidget(group);
    auto *v = new QVBoxLayout(PanelGridButtons);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, PanelGridButtons);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    BitBtnClearDisplayedPattern = button("BitBtnClearDisplayedPattern", QStringLiteral("Clear Pattern"));
    BitBtnNextPattern = button("BitBtnNextPattern", QStringLiteral("New Pattern"));
    ComboBoxJazzyFeel = new QComboBox(PanelGridButtons);
    ComboBoxJazzyFeel->setObjectName(QStringLiteral("ComboBoxJazzyFeel"));
    ComboBoxJazzyFeel->addItems({QStringLiteral("Regular"), QStringLiteral("Jazzy")});
    ComboBoxBuiltInBeats = new QComboBox(PanelGridButtons);
    ComboBoxBuiltInBeats->setObjectName(QStringLiteral("ComboBoxBuiltInBeats"));
    // The box's items follow BuiltInBeatChoices in order, so its index is the choice passed to
    // ChooseBuiltInBeat.
    for (const std::string &choice : BuiltInBeatChoices())
        ComboBoxBuiltInBeats->addItem(Q(choice));
    chkLoopDrumGrid = new QCheckBox(QStringLiteral("Loop Pattern"), PanelGridButtons);
    chkLoopDrumGrid->setObjectName(QStringLiteral("chkLoopDrumGrid"));
    for (QWidget *c : std::initializer_list<QWidget *>{BitBtnClearDisplayedPattern, BitBtnNextPattern,
                                                       ComboBoxJazzyFeel, ComboBoxBuiltInBeats, chkLoopDrumGrid})
        v->addWidget(c);
    v->addStretch(1);
    connect(BitBtnClearDisplayedPattern, &QPushButton::clicked, this, &TDrumTab::BitBtnClearDisplayedPatternClick);
    connect(BitBtnNextPattern, &QPushButton::clicked, this, &TDrumTab::NewDrumPatternClick);
    // activated fires only on a user's choice, so ShowDrums can set these boxes by code without
    // running the handlers.
    connect(ComboBoxJazzyFeel, &QComboBox::activated, this, &TDrumTab::ComboBoxJazzyFeelChange);
    connect(ComboBoxBuiltInBeats, &QComboBox::activated, this, &TDrumTab::ComboBoxBuiltInBeatsChange);
}

void TDrumTab::BuildPlayGroup() {
    // "Drum Grid Only" shares the note tabs' play group's cell of the mixer; one of them shows.
    QWidget *mixer = w_.grpFRTPlay->parentWidget();
    GroupBoxPlayDrumGrid = new QGroupBox(QStringLiteral("Drum Grid Only"), mixer);
    GroupBoxPlayDrumGrid->setObjectName(QStringLiteral("GroupBoxPlayDrumGrid"));
    auto *h = new QHBoxLayout(GroupBoxPlayDrumGrid);
    h->setContentsMargins(4, 2, 4, 2);
    BitBtnPlayPattern = new QPushButton(QStringLiteral("Play"), GroupBoxPlayDrumGrid);
    BitBtnPlayPattern->setObjectName(QStringLiteral("BitBtnPlayPattern"));
    SetPlayButtonLook(BitBtnPlayPattern, false);
    h->addWidget(BitBtnPlayPattern);
    // Placed in the very cell and span of the mixer's grid layout that grpFRTPlay holds; if the
    // layout is not a grid, the group is only parented to the mixer.
    if (auto *grid = qobject_cast<QGridLayout *>(mixer->layout())) {
        int row = 0, column = 0, rows = 1, columns = 1;
        grid->getItemPosition(grid->indexOf(w_.grpFRTPlay), &row, &column, &rows, &columns);
        grid->addWidget(GroupBoxPlayDrumGrid, row, column, rows, columns);
    }
    // Hidden until TabChanged finds the drums tab current.
    GroupBoxPlayDrumGrid->hide();
    // On mouse down, as the grid's play button always started.
    connect(BitBtnPlayPattern, &QPushButton::pressed, this, &TDrumTab::BitBtnPlayPatternMouseDown);
}

void TDrumTab::BindCommands() {
    TCommands &c = commands_;
    const TArea a = TArea::Drums;
    // Binds a pop-up row and a menu row to one handler: the pop-up gets a copy, and the menu gets
    // the original moved in.
    auto both = [&](const char *popUp, const char *menu, std::function<void()> handler) {
        c.Bind(popUp, a, handler);
        c.Bind(menu, a, std::move(handler));
    };
    both("Cut3", "Cut5", [this] { CutPatternsClick(); });
    both("Copy3", "Copy5", [this] { CopyPatternsClick(); });
    both("Paste3", "Paste5", [this] { PastePatternsClick(); });
    both("Delete3", "Delete4", [this] { DeletePatternsClick(); });
    both("Rename3", "Rename1", [this] { RenamePatternsClick(); });
    both("SelectAll3", "SelectAll4", [this] { SelectAllPatternsClick(); });
    both("SelectNone3", "SelectNone5", [this] { SelectPatternsClick(TPatternSelect::One); });
    both("SelectToTop3", "SelectToTop4", [this] { SelectPatternsClick(TPatternSelect::ToTop); });
    both("SelectToBottom3", "SelectToBottom4", [this] { SelectPatternsClick(TPatternSelect::ToBottom); });
    both("Duplicate1", "Duplicate2", [this] { DuplicatePatternsClick(); });
    both("SelectAllandDuplicate1", "SelectAllAndDuplicate2", [this] { SelectAllAndDuplicateClick(); });
    both("NewBar1", "NewPattern1", [this] { NewDrumPatternClick(); });
    both("ClearAllDrums1", "ClearAllDrums2", [this] { ClearAllDrumsClick(); });
    c.Bind("Copy4", a, [this] { Copy4Click(); });
    c.Bind("Cut4", a, [this] { Cut4Click(); });
    c.Bind("Paste4", a, [this] { Paste4Click(); });
    c.Bind("Undo4", a, [this] { Undo4Click(); });
}

void TDrumTab::ResetPlaySettings() { chkLoopDrumGrid->setChecked(true); }

void TDrumTab::SetHintsVisible(bool visible) {
    ListBoxDrumPatterns->setToolTip(visible ? QString::fromLatin1(kListHint) : QString());
    for (QLabel *label : DrumNameLabels)
        label->setToolTip(visible ? QString::fromLatin1(kSlotHint) : QString());
}

void TDrumTab::LayoutDrumPage() {
    // The slot labels at the left, each beside its row of the grid; the grid's buttons at the right.
    QGroupBox *group = w_.GroupBoxPatternProperties;
    // The cells start a font line plus 4 pixels below the group's top, under its title.
    const int top = group->fontMetrics().height() + 4;
    const int height = std::max(0, group->height() - top - 4);
    const int buttonsW = PanelGridButtons->sizeHint().width();
    // At least the slot column's usual width, wider when a drum's name needs it.
    int labelW = kSlotLabelWidth;
    for (QLabel *label : DrumNameLabels)
        labelW = std::max(labelW, label->fontMetrics().horizontalAdvance(label->text()) + 8);
    // For example, a group 800 wide with 120-pixel buttons allows labels from 115 to 200 pixels.
    // At 115 the grid starts at 119, is 800 - 119 - 120 - 12 = 549 wide, and the buttons start at
    // 674.
    labelW = std::min(labelW, group->width() / 4);
    const int gridLeft = 4 + labelW;
    const int gridW = std::max(0, group->width() - gridLeft - buttonsW - 12);
    StringGridDrums->setGeometry(gridLeft, top, gridW, height);
    PanelGridButtons->setGeometry(gridLeft + gridW + 6, top, buttonsW, height);
    // The grid is resized first, so CellRect below uses its new row height and each label lines up
    // with its row.
    for (int r = 0; r < kDrumRows; ++r) {
        const QRect cell = StringGridDrums->CellRect(0, r);
        DrumNameLabels[static_cast<size_t>(r)]->setGeometry(4, top + cell.y(), labelW - 2, cell.height());
    }
}

// ---- showing the drum part ----------------------------------------------------------------------

void TDrumTab::TabChanged() {
    const bool drums = OnDrumsTab();
    w_.grpFRTPlay->setVisible(!drums);
    GroupBoxPlayDrumGrid->setVisible(drums);
    if (drums) {
        // The drum group takes the note play group's palette on every switch, so the two look
        // alike.
        GroupBoxPlayDrumGrid->setPalette(w_.grpFRTPlay->palette());
        GroupBoxPlayDrumGrid->setAutoFillBackground(true);
        // As a press on the list shows its pattern: with the pattern's own feel.
        drums_.ShowPatternInGrid(drums_.list.ItemIndex());
        // The page is laid out again on every switch to the drums tab.
        LayoutDrumPage();
    }
    ShowDrums();
}

void TDrumTab::SongChanged(unsigned what) {
    // Undo that refers to a pattern gone from drums_ is dropped before the redraw; a whole-song
    // change is passed on as such.
    editor_.ForgetUndoOfGonePattern(drums_, what == kChangedWholeSong);
    ShowDrums();
}

void TDrumTab::ShowDrums() {
    const TPatternListModel &list = drums_.list;
    {
        const QSignalBlocker block(ListBoxDrumPatterns);
        // The list is rebuilt only when its count or some line's text differs from the model; a
        // change of selection alone keeps the items.
        bool same = ListBoxDrumPatterns->count() == list.Count();
        for (int i = 0; same && i < list.Count(); ++i)
            same = ListBoxDrumPatterns->item(i)->text() == Q(list.Item(i));
        if (!same) {
            ListBoxDrumPatterns->clear();
            for (const std::string &item : list.Items())
                ListBoxDrumPatterns->addItem(Q(item));
        }
        if (list.ItemIndex() >= 0)
            ListBoxDrumPatterns->setCurrentRow(list.ItemIndex(), QItemSelectionModel::NoUpdate);
        for (int i = 0; i < list.Count(); ++i)
            ListBoxDrumPatterns->item(i)->setSelected(list.Selected(i));
    }
    {
        const QSignalBlocker b1(ComboBoxJazzyFeel), b2(ComboBoxBuiltInBeats);
        // Index 1 is Jazzy, matching ComboBoxJazzyFeelChange.
        ComboBoxJazzyFeel->setCurrentIndex(drums_.feel == TDrumFeel::Jazzy ? 1 : 0);
        // builtInBeat is used directly as the box index; this is also what puts the box back after
        // a refused built-in beat.
        ComboBoxBuiltInBeats->setCurrentIndex(drums_.builtInBeat);
    }
    bool slotsChanged = false;
    for (int r = 0; r < kDrumRows; ++r) {
        QLabel *label = DrumNameLabels[static_cast<size_t>(r)];
        const QString caption = Q(drums_.drumSlots[static_cast<size_t>(r)].caption);
        // Only a changed caption lays the page out, since the label column's width follows the
        // longest name.
        slotsChanged = slotsChanged || label->text() != caption;
        label->setText(caption);
    }
    if (slotsChanged)
        LayoutDrumPage();
    // The yellow columns follow the feel: 4 steps per beat for Regular, 3 for Jazzy.
    StringGridDrums->SetStepsPerBeat(StepsPerBeat(drums_.feel));
    StringGridDrums->update();
    ShowPosition();
}

void TDrumTab::ShowPosition() {
    // Where the current pattern stands in the song: its bar, beat 1, tick 0, and its time.
    const int current = drums_.list.ItemIndex();
    int64_t ms = 0;
    // The first pattern, index 0, stands at time 0; later ones are timed with the drums' own
    // signature and the song's tempo.
    if (current > 0) {
        char sig[16];
        // Each part is kept to two digits: 4/4 gives "0404" and 12/8 gives "1208".
        std::snprintf(sig, sizeof sig, "%02d%02d", drums_.sigUpper % 100, drums_.sigLower % 100);
        TPositionConductor conductor;
        conductor.TimeSignature = sig;
        conductor.Tempo = song_.Tempo;
        ms = GetBarPosition(current - 1, conductor).Ms;
    }
    // With no current pattern the panels read Bar: 0 of 0 and Beat: 0; otherwise index 2 of 8
    // reads Bar: 3 of 8 with Beat: 1.
    const bool shown = current >= 0;
    StatusBarDrums->SetText(
        0, QStringLiteral("Bar: %1 of %2").arg(shown ? current + 1 : 0).arg(shown ? drums_.list.Count() : 0));
    StatusBarDrums->SetText(1, status::BeatPanel(shown ? 1 : 0));
    StatusBarDrums->SetText(2, status::TickPanel(0));
    StatusBarDrums->SetText(3, status::TimePanel(ms));
    StatusBarDrums->SetText(4, PlayBarsPanel(drums_));
}

void TDrumTab::ShowTimeSignature() {
    w_.LabelSigUpper->setText(QString::number(drums_.sigUpper));
    w_.LabelSigLower->setText(QString::number(drums_.sigLower));
}

void TDrumTab::Report(const TDrumCommandResult &result) {
    const QString text = Q(result.message);
    // None shows no message.
    switch (result.kind) {
    case TDrumMessageKind::Information:
        services_.messages.Information(text);
        break;
    case TDrumMessageKind::Warning:
        services_.messages.Warning(text);
        break;
    case TDrumMessageKind::Error:
        services_.messages.Error(text);
        break;
    case TDrumMessageKind::None:
        break;
    }
}

void TDrumTab::Finish(const TDrumCommandResult &result) {
    Report(result);
    // A changed result goes through the song-change route with the drums flag and returns; only an
    // unchanged one redraws the page and refreshes the command state here.
    if (result.changed) {
        calls_.SongChanged(DrumsTabNumber(), kChangedDrums);
        return;
    }
    ShowDrums();
    calls_.ApplyCommandState();
}

int TDrumTab::DrumsTabNumber() const {
    // The first tab, counting from 1, whose kind is Drums; tab 10 when no tab has that kind.
    for (int t = 1; t <= kTabCount; ++t)
        if (song_.Tab(t).Kind == TKind::Drums)
            return t;
    return 10;
}

TInstrumentTab &TDrumTab::DrumsRecord() const { return song_.Tab(DrumsTabNumber()); }

bool TDrumTab::OnDrumsTab() const { return song_.Current().Kind == TKind::Drums; }

bool TDrumTab::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (watched == w_.GroupBoxPatternProperties && type == QEvent::Resize) {
        LayoutDrumPage();
    } else if (watched == ListBoxDrumPatterns->viewport() && type == QEvent::MouseButtonPress) {
        auto *e = static_cast<QMouseEvent *>(event);
        // Eaten before the list sees it, so the selection stays as it was.
        if (e->button() == Qt::RightButton) {
            // The right button opens the menu and leaves the selection as it is.
            ListBoxDrumPatternsMouseDown(Qt::RightButton, e->globalPosition().toPoint());
            return true;
        }
    } else if (watched == ListBoxDrumPatterns->viewport() && type == QEvent::MouseButtonRelease) {
        // After the list itself has taken the press into its selection.
        auto *e = static_cast<QMouseEvent *>(event);
        // The release is sent to the viewport again first. That nested pass finds
        // forwardingRelease_ set and goes on to the list, which finishes its click. Only then is
        // the list's new selection copied into the model and shown.
        if (e->button() == Qt::LeftButton && !forwardingRelease_) {
            forwardingRelease_ = true;
            QCoreApplication::sendEvent(watched, event);
            forwardingRelease_ = false;
            ListBoxDrumPatternsMouseDown(Qt::LeftButton, e->globalPosition().toPoint());
            ListBoxDrumPatternsMouseUp();
            return true;
        }
    } else if (watched == ListBoxDrumPatterns && type == QEvent::KeyRelease) {
        auto *e = static_cast<QKeyEvent *>(event);
        // A held key acts once, on its final release.
        if (!e->isAutoRepeat())
            ListBoxDrumPatternsKeyUp(e->key(), e->modifiers());
    }
    return QObject::eventFilter(watched, event);
}

// ---- the drum page's boxes ----------------------------------------------------------------------

void TDrumTab::ComboBoxJazzyFeelChange(int index) {
    // Nothing changes while playing.
    if (play_.Busy())
        return;
    const std::string error = drums_.ChangeFeel(index == 1 ? TDrumFeel::Jazzy : TDrumFeel::Regular);
    // An error is shown as an error. The song counts as changed whenever the list holds any
    // pattern, even after an error.
    TDrumCommandResult result{error.empty() ? TDrumMessageKind::None : TDrumMessageKind::Error, error,
                              !drums_.list.Empty()};
    Finish(result);
    // Focus goes back to the list so that its keys work again.
    ListBoxDrumPatterns->setFocus(Qt::OtherFocusReason);
}

void TDrumTab::ComboBoxBuiltInBeatsChange(int choice) {
    if (play_.Busy())
        return;
    // Every choice puts the slots back to their defaults: the patterns written with other sounds
    // would change without a word.
    if (drums_.drumSlots != MakeDefaultDrumSlots() &&
        services_.messages.Question(QString::fromLatin1(kSlotsResetQuestion), platform::mbYesNo) != platform::mrYes) {
        ShowDrums(); // the box back on its choice
        return;
    }
    // A beat of another time signature is the song's from now on, as if chosen in its dialog.
    const bool newSignature = ChooseBuiltInBeat(drums_, choice, song_.TimeSignature);
    // ChooseBuiltInBeat may have put a new signature into drums_, so the signature labels are
    // shown again.
    ShowTimeSignature();
    // Always reported as a drums change, with the time-signature flag added when ChooseBuiltInBeat
    // returned true.
    calls_.SongChanged(DrumsTabNumber(), kChangedDrums | (newSignature ? kChangedTimeSignature : 0u));
}

void TDrumTab::DrumNameLabelClick(int slot) {
    // Only on the drums tab, so song_.Current() below is the drums record.
    if (play_.Busy() || !OnDrumsTab() || slot < 0 || slot >= kDrumRows || !dialogs_.selectDrum)
        return;
    const TInstrumentTab &drumTab = song_.Current();
    const std::optional<TDrumSlot> chosen =
        dialogs_.selectDrum({.channel = drumTab.Channel, .volume = drumTab.Volume, .preview = calls_.PreviewNote});
    if (!chosen)
        return;
    TDrumSlot &target = drums_.drumSlots[static_cast<size_t>(slot)];
    // Every pattern's row now sounds the new drum; the cells keep their levels.
    target = {Trim(chosen->caption), chosen->note};
    // Reported as a change with no message.
    Finish({TDrumMessageKind::None, {}, true});
}

// ---- the pattern list -------------------------------------------------------------------------

void TDrumTab::TakeListSelection(bool firstSelectedCurrent) {
    TPatternListModel &list = drums_.list;
    int first = -1;
    // Bounded by both counts, in case the widget and the model hold different numbers of lines.
    for (int i = 0; i < list.Count() && i < ListBoxDrumPatterns->count(); ++i) {
        const bool selected = ListBoxDrumPatterns->item(i)->isSelected();
        list.SetSelected(i, selected);
        if (selected && first < 0)
            first = i;
    }
    // After a click, the first selected pattern becomes current, so Ctrl-clicking patterns 2 and 5
    // makes 2 current. After a key, the list's own current row does. An index out of range leaves
    // the model's index as it was.
    const int current = firstSelectedCurrent ? first : ListBoxDrumPatterns->currentRow();
    if (current >= 0 && current < list.Count())
        list.SetItemIndex(current);
    // The grid shows the current pattern with its feel (and its columns).
    drums_.ShowPatternInGrid(list.ItemIndex());
}

void TDrumTab::ListBoxDrumPatternsMouseDown(Qt::MouseButton button, const QPoint &globalPos) {
    // Only when the play state is Idle and the drums tab is current.
    if (play_.Kind() != TPlayKind::Idle || !OnDrumsTab())
        return;
    if (button == Qt::RightButton) {
        // On an empty list too: New Pattern and Paste make its first patterns.
        if (QMenu *menu = commands_.PopUp(TMenu::PatternPopUp))
            menu->popup(globalPos);
        return;
    }
    // On an empty list a left click changes nothing.
    if (!drums_.list.Empty())
        TakeListSelection(true);
}

void TDrumTab::ListBoxDrumPatternsMouseUp() {
    ShowDrums();
    calls_.ApplyCommandState(); // the count-in follows the number of selected patterns
}

void TDrumTab::ListBoxDrumPatternsKeyUp(int key, Qt::KeyboardModifiers modifiers) {
    if (play_.Kind() != TPlayKind::Idle || !OnDrumsTab())
        return;
    // Shift+Insert pastes and Ctrl+Insert copies patterns; Insert with any other modifiers falls
    // to the last branch like any other key.
    if (key == Qt::Key_Insert && modifiers == Qt::ShiftModifier) {
        PastePatternsClick();
    } else if (key == Qt::Key_Insert && modifiers == Qt::ControlModifier) {
        CopyPatternsClick();
    } else {
        // Any other key, such as an arrow that moved the list's current row, takes the selection
        // with that row as current.
        TakeListSelection(false);
        ShowDrums();
        calls_.ApplyCommandState();
    }
    ListBoxDrumPatterns->setFocus(Qt::OtherFocusReason);
}

void TDrumTab::NewDrumPatternClick() {
    if (!play_.Busy())
        Finish(NewDrumPattern(drums_));
}

void TDrumTab::CutPatternsClick() {
    if (!play_.Busy())
        Finish(CutPatterns(drums_, clipboard_));
}

void TDrumTab::CopyPatternsClick() {
    if (!play_.Busy())
        Finish(CopyPatterns(drums_, clipboard_));
}

void TDrumTab::PastePatternsClick() {
    if (!play_.Busy())
        Finish(PastePatterns(drums_, clipboard_));
}

void TDrumTab::DeletePatternsClick() {
    if (!play_.Busy())
        Finish(DeletePatterns(drums_));
}

void TDrumTab::RenamePatternsClick() {
    if (play_.Busy())
        return;
    // AskRenamePatterns gives either the dialog's title, text and length limit, or a refusal that
    // is reported instead of asking.
    const RenameQuestion question = AskRenamePatterns(drums_);
    if (question.refusal.kind != TDrumMessageKind::None) {
        Report(question.refusal);
        return;
    }
    // Without a wired input dialog, or after Cancel, nothing is renamed.
    if (!dialogs_.inputLine)
        return;
    const std::optional<QString> name = dialogs_.inputLine({.caption = QString::fromStdString(question.title),
                                                            .text = QString::fromStdString(question.text),
                                                            .maxLength = question.maxLength});
    if (name)
        Finish(RenamePatterns(drums_, name->toStdString()));
}

void TDrumTab::SelectAllPatternsClick() {
    if (!play_.Busy())
        Finish(SelectAllPatterns(drums_));
}

void TDrumTab::SelectPatternsClick(TPatternSelect how) {
    if (!play_.Busy())
        Finish(SelectPatterns(drums_, how));
}

void TDrumTab::DuplicatePatternsClick() {
    if (!play_.Busy())
        Finish(DuplicatePatterns(drums_, clipboard_));
}

void TDrumTab::SelectAllAndDuplicateClick() {
    if (!play_.Busy())
        Finish(SelectAllAndDuplicate(drums_, clipboard_));
}

void TDrumTab::ClearAllDrumsClick() {
    // The question is asked only when nothing plays; answering No leaves everything as it was.
    if (play_.Busy() || services_.messages.Question(QStringLiteral("Do you want to clear all drum patterns?"),
                                                    platform::mbYesNo) != platform::mrYes)
        return;
    const TDrumCommandResult result = ClearAllDrums(drums_, song_.TimeSignature);
    // The grid selection is reset before the page is redrawn.
    editor_.ResetSelection();
    // ClearAllDrums is handed the song's time signature, so the signature labels are shown again
    // from drums_.
    ShowTimeSignature();
    Finish(result);
}
