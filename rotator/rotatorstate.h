// What the window shows of the rotator: "Rotor 69.2° -> 122.8°", "Rotor 122.8°" once there, or
// the fault; with an az/el rotator aimed off the horizon the elevation beside each azimuth
// ("Rotor 123.4° / 32.1°").
#pragma once

#include <QString>
#include <optional>

#include "rotator/rotator.h"

namespace rotator {

struct RotatorState {
    bool Configured = false;
    QString Fault;                  // empty: none; German, as designed
    std::optional<double> Azimuth;  // the antenna's bearing as last read (the offset taken off)
    std::optional<double> Target;   // the bearing asked for
    bool LongPath = false;          // the target is the long path of a calculation
    bool Arrived = false;           // the deadband held the rotator where it stands
    bool HasElevation = false;      // the rotator turns in elevation too
    // As last read, where HasElevation.
    std::optional<double> Elevation = std::nullopt;
    // Asked for with Target; none: 0, the horizon.
    std::optional<double> TargetElevation = std::nullopt;
    rotator::Fault Why{};  // what Fault was made from, for the window's language
};

// Empty without a rotator; the fault where there is one; else the antenna's bearing and the
// target, one decimal each, the target left out once the rotator is there; "LP" after a long-path
// target.
QString StateText(const RotatorState& state);

}  // namespace rotator
