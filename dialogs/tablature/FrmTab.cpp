/*
 * Implements the tablature window: Ask stores the input and runs the window modally, FormActivate
 * builds the closed bars from the input lines and restores the last view, and Rebuild switches
 * between the drawn view and a read-only text view. The drawn view (TTabPaintBox) holds references
 * to the dialog's bars_ and in_ and lays them out again at its own width on every paint, while the
 * text view is filled once per Rebuild from BuildAsciiTab and kept in ascii_. Printing lays the
 * same bars out again for the printer's page size, saving writes ascii_ with CRLF line ends, and
 * copying sends the text view's text to the clipboard. FormDeactivate drops the per-opening data,
 * and an event filter on every child lets Esc and the scroll keys act before the focused control
 * does.
 */
#include "dialogs/tablature/FrmTab.h"

#include "dialogs/common/DialogControls.h"
#include "dialogs/common/FileNames.h"
#include "platform/FileIO.h"
#include "song/TextExport.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The drawn tablature's fonts: notes in the window's sans serif (larger on paper), the title and
// page numbers in a serif face, the legend small.
QFont TabFont(TTabFont which, bool printer) {
    // Starts from the system's general font so the notes match the window; only family, size, bold
    // and italic are changed afterwards.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (which == TTabFont::Title || which == TTabFont::PageNumber) {
        font.setFamily(QStringLiteral("Serif"));
        font.setStyleHint(QFont::Serif);
    }
    // Point sizes: Title 16, Legend 8, and every other font 12 on a printer or 10 on screen, so a
    // page number on paper is a 12-point serif.
    const int size = which == TTabFont::Title ? 16 : which == TTabFont::Legend ? 8 : printer ? 12 : 10;
    font.setPointSize(size);
    font.setBold(false);
    font.setItalic(false);
    return font;
}

// Returns the width and height callbacks the layout rules measure with; each builds QFontMetrics
// against `device`, so results come out in that device's units (printer dots or screen pixels),
// and the device must still exist when they are called.
TTabMeasure MeasureOn(const QPaintDevice *device, bool printer) {
    return {[device, printer](std::string_view text, TTabFont f) {
                return QFontMetrics(TabFont(f, printer), device)
                    .horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
            },
            [device, printer](TTabFont f) { return QFontMetrics(TabFont(f, printer), device).height(); }};
}

// Draws every line first, then every text, in black with no fill.
void PaintTabPage(QPainter &painter, const TTabPage &page, bool printer) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    for (const TTabLine &l : page.lines)
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    for (const TTabText &t : page.texts) {
        painter.setFont(TabFont(t.font, printer));
        // drawText takes a baseline, so the ascent of the text's own font is added to the laid-out
        // y.
        painter.drawText(t.x, t.y + painter.fontMetrics().ascent(), QString::fromStdString(t.text));
    }
}

} // namespace

// `PaintBox1`: the drawn view, laid out afresh for its width at every paint.
class TTabPaintBox : public QWidget {
public:
    // Keeps references, not copies, so each paint sees the dialog's current bars and input; the
    // dialog owns both and outlives this child widget.
    TTabPaintBox(const std::vector<TTabBar> &bars, const TTabInput &in, QWidget *parent)
        : QWidget(parent), bars_(bars), in_(in) {}

    // Lays out at the widget's current width with screen metrics; Rebuild uses the result's height
    // to size the widget, and paintEvent draws it.
    TTabDrawing Layout() const {
        return LayoutTabScreen(bars_, in_.title, in_.context.HighestString, in_.durations, ScreenTabGeometry(width()),
                               MeasureOn(this, false));
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        // Shrinking the rectangle by one pixel keeps the frame's right and bottom edges inside the
        // widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        // Only the first page of the screen layout is painted.
        PaintTabPage(painter, Layout().pages.front(), false);
    }

private:
    const std::vector<TTabBar> &bars_;
    const TTabInput &in_;
};

