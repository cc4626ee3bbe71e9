#include "sky/tracker.h"

#include <cmath>

namespace sky {
namespace {

// The moon's elevation changes by at most about 4 degrees in ten minutes, the sun's less: a rise
// and the set that follows it never both fall between two samples.
constexpr std::int64_t kScanSeconds = 600;
constexpr std::int64_t kSearchAgainSeconds = 3600;

double Elevation(Body body, std::int64_t t, double lon, double lat) {
    return BodyAt(body, t, lon, lat).ElevationDeg;
}

double AzimuthDistance(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

}  // namespace

std::optional<std::int64_t> NextRise(Body body, std::int64_t from, double lonDeg, double latDeg,
                                     std::int64_t withinSeconds) {
    std::int64_t a = from;
    if (Elevation(body, a, lonDeg, latDeg) > 0) return std::nullopt;
    for (std::int64_t b = from + kScanSeconds; b <= from + withinSeconds; b += kScanSeconds) {
        if (Elevation(body, b, lonDeg, latDeg) > 0) {
            while (b - a > 1) {
                const std::int64_t mid = a + (b - a) / 2;
                (Elevation(body, mid, lonDeg, latDeg) > 0 ? b : a) = mid;
            }
            return b;
        }
        a = b;
    }
    return std::nullopt;
}

Tracker::Tracker(const TrackSettings& settings, double lonDeg, double latDeg)
    : settings_(settings), lon_(lonDeg), lat_(latDeg) {}

bool Tracker::MovedPastDeadband(const HorizonPosition& aim) const {
    if (!sent_) return true;
    return AzimuthDistance(aim.AzimuthDeg, sent_->AzimuthDeg) > settings_.DeadbandDeg ||
           std::fabs(aim.ElevationDeg - sent_->ElevationDeg) > settings_.DeadbandDeg;
}

TrackStep Tracker::Step(std::int64_t now) {
    TrackStep step;
    step.Body = BodyAt(settings_.Target, now, lon_, lat_);
    if (std::isnan(step.Body.ElevationDeg)) return step;
    HorizonPosition aim = step.Body;
    if (aim.ElevationDeg <= 0) {
        step.BelowHorizon = true;
        if (rise_ && now >= *rise_) rise_.reset();
        if (!rise_ && (!searchedAt_ || now - *searchedAt_ >= kSearchAgainSeconds)) {
            searchedAt_ = now;
            rise_ = NextRise(settings_.Target, now, lon_, lat_);
            if (rise_) riseAim_ = BodyAt(settings_.Target, *rise_, lon_, lat_);
        }
        step.RisesAt = rise_;
        // Waits at the rising azimuth, on the horizon; without a rise within reach, where it is.
        if (!rise_) return step;
        aim = {riseAim_->AzimuthDeg, 0.0};
    } else {
        rise_.reset();
        searchedAt_.reset();
    }
    // In a period: the first step of each (the steps may not fall on whole seconds), or at once
    // when nothing was sent yet.
    bool periodStart = true;
    if (settings_.PeriodSeconds > 0) {
        const std::int64_t p = settings_.PeriodSeconds;
        const std::int64_t period = (now >= 0 ? now : now - p + 1) / p;
        periodStart = !sent_ || period != lastPeriod_;
        lastPeriod_ = period;
    }
    if (periodStart && MovedPastDeadband(aim)) {
        step.Send = aim;
        sent_ = aim;
    }
    return step;
}

}  // namespace sky
