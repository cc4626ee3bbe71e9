#include "sun/sunevents.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sun {

SunTrack::SunTrack(const CivilDate& date) : date_(date) {
    const std::int64_t start = DaysFromCivil(date) * 86400;
    for (std::size_t i = 0; i < lon_.size(); ++i) {
        const SubSolarPoint p = SubSolarPointAt(start + static_cast<std::int64_t>(i) * 3600);
        double lon = p.Lon;
        if (i > 0) {
            // Unwrapped: each step lies within half a turn of the one before.
            while (lon - lon_[i - 1] > 180) lon -= 360;
            while (lon - lon_[i - 1] < -180) lon += 360;
        }
        lon_[i] = lon;
        lat_[i] = p.Lat;
    }
}

SubSolarPoint SunTrack::At(double minutes) const {
    const double hours = std::clamp(minutes / 60, 0.0, 24.0);
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(hours), 23);
    const double f = hours - static_cast<double>(i);
    return {lon_[i] + f * (lon_[i + 1] - lon_[i]), lat_[i] + f * (lat_[i + 1] - lat_[i])};
}

double SunTrack::AltitudeDeg(double minutes, double lonDeg, double latDeg) const {
    return SolarAltitudeDeg(At(minutes), lonDeg, latDeg);
}

SunDay SunTrack::DayAt(double lonDeg, double latDeg) const {
    // Samples every ten minutes, plus the moments the sun culminates above and below the pole,
    // where the altitude turns: a sun that only grazes the horizon near the polar circles
    // crosses it between two samples that straddle a culmination, never unseen.
    std::vector<double> times;
    for (int m = 0; m <= 1440; m += 10) times.push_back(m);
    for (std::size_t i = 0; i + 1 < lon_.size(); ++i) {
        // The hour angle grows through the hour; culminations where it passes a multiple of 180.
        const double h0 = lonDeg - lon_[i], h1 = lonDeg - lon_[i + 1];
        for (double k = std::ceil(h0 / 180); k * 180 < h1; ++k) {
            times.push_back(60 * (static_cast<double>(i) + (k * 180 - h0) / (h1 - h0)));
        }
    }
    std::sort(times.begin(), times.end());

    const auto f = [&](double t) { return AltitudeDeg(t, lonDeg, latDeg) - kRiseSetAltitudeDeg; };
    SunDay day;
    bool crossed = false;
    double prevT = times[0], prevF = f(prevT);
    const bool upAtStart = prevF >= 0;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double t = times[i], v = f(t);
        if ((prevF >= 0) != (v >= 0)) {
            crossed = true;
            double a = prevT, b = t;
            const bool rising = v >= 0;
            while (b - a > 1.0 / 600) {  // a tenth of a second
                const double mid = (a + b) / 2;
                ((f(mid) >= 0) == rising ? b : a) = mid;
            }
            const int minute = std::min(1439, static_cast<int>(std::lround((a + b) / 2)));
            std::optional<int>& slot = rising ? day.Rise : day.Set;
            if (!slot) slot = minute;
        }
        prevT = t;
        prevF = v;
    }
    if (!crossed) day.Kind = upAtStart ? DayKind::PolarDay : DayKind::PolarNight;
    return day;
}

}  // namespace sun
