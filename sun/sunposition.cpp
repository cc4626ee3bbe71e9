#include "sun/sunposition.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "modules/moduleloader.h"
#include "sun/sunmodule.h"

namespace sun {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// libnova lives in the module qth-sun.so, loaded on the first sun position: a start that shows
// none never loads it.
const modules::LoadedModule<SunModule>& Loaded() {
    static const auto loaded = modules::LoadModule<SunModule>(kSunModuleFile, kSunModuleEntry);
    return loaded;
}

}  // namespace

modules::ModuleStatus SunAvailable() { return Loaded().Status(); }

double JulianDayOf(std::int64_t unixSeconds) {
    // Whole days and the rest apart: a double keeps the fraction to about 20 microseconds.
    const std::int64_t days = (unixSeconds >= 0 ? unixSeconds : unixSeconds - 86399) / 86400;
    return 2440587.5 + static_cast<double>(days) +
           static_cast<double>(unixSeconds - days * 86400) / 86400.0;
}

SubSolarPoint SubSolarPointAt(double jd) {
    const SunModule* module = Loaded().Module;
    if (!module) {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        return {nan, nan};
    }
    double ra = 0, dec = 0, gast = 0;
    module->Position(jd, ra, dec, gast);
    // The sun is overhead where the local sidereal time equals its right ascension.
    double lon = std::fmod(ra - gast, 360.0);
    if (lon < -180) lon += 360;
    if (lon >= 180) lon -= 360;
    return {lon, dec};
}

SubSolarPoint SubSolarPointAt(std::int64_t unixSeconds) {
    return SubSolarPointAt(JulianDayOf(unixSeconds));
}

double SolarAltitudeDeg(const SubSolarPoint& sun, double lonDeg, double latDeg) {
    const double phi = latDeg * kRad, dec = sun.Lat * kRad, h = (lonDeg - sun.Lon) * kRad;
    const double s = std::sin(phi) * std::sin(dec) + std::cos(phi) * std::cos(dec) * std::cos(h);
    return std::asin(std::clamp(s, -1.0, 1.0)) / kRad;
}

}  // namespace sun
