// The seam to the run-time module qth-moon.so: libnova's lunar position behind an abstract class
// that the module's entry point gives (see modules::LoadModule).
#pragma once

namespace sky {

class MoonModule {
public:
    virtual ~MoonModule() = default;
    // The moon's geocentric right ascension and declination referred to the equinox of the date
    // (in degrees), its distance from the earth's centre in kilometres, and the apparent sidereal
    // time at Greenwich in degrees. `jdUt` is the Julian day in UT, `jdTt` the same moment in
    // dynamical time.
    virtual void Position(double jdUt, double jdTt, double& ra, double& dec, double& distanceKm,
                          double& gast) const noexcept = 0;
};

inline constexpr char kMoonModuleFile[] = "qth-moon.so";
inline constexpr char kMoonModuleEntry[] = "qth_moon_module";

}  // namespace sky
