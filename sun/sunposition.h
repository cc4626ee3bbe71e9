// Where the sun stands: the point of the earth that has it in the zenith at a moment, from
// libnova's apparent solar position (VSOP87) and apparent sidereal time. No Qt.
#pragma once

#include <cstdint>

namespace sun {

// Degrees: Lon east positive in -180..180, Lat = the sun's declination.
struct SubSolarPoint {
    double Lon = 0, Lat = 0;
};

SubSolarPoint SubSolarPointAt(std::int64_t unixSeconds);
SubSolarPoint SubSolarPointAt(double julianDayUt);

double JulianDayOf(std::int64_t unixSeconds);

// The sun's geometric altitude (its centre, no refraction) in degrees at a place.
double SolarAltitudeDeg(const SubSolarPoint& sun, double lonDeg, double latDeg);

}  // namespace sun