TfrmTab::TfrmTab(const platform::Services &services, QWidget *parent)
    : platform::ModalDialog(services.modal, parent), services_(services) {
    setObjectName(QStringLiteral("frmTab"));
    setWindowTitle(QStringLiteral("Tablature"));
    resize(780, 560);

    RadioGroupTabType = new QGroupBox(this);
    RadioGroupTabType->setObjectName(QStringLiteral("RadioGroupTabType"));
    radioGraphic = new QRadioButton(QStringLiteral("Graphic Tab"), RadioGroupTabType);
    radioGraphic->setObjectName(QStringLiteral("RadioGraphicTab"));
    radioAscii = new QRadioButton(QStringLiteral("ASCII Tab"), RadioGroupTabType);
    radioAscii->setObjectName(QStringLiteral("RadioAsciiTab"));
    // Graphic is checked until FormActivate restores the view from the input.
    radioGraphic->setChecked(true);
    auto *radios = new QHBoxLayout(RadioGroupTabType);
    radios->addWidget(radioGraphic);
    radios->addWidget(radioAscii);
    // Both buttons share one handler that reads the checked state; `clicked` fires only on user
    // clicks, not on setChecked.
    for (QRadioButton *radio : {radioGraphic, radioAscii})
        connect(radio, &QRadioButton::clicked, this, &TfrmTab::RadioGroupTabTypeClick);

    btnPrint = MakeDialogButton(this, "btnPrint", QStringLiteral("Print"));
    btnSave = MakeDialogButton(this, "btnSave", QStringLiteral("Save"));
    btnExit = MakeDialogButton(this, "btnExit", QStringLiteral("Exit"));
    btnCopy = MakeDialogButton(this, "btnCopy", QStringLiteral("Copy To Clipboard"));
    connect(btnPrint, &QPushButton::clicked, this, &TfrmTab::btnPrintClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmTab::btnSaveClick);
    // Exit ends the modal loop with cancel, the same result Esc gives.
    connect(btnExit, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrCancel); });
    connect(btnCopy, &QPushButton::clicked, this, &TfrmTab::btnCopyClick);

    // Both views sit in one scrolled column whose width follows the window: the drawn view
    // as high as its rows, the text as high as its lines (it scrolls sideways on its own).
    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // The column takes the viewport's width, so the drawn layout wraps to the window and only
    // vertical scrolling is needed.
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *column = new QWidget(ScrollBox);
    PaintBox1 = new TTabPaintBox(bars_, in_, column);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    Memo1 = new QPlainTextEdit(column);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Rebuild sizes the memo to hold every line, so the outer area does the vertical scrolling;
    // the horizontal bar is always shown so its height can be counted into that size.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *views = new QVBoxLayout(column);
    views->setContentsMargins(0, 0, 0, 0);
    views->addWidget(PaintBox1);
    views->addWidget(Memo1);
    // The stretch keeps both fixed-height views at the column's top.
    views->addStretch();
    ScrollBox->setWidget(column);

    auto *top = new QHBoxLayout;
    top->addWidget(btnPrint);
    top->addWidget(btnSave);
    top->addWidget(RadioGroupTabType);
    top->addWidget(btnCopy);
    top->addStretch();
    top->addWidget(btnExit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    // Stretch 1 gives the scroll area all the window's spare height.
    layout->addWidget(ScrollBox, 1);

    // Key preview: the window's keys reach it before any of its controls.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    UseDialogKeys(*this);
}

// The input is stored before ShowModal so activation can read it; the returned view is whichever
// radio is checked once the modal loop ends, since deactivation leaves the radios alone.
TTabResult TfrmTab::Ask(const TTabInput &in) {
    in_ = in;
    ShowModal();
    return {Ascii()};
}

bool TfrmTab::Ascii() const { return radioAscii->isChecked(); }

void TfrmTab::FormActivate() {
    // Reset per opening so the limit warning can appear once each time the window is shown.
    warningShown_ = false;
    bars_ = ClosedBars(BuildNoteList(in_.lines, in_.context));
    {
        // Blocking both radios keeps restoring the last view from running any handler; Rebuild
        // runs once, explicitly, below.
        const QSignalBlocker blockGraphic(radioGraphic);
        const QSignalBlocker blockAscii(radioAscii);
        (in_.ascii ? radioAscii : radioGraphic)->setChecked(true);
    }
    Rebuild();
}

// Only the data built for this opening is dropped; the radio state survives for Ask's result.
void TfrmTab::FormDeactivate() {
    bars_.clear();
    ascii_.clear();
    Memo1->clear();
}

