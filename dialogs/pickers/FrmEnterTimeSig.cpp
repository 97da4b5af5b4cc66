/*
 * A modal time-signature picker: a numerator edit with an up-down, a list of denominators, a
 * restore button, and simple and compound groups of preset rows whose choosing labels carry the
 * preset's index. Ask splits the current signature, shows it, keeps it for restore, and returns
 * chosen_ from OK or else what the controls read. ShowTimeSig writes both controls with their
 * signals blocked. OK keeps the dialog open while the numerator cannot be read. Denominators are
 * held as positions in the list, mapped by DenominatorIndex and DenominatorAt.
 */
#include "dialogs/pickers/FrmEnterTimeSig.h"

#include "dialogs/common/DialogControls.h"
#include "dialogs/rules/TempoRules.h"
#include "dialogs/rules/TimeSigRules.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TfrmEnterTimeSig::TfrmEnterTimeSig(const platform::Services &services, QWidget *parent)
    : platform::ModalDialog(services.modal, parent), services_(services) {
    setObjectName(QStringLiteral("frmEnterTimeSig"));
    setWindowTitle(QString());
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(223, 247, 240));
    setPalette(background);

    edtNumerator = new QLineEdit(this);
    edtNumerator->setObjectName(QStringLiteral("edtNumerator"));
    edtNumerator->setFixedWidth(40);
    // The filter below turns Up and Down in this edit into steps of the numerator.
    edtNumerator->installEventFilter(this);
    UpDown1 = new TUpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    connect(UpDown1, &TUpDown::Stepped, this, &TfrmEnterTimeSig::UpDown1Click);

    ComboBoxTimeSigLower = new QComboBox(this);
    ComboBoxTimeSigLower->setObjectName(QStringLiteral("ComboBoxTimeSigLower"));
    ComboBoxTimeSigLower->setToolTip(QStringLiteral("Time Sig: Type of note that a beat consists of"));
    ComboBoxTimeSigLower->setMaxVisibleItems(100);
    // A denominator's position here is the index that ShowTimeSig sets and ReadChosen hands to
    // TimeSigOnOk, so the list must keep the order TimeSigDenominators gives.
    for (const int denominator : TimeSigDenominators())
        ComboBoxTimeSigLower->addItem(QString::number(denominator));

    BitBtn1 = MakeDialogButton(this, "BitBtn1", QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = MakeDialogButton(this, "BitBtn2", QStringLiteral("Cancel"));
    // Ask sets the caption to the opening signature, and the click restores that signature.
    BitBtnRestoreTimeSig = MakeDialogButton(this, "BitBtnRestoreTimeSig", QString());
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEnterTimeSig::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(BitBtnRestoreTimeSig, &QPushButton::clicked, this, &TfrmEnterTimeSig::BitBtnRestoreTimeSigClick);

    // The presets, simple times in one group and compound times in the other: per row the
    // sign, the notes per bar and the styles that use it. Labels that choose a preset carry
    // its row as Tag; the others only show text.
    auto *simple = new QGroupBox(QStringLiteral("Simple Time"), this);
    auto *compound = new QGroupBox(QStringLiteral("Compound Time"), this);
    auto *simpleGrid = new QGridLayout(simple);
    auto *compoundGrid = new QGridLayout(compound);
    int simpleRows = 0;
    int compoundRows = 0;
    const auto presets = TimeSigPresets();
    // index counts over all presets, while the row counts within each group. For presets simple,
    // simple, compound, the third has index 2 but row 0 of the compound grid.
    for (int index = 0; index < int(presets.size()); ++index) {
        const TimeSigPreset &preset = presets[size_t(index)];
        QGroupBox *group = preset.compound ? compound : simple;
        QGridLayout *grid = preset.compound ? compoundGrid : simpleGrid;
        const int row = preset.compound ? compoundRows++ : simpleRows++;
        // The formatted signature goes into each label's object name, between "lblTimeSig" and the
        // column's role.
        const QString key = QString::fromStdString(FormatTimeSignature(preset.numerator, preset.denominator));
        const struct {
            const char *text;
            const char *role;
        } cells[] = {{preset.sign, "Sign"}, {preset.notesPerBar, "NotesPerBar"}, {preset.styles, "Styles"}};
        for (int column = 0; column < 3; ++column) {
            const QString text = QString::fromUtf8(cells[column].text);
            const QString name = QStringLiteral("lblTimeSig") + key + QString::fromLatin1(cells[column].role);
            QLabel *label;
            // The cell's text decides whether the label chooses. A choosing label's Tag is the
            // preset index, which PresetClick uses to find the preset again.
            if (PresetForLabel(cells[column].text)) {
                auto *choosing = new TClickLabel(text, index, group);
                connect(choosing, &TClickLabel::Click, this, &TfrmEnterTimeSig::PresetClick);
                connect(choosing, &TClickLabel::DblClick, this, &TfrmEnterTimeSig::PresetDblClick);
                label = choosing;
            } else {
                label = new QLabel(text, group);
            }
            label->setObjectName(name);
            // Column 0 holds the sign, shown in bold.
            if (column == 0) {
                QFont bold = label->font();
                bold.setBold(true);
                label->setFont(bold);
            }
            grid->addWidget(label, row, column);
        }
    }

    auto *title = new QLabel(QStringLiteral("Time Signature"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto *entry = new QHBoxLayout;
    entry->addWidget(title);
    entry->addSpacing(12);
    entry->addWidget(edtNumerator);
    entry->addWidget(UpDown1);
    entry->addWidget(new QLabel(QStringLiteral("/"), this));
    entry->addWidget(ComboBoxTimeSigLower);
    entry->addSpacing(12);
    entry->addWidget(BitBtnRestoreTimeSig);
    entry->addStretch();

    auto *closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(BitBtn1);
    closing->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(simple);
    layout->addWidget(compound);
    layout->addWidget(new QLabel(QStringLiteral("Double-click to select and exit"), this), 0, Qt::AlignHCenter);
    layout->addLayout(closing);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<std::string> TfrmEnterTimeSig::Ask(const TTimeSigInput &in) {
    // A stored denominator the list does not offer opens as 4, so OK always has one to write.
    const int numerator = GetTimeSigUpper(in.current);
    // The stored denominator becomes a list position before anything is shown. Restore and OK then
    // work only with that index.
    const int denominatorIndex = OpeningDenominatorIndex(GetTimeSigLower(in.current));
    ShowTimeSig(numerator, denominatorIndex);
    BitBtnRestoreTimeSig->setText(QString::fromStdString(RestoreCaption(numerator, DenominatorAt(denominatorIndex))));
    // Restore returns to these values, not to whatever the controls hold later.
    savedNumerator_ = numerator;
    savedDenominatorIndex_ = denominatorIndex;
    // Clearing chosen_ keeps an answer from an earlier Ask out of this one.
    chosen_.reset();
    if (ShowModal() != platform::mrOk)
        return std::nullopt;
    // A close with OK that bypassed BitBtn1Click reads the controls the same way OK does, and may
    // therefore give no value.
    return chosen_ ? chosen_ : ReadChosen();
}

void TfrmEnterTimeSig::FormActivate() { edtNumerator->setFocus(); }

void TfrmEnterTimeSig::ShowTimeSig(int numerator, int denominatorIndex) {
    // The blockers keep both controls from sending change signals while the pair is written.
    const QSignalBlocker blockEdit(edtNumerator);
    const QSignalBlocker blockList(ComboBoxTimeSigLower);
    edtNumerator->setText(QString::number(numerator));
    ComboBoxTimeSigLower->setCurrentIndex(denominatorIndex);
}

std::optional<std::string> TfrmEnterTimeSig::ReadChosen() const {
    return TimeSigOnOk(edtNumerator->text().toStdString(), ComboBoxTimeSigLower->currentIndex());
}

bool TfrmEnterTimeSig::eventFilter(QObject *watched, QEvent *event) {
    // The up-down is attached to the numerator: Up and Down in the edit step it as its arrows do.
    if (const int step = UpDownKeyStep(*event); watched == edtNumerator && step != 0) {
        UpDown1Click(step);
        return true;
    }
    return platform::ModalDialog::eventFilter(watched, event);
}

void TfrmEnterTimeSig::UpDown1Click(int delta) {
    // When UpDownStep gives no value, the numerator is left as typed.
    if (const auto next = UpDownStep(edtNumerator->text().toStdString(), delta, kMinNumerator, kMaxNumerator))
        edtNumerator->setText(QString::number(*next));
}

void TfrmEnterTimeSig::BitBtn1Click() {
    // chosen_ is set even when it is empty, so a later OK result still falls back to ReadChosen in
    // Ask.
    chosen_ = ReadChosen();
    if (!chosen_) {
        // An empty or unreadable numerator: rather than guess a number, the dialog stays
        // open with the numerator selected, so the user sees what to fix and types over it.
        edtNumerator->setFocus();
        edtNumerator->selectAll();
        return;
    }
    SetModalResult(platform::mrOk);
}

void TfrmEnterTimeSig::BitBtnRestoreTimeSigClick() { ShowTimeSig(savedNumerator_, savedDenominatorIndex_); }

void TfrmEnterTimeSig::PresetClick(const TClickLabel &sender) {
    // The Tag is the index the constructor took from TimeSigPresets, so this lookup depends on
    // that list coming back in the same order.
    const TimeSigPreset &preset = TimeSigPresets()[size_t(sender.Tag)];
    ShowTimeSig(preset.numerator, DenominatorIndex(preset.denominator));
}

void TfrmEnterTimeSig::PresetDblClick(const TClickLabel &sender) {
    // The single click has already shown the preset. Showing it again, then running OK, closes the
    // dialog just as OK does, and leaves it open if the numerator cannot be read.
    PresetClick(sender);
    BitBtn1Click();
}
