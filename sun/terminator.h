// The day/night boundary and the twilight bands, for drawing maps. No Qt.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sun/sunposition.h"

namespace sun {

// The shading's bands: below the horizon (civil twilight to -6), nautical and astronomical
// twilight to -18, and night.
inline constexpr std::array<double, 3> kShadeAltitudesDeg = {0, -6, -18};

// At a latitude, the sun stands above altitudeDeg for hour angles within +-HalfArc of its
// meridian: 0 when it never does, 180 when it always does.
double HalfArcDeg(double latDeg, double declinationDeg, double altitudeDeg);

// The shade level of every pixel of one map row, for a map whose pixel x has its centre at
// longitude lonAtX0 + x * degPerPixel: 0 in daylight, then 1, 2, 3 for each band of
// kShadeAltitudesDeg the sun is below. Per row only three arcs are computed; the pixels are filled
// as spans.
void ShadeRow(const SubSolarPoint& sun, double latDeg, double lonAtX0, double degPerPixel,
              std::vector<std::uint8_t>& levels);

}  // namespace sun

namespace sun {

// How much each band darkens, as the alpha (0..255) of black laid over the map once per band the
// sun is below: the same on every map.
inline constexpr int kShadeBandAlpha = 72;

// The alpha of black for a shade level 0..3, the bands laid over each other.
constexpr int ShadeLevelAlpha(int level) {
    double keep = 1;
    for (int i = 0; i < level; ++i) keep *= 1 - kShadeBandAlpha / 255.0;
    return static_cast<int>((1 - keep) * 255 + 0.5);
}

}  // namespace sun
