// Which rotator to drive, in the terms of Hamlib's rotctl: the model number (-m), the device or
// host:port (-r) and the serial speed (-s); and how to turn it. Plain data, free of Hamlib and Qt.
#pragma once

#include <optional>
#include <string>

#include "rotator/azimuthrange.h"

namespace rotator {

// Model 0: no rotator.
inline constexpr int kNoRotator = 0;
// Hamlib's model 2 talks to a running rotctld at host:port.
inline constexpr int kNetworkRotator = 2;

inline constexpr double kMaxOffset = 180.0;
inline constexpr double kDefaultDeadband = 2.0;
inline constexpr double kMaxDeadband = 45.0;

// How bearings become the rotator's azimuths.
struct TurnSettings {
    // What the rotator reads when the antenna points due north: it is sent bearing + offset.
    // -180..180.
    double Offset = 0.0;
    // The user's own range, narrower than the rotator's (a cable, a mast guy); none: the rotator's.
    std::optional<AzimuthRange> Limit;
    // A target within this many degrees of where the rotator stands is not turned to.
    double Deadband = kDefaultDeadband;
    bool operator==(const TurnSettings&) const = default;
};

struct RotatorConfig {
    int Model = kNoRotator;
    std::string Device;  // empty: the model's default (a serial port, or localhost:4533)
    int Speed = 0;       // baud; 0: the model's default
    TurnSettings Turn{};
    bool operator==(const RotatorConfig&) const = default;
};

}  // namespace rotator
