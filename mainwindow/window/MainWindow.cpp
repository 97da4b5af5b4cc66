// The main window's controls and menus, and the wiring of their events to the handlers.
#include "mainwindow/window/MainWindow.h"

#include "dialogs/common/DialogControls.h"
#include "mainwindow/common/Colours.h"
#include "mainwindow/common/Commands.h"
#include "mainwindow/common/InstrumentPicture.h"
#include "mainwindow/common/PageControl.h"
#include "mainwindow/drums/DrumTab.h"
#include "mainwindow/editor/BookmarkCommands.h"
#include "mainwindow/editor/DurationButtons.h"
#include "mainwindow/editor/EditorController.h"
#include "mainwindow/editor/EditorLines.h"
#include "mainwindow/editor/FindCommands.h"
#include "mainwindow/editor/LineCommands.h"
#include "mainwindow/editor/NotationEdit.h"
#include "mainwindow/editor/StatusDisplay.h"
#include "mainwindow/editor/TabDocuments.h"
#include "mainwindow/editor/TabSwitcher.h"
#include "mainwindow/files/FileCommands.h"
#include "mainwindow/files/MidiExport.h"
#include "mainwindow/files/SettingsStore.h"
#include "mainwindow/files/TablatureCommand.h"
#include "mainwindow/live/LiveInstrument.h"
#include "mainwindow/mixer/MixerPanel.h"
#include "mainwindow/playback/Playback.h"
#include "mainwindow/playback/PosDisplay.h"
#include "mainwindow/playback/TimeDisplay.h"
#include "mainwindow/rules/CommandState.h"
#include "mainwindow/tools/ChordTools.h"
#include "mainwindow/tools/LineTools.h"
#include "mainwindow/tools/Pickers.h"
#include "mainwindow/tools/ToolDialogs.h"
#include "midi/MidiOutputPort.h"
#include "platform/MidiOut.h"
#include "platform/qt/Services.h"
#include "song/LinePositions.h"
#include "song/SongBuilder.h"
#include "song/TextUtil.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextDocument>
#include <QVBoxLayout>

#include <string_view>
#include <utility>

// Builds the main window's widgets, the collaborators that run each area, and the shared command
// state. The constructor lays out every widget first. It then creates the collaborators, each from
// a parts bundle that hands it the document, its widgets and calls back into the window. Only
// after that does it connect the handlers, run start-up, build the song commands and bind the menu
// commands by name. The order matters: the bundles carry widget pointers, the click labels look
// actions up only when clicked, and the first full ApplyCommandState pass needs the commands,
// editor lines and find commands to exist. SongChanged is the one refresh after any change to the
// song, and ApplyCommandState is the one place where actions and named controls get their enabled
// and checked flags.
TfrmMain::TfrmMain(const TMainEnvironment &env, QWidget *parent) : QMainWindow(parent), env_(env) {
    setObjectName(QStringLiteral("frmMain"));
    // With an empty settings path the store is built without one, which the header describes as
    // the user's settings file. Either way it reports through the environment's message service.
    settings_ = env_.settingsPath.isEmpty()
                    ? std::make_unique<SettingsStore>(env_.services->messages)
                    : std::make_unique<SettingsStore>(env_.settingsPath, env_.services->messages);
    // Made before the controls and collaborators. ApplyCommandState returns early while it is
    // null, and the click labels reach actions through it by name.
    commands_ = new TCommands(*this);
    // A play-state change may fire before lines_ exists. ApplyCommandState returns at once while
    // commands_ or lines_ is null, so such an early call does nothing.
    play_.Changed = [this] { ApplyCommandState(); };
    // Every widget must exist before the collaborators below, because their parts bundles carry
    // widget pointers such as RichEdit1 and PageControl1.
    BuildControls();
    lines_ = std::make_unique<TEditorLines>(RichEdit1);
    // Keeps each tab's text and shows one tab at a time in the editor through lines_, so lines_
    // must be built first.
    docs_ = std::make_unique<TTabDocuments>(doc_.Song, *lines_);
    // Takes lines_.get(), which depends on the order above.
    status_ = std::make_unique<TStatusDisplay>(StatusBarBottom, StatusBarRichEdit, lines_.get());
    mixer_ = std::make_unique<TMixerPanel>(MixerParts());
    tabs_ = std::make_unique<TTabSwitcher>(TabParts());
    lineCommands_ = std::make_unique<TLineCommands>(LineCommandParts());
    editor_ = std::make_unique<TEditorController>(EditorParts());
    find_ = std::make_unique<TFindCommands>(FindParts());
    tools_ = std::make_unique<TToolDialogs>(ToolDialogParts());
    drumTab_ = std::make_unique<TDrumTab>(DrumTabParts());
    bookmarks_ = std::make_unique<TBookmarkCommands>(BookmarkParts());
    lineTools_ = std::make_unique<TLineTools>(LineToolParts());
    pickers_ = std::make_unique<TPickers>(PickerParts());
    // The shared_ptr keeps one TSongTempoChanges alive across calls and shared by every copy of
    // the callable. It receives the shown tab, that tab's text version and a callback for the
    // editor's current lines, not the lines themselves.
    status_->SetPositionSource([this, tempo = std::make_shared<TSongTempoChanges>()](int line) {
        // The caret line's place in the song, from the shown tab's kept line starts, under the
        // tempo changes of the song's lines as they stand (the shown tab's as the editor holds them).
        TPositionConductor conductor;
        // Tempo and time signature are read from the song on every call, so a changed tempo or
        // signature applies without rebuilding the source.
        conductor.TimeSignature = doc_.Song.TimeSignature;
        conductor.Tempo = doc_.Song.Tempo;
        conductor.TempoChanges =
            tempo->Of(doc_.Song, docs_->Shown(), docs_->ShownTextVersion(), [this] { return lines_->StoreLines(); });
        // The point is taken against the kept line starts of the shown tab, under the conductor
        // built just above.
        const TSongPoint p = docs_->PointOfLine(line, conductor);
        // Bar and tick are narrowed to int for the status display; beat and milliseconds pass
        // through unchanged.
        return TLinePosition{static_cast<int>(p.Bar), p.Beat, static_cast<int>(p.BeatTick), p.Ms};
    });
    // LabelAdvancedChordOptionsClick calls into this on every tab that is not a Piano tab.
    chordTools_ = std::make_unique<TChordTools>(ChordToolParts());
    // findChildren in ConnectHandlers reaches only the click labels that exist at that moment, so
    // it runs after every collaborator is built.
    ConnectHandlers();
    FormCreate();
    // The header ties song playback, the file commands and MIDI export to an open output port.
    // They are built after FormCreate.
    BuildSongCommands();
    // files_ is the context object, so Qt drops this connection when the file commands are
    // destroyed. A later OpenSongRequested then reaches nothing.
    connect(this, &TfrmMain::OpenSongRequested, files_.get(), [this] { files_->OpenSong1Click(); });
    // The window's own handlers are bound by action name before commands_->Build() runs.
    BindCommands();
    commands_->Build();
    // Reads the clipboard once so that paste-dependent commands start right. This is also the
    // first ApplyCommandState pass after every collaborator exists.
    ClipboardChanged();
    HoldLeastSize(); // with the menu bar, whose height counts
}

