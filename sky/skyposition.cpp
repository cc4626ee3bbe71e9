#include "sky/skyposition.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "modules/moduleloader.h"
#include "sky/moonmodule.h"
#include "sun/sunposition.h"

namespace sky {
namespace {

constexpr double kRad = std::numbers::pi / 180;
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// WGS84.
constexpr double kEquatorialRadiusKm = 6378.137;
constexpr double kFlattening = 1 / 298.257223563;
constexpr double kAuKm = 149597870.7;

// libnova's moon lives in the module qth-moon.so, loaded on the first moon position.
const modules::LoadedModule<MoonModule>& Loaded() {
    static const auto loaded = modules::LoadModule<MoonModule>(kMoonModuleFile, kMoonModuleEntry);
    return loaded;
}

double Wrap180(double deg) {
    deg = std::fmod(deg, 360.0);
    if (deg < -180) deg += 360;
    if (deg >= 180) deg -= 360;
    return deg;
}

}  // namespace

modules::ModuleStatus MoonAvailable() { return Loaded().Status(); }

modules::ModuleStatus BodyAvailable(Body body) {
    return body == Body::Moon ? MoonAvailable() : sun::SunAvailable();
}

double DeltaTSeconds(double year) {
    // IERS, at the start of every fifth year; held after the last, where the earth's rotation has
    // hardly changed since 2020 (69.2 s in 2026).
    static constexpr std::array<std::pair<double, double>, 8> kMeasured = {{{1990, 56.86},
                                                                            {1995, 60.79},
                                                                            {2000, 63.83},
                                                                            {2005, 64.69},
                                                                            {2010, 66.07},
                                                                            {2015, 67.64},
                                                                            {2020, 69.36},
                                                                            {2025, 69.14}}};
    if (year >= kMeasured.back().first && year < 2050) return kMeasured.back().second;
    if (year >= kMeasured.front().first && year < kMeasured.back().first) {
        std::size_t i = 0;
        while (kMeasured[i + 1].first <= year) ++i;
        const auto [y0, v0] = kMeasured[i];
        const auto [y1, v1] = kMeasured[i + 1];
        return v0 + (v1 - v0) * (year - y0) / (y1 - y0);
    }
    // Morrison and Stephenson's long-term parabola; a few minutes off centuries away, where the
    // moon moves a few hundredths of a degree in that time.
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u;
}

GeocentricPlace GeocentricMoonAt(std::int64_t unixSeconds) {
    const MoonModule* module = Loaded().Module;
    if (!module) return {kNan, kNan, kNan};
    const double jdUt = sun::JulianDayOf(unixSeconds);
    const double year = 2000 + (jdUt - 2451544.5) / 365.2425;
    const double jdTt = jdUt + DeltaTSeconds(year) / 86400;
    double ra = 0, dec = 0, distanceKm = 0, gast = 0;
    module->Position(jdUt, jdTt, ra, dec, distanceKm, gast);
    return {Wrap180(ra - gast), dec, distanceKm};
}

GeocentricPlace GeocentricPlaceAt(Body body, std::int64_t unixSeconds) {
    if (body == Body::Moon) return GeocentricMoonAt(unixSeconds);
    const sun::SubSolarPoint p = sun::SubSolarPointAt(unixSeconds);
    return {p.Lon, p.Lat, kAuKm};
}

HorizonPosition SeenFrom(const GeocentricPlace& place, double lonDeg, double latDeg) {
    if (std::isnan(place.Lon) || std::isnan(place.Lat)) return {kNan, kNan};
    // In the earth-fixed frame (x to longitude 0, z to the north pole), in kilometres. The
    // observer on the ellipsoid at its geodetic latitude; the local vertical is the ellipsoid's
    // normal, as a level or a plumb line has it.
    const double phi = latDeg * kRad, lambda = lonDeg * kRad;
    const double u = std::atan((1 - kFlattening) * std::tan(phi));
    const double rhoCos = kEquatorialRadiusKm * std::cos(u);
    const double rhoSin = kEquatorialRadiusKm * (1 - kFlattening) * std::sin(u);
    const double ox = rhoCos * std::cos(lambda), oy = rhoCos * std::sin(lambda), oz = rhoSin;

    const double bLon = place.Lon * kRad, bLat = place.Lat * kRad, r = place.DistanceKm;
    const double dx = r * std::cos(bLat) * std::cos(bLon) - ox;
    const double dy = r * std::cos(bLat) * std::sin(bLon) - oy;
    const double dz = r * std::sin(bLat) - oz;

    const double sp = std::sin(phi), cp = std::cos(phi), sl = std::sin(lambda),
                 cl = std::cos(lambda);
    const double east = -sl * dx + cl * dy;
    const double north = -sp * cl * dx - sp * sl * dy + cp * dz;
    const double up = cp * cl * dx + cp * sl * dy + sp * dz;

    double az = std::atan2(east, north) / kRad;
    if (az < 0) az += 360;
    if (az >= 360) az -= 360;
    const double el = std::atan2(up, std::hypot(east, north)) / kRad;
    return {az, el};
}

HorizonPosition BodyAt(Body body, std::int64_t unixSeconds, double lonDeg, double latDeg) {
    return SeenFrom(GeocentricPlaceAt(body, unixSeconds), lonDeg, latDeg);
}

}  // namespace sky
