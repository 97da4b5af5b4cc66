/*
 * Builds every modal dialog of the program in one step and hands them back in a TDialogs that owns
 * each through a unique_ptr. Every dialog gets the same platform services and parent widget. The
 * chord calculator is given the wait window as its progress window, so frmWait has to be made
 * first. InOrder lists the dialogs as plain pointers in a fixed order, and CreateDialogs walks
 * that list to set up dialog keys on each one.
 */
#include "dialogs/Dialogs.h"

#include "dialogs/common/DialogControls.h"

TDialogs CreateDialogs(const platform::Services &services, QWidget *parent) {
    TDialogs d;
    d.frmAbout = std::make_unique<TfrmAbout>(services, parent);
    d.frmOptions = std::make_unique<TfrmOptions>(services, parent);
    d.frmChordCalc = std::make_unique<TfrmChordCalc>(services, parent);
    d.frmWait = std::make_unique<TfrmWait>(services, parent);
    // get() passes a plain pointer. The unique_ptr in d stays the owner, and the heap object does
    // not move when d is returned.
    d.frmChordCalc->SetProgressWindow(d.frmWait.get());
    d.FrmMicroManage = std::make_unique<TFrmMicroManage>(services, parent);
    d.FrmEnterTempo = std::make_unique<TFrmEnterTempo>(services, parent);
    d.frmEnterTimeSig = std::make_unique<TfrmEnterTimeSig>(services, parent);
    d.frmSelectTuning = std::make_unique<TfrmSelectTuning>(services, parent);
    d.frmSelectPatch = std::make_unique<TfrmSelectPatch>(services, parent);
    d.frmNoteMath = std::make_unique<TfrmNoteMath>(services, parent);
    d.frmNoteSelect = std::make_unique<TfrmNoteSelect>(services, parent);
    d.FrmSelectKey = std::make_unique<TFrmSelectKey>(services, parent);
    d.frmSelectChordType = std::make_unique<TfrmSelectChordType>(services, parent);
    d.frmSelectPianoChord = std::make_unique<TfrmSelectPianoChord>(services, parent);
    d.frmSelectScaleType = std::make_unique<TfrmSelectScaleType>(services, parent);
    d.frmSelectDrum = std::make_unique<TfrmSelectDrum>(services, parent);
    d.frmMixerSummary = std::make_unique<TfrmMixerSummary>(services, parent);
    d.frmWelcome = std::make_unique<TfrmWelcome>(services, parent);
    d.frmfind = std::make_unique<Tfrmfind>(services, parent);
    d.frmReplace = std::make_unique<TfrmReplace>(services, parent);
    d.frmEnterNumber = std::make_unique<TfrmEnterNumber>(services, parent);
    d.frmInputSingleLine = std::make_unique<TfrmInputSingleLine>(services, parent);
    // This runs only after every member is filled, so no null pointer reaches UseDialogKeys. A
    // dialog added to TDialogs but left out of InOrder would never get this step.
    for (platform::ModalDialog *dialog : d.InOrder())
        UseDialogKeys(*dialog);
    return d;
}

// The pointers do not own anything. They stay valid while this TDialogs holds its members. On a
// default-made TDialogs every entry would be null.
std::vector<platform::ModalDialog *> TDialogs::InOrder() const {
    return {frmAbout.get(),
            frmOptions.get(),
            frmChordCalc.get(),
            frmWait.get(),
            FrmMicroManage.get(),
            FrmEnterTempo.get(),
            frmEnterTimeSig.get(),
            frmSelectTuning.get(),
            frmSelectPatch.get(),
            frmNoteMath.get(),
            frmNoteSelect.get(),
            FrmSelectKey.get(),
            frmSelectChordType.get(),
            frmSelectPianoChord.get(),
            frmSelectScaleType.get(),
            frmSelectDrum.get(),
            frmMixerSummary.get(),
            frmWelcome.get(),
            frmfind.get(),
            frmReplace.get(),
            frmEnterNumber.get(),
            frmInputSingleLine.get()};
}
