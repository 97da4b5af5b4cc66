/*
 * Builds a yellow key picker with one bold button per KeyButtons() entry and a Close button. Ask
 * sets the caller's caption as the title, marks nothing chosen and focuses the first key button,
 * then runs the window modally. A key click stores the key in SelectedKey, flags it as chosen and
 * closes with OK. Ask returns that key only for such a close; Close gives nullopt.
 */
#include "dialogs/pickers/FrmSelectKey.h"

#include "dialogs/common/DialogControls.h"
#include "dialogs/rules/PickerRules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFrmSelectKey::TFrmSelectKey(const platform::Services &services, QWidget *parent)
    : platform::ModalDialog(services.modal, parent), services_(services) {
    setObjectName(QStringLiteral("FrmSelectKey"));
    setWindowTitle(QStringLiteral("Single Click To Select Scale Key"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::yellow);
    setPalette(background);

    // The twelve keys in two rows of six, A first.
    auto *grid = new QGridLayout;
    int i = 0;
    for (const TKeyButton &b : KeyButtons()) {
        QPushButton *button = MakeDialogButton(this, b.name.data(), QString::fromStdString(KeyName(b.key)));
        button->setMinimumSize(56, 40);
        QFont big = button->font();
        big.setBold(true);
        big.setPointSize(big.pointSize() + 2);
        button->setFont(big);
        // Each lambda captures its own key by value, so one handler serves every button.
        connect(button, &QPushButton::clicked, this, [this, key = b.key] { KeyButtonClick(key); });
        // Buttons go six to a row: entry i lands at row i / 6, column i % 6, so entry 7 is at row
        // 1, column 1.
        grid->addWidget(button, i / 6, i % 6);
        ++i;
    }
    BitBtnCancel = MakeDialogButton(this, "BitBtnCancel", QStringLiteral("Close"));
    connect(BitBtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<int> TFrmSelectKey::Ask(const TKeyInput &in) {
    setWindowTitle(QString::fromStdString(in.caption));
    chosen_ = false;
    // The chord tools and the scale share this picker: each opening starts the arrows from A.
    if (auto *first = findChild<QPushButton *>(QString::fromLatin1(KeyButtons().front().name.data())))
        first->setFocus(Qt::OtherFocusReason);
    // Both checks must pass, so an OK close that did not come through a key button returns
    // nothing.
    if (ShowModal() != platform::mrOk || !chosen_)
        return std::nullopt;
    return SelectedKey;
}

void TFrmSelectKey::KeyButtonClick(int key) {
    // Clicks that arrive while the window is not shown are ignored.
    if (!Showing())
        return;
    SelectedKey = key;
    chosen_ = true;
    SetModalResult(platform::mrOk);
}
