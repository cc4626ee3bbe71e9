// The locator qthcalc prints for a position: only for positions on the map, and always one that
// qthcalc itself accepts again.
#pragma once

#include <string>

namespace cli {

// -180 <= lon <= +180 and -90 <= lat <= +90; false for NaN.
bool IsOnMap(long double lon, long double lat);

// The locator of 2, 4, 6, 8 or 10 characters whose first characters are the window's, except on
// the closed east and north edges: +180 and +90 belong to the last field, square and sub-square
// (R, 9, X, 9, X) instead of running past them.
std::string LocatorText(long double lon, long double lat, int length);

}  // namespace cli
