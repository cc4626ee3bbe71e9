#include "sun/terminator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sun {
namespace {

constexpr double kRad = std::numbers::pi / 180;

}  // namespace

double HalfArcDeg(double latDeg, double declinationDeg, double altitudeDeg) {
    const double phi = latDeg * kRad, dec = declinationDeg * kRad;
    const double denom = std::cos(phi) * std::cos(dec);
    const double num = std::sin(altitudeDeg * kRad) - std::sin(phi) * std::sin(dec);
    // At a pole the altitude does not change with the hour.
    if (denom < 1e-12) return num <= 0 ? 180 : 0;
    const double c = num / denom;
    if (c >= 1) return 0;
    if (c <= -1) return 180;
    return std::acos(c) / kRad;
}

void ShadeRow(const SubSolarPoint& sun, double latDeg, double lonAtX0, double degPerPixel,
              std::vector<std::uint8_t>& levels) {
    const int width = static_cast<int>(levels.size());
    std::fill(levels.begin(), levels.end(), static_cast<std::uint8_t>(kShadeAltitudesDeg.size()));
    for (double altitude : kShadeAltitudesDeg) {
        const double arc = HalfArcDeg(latDeg, sun.Lat, altitude);
        if (arc <= 0) continue;
        if (arc >= 180) {
            for (std::uint8_t& l : levels) --l;
            continue;
        }
        // Pixels whose centre lies strictly inside the lit arc, in every copy of it a turn apart
        // that reaches the row.
        const double centre = (sun.Lon - lonAtX0) / degPerPixel;
        const double half = arc / degPerPixel, turn = 360 / degPerPixel;
        for (double c = centre - std::ceil((centre + half) / turn) * turn; c - half < width;
             c += turn) {
            const int from = std::max(0, static_cast<int>(std::floor(c - half)) + 1);
            const int to = std::min(width - 1, static_cast<int>(std::ceil(c + half)) - 1);
            for (int x = from; x <= to; ++x) --levels[x];
        }
    }
}

}  // namespace sun
