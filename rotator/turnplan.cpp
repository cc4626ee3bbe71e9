#include "rotator/turnplan.h"

#include <cmath>

namespace rotator {

double AntennaBearing(double azimuth, double offset) { return NormalBearing(azimuth - offset); }

std::optional<double> PlanTurn(double bearing, Way way, AzimuthRange range, double current,
                               std::optional<double> goingTo, const TurnSettings& settings) {
    // A rotator still under way to an earlier target is sent the new one, however near it is
    // passing now.
    const bool standing = !goingTo || std::fabs(current - *goingTo) <= settings.Deadband;
    if (way == Way::Shorter && standing &&
        BearingDistance(bearing, AntennaBearing(current, settings.Offset)) <= settings.Deadband)
        return std::nullopt;
    return AzimuthForBearing(bearing + settings.Offset, range, current, way);
}

}  // namespace rotator
