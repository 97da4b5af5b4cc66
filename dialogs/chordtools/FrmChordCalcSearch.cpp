// The chord calculator's searches, its voicing list and the chord box.
#include "dialogs/chordtools/FrmChordCalc.h"

#include "dialogs/chords/ChordCalcRules.h"
#include "dialogs/chordtools/ChordBoxView.h"
#include "dialogs/chordtools/FrmWait.h"
#include "dialogs/common/DialogControls.h"
#include "song/TextUtil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Builds the QString from the view's UTF-8 bytes and explicit length, so the view needs no
// terminating null.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// How often a running search lets the window handle its events (the Stop button among them).
constexpr int kPumpIntervalMs = 15;

QString CountText(int count) { return QString::number(count) + QStringLiteral(" chords calculated"); }

} // namespace

void TfrmChordCalc::BtnFindChordsClick() {
    if (searching_)
        return;
    // S_ stays 0 until a fretted tab has been shown, so Piano and Drums tabs get the message and
    // no search.
    if (S_ == 0) {
        services_.messages.ShowMessage(QStringLiteral("Chords are not accessible from this tab"));
        return;
    }
    CalculateInChosenMode();
    // By now RunSearch has either drawn the first voicing or cleared the box.
    PaintBoxChordCalc->show();
}

TChordSearchRequest TfrmChordCalc::RequestFromControls() const {
    TChordSearchRequest r;
    // Id 0 puts the root on the lowest string and id 2 leaves it out. Any other id, including -1
    // with nothing checked, sets neither.
    const int rootOption = RadioGroupRootOptions->checkedId();
    r.rootOnLowest = rootOption == 0;
    r.noRoot = rootOption == 2;
    // The built-in melody note is taken only while its combo is enabled. Whether its checkbox is
    // ticked goes separately into melodyChecked.
    if (cboMelodyNoteNameBuiltIn->isEnabled()) {
        r.melodyNote = cboMelodyNoteNameBuiltIn->currentText().toStdString();
        r.melodyString = ReadIntegerDef(cboMelodyNoteStringBuiltIn->currentText().toStdString(), -1);
    }
    r.melodyChecked = CheckBoxMelodyNoteBuiltIn->isChecked();
    r.position = cboPosition->currentText().toStdString();
    // The reach combo's index is reach - 1, as in TChordCalcInput: index 2 asks for a reach of 3.
    r.reach = cboFingerReach->currentIndex() + 1;
    r.allowInsideUnplayed = CheckBoxAllowInsideUnplayed->isChecked();
    r.includeOpenStrings = CheckBoxIncludeOpenStrings->isChecked();
    r.stringCount = S_;
    r.tuningSpelling = in_.line.TuningSpelling;
    r.shortFifthString = in_.line.ShortFifthString;
    r.duration = in_.duration;
    return r;
}

void TfrmChordCalc::CalculateStandardChords() {
    TChordSearchRequest r = RequestFromControls();
    r.root = SearchRoot(chordRoot_);
    r.typeName = chordType_;
    RunSearch(r);
}

void TfrmChordCalc::CalculateUserDefinedChords() {
    TCFormula f;
    // BuildUserFormula warns when the degree boxes give no formula. Nothing is searched then, and
    // the list keeps its lines.
    if (!BuildUserFormula(f, true))
        return;
    TChordSearchRequest r = RequestFromControls();
    r.root = cboRootCustom->currentText().toStdString();
    r.typeName = f.TypeName;
    r.userDefined = true;
    r.userFormula = f.FormulaText;
    // The built-in melody values from RequestFromControls are cleared, so only the custom melody
    // group can set them in this mode.
    r.melodyNote.clear();
    r.melodyString = -1;
    if (CheckBoxMelodyNoteCustom->isChecked()) {
        r.melodyNote = cboMelodyNoteNameCustom->currentText().toStdString();
        r.melodyString = ReadIntegerDef(cboMelodyNoteStringCustom->currentText().toStdString(), -1);
    }
    RunSearch(r);
}

