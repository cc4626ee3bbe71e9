#include "rotator/rotatorsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "toolkit/savefile.h"
#include "toolkit/toolkiterror.h"

namespace rotator {

namespace {

// As the home file: a larger one is no settings file of this program.
constexpr qint64 kMaxFileBytes = 1 << 20;

const QString kModel = QStringLiteral("Rotor/Model");
const QString kDevice = QStringLiteral("Rotor/Device");
const QString kSpeed = QStringLiteral("Rotor/Speed");
const QString kFollow = QStringLiteral("Rotor/Follow");
const QString kOffset = QStringLiteral("Rotor/Offset");
const QString kLimitMin = QStringLiteral("Rotor/LimitMin");
const QString kLimitMax = QStringLiteral("Rotor/LimitMax");
const QString kDeadband = QStringLiteral("Rotor/Deadband");
const QString kPark = QStringLiteral("Rotor/Park");
const QString kParkOnClose = QStringLiteral("Rotor/ParkOnClose");
const QString kOldStationPark = QStringLiteral("Station/ParkHeading");
const QString kPresets = QStringLiteral("Rotor/Presets");
// Read by the beam map too.
const QString kBeamWidth = QStringLiteral("rotator/beamWidth");

// A number from the file inside [min, max]; `fallback` for anything else (text, NaN, out of range).
double Number(const QSettings& store, const QString& key, double fallback, double min, double max) {
    bool ok = false;
    const double value = store.value(key).toDouble(&ok);
    return ok && value >= min && value <= max ? value : fallback;
}

void WriteSettings(QSettings& store, const RotatorSettings& settings) {
    const RotatorConfig& c = settings.Config;
    store.setValue(kModel, c.Model);
    store.setValue(kDevice, QString::fromStdString(c.Device));
    store.setValue(kSpeed, c.Speed);
    store.setValue(kOffset, c.Turn.Offset);
    if (c.Turn.Limit) {
        store.setValue(kLimitMin, c.Turn.Limit->Min);
        store.setValue(kLimitMax, c.Turn.Limit->Max);
    } else {
        store.remove(kLimitMin);
        store.remove(kLimitMax);
    }
    store.setValue(kDeadband, c.Turn.Deadband);
    store.setValue(kFollow, settings.Follow);
    store.setValue(kPark, settings.Park);
    store.setValue(kParkOnClose, settings.ParkOnClose);
    store.setValue(kBeamWidth, settings.BeamWidth);
    store.remove(kPresets);
    store.beginWriteArray(kPresets, static_cast<int>(settings.Presets.size()));
    for (int i = 0; i < static_cast<int>(settings.Presets.size()); ++i) {
        store.setArrayIndex(i);
        store.setValue("Name", settings.Presets[i].Name);
        store.setValue("Text", settings.Presets[i].Text);
    }
    store.endArray();
}

}  // namespace

std::optional<double> PresetHeading(const QString& text) {
    QString number = text.trimmed();
    if (number.endsWith(u'°')) number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !(value >= 0.0 && value <= 360.0)) return std::nullopt;
    return value;
}

QString RotatorSettingsFile() {
    // QSettings reads a file the moment it is made, so the folder is taken from one that names a
    // file nobody has: it honours QSettings::setPath and the XDG variables alike.
    const QSettings probe(QSettings::IniFormat, QSettings::UserScope,
                          QStringLiteral("qth-folder-probe"));
    return QFileInfo(probe.fileName()).absolutePath() + QStringLiteral("/qth/qth.ini");
}

LoadedSettings LoadRotatorSettings() {
    LoadedSettings loaded;
    const QString path = RotatorSettingsFile();
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return loaded;
    if (!info.isFile() || info.size() > kMaxFileBytes) {
        loaded.Problem =
            QCoreApplication::translate("Rotator", "%1 ist keine Einstellungsdatei").arg(path);
        return loaded;
    }
    QSettings store(path, QSettings::IniFormat);
    RotatorSettings& s = loaded.Settings;
    s.Config.Model = store.value(kModel, kNoRotator).toInt();
    s.Config.Device = store.value(kDevice).toString().toStdString();
    s.Config.Speed = store.value(kSpeed, 0).toInt();
    s.Config.Turn.Offset = Number(store, kOffset, 0.0, -kMaxOffset, kMaxOffset);
    const double limitMin = Number(store, kLimitMin, NAN, kSaneLimits.Min, kSaneLimits.Max);
    const double limitMax = Number(store, kLimitMax, NAN, kSaneLimits.Min, kSaneLimits.Max);
    if (limitMin < limitMax) s.Config.Turn.Limit = AzimuthRange{limitMin, limitMax};
    s.Config.Turn.Deadband = Number(store, kDeadband, kDefaultDeadband, 0.0, kMaxDeadband);
    s.Follow = store.value(kFollow, true).toBool();
    // The station settings kept a park heading of their own before; it is the one heading
    // until one is saved here.
    s.Park = Number(store, kPark, Number(store, kOldStationPark, 0.0, 0.0, 360.0), 0.0, 360.0);
    s.ParkOnClose = store.value(kParkOnClose, false).toBool();
    s.BeamWidth = Number(store, kBeamWidth, kDefaultBeamWidth, 1.0, 360.0);
    const int count = std::min(store.beginReadArray(kPresets), kMaxPresets);
    for (int i = 0; i < count; ++i) {
        store.setArrayIndex(i);
        s.Presets.push_back({store.value("Name").toString(), store.value("Text").toString()});
    }
    store.endArray();
    return loaded;
}

QString SaveRotatorSettings(const RotatorSettings& settings) {
    return SaveSettings([&settings](QSettings& store) { WriteSettings(store, settings); });
}

QString SaveSettings(const std::function<void(QSettings&)>& write) {
    const QString path = RotatorSettingsFile();
    const QFileInfo info(path);
    const QString failed = QCoreApplication::translate(
                               "Rotator", "Nicht gespeichert: %1 kann nicht geschrieben werden")
                               .arg(path);
    // A FIFO would hold QSettings up as it reads the file first; a folder cannot be written.
    if ((info.exists() || info.isSymLink()) && (!info.isFile() || info.size() > kMaxFileBytes))
        return failed;
    if (!QDir().mkpath(info.absolutePath())) return failed;
    // QSettings writes its text into a copy, which is then saved as every file of the program is:
    // a failed save leaves the file as it was, and no unsaved values behind in QSettings' cache of
    // it for the next read. Other keys in the file (other parts of the program) are carried over.
    QByteArray content;
    if (info.exists()) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) return failed;
        content = old.readAll();
        if (old.error() != QFile::NoError) return failed;
    }
    QTemporaryFile copy(info.absolutePath() + QStringLiteral("/.qth.ini.XXXXXX"));
    if (!copy.open() || copy.write(content) != content.size() || !copy.flush()) return failed;
    copy.close();
    {
        QSettings store(copy.fileName(), QSettings::IniFormat);
        write(store);
        store.sync();
        if (store.status() != QSettings::NoError) return failed;
    }
    {
        // By name: QSettings has put a new file there, the temporary file's own is the old one.
        QFile written(copy.fileName());
        if (!written.open(QIODevice::ReadOnly)) return failed;
        content = written.readAll();
        if (written.error() != QFile::NoError) return failed;
    }
    // A link to the file (a managed dotfile) keeps pointing to it.
    try {
        SaveFileAtomically(info.isSymLink() ? info.canonicalFilePath() : path,
                           QByteArrayView(content));
    } catch (const ToolkitError&) {
        return failed;
    }
    return {};
}

}  // namespace rotator