void TfrmTab::RadioGroupTabTypeClick() { Rebuild(); }

// Each view brings its own buttons: the drawn view has Print, the text view has Save and Copy.
void TfrmTab::Rebuild() {
    const bool ascii = Ascii();
    PaintBox1->setVisible(!ascii);
    btnPrint->setVisible(!ascii);
    Memo1->setVisible(ascii);
    btnSave->setVisible(ascii);
    btnCopy->setVisible(ascii);
    if (ascii) {
        setWindowTitle(QStringLiteral("ASCII Tablature"));
        // Kept in ascii_ because Save writes these lines, not the memo's text.
        ascii_ = BuildAsciiTab(bars_, in_.title, in_.context.HighestString, in_.durations);
        QString text;
        for (const std::string &line : ascii_)
            text += QString::fromStdString(line) + QLatin1Char('\n');
        Memo1->setPlainText(text);
        // The text ends with '\n', which leaves an empty last line, hence one more than the tab's
        // lines: 20 lines at 15 px spacing give 21 × 15 = 315 px, plus frames, document margins
        // and the horizontal bar, so the memo never needs its own vertical scrolling.
        const int lines = int(ascii_.size()) + 1;
        Memo1->setFixedHeight(lines * Memo1->fontMetrics().lineSpacing() + 2 * Memo1->frameWidth() +
                              2 * int(Memo1->document()->documentMargin()) +
                              Memo1->horizontalScrollBar()->sizeHint().height());
        // Moving the cursor to the start also scrolls the memo back to its first column.
        Memo1->moveCursor(QTextCursor::Start);
    } else {
        setWindowTitle(QStringLiteral("Tablature"));
        // The height comes from a layout at the current width so the scroll area covers every
        // drawn row.
        PaintBox1->setFixedHeight(PaintBox1->Layout().height);
        PaintBox1->update();
    }
    // Either view starts from the top after a switch.
    ScrollBox->verticalScrollBar()->setValue(0);
    if (TabLimitReached(bars_))
        QueueLimitWarning();
}

// A zero-delay single shot defers the message until the event loop runs, so it never opens inside
// Rebuild or painting; warningQueued_ stops repeated Rebuilds from queuing twice, and the timer
// re-checks Showing() in case the window closed meanwhile.
void TfrmTab::QueueLimitWarning() {
    if (warningShown_ || warningQueued_)
        return;
    warningQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        warningQueued_ = false;
        if (!Showing() || warningShown_)
            return;
        warningShown_ = true;
        services_.messages.Warning(QString::fromStdString(TabLimitWarning(Ascii())));
    });
}

// Returns true when the key was used, so callers stop it there; any key other than Esc, PageUp,
// PageDown, Up or Down returns false untouched.
bool TfrmTab::FormKeyDown(int key) {
    if (key == Qt::Key_Escape) {
        SetModalResult(platform::mrCancel);
        return true;
    }
    TTabKey step;
    switch (key) {
    case Qt::Key_PageUp:
        step = TTabKey::PageUp;
        break;
    case Qt::Key_PageDown:
        step = TTabKey::PageDown;
        break;
    case Qt::Key_Up:
        step = TTabKey::Up;
        break;
    case Qt::Key_Down:
        step = TTabKey::Down;
        break;
    default:
        return false;
    }
    QScrollBar *bar = ScrollBox->verticalScrollBar();
    // TabScrollAfterKey takes the current position and the maximum and returns the new position.
    bar->setValue(TabScrollAfterKey(step, bar->value(), bar->maximum()));
    return true;
}

bool TfrmTab::eventFilter(QObject *watched, QEvent *event) {
    // The filter was installed on every child in the constructor, so these keys act even when the
    // memo or a button has focus; all other events take the normal path.
    if (event->type() == QEvent::KeyPress && FormKeyDown(static_cast<QKeyEvent *>(event)->key()))
        return true;
    return platform::ModalDialog::eventFilter(watched, event);
}

// Covers keys that reach the dialog itself rather than a child.
void TfrmTab::keyPressEvent(QKeyEvent *event) {
    if (!FormKeyDown(event->key()))
        platform::ModalDialog::keyPressEvent(event);
}