void TfrmChordCalc::SetCalculationControlsEnabled(bool on) {
    for (QWidget *w : {static_cast<QWidget *>(GroupBoxDefineChordFormula), static_cast<QWidget *>(GroupBoxCurrentChord),
                       static_cast<QWidget *>(GroupBoxChordOptions), static_cast<QWidget *>(BitBtnOK)})
        w->setEnabled(on);
    // findChild gives null when no child has that name, so the panel is switched only if it
    // exists.
    if (QWidget *options = findChild<QWidget *>(QStringLiteral("PanelSearchOptions")))
        options->setEnabled(on);
}

void TfrmChordCalc::RunSearch(const TChordSearchRequest &request) {
    // This guards against a second start while processEvents inside the progress callback delivers
    // another click.
    if (searching_)
        return;
    searching_ = true;
    cancel_ = false;
    lbVoicing->clear();
    details_.clear();
    // The end step runs whatever way the search ends: the progress window goes, the controls
    // come back, the stop flag is cleared.
    struct TEndStep {
        TfrmChordCalc &w;
        ~TEndStep() {
            if (w.frmWait_)
                w.frmWait_->End();
            w.SetCalculationControlsEnabled(true);
            w.cancel_ = false;
            w.searching_ = false;
        }
    };
    TChordSearchOutcome out;
    {
        TEndStep end{*this};
        if (frmWait_)
            frmWait_->Begin(
                QStringLiteral("Calculation in process..."), [this] { cancel_ = true; }, this);
        SetCalculationControlsEnabled(false);
        QElapsedTimer sincePump;
        bool pumped = false;
        out = CalculateChords(table_, request, [&](int found) {
            // The first call always pumps, then at most once every 15 ms. With calls at 0, 5 and
            // 16 ms, it pumps at 0 and 16. The pumped flag keeps the not-yet-started timer from
            // being read.
            if (!pumped || sincePump.elapsed() >= kPumpIntervalMs) {
                pumped = true;
                if (frmWait_)
                    frmWait_->SetMessage(QStringLiteral("Chord count: ") + QString::number(found));
                lblCount->setText(CountText(found));
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                sincePump.start();
            }
            // Returning true asks CalculateChords to stop.
            return cancel_;
        });
    }
    // details_ and the list run in parallel: row i shows the list line whose detail line is
    // details_[i]. The count therefore comes from details_.
    details_ = out.detailLines;
    for (const std::string &line : out.listLines)
        lbVoicing->addItem(Q(line));
    lblCount->setText(CountText(static_cast<int>(details_.size())));
    ReportUnknownDegrees(out.unknown);
    if (out.stopped)
        return; // what was found stays listed; no message, no selection
    if (!out.warning.empty())
        services_.messages.Warning(Q(out.warning));
    // The first voicing is selected and drawn, but not sounded.
    if (lbVoicing->count() > 0) {
        lbVoicing->setCurrentRow(0);
        lbVoicing->setFocus();
        ShowVoicing(0, false);
    } else {
        ClearDiagram();
    }
}

// ---- the list ---------------------------------------------------------------------------------

std::vector<std::string> TfrmChordCalc::SelectedListLines() const {
    // Lines come back in list order, not in the order they were selected.
    std::vector<std::string> lines;
    for (int i = 0; i < lbVoicing->count(); ++i)
        if (lbVoicing->item(i)->isSelected())
            lines.push_back(lbVoicing->item(i)->text().toStdString());
    return lines;
}

void TfrmChordCalc::lbVoicingClick() {
    if (searching_ || details_.empty())
        return;
    PaintBoxChordCalc->show();
    // With several rows selectable, currentRow can be -1 while rows are selected. The first
    // selected row is used then. A row is shown and played only while it is selected, so a click
    // that deselects it draws nothing.
    int row = lbVoicing->currentRow();
    if (row < 0)
        for (int i = 0; i < lbVoicing->count() && row < 0; ++i)
            if (lbVoicing->item(i)->isSelected())
                row = i;
    if (row >= 0 && lbVoicing->item(row)->isSelected())
        ShowVoicing(row, true);
}

