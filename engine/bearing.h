// A bearing or azimuth of any value as a bearing 0 <= b < 360: the one normalisation every
// module uses, so that 360, -0 and a hair below 0 read the same everywhere.
#pragma once

#include <cmath>

namespace qthber {

// For double and long double alike: fmod is exact, and the type's own addition decides where a
// tiny negative remainder lands (plus 360 it rounds to 360 itself, which is north, 0).
template <typename Degrees>
[[nodiscard]] Degrees NormalBearing(Degrees degrees) {
    Degrees b = std::fmod(degrees, Degrees(360));
    if (b < 0) b += 360;
    if (b >= 360 || b == 0) b = 0;
    return b;
}

}  // namespace qthber
