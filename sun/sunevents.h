// Sunrise and sunset within one UTC date (00:00 to 24:00 UTC), the standard way: the sun's upper
// limb on a sea-level horizon with 34' of refraction, its centre at -0.8333 degrees. No Qt.
#pragma once

#include <array>
#include <optional>

#include "sun/sunposition.h"
#include "sun/utctime.h"

namespace sun {

inline constexpr double kRiseSetAltitudeDeg = -0.8333;

enum class DayKind {
    Events,      // the sun crosses the horizon at least once that date (or did, see below)
    PolarDay,    // above the horizon the whole UTC date
    PolarNight,  // below it the whole UTC date
};

struct SunDay {
    DayKind Kind = DayKind::Events;
    // Minutes after 00:00 UTC, 0 to 1439. Either may be missing on an Events day: near the polar
    // circles the sun can rise in a UTC date and set only the next.
    std::optional<int> Rise, Set;
};

// The sun's path over one UTC date: its sub-solar point every hour, from which any moment of the
// date is interpolated (the declination moves 0.4 degrees a day, so a straight line between
// hours is exact to far below a second of rise time). Computing one costs 25 solar positions;
// keep it for many places on the same date.
class SunTrack {
public:
    explicit SunTrack(const CivilDate& date);

    const CivilDate& Date() const { return date_; }
    // minutes: 0 to 1440 after 00:00 UTC of the date.
    SubSolarPoint At(double minutes) const;
    double AltitudeDeg(double minutes, double lonDeg, double latDeg) const;

    SunDay DayAt(double lonDeg, double latDeg) const;

private:
    CivilDate date_;
    // The sub-solar longitude unwrapped (it falls by about 15 degrees an hour), the latitude.
    std::array<double, 25> lon_{}, lat_{};
};

}  // namespace sun
