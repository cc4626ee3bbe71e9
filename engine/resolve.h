// The engine's front door: any text a user types becomes a position, two texts become a path.
#pragma once

#include <string_view>

namespace qthber {

// A text starting with a sign or digit is a coordinate text; otherwise 5 or 7 characters is a QRA
// locator and 6 a Maidenhead locator. lon/lat are untouched on failure, except for a well-formed
// but out-of-range coordinate text, whose values are written.
void ResolvePosition(std::string_view text, long double& lon, long double& lat, bool& ok);

// Distance and bearing from the first text's position towards the second's; untouched on failure.
void CalculatePath(std::string_view first, std::string_view second, long double& distanceKm,
                   long double& bearingDeg, bool& ok);

}  // namespace qthber
