#include "rotator/rotatorsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qthrotator {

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
    const RotatorConfig& c = settings.config;
    store.setValue(kModel, c.model);
    store.setValue(kDevice, QString::fromStdString(c.device));
    store.setValue(kSpeed, c.speed);
    store.setValue(kOffset, c.turn.offset);
    if (c.turn.limit) {
        store.setValue(kLimitMin, c.turn.limit->min);
        store.setValue(kLimitMax, c.turn.limit->max);
    } else {
        store.remove(kLimitMin);
        store.remove(kLimitMax);
    }
    store.setValue(kDeadband, c.turn.deadband);
    store.setValue(kFollow, settings.follow);
    store.setValue(kPark, settings.park);
    store.setValue(kParkOnClose, settings.parkOnClose);
    store.setValue(kBeamWidth, settings.beamWidth);
    store.remove(kPresets);
    store.beginWriteArray(kPresets, static_cast<int>(settings.presets.size()));
    for (int i = 0; i < static_cast<int>(settings.presets.size()); ++i) {
        store.setArrayIndex(i);
        store.setValue("Name", settings.presets[i].name);
        store.setValue("Text", settings.presets[i].text);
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
        loaded.problem =
            QCoreApplication::translate("Rotator", "%1 ist keine Einstellungsdatei").arg(path);
        return loaded;
    }
    QSettings store(path, QSettings::IniFormat);
    RotatorSettings& s = loaded.settings;
    s.config.model = store.value(kModel, kNoRotator).toInt();
    s.config.device = store.value(kDevice).toString().toStdString();
    s.config.speed = store.value(kSpeed, 0).toInt();
    s.config.turn.offset = Number(store, kOffset, 0.0, -kMaxOffset, kMaxOffset);
    const double limitMin = Number(store, kLimitMin, NAN, kSaneLimits.min, kSaneLimits.max);
    const double limitMax = Number(store, kLimitMax, NAN, kSaneLimits.min, kSaneLimits.max);
    if (limitMin < limitMax) s.config.turn.limit = AzimuthRange{limitMin, limitMax};
    s.config.turn.deadband = Number(store, kDeadband, kDefaultDeadband, 0.0, kMaxDeadband);
    s.follow = store.value(kFollow, true).toBool();
    s.park = Number(store, kPark, 0.0, 0.0, 360.0);
    s.parkOnClose = store.value(kParkOnClose, false).toBool();
    s.beamWidth = Number(store, kBeamWidth, kDefaultBeamWidth, 1.0, 360.0);
    const int count = std::min(store.beginReadArray(kPresets), kMaxPresets);
    for (int i = 0; i < count; ++i) {
        store.setArrayIndex(i);
        s.presets.push_back({store.value("Name").toString(), store.value("Text").toString()});
    }
    store.endArray();
    return loaded;
}

QString SaveRotatorSettings(const RotatorSettings& settings) {
    const QString path = RotatorSettingsFile();
    const QFileInfo info(path);
    const QString failed = QCoreApplication::translate(
                               "Rotator", "Nicht gespeichert: %1 kann nicht geschrieben werden")
                               .arg(path);
    // A FIFO would hold QSettings up as it reads the file first; a folder cannot be written.
    if ((info.exists() || info.isSymLink()) && (!info.isFile() || info.size() > kMaxFileBytes))
        return failed;
    if (!QDir().mkpath(info.absolutePath())) return failed;
    // Written into a copy that then takes the file's place: a failed save leaves the file as it
    // was, and no unsaved values behind in QSettings' cache of it for the next read. Other keys
    // in the file (other parts of the program) are carried over.
    QTemporaryFile copy(info.absolutePath() + QStringLiteral("/.qth.ini.XXXXXX"));
    if (!copy.open()) return failed;
    if (info.exists()) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) return failed;
        const QByteArray content = old.readAll();
        if (old.error() != QFile::NoError || copy.write(content) != content.size()) return failed;
    }
    if (!copy.flush()) return failed;
    copy.close();
    {
        QSettings store(copy.fileName(), QSettings::IniFormat);
        WriteSettings(store, settings);
        store.sync();
        if (store.status() != QSettings::NoError) return failed;
    }
    // A link to the file (a managed dotfile) keeps pointing to it.
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    if (std::rename(QFile::encodeName(copy.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return failed;
    copy.setAutoRemove(false);
    return {};
}

}  // namespace qthrotator
