// The window's one settings file, $XDG_CONFIG_HOME/qth/qth.ini (normally ~/.config): the rotator's
// and the station listeners' settings. The working folder keeps only the program's two files.
#pragma once

#include <QSettings>
#include <memory>

inline std::unique_ptr<QSettings> SettingsStore() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "qth", "qth");
}
