// Where the sun stands: the point of the earth that has it in the zenith at a moment, from
// libnova's apparent solar position (VSOP87) and apparent sidereal time. No Qt. libnova is loaded
// from the module qth-sun.so on the first position computed.
#pragma once

#include <cstdint>
#include <string>

#include "modules/moduleloader.h"

namespace sun {

// Degrees: Lon east positive in -180..180, Lat = the sun's declination.
struct SubSolarPoint {
    double Lon = 0, Lat = 0;
};

// NaN in both when the module cannot be loaded (see SunAvailable).
SubSolarPoint SubSolarPointAt(std::int64_t unixSeconds);
SubSolarPoint SubSolarPointAt(double julianDayUt);

// Whether sun positions can be computed: loads the module if not done yet; not available, with
// the file and the fault named, when it cannot be loaded.
[[nodiscard]] modules::ModuleStatus SunAvailable();

double JulianDayOf(std::int64_t unixSeconds);

// The sun's geometric altitude (its centre, no refraction) in degrees at a place.
double SolarAltitudeDeg(const SubSolarPoint& sun, double lonDeg, double latDeg);

}  // namespace sun
