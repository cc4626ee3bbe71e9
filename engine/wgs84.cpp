#include "engine/wgs84.h"

#include <cmath>
#include <limits>

#include "engine/bearing.h"
#include "engine/wgs84module.h"
#include "modules/moduleloader.h"

namespace qthber {
namespace {

// GeographicLib lives in the module qth-wgs84.so, loaded on the first WGS84 figure: a start that
// needs none never pays for resolving its symbols and those of the C++ library it brings.
const modules::LoadedModule<Wgs84Module>& Loaded() {
    static const auto loaded =
        modules::LoadModule<Wgs84Module>(kWgs84ModuleFile, kWgs84ModuleEntry);
    return loaded;
}

}  // namespace

modules::ModuleStatus Wgs84Available() { return Loaded().Status(); }

GeodesicFigures Wgs84Geodesic(const GeoPosition& home, const GeoPosition& target) {
    const Wgs84Module* wgs84 = Loaded().Module;
    if (!wgs84) {
        constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
        return {nan, nan, nan};
    }
    double metres = 0, azi1 = 0, azi2 = 0;
    wgs84->Inverse(static_cast<double>(home.Lat), static_cast<double>(home.Lon),
                   static_cast<double>(target.Lat), static_cast<double>(target.Lon), metres, azi1,
                   azi2);
    GeodesicFigures figures;
    // Coincident positions (also the same pole at two longitudes) have no direction.
    if (metres == 0) return figures;
    figures.DistanceKm = static_cast<long double>(metres) / 1000;
    figures.AzimuthDeg = NormalBearing(azi1);
    // azi2 is the forward azimuth at the target; the way back points the other way.
    figures.ReverseAzimuthDeg = NormalBearing(azi2 + 180.0);
    return figures;
}

}  // namespace qthber
