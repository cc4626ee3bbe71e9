// Where to send a rotator for its antenna to point to a bearing: the offset, the user's limit, the
// deadband and the way round an overlap, decided before anything is sent. Free of Hamlib and Qt.
#pragma once

#include <optional>

#include "rotator/azimuthrange.h"
#include "rotator/rotatorconfig.h"

namespace rotator {

// The bearing the antenna points to when the rotator stands at `azimuth`.
double AntennaBearing(double azimuth, double offset);

// The azimuth to send so that the antenna points to `bearing`, inside `range` (sane), the rotator
// standing at `current` and going to `goingTo` (the last azimuth sent, if any). None where the
// rotator stands still within the deadband of the bearing: no command is needed. A turn the
// other way (Way::Other) is always sent.
std::optional<double> PlanTurn(double bearing, Way way, AzimuthRange range, double current,
                               std::optional<double> goingTo, const TurnSettings& settings);

}  // namespace rotator
