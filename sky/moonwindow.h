// The hours of one UTC date (00:00 to 24:00) in which the moon's centre stands above the
// geometric horizon (0 degrees topocentric elevation, no refraction) of one station, and of two
// at once: the window in which an earth-moon-earth contact between them is possible. No Qt.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "sky/skyposition.h"
#include "sun/utctime.h"

namespace sky {

// Minutes after 00:00 UTC of the date, 0 <= From < To <= 1440.
struct Interval {
    double From = 0, To = 0;
};

// The moon's geocentric place over one UTC date, every half hour, from which any moment of the
// date is interpolated (its right ascension bends by far less than a thousandth of a degree
// between two samples); the topocentric correction is then computed exactly for each station.
// Costs 49 lunar positions: keep it for many stations on the same date.
class MoonTrack {
public:
    explicit MoonTrack(const sun::CivilDate& date);

    const sun::CivilDate& Date() const { return date_; }
    // minutes: 0 to 1440 after 00:00 UTC of the date.
    GeocentricPlace At(double minutes) const;
    double ElevationDeg(double minutes, double lonDeg, double latDeg) const;
    // Empty when the moon stays below all day (or its module is missing: see MoonAvailable), one
    // interval 0 to 1440 when it stays above.
    std::vector<Interval> UpIntervals(double lonDeg, double latDeg) const;

private:
    static constexpr std::size_t kSamples = 49;
    sun::CivilDate date_;
    // The sub-lunar longitude unwrapped (it falls by about 14.5 degrees an hour).
    std::array<double, kSamples> lon_{}, lat_{}, distanceKm_{};
};

// The moments both lists have in common.
std::vector<Interval> CommonIntervals(const std::vector<Interval>& a,
                                      const std::vector<Interval>& b);

// "HH:MM-HH:MM" for each interval, to the nearest minute, joined by commas ("00:00" and "24:00"
// at the date's edges); "none" when there is none. An interval shorter than shows in whole
// minutes is left out.
std::string WindowText(const std::vector<Interval>& intervals);

}  // namespace sky
