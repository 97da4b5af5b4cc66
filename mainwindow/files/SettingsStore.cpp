#include "mainwindow/files/SettingsStore.h"

#include "dialogs/rules/OptionsRules.h"
#include "dialogs/rules/WelcomeTips.h"
#include "platform/FileIO.h"
#include "platform/qt/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <limits>
#include <optional>
#include <variant>

namespace {

constexpr const char *kOrganisation = "Tarrowind Version 2";
constexpr const char *kVersion = "2.0";
// Far beyond what the program writes; an existing file past it is not carried over.
constexpr uint64_t kMaxSettingsBytes = 16u << 20;

// Where a value is kept: an option member, or one of the recent files.
struct TRecentSlot {
    int index;
    bool operator==(const TRecentSlot &) const = default;
};
using TSettingMember =
    std::variant<bool ProgramOptions::*, int ProgramOptions::*, QString ProgramOptions::*, TRecentSlot>;

// A number outside [min, max] reads as its default.
struct TSettingRange {
    int min = std::numeric_limits<int>::min();
    int max = std::numeric_limits<int>::max();
};

// One row per value of the settings file, read and written by the same row; a new option is a new
// row. A row's default is the member's initial value in ProgramOptions, or the machine's folder for
// InstallDir and WorkDir (set before the rows are read). INI keys count case.
struct TSettingRow {
    const char *key;
    TSettingMember member;
    TSettingRange range = {};
};

using O = ProgramOptions;
constexpr int kNoMax = std::numeric_limits<int>::max();
// clang-format off
const TSettingRow kSettingRows[] = {
    {"Options/Prompts",                &O::Prompts},
    {"Options/TabPrompt",              &O::TabPrompt},
    {"Options/TabDurations",           &O::TabDurations},
    {"Options/ShowChordChartMessage",  &O::ShowChordChartMessage},
    {"Options/ShowHints",              &O::ShowHints},
    {"Options/ShowNewUserMessage",     &O::ShowNewUserMessage},
    {"Options/InstallDir",             &O::InstallDir},
    {"Options/TunerNoteDuration",      &O::TunerNoteDuration},
    {"Options/LastDir",                &O::Lastdir},
    {"Options/LastFileName",           &O::LastFileName},
    {"Options/LoadLastFile",           &O::LoadLastFile},
    {"Midi/Device",                    &O::Device,                 {-1, kNoMax}},
    {"Midi/MenuPatchName",             &O::MenuPatchName},
    {"Midi/MenuPatchTag",              &O::MenuPatchTag},
    {"Midi/MenuTuningName",            &O::MenuTuningName},
    {"Midi/TuningSpelling",            &O::TuningSpelling},
    {"Recent/RecentFile0",             TRecentSlot{0}},
    {"Recent/RecentFile1",             TRecentSlot{1}},
    {"Recent/RecentFile2",             TRecentSlot{2}},
    {"Recent/RecentFile3",             TRecentSlot{3}},
    {"Recent/RecentFile4",             TRecentSlot{4}},
    {"Recent/RecentFile5",             TRecentSlot{5}},
    {"Options/TabMode",                &O::TabMode},
    {"Font/Charset",                   &O::Charset},
    {"Font/Color",                     &O::color,                  {0, 0xFFFFFF}},
    {"Font/Height",                    &O::Height},
    {"Font/Size",                      &O::Size},
    {"Font/Style",                     &O::Style},
    {"Font/Name",                      &O::Name},
    {"Options/WorkDir",                &O::WorkDir},
    {"Options/ScaleRestrictor",        &O::ScaleRestrictor},
    {"Options/ShowMixerAfterFileOpen", &O::ShowMixerAfterFileOpen},
    {"CCOptions/DotID",                &O::DotID,                  {0, 2}},
    {"Options/LastTip",                &O::LastTip,                {0, kNoMax}},
};
// clang-format on
constexpr const char *kVersionKey = "Version/CurrentVersion";

// Reads values from the settings, or only defaults when there are none (`s` null).
class Reader {
public:
    explicit Reader(const QSettings *s) : s_(s) {}

