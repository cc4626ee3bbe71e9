// The seam to the run-time module qth-sun.so: libnova's solar position and sidereal time behind an
// abstract class that the module's entry point gives (see modules::LoadModule).
#pragma once

namespace sun {

class SunModule {
public:
    virtual ~SunModule() = default;
    // The sun's apparent right ascension and declination referred to the equinox of the date, and
    // the apparent sidereal time at Greenwich, all in degrees, at Julian day `jd`.
    virtual void Position(double jd, double& ra, double& dec, double& gast) const noexcept = 0;
};

inline constexpr char kSunModuleFile[] = "qth-sun.so";
inline constexpr char kSunModuleEntry[] = "qth_sun_module";

}  // namespace sun
