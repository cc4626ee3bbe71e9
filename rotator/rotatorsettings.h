// The rotator's saved settings, in the user's configuration folder ($XDG_CONFIG_HOME/qth/qth.ini,
// normally ~/.config): which rotator, how to turn it, the presets, the park heading and the beam
// width the beam map draws. The file is read only when it is a regular file of sane size, so a
// FIFO or a device there never holds up the start, and every failure to save is reported.
#pragma once

#include <QString>
#include <functional>

class QSettings;
#include <optional>
#include <vector>

#include "rotator/rotatorconfig.h"

namespace rotator {

inline constexpr int kMaxPresets = 10;
inline constexpr double kDefaultBeamWidth = 60.0;

// A named preset: a heading ("45", "270°") or a position text as the target field takes it.
struct RotatorPreset {
    QString Name;
    QString Text;
    bool operator==(const RotatorPreset&) const = default;
};

// The heading of a preset text that is a plain number of degrees, 0 up to 360; none for any other
// text (a position).
std::optional<double> PresetHeading(const QString& text);

struct RotatorSettings {
    RotatorConfig Config;
    bool Follow = true;
    std::vector<RotatorPreset> Presets;  // at most kMaxPresets
    double Park = 0.0;                   // the heading "Parken" turns to
    bool ParkOnClose = false;
    double BeamWidth = kDefaultBeamWidth;  // degrees, for the beam map's wedge
    bool operator==(const RotatorSettings&) const = default;
};

// Where the settings live.
QString RotatorSettingsFile();

struct LoadedSettings {
    RotatorSettings Settings;
    QString Problem;  // why the file was not read (defaults then); empty: read, or none there
};
LoadedSettings LoadRotatorSettings();

// Writes `settings` over the file's rotator keys (others' keys stay); the reason where it failed,
// empty once it is on disk.
QString SaveRotatorSettings(const RotatorSettings& settings);

// Changes the settings file as `write` does to a QSettings of it, every other key kept: saved
// whole or not at all. "Nicht gespeichert: <file> kann nicht geschrieben werden" where it failed,
// empty once it is on disk.
QString SaveSettings(const std::function<void(QSettings&)>& write);

}  // namespace rotator