    QString Text(const char *key, const QString &def) const {
        const QVariant v = Value(key);
        if (!v.isValid())
            return def;
        // An unquoted value with commas reads as a list; it was one text.
        if (v.typeId() == QMetaType::QStringList)
            return v.toStringList().join(QStringLiteral(", "));
        return v.toString();
    }
    int Int(const char *key, int def) const {
        const QVariant v = Value(key);
        return v.isValid() && v.typeId() != QMetaType::QStringList ? ParseSettingsInt(v.toString(), def) : def;
    }
    bool Bool(const char *key, bool def) const {
        const QVariant v = Value(key);
        return v.isValid() && v.typeId() != QMetaType::QStringList ? ParseSettingsBool(v.toString(), def) : def;
    }

private:
    QVariant Value(const char *key) const { return s_ ? s_->value(QLatin1String(key)) : QVariant(); }

    const QSettings *s_;
};

std::string Local(const QString &path) { return QFile::encodeName(path).toStdString(); }

void WriteInt(QSettings &s, const char *key, int value) { s.setValue(QLatin1String(key), QString::number(value)); }
void WriteBool(QSettings &s, const char *key, bool value) {
    s.setValue(QLatin1String(key), value ? QStringLiteral("1") : QStringLiteral("0"));
}
void WriteText(QSettings &s, const char *key, const QString &value) { s.setValue(QLatin1String(key), value); }

template <class... F> struct TOverloaded : F... { using F::operator()...; };
template <class... F> TOverloaded(F...) -> TOverloaded<F...>; // clang 14 deduces no aggregate

// Reads the row's value into `o`, where it is still the default.
void ReadRow(const Reader &r, const TSettingRow &row, ProgramOptions &o) {
    std::visit(TOverloaded{[&](bool O::*m) { o.*m = r.Bool(row.key, o.*m); },
                           [&](int O::*m) {
                               const int value = r.Int(row.key, o.*m);
                               if (value >= row.range.min && value <= row.range.max)
                                   o.*m = value;
                           },
                           [&](QString O::*m) { o.*m = r.Text(row.key, o.*m); },
                           [&](TRecentSlot slot) {
                               QString &file = o.RecentFiles[size_t(slot.index)];
                               file = r.Text(row.key, file);
                           }},
               row.member);
}

void WriteRow(QSettings &s, const TSettingRow &row, const ProgramOptions &o) {
    std::visit(TOverloaded{[&](bool O::*m) { WriteBool(s, row.key, o.*m); },
                           [&](int O::*m) { WriteInt(s, row.key, o.*m); },
                           [&](QString O::*m) { WriteText(s, row.key, o.*m); },
                           [&](TRecentSlot slot) { WriteText(s, row.key, o.RecentFiles[size_t(slot.index)]); }},
               row.member);
}

} // namespace

SettingsDefaults DefaultSettingsDefaults() {
    QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!data.isEmpty())
        data = QDir(data).filePath(QStringLiteral("Tarrowind"));
    return {QDir::currentPath(), data};
}

QString DefaultSettingsPath() {
    // Where QSettings keeps this organisation's file, found without opening it: QSettings reads its
    // files when made, and a FIFO there would hold it for good.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QLatin1String(kOrganisation) + QStringLiteral(".ini"));
}

