#include "sun/sunposition.h"

#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sun {
namespace {

constexpr double kRad = std::numbers::pi / 180;

}  // namespace

double JulianDayOf(std::int64_t unixSeconds) {
    // Whole days and the rest apart: a double keeps the fraction to about 20 microseconds.
    const std::int64_t days = (unixSeconds >= 0 ? unixSeconds : unixSeconds - 86399) / 86400;
    return 2440587.5 + static_cast<double>(days) +
           static_cast<double>(unixSeconds - days * 86400) / 86400.0;
}

SubSolarPoint SubSolarPointAt(double jd) {
    ln_equ_posn j2000{}, equ{};
    // libnova takes the dynamical time here; UT differs by about 70 s, in which the sun moves
    // 0.0008 degrees along the ecliptic: far below what a map or a minute shows.
    ln_get_solar_equ_coords(jd, &j2000);
    // libnova 0.16 gives the sun referred to the equinox of J2000 (its VSOP87 series' frame),
    // not of the date: 0.36 degrees of right ascension apart in 2026, a minute and a half of
    // sunrise. Precessed to the date it agrees with the almanac to a few arc seconds.
    ln_get_equ_prec2(&j2000, 2451545.0, jd, &equ);
    const double gast = ln_get_apparent_sidereal_time(jd) * 15;  // hours to degrees
    // The sun is overhead where the local sidereal time equals its right ascension.
    double lon = std::fmod(equ.ra - gast, 360.0);
    if (lon < -180) lon += 360;
    if (lon >= 180) lon -= 360;
    return {lon, equ.dec};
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