TfrmMain::~TfrmMain() {
    // Cleared first so that play-state changes during teardown no longer call ApplyCommandState on
    // a window that is being destroyed.
    play_.Changed = nullptr;
    // Whatever the close path, the output port goes after everything that could use it.
    ReleaseSongCommands();
    CloseOutputPort();
}

// ---- controls -----------------------------------------------------------------------------

void TfrmMain::BuildControls() {
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(central);
    PanelTop = new QWidget(central);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelBottom = new QWidget(central);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    // The group builders parent their widgets to PanelTop and PanelBottom, so both panels are made
    // before them.
    BuildPlayGroup();
    BuildEditorGroup();
    BuildBottom();
    // Last, because it puts its grid group on PageControl1's page, which BuildBottom creates.
    BuildDrumsPage();
}

void TfrmMain::BuildPlayGroup() {
    grpMIDIPlay = new QGroupBox(QStringLiteral("Song"), PanelTop);
    grpMIDIPlay->setObjectName(QStringLiteral("grpMIDIPlay"));
    grpMIDIPlay->resize(196, 280);
    auto *v = new QVBoxLayout(grpMIDIPlay);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(4);
    BitBtnPlayArrangement = new QPushButton(QStringLiteral("Play"), grpMIDIPlay);
    BitBtnPlayArrangement->setObjectName(QStringLiteral("BitBtnPlayArrangement"));
    BitBtnPlayArrangement->setMinimumHeight(34);
    QFont big = BitBtnPlayArrangement->font();
    big.setBold(true);
    BitBtnPlayArrangement->setFont(big);
    v->addWidget(BitBtnPlayArrangement);
    chkLoopAll = new QCheckBox(QStringLiteral("Loop"), grpMIDIPlay);
    chkLoopAll->setObjectName(QStringLiteral("chkLoopAll"));
    chkMetronome = new QCheckBox(QStringLiteral("Metronome"), grpMIDIPlay);
    chkMetronome->setObjectName(QStringLiteral("chkMetronome"));
    v->addWidget(chkLoopAll);
    v->addWidget(chkMetronome);
    auto *countIn = new QHBoxLayout;
    chkCountIn = new QCheckBox(QStringLiteral("Count In"), grpMIDIPlay);
    chkCountIn->setObjectName(QStringLiteral("chkCountIn"));
    EdtCountInbars = new QSpinBox(grpMIDIPlay);
    EdtCountInbars->setObjectName(QStringLiteral("EdtCountInbars"));
    // Count-in runs from 1 to 8 bars and starts at 1.
    EdtCountInbars->setRange(1, 8);
    EdtCountInbars->setValue(1);
    countIn->addWidget(chkCountIn);
    countIn->addWidget(EdtCountInbars);
    countIn->addWidget(new QLabel(QStringLiteral("bars"), grpMIDIPlay));
    v->addLayout(countIn);
    auto *key = new QHBoxLayout;
    lblTranspose = new QLabel(QStringLiteral("Transpose"), grpMIDIPlay);
    lblTranspose->setObjectName(QStringLiteral("lblTranspose"));
    UpDownSongKey = new QSpinBox(grpMIDIPlay);
    UpDownSongKey->setObjectName(QStringLiteral("UpDownSongKey"));
    UpDownSongKey->setRange(kSongKeyLow, kSongKeyHigh);
    key->addWidget(lblTranspose);
    key->addWidget(UpDownSongKey);
    key->addStretch(1);
    v->addLayout(key);
    // Its text is replaced by SongChanged when the tempo bit is set.
    lblTempo = new TClickLabel(QStringLiteral("Tempo: 120"), 0, grpMIDIPlay);
    lblTempo->setObjectName(QStringLiteral("lblTempo"));
    v->addWidget(lblTempo);
    // The time signature's labels sit one after the other; a click on any of them opens its dialog.
    auto *sig = new QHBoxLayout;
    sig->setSpacing(0);
    auto label = [this](const char *name, const QString &text) {
        auto *l = new TClickLabel(text, 0, grpMIDIPlay);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LabelTimeSigLabel = label("LabelTimeSigLabel", QStringLiteral("Time Sig: "));
    // These placeholder numbers are overwritten from the song's signature by SongChanged.
    LabelSigUpper = label("LabelSigUpper", QStringLiteral("4"));
    LabelSlash = label("LabelSlash", QStringLiteral("/"));
    LabelSigLower = label("LabelSigLower", QStringLiteral("4"));
    for (QLabel *l : {LabelTimeSigLabel, LabelSigUpper, LabelSlash, LabelSigLower})
        sig->addWidget(l);
    sig->addStretch(1);
    v->addLayout(sig);
    lblTempo->setCursor(Qt::PointingHandCursor);
    v->addStretch(1);
    // The bar/beat/tick and time displays of song playback.
    auto *pos = new TPosDisplay(grpMIDIPlay);
    pos->setObjectName(QStringLiteral("PosDisplay1"));
    pos->SetTextColor(QColor(128, 0, 0));
    pos->SetAlignment(display::TTextAlign::Center);
    pos->SetPosition(0, 0, 0);
    auto *time = new TTimeDisplay(grpMIDIPlay);
    time->setObjectName(QStringLiteral("TimeDisplay1"));
    time->SetTextColor(QColor(128, 0, 0));
    time->SetAlignment(display::TTextAlign::Center);
    time->SetTime(0);
    PosDisplay1 = pos;
    TimeDisplay1 = time;
    // The casts give the initializer list a single element type; both displays then get the same
    // fixed height.
    for (QWidget *d : {static_cast<QWidget *>(PosDisplay1), static_cast<QWidget *>(TimeDisplay1)}) {
        d->setFixedHeight(22);
        v->addWidget(d);
    }
    GroupBoxMIDIPlay = new QGroupBox(QStringLiteral("Playing"), PanelBottom);
    GroupBoxMIDIPlay->setObjectName(QStringLiteral("GroupBoxMIDIPlay"));
    GroupBoxMIDIPlay->hide();
}

void TfrmMain::BuildEditorGroup() {
    grpEditor = new QGroupBox(PanelTop);
    grpEditor->setObjectName(QStringLiteral("grpEditor"));
    // The widest text each panel shows, so a wider desktop font never clips one.
    StatusBarBottom = new TStatusPanels(QStringLiteral("StatusBarBottom"), {100, 25, 100, 100, 130}, grpEditor,
                                        {QStringLiteral("Line:  999999 of 999999"), QStringLiteral("*"),
                                         QStringLiteral("Bytes: 9999999"), QStringLiteral("Overwrite")});
    StatusBarRichEdit =
        new TStatusPanels(QStringLiteral("StatusBarRichEdit"), {60, 50, 60, 100, 50}, grpEditor,
                          {QStringLiteral("Bar: 99999"), QStringLiteral("Beat: 64"), QStringLiteral("Tick: 999"),
                           QStringLiteral("Time: 00:00:00.00"), QStringLiteral("Play Selected Lines")});
    PanelNoteButtons = new TDurationButtons(grpEditor);
    // The width is fixed to the size hint so the editor group's layout never stretches the
    // duration buttons.
    PanelNoteButtons->setFixedWidth(PanelNoteButtons->sizeHint().width());
    PanelNoteButtons->resize(PanelNoteButtons->sizeHint());
    RichEdit1 = new TNotationEdit(grpEditor);
    // With CustomContextMenu, Qt emits customContextMenuRequested instead of showing its own
    // editing menu.
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    PanelEditorLabels = new QWidget(grpEditor);
    PanelEditorLabels->setObjectName(QStringLiteral("PanelEditorLabels"));
    // Two rows of shortcut labels: the line commands, then the bookmark and save labels.
    auto *rows = new QVBoxLayout(PanelEditorLabels);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    QHBoxLayout *row = nullptr;
    // row is captured by reference. Each call redirects every later label into the new row, which
    // rows stacks below the previous one.
    auto newRow = [&] {
        row = new QHBoxLayout;
        row->setSpacing(16);
        rows->addLayout(row);
    };
    newRow();
    auto label = [this, &row](const char *name, const QString &text) {
        auto *l = new TClickLabel(text, 0, PanelEditorLabels);
        l->setObjectName(QString::fromLatin1(name));
        // Navy like the other shortcut labels; greyed while the play locks them.
        QPalette link = l->palette();
        // Only the Active and Inactive groups are set to navy. The Disabled group keeps the
        // style's colour, which gives the greyed look while the play locks the labels.
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            link.setColor(g, QPalette::WindowText, QColor(0, 0, 128));
        l->setPalette(link);
        row->addWidget(l);
        return l;
    };
    labelDuplicateSelection = label("labelDuplicateSelection", QStringLiteral("Duplicate (Ctrl+D)"));
    labelNewLine = label("labelNewLine", QStringLiteral("New Line"));
    labelgrouplinesbybars = label("labelgrouplinesbybars", QStringLiteral("Group Lines By Bars (Alt+RMB)"));
    row->addStretch(1);
    newRow();
    // The bookmark and save labels run their menu commands (nothing while those are disabled); the
    // save label pauses with the hourglass before it saves.
    const std::pair<const char *, const char *> commandLabels[] = {
        {"LabelSetBookmark", "SetEditorMarker2"},
        {"LabelPlayfromBookmark", "PlayFromEditorBookmarkF41"},
        {"LabelSave", "SaveSong1"}};
    // Parallel to commandLabels by index. Both arrays must keep the same length and order, or a
    // label gets another label's caption.
    const QString captions[] = {QStringLiteral("Set Bookmark (Shift+Ctrl F4)"),
                                QStringLiteral("Play from Bookmark (F4)"), QStringLiteral("Save (Ctrl+S)")};
    for (size_t i = 0; i < std::size(commandLabels); ++i) {
        TClickLabel *l = label(commandLabels[i].first, captions[i]);
        const bool save = std::string_view(commandLabels[i].first) == "LabelSave";
        // The command name points into a string literal, so the captured pointer stays valid for
        // the program's life.
        connect(l, &TClickLabel::Click, this, [this, save, command = commandLabels[i].second] {
            // The action is looked up at click time because commands_->Build() runs later in the
            // constructor. A missing or disabled action makes the click do nothing.
            QAction *a = commands_->Action(command);
            if (!a || !a->isEnabled())
                return;
            // Save goes through the file commands' LabelSaveClick when files_ exists. Otherwise,
            // like the other two labels, it just triggers the action.
            if (save && files_)
                files_->LabelSaveClick();
            else
                a->trigger();
        });
    }
    row->addStretch(1);
    // Measured only after both rows are filled, so the panel is fixed at exactly two rows' height.
    PanelEditorLabels->setFixedHeight(PanelEditorLabels->sizeHint().height());
}

void TfrmMain::FitPlayGroupTitles() {
    // Wide enough for the longest "<tab name> Only" title of the song, as the style draws a
    // group's title, so no tab's title is cut and the mixer keeps its width from tab to tab.
    const QString shown = grpFRTPlay->title();
    grpFRTPlay->setMinimumWidth(0);
    int least = 0;
    // Tabs are numbered from 1 to kTabCount. For example, if the widest "<name> Only" title
    // measures 120 pixels and the others less, least ends at 120.
    for (int t = 1; t <= kTabCount; ++t) {
        grpFRTPlay->setTitle(QString::fromStdString(doc_.Song.Tab(t).Name) + QStringLiteral(" Only"));
        least = std::max(least, grpFRTPlay->minimumSizeHint().width());
    }
    grpFRTPlay->setTitle(shown);
    grpFRTPlay->setMinimumWidth(least);
    grpFRTPlay->updateGeometry(); // the mixer's layout drops the width it kept
}

void TfrmMain::BuildBottom() {
    PageControl1 = new TPageControl(PanelBottom);
    QFrame *page = PageControl1->Page();
    // The picture and the tab-name label both live on PageControl1's single page, which every tab
    // shares.
    PaintBoxInstrument = new TInstrumentPicture(page);
    // The tab's name along the top of the picture, once, in the middle: clear of the head drawn
    // left of the nut and above the keys. Clicks go through to the picture.
    LabelTabName = new QLabel(page);
    LabelTabName->setObjectName(QStringLiteral("LabelTabName"));
    LabelTabName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LabelTabName->setAttribute(Qt::WA_TransparentForMouseEvents);
    GroupBoxMixer = new QGroupBox(page);
    GroupBoxMixer->setObjectName(QStringLiteral("GroupBoxMixer"));
    GroupBoxMixer->resize(600, 74);
    auto *g = new QGridLayout(GroupBoxMixer);
    g->setContentsMargins(8, 4, 8, 4);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(2);
    auto spin = [this](const char *name, int lo, int hi) {
        auto *s = new QSpinBox(GroupBoxMixer);
        s->setObjectName(QString::fromLatin1(name));
        s->setRange(lo, hi);
        return s;
    };
    LabelSelectPatch = new TClickLabel(QString(), 0, GroupBoxMixer);
    LabelSelectPatch->setObjectName(QStringLiteral("LabelSelectPatch"));
    LabelSelectTuning = new TClickLabel(QString(), 0, GroupBoxMixer);
    LabelSelectTuning->setObjectName(QStringLiteral("LabelSelectTuning"));
    auto *chordCalculator = new TClickLabel(QStringLiteral("Chord Calculator"), 0, GroupBoxMixer);
    chordCalculator->setObjectName(QStringLiteral("LabelAdvancedChordOptions"));
    SetLinkLook(chordCalculator);
    connect(chordCalculator, &TClickLabel::Click, this, [this] { LabelAdvancedChordOptionsClick(); });
    LabelAdvancedChordOptions = chordCalculator;
    // MIDI channels run from 1 to 16. Volume and balance use the 7-bit MIDI range 0..127.
    UpDownMixerChannel = spin("UpDownMixerChannel", 1, 16);
    UpDownMixerVolume = spin("UpDownMixerVolume", 0, 127);
    UpDownMixerDelay = spin("UpDownMixerDelay", -120, 120);
    UpDownMixerKey = spin("UpDownMixerKey", -24, 24);
    TrackBarMixerBalance = new QSlider(Qt::Horizontal, GroupBoxMixer);
    TrackBarMixerBalance->setObjectName(QStringLiteral("TrackBarMixerBalance"));
    TrackBarMixerBalance->setRange(0, 127);
    TrackBarMixerBalance->setMinimumWidth(90);
    LabelBalancePosition = new QLabel(GroupBoxMixer);
    LabelBalancePosition->setObjectName(QStringLiteral("LabelBalancePosition"));
    // Room for the widest value, so the number never runs into the slider.
    LabelBalancePosition->setMinimumWidth(LabelBalancePosition->fontMetrics().horizontalAdvance(QStringLiteral("127")) +
                                          4);
    CheckBoxMuteInstrument = new TMuteCheckBox(QStringLiteral("Mute"), GroupBoxMixer);
    CheckBoxMuteInstrument->setObjectName(QStringLiteral("CheckBoxMuteInstrument"));
    CheckBoxSoloInstrument = new QCheckBox(QStringLiteral("Solo"), GroupBoxMixer);
    CheckBoxSoloInstrument->setObjectName(QStringLiteral("CheckBoxSoloInstrument"));
    // Instrument, tuning, Mute and Solo above; the numbers below; the play group at the end.
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(LabelSelectPatch);
    top->addWidget(LabelSelectTuning);
    top->addWidget(LabelAdvancedChordOptions);
    top->addStretch(1);
    top->addWidget(CheckBoxMuteInstrument);
    top->addWidget(CheckBoxSoloInstrument);
    // c counts grid columns. Each add places a caption and its control in row 1 and moves c on by
    // two, so the five pairs fill columns 0..9.
    int c = 0;
    auto add = [&](const char *name, const QString &caption, QWidget *w) {
        auto *label = new QLabel(caption, GroupBoxMixer);
        label->setObjectName(QString::fromLatin1(name)); // a click puts the default back (TMixerPanel)
        g->addWidget(label, 1, c++, Qt::AlignRight);
        g->addWidget(w, 1, c++);
    };
    add("LabelChannel", QStringLiteral("Channel"), UpDownMixerChannel);
    add("lblVolume", QStringLiteral("Volume"), UpDownMixerVolume);
    add("labelinstrumentdelay", QStringLiteral("Delay"), UpDownMixerDelay);
    add("Labeltranspose", QStringLiteral("Key"), UpDownMixerKey);
    add("LabelBalance", QStringLiteral("Balance"), TrackBarMixerBalance);
    // The balance readout takes column 10, leaving c at 11.
    g->addWidget(LabelBalancePosition, 1, c++);
    // The top row spans row 0 from column 0 across all 11 columns used so far.
    g->addLayout(top, 0, 0, 1, c);
    grpFRTPlay = new QGroupBox(GroupBoxMixer);
    grpFRTPlay->setObjectName(QStringLiteral("grpFRTPlay"));
    auto *fv = new QHBoxLayout(grpFRTPlay);
    fv->setContentsMargins(4, 2, 4, 2);
    btnPlayFRT = new QPushButton(QStringLiteral("Play"), grpFRTPlay);
    btnPlayFRT->setObjectName(QStringLiteral("btnPlayFRT"));
    fv->addWidget(btnPlayFRT);
    // Fitted before the group joins the grid, so the layout sees its minimum width from the start.
    // The tab names are already in doc_.
    FitPlayGroupTitles();
    // The play group sits in column 11 and covers both rows. Column 12 then takes the spare width,
    // which keeps the mixer controls packed to the left.
    g->addWidget(grpFRTPlay, 0, c, 2, 1);
    g->setColumnStretch(c + 1, 1);

    // Page tab t-1 stands for song tab t. UpdateTabCaption and the Load/Store tab text methods use
    // this same offset.
    for (int t = 1; t <= kTabCount; ++t) {
        const TInstrumentTab &tab = doc_.Song.Tab(t);
        PageControl1->AddPage(QString::fromStdString(LowerCaseAscii(tab.Name)), RecordColour(tab.Colour, palette()));
    }
}

void TfrmMain::BuildDrumsPage() {
    // Empty places for the drum work: the pattern group where the editor group sits and
    // the grid group where the instrument picture sits. Hidden until the Drums tab shows.
    GroupBoxDrumPatterns = new QGroupBox(QStringLiteral("Drum Patterns"), PanelTop);
    GroupBoxDrumPatterns->setObjectName(QStringLiteral("GroupBoxDrumPatterns"));
    GroupBoxDrumPatterns->hide();
    // Needs PageControl1's page, which is why BuildDrumsPage runs after BuildBottom.
    GroupBoxPatternProperties = new QGroupBox(QStringLiteral("Drum Grid"), PageControl1->Page());
    GroupBoxPatternProperties->setObjectName(QStringLiteral("GroupBoxPatternProperties"));
    GroupBoxPatternProperties->hide(); // the drum page (TDrumTab) fills both groups
}

void TfrmMain::BindCommands() {
    TCommands &c = *commands_;
    // Each name must match an action's object name in the command table. TArea gives the area the
    // binding belongs to.
    c.Bind("Exit1", TArea::Window, [this] { Exit1Click(); });
    c.Bind("About1", TArea::Window, [this] { About1Click(); });
    c.Bind("Options1", TArea::Window, [this] { Options1Click(); });
    c.Bind("Contents1", TArea::Window, [this] { Contents1Click(); });
    // Shares LabelAdvancedChordOptionsClick with the label, so the menu item also picks the piano
    // chord dialog or the chord calculator by the tab kind.
    c.Bind("ChordCalculator1", TArea::Dialogs, [this] { LabelAdvancedChordOptionsClick(); });
    // Escape goes through FormKeyDown, the same path as a key the window sees before its controls.
    c.Bind("EscapeKey", TArea::Window, [this] { FormKeyDown(Qt::Key_Escape); });
    c.Bind("MixerSummary1", TArea::Dialogs, [this] { MixerSummary1Click(); });
    c.Bind("NoteMathforSelectionAltRMB1", TArea::Dialogs, [this] { NoteMathforSelectionAltRMB1Click(); });
    c.Bind("ablature1", TArea::Dialogs, [this] { ShowTablature(TablatureParts()); });
}

void TfrmMain::ConnectHandlers() {
    // The tab bar's changing hook returns PageControl1Changing's answer. The Changed signal then
    // runs PageControl1Change.
    PageControl1->TabBar()->changing = [this] { return PageControl1Changing(); };
    connect(PageControl1, &TPageControl::Changed, this, [this] { PageControl1Change(); });

    // Mouse tracking delivers move events without a held button. This window's eventFilter watches
    // these six containers.
    for (QWidget *panel :
         {PanelTop, PanelBottom, static_cast<QWidget *>(grpEditor), static_cast<QWidget *>(GroupBoxMixer),
          static_cast<QWidget *>(grpMIDIPlay), static_cast<QWidget *>(grpFRTPlay)}) {
        panel->setMouseTracking(true);
        panel->installEventFilter(this);
    }

    // The count-in bars are usable while Count In is checked (the command state).
    connect(chkCountIn, &QCheckBox::toggled, this, [this] { chkCountInClick(); });
    // Keeps clipboardHasText_ current whenever the system clipboard changes, rather than polling
    // it.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ClipboardChanged(); });
    // Every label that acts on a click (tempo, time signature, scale, instrument, tuning, the
    // editor's labels) is reached with Tab and acts on Space and Return as its click does.
    for (TClickLabel *label : findChildren<TClickLabel *>())
        label->TakeKeys();
    // Only "Time Sig:" stays a focus stop. The three number parts drop out so Tab passes the
    // signature once.
    for (QLabel *part : {LabelSigUpper, LabelSlash, LabelSigLower})
        part->setFocusPolicy(Qt::NoFocus); // the time signature is one stop, at "Time Sig:"
    // After the tabs, the scale line under the picture, then the mixer below it.
    QWidget *previous = findChild<QWidget *>(QStringLiteral("PageControl1Tabs"));
    // previous takes next even when next is null. A missing name therefore also drops the link
    // after it: with LblScaleKey absent, only the link from the tabs to LabelScale is set.
    for (const char *name : {"LabelScale", "LblScaleKey", "lblScaleType"}) {
        QWidget *next = findChild<QWidget *>(QString::fromLatin1(name));
        if (previous && next)
            setTabOrder(previous, next);
        previous = next;
    }
}

// ---- small state helpers -------------------------------------------------------------

bool TfrmMain::Busy() const { return play_.Busy(); }

void TfrmMain::LabelAdvancedChordOptionsClick() {
    // The piano chord dialog on a Piano tab, the chord calculator on fretted tabs.
    if (doc_.Song.Current().Kind == TKind::Piano)
        pickers_->OpenPianoChord();
    else
        chordTools_->OpenChordCalculator();
}

bool TfrmMain::AnyTabModified() const { return doc_.AnyTabModified(); }

void TfrmMain::MarkModified() {
    // Only the current tab's record is marked. Its caption is then rebuilt so the mark shows on
    // its page tab.
    doc_.Song.Current().Modified = true;
    status_->ShowModified(true);
    UpdateTabCaption(doc_.Song.CurrentTab);
}

void TfrmMain::SongChanged(int tab, unsigned what, bool byUser) {
    // Out-of-range tabs are pulled into range rather than refused: 0 becomes 1, and anything above
    // kTabCount becomes kTabCount.
    tab = std::clamp(tab, 1, kTabCount);
    if (what & kChangedTempo)
        lblTempo->setText(QStringLiteral("Tempo: ") + QString::number(doc_.Song.Tempo));
    if (what & kChangedTimeSignature) {
        // If the signature does not parse, the labels show 4 over 4, and doc_.Song.TimeSignature
        // itself is left as it is.
        const auto sig = ParseTimeSignature(doc_.Song.TimeSignature);
        LabelSigUpper->setText(QString::number(sig ? sig->Upper : 4));
        LabelSigLower->setText(QString::number(sig ? sig->Lower : 4));
    }
    // The mixer refreshes only when the changed tab is the shown one. what == kChangedWholeSong
    // compares the whole mask, so only an exact whole-song mask takes ShowPageMixer; any other
    // mask with the settings bit takes ShowMixer.
    if ((what & kChangedTabSettings) && tab == doc_.Song.CurrentTab) {
        if (what == kChangedWholeSong && mixer_)
            mixer_->ShowPageMixer(); // the song key too, and the Mute handling
        else if (mixer_)
            mixer_->ShowMixer();
    }
    if (byUser) {
        // The mark goes on the clamped tab, which need not be the current one. The status
        // display's modified mark is set as well.
        TInstrumentTab &rec = doc_.Song.Tab(tab);
        rec.Modified = true;
        status_->ShowModified(true);
    }
    // A whole-song change redraws every page tab's caption; any other change redraws only that
    // tab's.
    if (what == kChangedWholeSong)
        for (int t = 1; t <= kTabCount; ++t)
            UpdateTabCaption(t);
    else
        UpdateTabCaption(tab);
    // The picture follows the caret line only for the shown tab, and never on the Drums tab, which
    // holds patterns.
    if (tab == doc_.Song.CurrentTab && doc_.Song.Current().Kind != TKind::Drums)
        PaintBoxInstrument->ShowLine(lines_->CurrentLine());
    // Both are checked for null, so these calls are skipped while those collaborators do not
    // exist.
    if (drumTab_)
        drumTab_->SongChanged(what);
    if (pickers_)
        pickers_->SongChanged(what);
    // A settings change can widen the texts shown, so the least window size is worked out again
    // for the current texts.
    if ((what & kChangedTabSettings) && tab == doc_.Song.CurrentTab)
        HoldLeastSize();
    // Every line may now start at another bar or time: the caret line's status afresh.
    status_->ForgetLastLine();
    // With the last line forgotten, the selection handler shows the caret line's status afresh.
    // The command state then follows the new song.
    editor_->RichEdit1SelectionChange();
    ApplyCommandState();
}

void TfrmMain::ClearModifiedMarks() {
    doc_.ClearModifiedMarks();
    status_->ShowModified(false);
}

void TfrmMain::UpdateTabCaption(int tab) {
    // Tabs outside 1..kTabCount are ignored.
    if (tab < 1 || tab > kTabCount)
        return;
    const TInstrumentTab &rec = doc_.Song.Tab(tab);
    // The Drums tab holds patterns, not lines.
    const bool holdsText = rec.Kind == TKind::Drums      ? doc_.Drums.list.Count() > 0
                           : tab == doc_.Song.CurrentTab ? !lines_->IsEmpty()
                                                         : !std::as_const(doc_.Song).Lines(tab).empty();
    // Page tab tab-1 carries song tab tab.
    PageControl1->SetCaption(tab - 1, QString::fromStdString(TabCaption(rec, holdsText)));
}

void TfrmMain::SetCaptionFromFileName() {
    // Only the file name goes into the title, not its folder: a song at "songs/a.twd" gives
    // "<caption>  -  a.twd".
    setWindowTitle(productCaption_ + QStringLiteral("  -  ") +
                   QFileInfo(QString::fromStdString(doc_.FileName)).fileName());
}

bool TfrmMain::LoadTabText(int index) {
    // index is 0-based and maps to song tab index+1, so index 0 shows tab 1 and index kTabCount is
    // refused.
    if (index < 0 || index >= kTabCount)
        return false;
    docs_->Show(index + 1);
    return true;
}

bool TfrmMain::RestoreTabPlace(int caretLine, bool selection) { return docs_->RestorePlace(caretLine, selection); }

bool TfrmMain::StoreTabText(int index) {
    if (index < 0 || index >= kTabCount)
        return false;
    // Same 0-based index and range check as LoadTabText.
    docs_->Store(index + 1);
    return true;
}

// The untitled song's path is always "Untitled.twd" inside the environment's untitled folder.
QString TfrmMain::UntitledPath() const { return QDir(env_.untitledFolder).filePath(QStringLiteral("Untitled.twd")); }

// ---- command state ----------------------------------------------------------------------------

void TfrmMain::ApplyCommandState() {
    // Returns early while the constructor has not yet built commands_ or lines_.
    if (!commands_ || !lines_)
        return;
    TWindowState s;
    s.play = play_.Kind();
    // A long operation counts only while nothing plays. During playback, s.play alone describes
    // the state.
    s.longOperation = play_.LongOperation() && play_.Kind() == TPlayKind::Idle;
    const TKind kind = doc_.Song.Current().Kind;
    // Every kind other than Drums and Piano falls into the Notes group.
    s.tab = kind == TKind::Drums   ? TTabKindGroup::Drums
            : kind == TKind::Piano ? TTabKindGroup::Piano
                                   : TTabKindGroup::Notes;
    s.lineCount = lines_->LineCount();
    s.hasSelection = lines_->HasSelection();
    s.clipboardHasText = clipboardHasText_;
    s.canUndo = RichEdit1->document()->isUndoAvailable();
    // find_ is built after lines_, so this can run while find_ is still null. In that case it
    // counts as no known find text.
    s.findTextKnown = find_ && find_->FindTextKnown();
    s.selectedPatterns = doc_.Drums.list.SelectedCount();
    s.patternCount = doc_.Drums.list.Count();
    s.countInChecked = chkCountIn->isChecked();
    s.helpAvailable = helpAvailable_;
    // The whole state is computed at once from the snapshot s and then applied.
    const TCommandState state = ComputeCommandState(s);

    commands_->Apply(state);
    // Names that are actions were already handled by Apply. Every remaining name stands for a
    // widget found by object name.
    for (const auto &[name, flags] : state.controls) {
        if (commands_->Action(name))
            continue;
        // The caret moves call this on every key: each control is looked up by name only once.
        auto found = lockedControls_.find(name);
        if (found == lockedControls_.end())
            found = lockedControls_.emplace(name, findChild<QWidget *>(QString::fromStdString(name))).first;
        QWidget *w = found->second;
        if (!w)
            continue;
        w->setEnabled(flags.enabled);
        // checked is optional, and only entries that carry it touch a check box, and only when its
        // state differs. The blocker keeps toggled silent; for chkCountIn a toggle would run
        // chkCountInClick and re-enter ApplyCommandState.
        if (flags.checked)
            if (auto *box = qobject_cast<QCheckBox *>(w); box && box->isChecked() != *flags.checked) {
                const QSignalBlocker block(box);
                box->setChecked(*flags.checked);
            }
    }
    // Read-only is set only when it changes, since this runs on every caret move.
    if (RichEdit1->isReadOnly() != state.editorReadOnly)
        RichEdit1->setReadOnly(state.editorReadOnly);
}

void TfrmMain::ClipboardChanged() {
    // Asked when the clipboard says it changed and when a menu opens, not on every caret move.
    clipboardHasText_ = env_.services->clipboard.HasText();
    // Commands that need clipboard text follow the new answer at once.
    ApplyCommandState();
}