void TfrmChordCalc::lbVoicingDblClick() {
    if (searching_ || lbVoicing->count() == 0)
        return;
    // A double click inserts at most the first selected line. With none selected an empty vector
    // is passed, then the dialog closes and stores its settings.
    std::vector<std::string> lines = SelectedListLines();
    if (lines.size() > 1)
        lines.resize(1);
    if (calls_.insertLines)
        calls_.insertLines(lines);
    BitBtnOKClick();
}

// close is true for the copy-and-exit button.
void TfrmChordCalc::BitBtnCopySelectedClick(bool close) {
    if (searching_)
        return;
    if (lbVoicing->count() == 0) {
        services_.messages.Warning(QStringLiteral("No chords in list"));
        return;
    }
    const std::vector<std::string> lines = SelectedListLines();
    if (lines.empty()) {
        services_.messages.Warning(QStringLiteral("No chords selected"));
        return;
    }
    if (calls_.insertLines)
        calls_.insertLines(lines);
    if (close)
        BitBtnOKClick();
}

void TfrmChordCalc::BitBtnOKClick() {
    if (searching_)
        return;
    TChordCalcResult r;
    // checkedId is -1 when no dot button is checked, and that is stored as 0, the dot.
    r.dotType = std::max(RadioGroupDotID->checkedId(), 0);
    r.chordType = chordType_;
    r.chordRoot = chordRoot_;
    // Reach and position are stored as combo indices: position 0 is "ALL".
    r.chordReach = cboFingerReach->currentIndex();
    r.chordPosition = cboPosition->currentIndex();
    // The stored voicings are the detail lines, not the list's display lines.
    r.voicings = details_;
    result_ = std::move(r);
    SetModalResult(platform::mrOk);
}

// ---- the chord box ------------------------------------------------------------------------

void TfrmChordCalc::RadioGroupDotIDClick() {
    // With no current row, row 0 is redrawn in the new dot type.
    if (lbVoicing->count() > 0)
        ShowVoicing(std::max(lbVoicing->currentRow(), 0), false);
}

void TfrmChordCalc::ShowVoicing(int index, bool play) {
    if (index < 0 || index >= static_cast<int>(details_.size()))
        return;
    // The detail line is parsed again with the current dot type and reach, so changing either
    // redraws from the same line.
    PaintBoxChordCalc->SetBox(
        ParseVoicingLine(details_[static_cast<size_t>(index)], S_, std::max(RadioGroupDotID->checkedId(), 0),
                         cboFingerReach->currentIndex() + 1, in_.line.TuningSpelling, in_.line.ShortFifthString));
    PaintBoxChordCalc->show();
    if (play)
        PlayChord();
}

void TfrmChordCalc::ClearDiagram() { PaintBoxChordCalc->SetBox(TCurrChordBox{}); }

void TfrmChordCalc::PlayChord() {
    const TCurrChordBox &box = PaintBoxChordCalc->Box();
    // sounding_ drops clicks that arrive while playChord runs. An empty ChordName, as after
    // ClearDiagram, means there is nothing to play.
    if (sounding_ || searching_ || box.ChordName.empty())
        return;
    TChordDat chord;
    // An empty string from ParseChordLine means the chord parsed.
    const std::string error = ParseChordLine(PlayChordLine(box), TDurationUnit::Milliseconds, in_.line, chord);
    if (!error.empty()) {
        services_.messages.ShowMessage(Q(error));
        return;
    }
    if (!calls_.playChord)
        return;
    // The chord sounds while window events are handled; a click meanwhile is passed over.
    sounding_ = true;
    calls_.playChord(chord);
    sounding_ = false;
}

void TfrmChordCalc::BitBtnCopyChordToClipboardClick() {
    services_.clipboard.SetImage(PaintBoxChordCalc->Snapshot());
    services_.messages.Information(QStringLiteral("The chord graphic has been copied to the Clipboard."));
}
