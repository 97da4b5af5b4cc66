/*
 * Builds and runs a modal song summary: a fixed-pitch header label over a list of rows, with a
 * check box and an OK button, laid out once in the constructor and refilled by each Ask(). Ask
 * copies the header, the rows and the selected row from its input and shows the window modally. It
 * always reports the check box's state, and reports the tab named by the selected row only when
 * the window closed with OK. Double-clicking a row closes the window just as OK does.
 */
#include "dialogs/pickers/FrmMixerSummary.h"

#include "dialogs/common/DialogControls.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TfrmMixerSummary::TfrmMixerSummary(const platform::Services &services, QWidget *parent)
    : platform::ModalDialog(services.modal, parent), services_(services) {
    setObjectName(QStringLiteral("frmMixerSummary"));
    setWindowTitle(QStringLiteral("Song Information"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(254, 235, 235));
    setPalette(background);

    // One fixed-pitch font for the header and the rows, so their padded columns line up.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(font().pointSizeF()); // the size of the window's own text, not the family's default
    const QFontMetrics widths(fixed);
    // A proportional font gives 'i' and 'W' different widths. When the font actually resolved is
    // one of these, the system's fixed-pitch font replaces it at the window's own text size, so
    // the padded columns still line up.
    if (widths.horizontalAdvance(QLatin1Char('i')) != widths.horizontalAdvance(QLatin1Char('W'))) {
        fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(font().pointSizeF());
    }
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fixed);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setFont(fixed);
    const QFontMetrics metrics(fixed);
    // The list is wide enough for the header text in this font plus 40 pixels, and tall enough for
    // 17 lines of text.
    ListBox1->setMinimumWidth(metrics.horizontalAdvance(QString::fromStdString(SummaryHeader())) + 40);
    ListBox1->setMinimumHeight(metrics.lineSpacing() * 17);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(platform::mrOk); });

    CheckBoxShowMixerAfterFileOpen = new QCheckBox(QStringLiteral("Show this after loading a file"), this);
    CheckBoxShowMixerAfterFileOpen->setObjectName(QStringLiteral("CheckBoxShowMixerAfterFileOpen"));
    BitBtn1 = MakeDialogButton(this, "BitBtn1", QStringLiteral("OK"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });

    auto *header = new QHBoxLayout;
    header->setContentsMargins(3 + ListBox1->frameWidth(), 0, 0, 0); // over the rows' first character
    header->addWidget(Label1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CheckBoxShowMixerAfterFileOpen);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addLayout(header);
    layout->addWidget(ListBox1);
    layout->addSpacing(6);
    layout->addLayout(bottom);
    // The window takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TSummaryResult TfrmMixerSummary::Ask(const TSummaryInput &in) {
    Label1->setText(QString::fromStdString(in.summary.header));
    {
        // Signals are blocked so that refilling the list and presetting its row emit nothing from
        // the list.
        const QSignalBlocker block(ListBox1);
        ListBox1->clear();
        for (const std::string &row : in.summary.rows)
            ListBox1->addItem(QString::fromStdString(row));
        // A negative `selected` leaves no current row, and clearing the selection as well means no
        // row is chosen, so Ask returns no tab unless the user picks one.
        ListBox1->setCurrentRow(in.summary.selected);
        if (in.summary.selected < 0)
            ListBox1->clearSelection();
    }
    {
        const QSignalBlocker block(CheckBoxShowMixerAfterFileOpen);
        CheckBoxShowMixerAfterFileOpen->setChecked(in.showAfterFileOpen);
    }
    // This blocks until OK, a double click or another close ends the run.
    const bool ok = ShowModal() == platform::mrOk;
    TSummaryResult result;
    // The check box is read whatever the close was, so a change to it is reported even on Cancel.
    result.showAfterFileOpen = CheckBoxShowMixerAfterFileOpen->isChecked();
    // A row yields a tab only on OK while the current item is still selected; otherwise
    // `result.tab` keeps its default.
    if (const QListWidgetItem *item = ListBox1->currentItem(); ok && item && item->isSelected())
        result.tab = SummaryRowTab(item->text().toStdString());
    return result;
}

void TfrmMixerSummary::FormActivate() {
    // The fixed title is set again on each activation.
    setWindowTitle(QStringLiteral("Song Information"));
    ListBox1->setFocus(); // Down walks the rows at once
}
