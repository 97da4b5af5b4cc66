// The mixer panel fills its own controls from the current tab's record.
#include "mainwindow/mixer/MixerPanel.h"
#include "QtTestApp.h"
#include "song/SongModel.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Each control is a child of the group box, which owns and deletes it, and carries the object name
// the panel looks it up by.
template <class T> T *Named(QGroupBox &g, const char *name) {
    auto *w = new T(&g);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Builds only the named children that ShowMixer fills and the panel in a bare group box, so the
// panel is checked without a main window.
TEST(MixerPanelAloneTest, ShowMixerFillsTheMixerControlsWithoutAWindow) {
    TwTestApp();
    TSongModel song;
    song.CurrentTab = 4;
    TInstrumentTab &tab = song.Current();
    tab.PatchName = "Cello";
    tab.Channel = 6;
    tab.Volume = 90;
    tab.Balance = 40;
    tab.Mute = true;
    QGroupBox mixer;
    auto *patch = Named<QLabel>(mixer, "LabelSelectPatch");
    Named<QLabel>(mixer, "LabelSelectTuning");
    auto *channel = Named<QSpinBox>(mixer, "UpDownMixerChannel");
    auto *volume = Named<QSpinBox>(mixer, "UpDownMixerVolume");
    // The 0..127 range matches MIDI values; without it the spin box keeps its default upper limit
    // of 99.
    volume->setRange(0, 127);
    Named<QSpinBox>(mixer, "UpDownMixerDelay");
    Named<QSpinBox>(mixer, "UpDownMixerKey");
    auto *balance = Named<QSlider>(mixer, "TrackBarMixerBalance");
    balance->setRange(0, 127);
    auto *balanceText = Named<QLabel>(mixer, "LabelBalancePosition");
    auto *mute = Named<QCheckBox>(mixer, "CheckBoxMuteInstrument");
    Named<QCheckBox>(mixer, "CheckBoxSoloInstrument");
    QSpinBox songKey;
    QCheckBox loop;

    // Built as a temporary with no calls; ShowMixer copies the current tab's record into the named
    // children.
    TMixerPanel({.Song = song,
                 .Widgets = {.GroupBoxMixer = &mixer, .UpDownSongKey = &songKey, .chkLoopAll = &loop},
                 .Calls = {}})
        .ShowMixer();
    EXPECT_EQ(patch->text(), QStringLiteral("Instrument: Cello"));
    // Channel 6 in the record shows as 7 in the spin box.
    EXPECT_EQ(channel->value(), 7);
    EXPECT_EQ(volume->value(), 90);
    EXPECT_EQ(balance->value(), 40);
    EXPECT_EQ(balanceText->text(), QStringLiteral("40"));
    EXPECT_TRUE(mute->isChecked());
}

} // namespace
