#include "rotator/azimuthrange.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace rotator {

bool IsSaneRange(AzimuthRange range) {
    // Written so that NaN fails every comparison.
    return range.Min >= kSaneLimits.Min && range.Max <= kSaneLimits.Max && range.Min < range.Max;
}

std::optional<AzimuthRange> Narrowed(AzimuthRange range, const std::optional<AzimuthRange>& limit) {
    if (!limit) return range;
    const AzimuthRange both{std::max(range.Min, limit->Min), std::min(range.Max, limit->Max)};
    if (!(both.Min < both.Max)) return std::nullopt;
    return both;
}

double BearingDistance(double a, double b) {
    const double d = std::fabs(NormalBearing(a) - NormalBearing(b));
    return std::min(d, 360.0 - d);
}

double AzimuthForBearing(double bearing, AzimuthRange range, double current, Way way) {
    const double b = NormalBearing(bearing);
    // Start one turn below the range so that rounding of the division never skips range.min. A
    // sane range holds at most three equivalents.
    std::vector<double> inside;
    for (double c = b + 360.0 * (std::floor((range.Min - b) / 360.0) - 1.0); c <= range.Max;
         c += 360.0)
        if (c >= range.Min) inside.push_back(c);
    if (inside.empty())
        return BearingDistance(range.Min, b) <= BearingDistance(range.Max, b) ? range.Min
                                                                              : range.Max;
    auto closer = [current](double a, double c) {
        return std::fabs(a - current) < std::fabs(c - current);
    };
    const double nearest = *std::min_element(inside.begin(), inside.end(), closer);
    if (way == Way::Shorter) return nearest;
    // The other way: the next equivalent after the nearest, the other end of an overlap.
    std::optional<double> other;
    for (double c : inside)
        if (c != nearest && (!other || closer(c, *other))) other = c;
    return other.value_or(nearest);
}

}  // namespace rotator
