// Distance and bearings on the WGS84 ellipsoid (GeographicLib), beside the 40009 km sphere the
// window's figures use: for those who want the geodesic a GPS or a mapping tool would give.
// GeographicLib is loaded from the module qth-wgs84.so on the first call.
#pragma once

#include <string>

#include "engine/geotypes.h"
#include "modules/moduleloader.h"

namespace qthber {

struct GeodesicFigures {
    long double DistanceKm = 0;
    long double AzimuthDeg = 0;         // at home towards the target, clockwise from north
    long double ReverseAzimuthDeg = 0;  // at the target back towards home
};

// The shortest geodesic between the two positions. Both azimuths lie in [0, 360); coincident
// positions give 0, 0, 0; a latitude beyond +-90 (or NaN) gives NaN figures. Computed in double
// precision, as GeographicLib works. NaN figures as well when the module cannot be loaded.
[[nodiscard]] GeodesicFigures Wgs84Geodesic(const GeoPosition& home, const GeoPosition& target);

// Whether Wgs84Geodesic can compute: loads the module if not done yet; not available, with the
// file and the fault named, when it cannot be loaded.
[[nodiscard]] modules::ModuleStatus Wgs84Available();

}  // namespace qthber
