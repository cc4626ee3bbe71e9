// The sun by an independent road: ERFA's (the IAU SOFA algorithms) Earth ephemeris, IAU 2006/2000A
// precession-nutation and Greenwich apparent sidereal time. The module under test uses libnova's
// VSOP87 series; the two share no code.
#pragma once

#include <cstdint>

namespace erfasun {

// The sun's geometric altitude (centre, no refraction) in degrees at a place and moment.
double AltitudeDeg(std::int64_t unixSeconds, double lonDeg, double latDeg);

// The sub-solar point: longitude east and latitude (the declination), degrees.
void SubSolar(std::int64_t unixSeconds, double& lonDeg, double& latDeg);

}  // namespace erfasun
