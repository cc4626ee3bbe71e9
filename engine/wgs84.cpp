#include "engine/wgs84.h"

#include <cmath>
#include <limits>

#include "engine/bearing.h"
#include "modules/moduleloader.h"

namespace qthber {
namespace {

using Inverse = void (*)(double lat1, double lon1, double lat2, double lon2, double* metres,
                         double* azi1, double* azi2) noexcept;

// GeographicLib lives in the module qth-wgs84.so, loaded on the first WGS84 figure: a start that
// needs none never pays for resolving its symbols and those of the C++ library it brings.
const modules::ModuleFunction<Inverse>& Loaded() {
    static const auto loaded =
        modules::LoadModuleFunction<Inverse>("qth-wgs84.so", "qth_wgs84_inverse");
    return loaded;
}

}  // namespace

modules::ModuleStatus Wgs84Available() { return Loaded().Status(); }

GeodesicFigures Wgs84Geodesic(const GeoPosition& home, const GeoPosition& target) {
    const Inverse inverse = Loaded().Call;
    if (!inverse) {
        constexpr long double nan = std::numeric_limits<long double>::quiet_NaN();
        return {nan, nan, nan};
    }
    double metres = 0, azi1 = 0, azi2 = 0;
    inverse(static_cast<double>(home.Lat), static_cast<double>(home.Lon),
            static_cast<double>(target.Lat), static_cast<double>(target.Lon), &metres, &azi1,
            &azi2);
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
