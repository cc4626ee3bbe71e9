#include "sky/moonwindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sky {
namespace {

constexpr double kStepMinutes = 1440.0 / (49 - 1);

std::string Clock(long minutes) {
    char text[24];
    std::snprintf(text, sizeof text, "%02ld:%02ld", minutes / 60, minutes % 60);
    return text;
}

}  // namespace

MoonTrack::MoonTrack(const sun::CivilDate& date) : date_(date) {
    const std::int64_t start = sun::DaysFromCivil(date) * 86400;
    for (std::size_t i = 0; i < kSamples; ++i) {
        const GeocentricPlace p =
            GeocentricMoonAt(start + static_cast<std::int64_t>(i * kStepMinutes * 60));
        double lon = p.Lon;
        if (i > 0) {
            // Unwrapped: each step lies within half a turn of the one before.
            while (lon - lon_[i - 1] > 180) lon -= 360;
            while (lon - lon_[i - 1] < -180) lon += 360;
        }
        lon_[i] = lon;
        lat_[i] = p.Lat;
        distanceKm_[i] = p.DistanceKm;
    }
}

GeocentricPlace MoonTrack::At(double minutes) const {
    const double steps = std::clamp(minutes / kStepMinutes, 0.0, double(kSamples - 1));
    const std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(steps), kSamples - 2);
    const double f = steps - static_cast<double>(i);
    const auto mix = [&](const std::array<double, kSamples>& v) {
        return v[i] + f * (v[i + 1] - v[i]);
    };
    return {mix(lon_), mix(lat_), mix(distanceKm_)};
}

double MoonTrack::ElevationDeg(double minutes, double lonDeg, double latDeg) const {
    return SeenFrom(At(minutes), lonDeg, latDeg).ElevationDeg;
}

std::vector<Interval> MoonTrack::UpIntervals(double lonDeg, double latDeg) const {
    std::vector<Interval> up;
    if (std::isnan(lon_[0])) return up;
    // Samples every ten minutes, plus the moments the moon culminates above and below the pole,
    // where its elevation turns: a moon that only grazes the horizon at high latitudes crosses
    // it between two samples that straddle a culmination, never unseen.
    std::vector<double> times;
    for (int m = 0; m <= 1440; m += 10) times.push_back(m);
    for (std::size_t i = 0; i + 1 < kSamples; ++i) {
        const double h0 = lonDeg - lon_[i], h1 = lonDeg - lon_[i + 1];
        for (double k = std::ceil(h0 / 180); k * 180 < h1; ++k) {
            times.push_back(kStepMinutes * (static_cast<double>(i) + (k * 180 - h0) / (h1 - h0)));
        }
    }
    std::sort(times.begin(), times.end());

    const auto f = [&](double t) { return ElevationDeg(t, lonDeg, latDeg); };
    double prevT = times[0], prevF = f(prevT);
    double from = prevF > 0 ? 0 : -1;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double t = times[i], v = f(t);
        if ((prevF > 0) != (v > 0)) {
            double a = prevT, b = t;
            const bool rising = v > 0;
            while (b - a > 1.0 / 600) {  // a tenth of a second
                const double mid = (a + b) / 2;
                ((f(mid) > 0) == rising ? b : a) = mid;
            }
            const double at = (a + b) / 2;
            if (rising) {
                from = at;
            } else if (from >= 0) {
                up.push_back({from, at});
                from = -1;
            }
        }
        prevT = t;
        prevF = v;
    }
    if (from >= 0) up.push_back({from, 1440});
    return up;
}

std::vector<Interval> CommonIntervals(const std::vector<Interval>& a,
                                      const std::vector<Interval>& b) {
    std::vector<Interval> common;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const double from = std::max(a[i].From, b[j].From), to = std::min(a[i].To, b[j].To);
        if (from < to) common.push_back({from, to});
        (a[i].To < b[j].To ? i : j)++;
    }
    return common;
}

std::string WindowText(const std::vector<Interval>& intervals) {
    std::string text;
    for (const Interval& interval : intervals) {
        const long from = std::lround(interval.From), to = std::lround(interval.To);
        if (from >= to) continue;
        if (!text.empty()) text += ',';
        text += Clock(from) + '-' + Clock(to);
    }
    return text.empty() ? "none" : text;
}

}  // namespace sky
