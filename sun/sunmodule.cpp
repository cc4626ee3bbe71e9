// The run-time module qth-sun.so: libnova behind the module's abstract class, so that the programs
// load libnova only when a sun position is first computed.
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>
#include <libnova/solar.h>

#include "sun/sunmodule.h"

namespace {

class LibnovaSun final : public sun::SunModule {
public:
    void Position(double jd, double& ra, double& dec, double& gast) const noexcept override {
        ln_equ_posn j2000{}, equ{};
        // libnova takes the dynamical time here; UT differs by about 70 s, in which the sun moves
        // 0.0008 degrees along the ecliptic: far below what a map or a minute shows.
        ln_get_solar_equ_coords(jd, &j2000);
        // libnova 0.16 gives the sun referred to the equinox of J2000 (its VSOP87 series' frame),
        // not of the date: 0.36 degrees of right ascension apart in 2026, a minute and a half of
        // sunrise. Precessed to the date it agrees with the almanac to a few arc seconds.
        ln_get_equ_prec2(&j2000, 2451545.0, jd, &equ);
        ra = equ.ra;
        dec = equ.dec;
        gast = ln_get_apparent_sidereal_time(jd) * 15;  // hours to degrees
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const sun::SunModule* qth_sun_module() {
    static const LibnovaSun module;
    return &module;
}