namespace {

std::optional<int> ParseDecimal(const QString &text) {
    const QString t = text.trimmed();
    // QString::toInt would also take "0x1F" or "1e3" in some forms; only decimal counts.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (!t[i].isDigit() && !(i == 0 && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))))
            return std::nullopt;
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

int ParseSettingsInt(const QString &text, int def) { return ParseDecimal(text).value_or(def); }

bool ParseSettingsBool(const QString &text, bool def) {
    const std::optional<int> value = ParseDecimal(text);
    return value ? *value != 0 : def;
}

SettingsStore::SettingsStore(platform::IMessageBoxes &messages) : SettingsStore(DefaultSettingsPath(), messages) {}

SettingsStore::SettingsStore(QString iniPath, platform::IMessageBoxes &messages)
    : path_(std::move(iniPath)), messages_(messages) {}

QString SettingsStore::GetInstalledVersion() const {
    if (!QFileInfo(path_).isFile())
        return QStringLiteral("0.0");
    const QSettings s(path_, QSettings::IniFormat);
    const QStringList groups = s.childGroups();
    if (groups.isEmpty() && s.childKeys().isEmpty())
        return QStringLiteral("0.0");
    if (!groups.contains(QStringLiteral("Version")))
        return QStringLiteral("1.0");
    return Reader(&s).Text(kVersionKey, QString()).trimmed();
}

ProgramOptions SettingsStore::LoadSettings(const SettingsDefaults &defaults) const {
    // Only a regular file is read: a FIFO or a device would hold the program before its window shows.
    std::string reason;
    platform::FileReader probe;
    const bool readable = probe.Open(Local(path_), &reason) != platform::FileReader::TOpen::Failed;
    probe.Close();
    if (!readable)
        messages_.Error(QStringLiteral("The settings file \"%1\" was not read: %2. The default settings are used.")
                            .arg(QDir::toNativeSeparators(path_), QString::fromStdString(reason)));
    std::optional<QSettings> s;
    if (readable)
        s.emplace(path_, QSettings::IniFormat);
    const Reader r(s ? &*s : nullptr);
    ProgramOptions o; // member initialisers are the rows' defaults
    o.InstallDir = defaults.installDir;
    o.WorkDir = defaults.workDir;
    for (const TSettingRow &row : kSettingRows)
        ReadRow(r, row, o);

    // Values whose checks are the options window's own rules, or depend on more than a range.
    const ProgramOptions d;
    o.Size = FontSizeOrDefault(o.Size);
    o.Style = MaskStyle(o.Style);
    o.LastTip = std::min(o.LastTip, TipCount(BuiltInTipLines()));
    if (o.Name.trimmed().isEmpty())
        o.Name = d.Name;
    return o;
}

bool SettingsStore::SaveSettings(const ProgramOptions &o, bool saveMidiDevice) {
    // The values go into a copy of the file, which then replaces it through the program's one file
    // writer: a failure names its cause, and a FIFO or a device at the path is never written.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return Failed(scratch.errorString());
    const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
    std::vector<uint8_t> bytes;
    if (platform::ReadWholeFile(Local(path_), bytes, kMaxSettingsBytes) == platform::TReadFile::Ok) {
        QFile f(copy);
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size()))
            return Failed(f.errorString());
    }
    const QString merged = scratch.filePath(QStringLiteral("merged.ini"));
    if (!WriteValues(copy, merged, o, saveMidiDevice))
        return Failed(QStringLiteral("The settings could not be put together."));
    QFile f(merged);
    if (!f.open(QIODevice::ReadOnly))
        return Failed(f.errorString());
    const QByteArray ini = f.readAll();
    QDir().mkpath(QFileInfo(path_).absolutePath());
    const platform::WriteResult written = platform::WriteFileAtomically(Local(path_), ini.toStdString());
    return written ? true : Failed(QString::fromStdString(written.reason));
}

bool SettingsStore::Failed(const QString &reason) {
    messages_.Error(
        QStringLiteral("The settings could not be saved to \"%1\".\n%2").arg(QDir::toNativeSeparators(path_), reason));
    return false;
}

bool SettingsStore::WriteValues(const QString &oldPath, const QString &newPath, const ProgramOptions &o,
                                bool saveMidiDevice) {
    // A fresh file: lines of the old one that make no sense (a hand edit, a broken disk) would
    // leave it in error for good and nothing would ever be saved again; what can be read of it stays.
    QSettings s(newPath, QSettings::IniFormat);
    if (QFileInfo(oldPath).isFile()) {
        const QSettings old(oldPath, QSettings::IniFormat);
        for (const QString &key : old.allKeys())
            if (const QVariant value = old.value(key); value.isValid())
                s.setValue(key, value);
    }
    for (const TSettingRow &row : kSettingRows)
        if (saveMidiDevice || row.member != TSettingMember(&O::Device)) // kept for this session only
            WriteRow(s, row, o);
    WriteText(s, kVersionKey, QLatin1String(kVersion));
    s.sync();
    return s.status() == QSettings::NoError;
}
