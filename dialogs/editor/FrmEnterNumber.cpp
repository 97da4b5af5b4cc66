/*
 * A modal "Go to line" dialog made of a digit-only edit with an up-down beside it, plus OK and
 * Cancel. Ask sets the upper bound from the line count, shows the dialog, and reads the edit only
 * when it closes with OK. The arrow buttons and the Up and Down keys in the edit both go through
 * Step, which keeps the number between 1 and that bound.
 */
#include "dialogs/editor/FrmEnterNumber.h"

#include "dialogs/common/DialogControls.h"
#include "song/TextUtil.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

TfrmEnterNumber::TfrmEnterNumber(const platform::Services &services, QWidget *parent)
    : platform::ModalDialog(services.modal, parent), services_(services) {
    setObjectName(QStringLiteral("frmEnterNumber"));
    setWindowTitle(QStringLiteral("Go to line..."));

    Edit1 = new QLineEdit(QStringLiteral("1"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setFixedWidth(80);
    // Digits only: no sign, so 0 is the least that can be typed and the opener refuses it.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), Edit1));
    Edit1->installEventFilter(this);
    UpDown1 = new TUpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    connect(UpDown1, &TUpDown::Stepped, this, &TfrmEnterNumber::Step);
    BitBtn1 = MakeDialogButton(this, "BitBtn1", QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    BitBtn2 = MakeDialogButton(this, "BitBtn2", QStringLiteral("Cancel"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });

    auto *entry = new QHBoxLayout;
    entry->addWidget(Edit1);
    entry->addWidget(UpDown1);
    entry->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<int> TfrmEnterNumber::Ask(const TGoToInput &in) {
    // A line count of 0 or less still gives a bound of 1, so the std::clamp calls in Step never
    // get a high end below their low end.
    max_ = std::max(1, in.lineCount);
    if (ShowModal() != platform::mrOk)
        return std::nullopt;
    // Text that ReadInteger cannot turn into a number gives no result, just as Cancel does.
    const std::optional<int32_t> number = ReadInteger(Edit1->text().toStdString());
    return number ? std::optional<int>(*number) : std::nullopt;
}

void TfrmEnterNumber::FormActivate() {
    Edit1->setFocus();
    Edit1->selectAll();
}

bool TfrmEnterNumber::eventFilter(QObject *watched, QEvent *event) {
    // Only Up and Down in the edit are taken here. Every other event, and every event of another
    // object, goes to the base filter.
    if (const int step = UpDownKeyStep(*event); watched == Edit1 && step != 0) {
        Step(step);
        return true;
    }
    return platform::ModalDialog::eventFilter(watched, event);
}

void TfrmEnterNumber::Step(int delta) {
    // The up-down runs from 1 to the line count: a number typed beyond it is first brought back in.
    const int typed = ReadIntegerDef(Edit1->text().toStdString(), 1);
    const int held = std::clamp(typed, 1, max_);
    // A number that was out of range is only clamped and not stepped. With max_ 50, typing 80 and
    // pressing Up gives 50, not 51. Typing 10 and pressing Up gives 11, and 50 plus Up stays 50.
    Edit1->setText(QString::number(std::clamp(held == typed ? held + delta : held, 1, max_)));
}