void TfrmTab::btnPrintClick() {
    QPrinter printer(QPrinter::HighResolution);
    if (!services_.print.ExecPrintDialog(printer))
        return;
    // Only PDF output to a named file takes the buffered path; a real printer, or a PDF with no
    // file name, is painted directly.
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (file.isEmpty()) {
        PrintPages(printer);
        return;
    }
    // Print to File: the pages are made in memory and written as every file the program writes,
    // so a full disk, a link or a FIFO at the path never costs the old file nor passes unsaid.
    QBuffer pdf;
    // A QBuffer opened without a byte array writes into its own internal array.
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        // Page layout, resolution, title and creator are copied from the printer, so the file
        // matches what the print dialog set up.
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setTitle(printer.docName());
        writer.setCreator(printer.creator());
        // PrintPages has already reported the failure; returning here writes nothing, so an
        // existing file is left as it was.
        if (!PrintPages(writer))
            return;
    }
    const QByteArray &bytes = pdf.data();
    // The path is encoded in the local file-name encoding for the byte-string file layer.
    const platform::WriteResult written = platform::WriteFileAtomically(
        QFile::encodeName(file).toStdString(), std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!written)
        services_.messages.Error(PrintFailedText(file, written.reason));
}

// Lays out for the device's full width and height in its own units, then calls newPage before
// every page after the first.
bool TfrmTab::PrintPages(QPagedPaintDevice &device) {
    QPainter painter;
    if (!painter.begin(&device)) {
        services_.messages.Error(QStringLiteral("Can't print the tablature."));
        return false;
    }
    const int width = painter.device()->width();
    const int height = painter.device()->height();
    const TTabDrawing drawing = LayoutTabPrint(bars_, in_.title, in_.context.HighestString, in_.durations,
                                               PrinterTabGeometry(width, height), height, MeasureOn(&device, true));
    for (size_t i = 0; i < drawing.pages.size(); ++i) {
        if (i > 0)
            device.newPage();
        PaintTabPage(painter, drawing.pages[i], true);
    }
    // The painter's end result becomes the result, so a device that fails to finish reports false.
    return painter.end();
}

void TfrmTab::btnSaveClick() {
    platform::FileDialogRequest r;
    r.title = QStringLiteral("Save As ASCII Tablature");
    r.directory = DialogStartFolder(in_.lastDir);
    r.fileName = ChangeFileExt(in_.songFileName, QStringLiteral(".txt"));
    r.filter = platform::FilterFromPipes(QStringLiteral("Text Tab files (*.txt)|*.txt|All Files (*.*)|*.*"));
    r.confirmOverwrite = true;
    const QString chosen = services_.files.GetSaveFileName(r);
    if (chosen.isEmpty())
        return;
    std::string text;
    // Lines are joined with CRLF endings, each line including the last.
    for (const std::string &line : ascii_)
        text += line + "\r\n";
    const std::string name = QFile::encodeName(chosen).toStdString();
    // The name actually written is derived from the chosen one and used in the question and the
    // error text.
    const QString written = QFile::decodeName(QByteArray::fromStdString(TextExportPath(name)));
    // ".txt" replaces the chosen extension after the dialog asked about the chosen name: a
    // different file that exists is asked about again.
    std::string reason;
    // First try without overwriting; NeedsConfirmation leads to a Yes/No question and, on Yes, a
    // second write that may overwrite. Answering No leaves NeedsConfirmation, which reports
    // nothing.
    TTextExportResult result = WriteTextFile(name, text, false, &reason);
    if (result == TTextExportResult::NeedsConfirmation &&
        services_.messages.Question(ReplaceQuestion(written), platform::mbYesNo) == platform::mrYes)
        result = WriteTextFile(name, text, true, &reason);
    if (result == TTextExportResult::Failed)
        services_.messages.Error(SaveFailedText(written, reason));
}

void TfrmTab::btnCopyClick() {
    // The whole text is copied whatever was selected; moving the cursor back to the start clears
    // the selection the user sees.
    Memo1->selectAll();
    services_.clipboard.SetText(Memo1->toPlainText());
    Memo1->moveCursor(QTextCursor::Start);
    services_.messages.ShowMessage(QStringLiteral("Tab copied to Windows clipboard"));
}
