/*
 * Builds the percussion picker: a bold title, one column of clickable labels under each heading,
 * and a Close button. Each label carries its drum's key in Tag. A single click plays a preview
 * through the callback given to Ask. A double click records the label's trimmed text and key and
 * closes the window with OK. Ask keeps its input only for the length of the modal run, then clears
 * it and returns the recorded choice, which is empty unless a double click ended the run.
 */
#include "dialogs/pickers/FrmSelectDrum.h"

#include "dialogs/common/DialogControls.h"
#include "song/TextUtil.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectDrum::TfrmSelectDrum(const platform::Services &services, QWidget *parent)
    : platform::ModalDialog(services.modal, parent), services_(services) {
    setObjectName(QStringLiteral("frmSelectDrum"));
    setWindowTitle(QString());
    setWindowFlag(Qt::Tool);

    LabelTitle = new QLabel(this);
    LabelTitle->setObjectName(QStringLiteral("LabelTitle"));
    QFont bold = LabelTitle->font();
    bold.setBold(true);
    LabelTitle->setFont(bold);

    // One column under each heading.
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(0);
    const auto captions = PercussionCaptions();
    const auto headings = PercussionHeadings();
    for (size_t h = 0; h < headings.size(); ++h) {
        auto *heading = new QLabel(QString::fromUtf8(headings[h].caption), this);
        heading->setFont(bold);
        grid->addWidget(heading, 0, static_cast<int>(h));
        const int first = headings[h].firstLabel;
        // A heading owns label numbers from its firstLabel up to the next heading's firstLabel.
        // The last heading runs through captions.size() inclusive, because numbers are 1-based.
        // For example, with 47 captions and a last heading starting at 35, labels 35..47 go under
        // it.
        const int end = h + 1 < headings.size() ? headings[h + 1].firstLabel : static_cast<int>(captions.size()) + 1;
        for (int n = first; n < end; ++n) {
            // Label numbers are 1-based, so caption n sits at index n-1.
            const std::string_view caption = captions[static_cast<size_t>(n - 1)];
            auto *label = new TClickLabel(QString::fromUtf8(caption.data(), static_cast<int>(caption.size())),
                                          PercussionKey(caption), this);
            label->setObjectName(QStringLiteral("Label%1").arg(n));
            connect(label, &TClickLabel::Click, this, &TfrmSelectDrum::LabelClick);
            connect(label, &TClickLabel::DblClick, this, &TfrmSelectDrum::LabelDblClick);
            // Row 0 holds the heading, so label n goes in row 1 + n - first.
            grid->addWidget(label, 1 + n - first, static_cast<int>(h), Qt::AlignTop);
        }
    }
    grid->setRowStretch(grid->rowCount(), 1);

    BitBtn1 = MakeDialogButton(this, "BitBtn1", QStringLiteral("Close"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitBtn1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelTitle);
    layout->addLayout(grid);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<TDrumSlot> TfrmSelectDrum::Ask(const TDrumPickInput &in) {
    // The input is kept in `in_` only during the modal run, so LabelClick can reach the preview
    // callback, channel and volume.
    in_ = in;
    // Resetting `chosen_` keeps an earlier run's choice out of this run's result.
    chosen_.reset();
    ShowModal();
    // Clearing `in_` after the run drops the callback and anything it holds.
    in_ = {};
    return chosen_;
}

void TfrmSelectDrum::FormShow() { LabelTitle->setText(QStringLiteral("Double-click a drum to use it")); }

void TfrmSelectDrum::LabelClick(const TClickLabel &sender) {
    // The release that ends a double click comes after the choice closed the window.
    if (!Showing() || ModalResult() != platform::mrNone)
        return;
    // Without a callback a click does nothing. The preview note is built from the label's key
    // together with the input's channel and volume.
    if (in_.preview)
        in_.preview(PercussionPreview(sender.Tag, in_.channel, in_.volume));
}

void TfrmSelectDrum::LabelDblClick(const TClickLabel &sender) {
    // Double clicks that arrive while the window is not shown are ignored.
    if (!Showing())
        return;
    // The chosen slot pairs the label's text, stripped of surrounding blanks, with the key the
    // label was given at construction.
    chosen_ = TDrumSlot{Trim(sender.text().toStdString()), sender.Tag};
    SetModalResult(platform::mrOk);
}
