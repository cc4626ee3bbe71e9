// The run-time module qth-moon.so: libnova's lunar position (ELP 2000-82B) behind the module's
// abstract class, so that the programs load libnova's moon only when a moon position is first
// computed.
#include <libnova/lunar.h>
#include <libnova/precession.h>
#include <libnova/sidereal_time.h>

#include <cmath>

#include "sky/moonmodule.h"

namespace {

// The series' terms below this are left out: 0.007 degrees from PyEphem at worst (0.006 with
// every term), in 90 microseconds instead of 2 milliseconds, which a tracking second or a day's
// window of many stations notices.
constexpr double kPrecision = 0.00001;

class LibnovaMoon final : public sky::MoonModule {
public:
    void Position(double jdUt, double jdTt, double& ra, double& dec, double& distanceKm,
                  double& gast) const noexcept override {
        ln_equ_posn j2000{}, equ{};
        // The series run on dynamical time: 70 s of UT would move the moon 0.01 degrees.
        ln_get_lunar_equ_coords_prec(jdTt, &j2000, kPrecision);
        // As the sun, libnova gives the moon referred to the equinox of J2000: 0.36 degrees of
        // right ascension from the date's in 2026, more than the whole error allowed.
        ln_get_equ_prec2(&j2000, 2451545.0, jdTt, &equ);
        ra = equ.ra;
        dec = equ.dec;
        ln_rect_posn moon{};
        ln_get_lunar_geo_posn(jdTt, &moon, kPrecision);
        distanceKm = std::sqrt(moon.X * moon.X + moon.Y * moon.Y + moon.Z * moon.Z);
        gast = ln_get_apparent_sidereal_time(jdUt) * 15;  // hours to degrees
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const sky::MoonModule* qth_moon_module() {
    static const LibnovaMoon module;
    return &module;
}
