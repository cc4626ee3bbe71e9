// The window's one settings file, $XDG_CONFIG_HOME/qth/qth.ini (normally ~/.config): the rotator's
// and the station listeners' settings. The working folder keeps only the program's two files.
#pragma once

#include <QFileInfo>
#include <QSettings>
#include <memory>

#include "rotator/rotatorsettings.h"

// QSettings reads its file the moment it is made: one that is no regular file of sane size (a
// FIFO, a device, a folder) would hold up the window or be read as garbage, so then the settings
// are the defaults and nothing is written (the rotator settings dialog says why).
inline std::unique_ptr<QSettings> SettingsStore() {
    const QString path = rotator::RotatorSettingsFile();
    const QFileInfo info(path);
    const bool usable =
        !(info.exists() || info.isSymLink()) || (info.isFile() && info.size() <= (1 << 20));
    return std::make_unique<QSettings>(usable ? path : QString(), QSettings::IniFormat);
}
