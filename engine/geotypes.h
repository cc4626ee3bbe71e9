// The two value types the engine hands out. All numbers are 80-bit extended (long double on
// x86-64): the locator boundaries and the fourth decimal of distances depend on it.
#pragma once

namespace qthber {

struct GeoPosition {
    long double Lon = 0;  // degrees, east positive; not normalised
    long double Lat = 0;  // degrees, north positive
};

struct PathResult {
    long double DistanceKm = 0;
    long double BearingDeg = 0;  // initial course at the first position, clockwise from north
};

}  // namespace qthber
