// What the window shows of the rotator: "Rotor 69.2° -> 122.8°", "Rotor 122.8°" once there, or
// the fault.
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
    rotator::Fault Why{};           // what Fault was made from, for the window's language
};

// Empty without a rotator; the fault where there is one; else the antenna's bearing and the
// target, one decimal each, the target left out once the rotator is there; "LP" after a long-path
// target.
QString StateText(const RotatorState& state);

}  // namespace rotator
