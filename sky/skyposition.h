// Where the moon and the sun stand in an observer's sky: azimuth and elevation of the body's
// centre, geometric (no refraction) and topocentric (seen from the place on the WGS84 ellipsoid,
// not from the earth's centre: for the moon up to a degree apart). No Qt. The moon comes from
// libnova (ELP 2000-82B), loaded from the module qth-moon.so on the first position computed; the
// sun from the sun folder's own module.
#pragma once

#include <cstdint>

#include "modules/moduleloader.h"

namespace sky {

enum class Body { Moon, Sun };

// Degrees: azimuth clockwise from north, 0 to 360; elevation -90 to 90. NaN in both when the
// body's module cannot be loaded.
struct HorizonPosition {
    double AzimuthDeg = 0, ElevationDeg = 0;
};

// The body's place seen from the earth's centre, referred to the equinox of the date: Lon is its
// right ascension less the sidereal time at Greenwich (east positive, -180..180), so that
// (Lon, Lat) is the point of the earth that has it in the zenith; Lat its declination.
struct GeocentricPlace {
    double Lon = 0, Lat = 0, DistanceKm = 0;
};

// Whether moon positions can be computed: loads the module if not done yet.
[[nodiscard]] modules::ModuleStatus MoonAvailable();
[[nodiscard]] modules::ModuleStatus BodyAvailable(Body body);

// Dynamical time less UT in seconds at a year (with its fraction): the measured values for the
// years around today, a parabola fitted to the centuries outside them. libnova's own estimate is
// about twice the measured value today.
double DeltaTSeconds(double year);

GeocentricPlace GeocentricMoonAt(std::int64_t unixSeconds);
GeocentricPlace GeocentricPlaceAt(Body body, std::int64_t unixSeconds);

// The topocentric azimuth and elevation of a body whose geocentric place is `place`, seen from
// (lonDeg, latDeg) at sea level.
HorizonPosition SeenFrom(const GeocentricPlace& place, double lonDeg, double latDeg);

HorizonPosition BodyAt(Body body, std::int64_t unixSeconds, double lonDeg, double latDeg);
inline HorizonPosition MoonAt(std::int64_t unixSeconds, double lonDeg, double latDeg) {
    return BodyAt(Body::Moon, unixSeconds, lonDeg, latDeg);
}

}  // namespace sky
