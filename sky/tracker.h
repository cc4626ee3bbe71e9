// Following the moon or the sun with an az/el rotator, decided second by second: where to point,
// when a step is worth sending (the deadband, the start of a transmit/receive period), and where
// to wait while the body is below the horizon. No Qt, no rotator: the caller sends the steps.
#pragma once

#include <cstdint>
#include <optional>

#include "sky/skyposition.h"

namespace sky {

struct TrackSettings {
    Body Target = Body::Moon;
    // A step is sent only once the body stands more than this many degrees (in azimuth or in
    // elevation) from where the antenna was last sent.
    double DeadbandDeg = 2.0;
    // 0: whenever the deadband allows; 15, 30, 60: only at the start of each period of that many
    // seconds after the full minute, as EME modes move the antenna between periods.
    int PeriodSeconds = 0;
};

struct TrackStep {
    HorizonPosition Body;                 // where the body stands now
    std::optional<HorizonPosition> Send;  // to send now (never a negative elevation)
    bool BelowHorizon = false;
    // While below: when it rises (seconds since 1970), none when not within two days.
    std::optional<std::int64_t> RisesAt;
};

// The first moment after `from` (to the second) at which the body's centre comes above the
// geometric horizon at the place, within `withinSeconds`; none when it does not.
std::optional<std::int64_t> NextRise(Body body, std::int64_t from, double lonDeg, double latDeg,
                                     std::int64_t withinSeconds = 2 * 86400);

class Tracker {
public:
    Tracker(const TrackSettings& settings, double lonDeg, double latDeg);

    const TrackSettings& Settings() const { return settings_; }
    // The step for moment `now`; call it about once a second, moments increasing.
    TrackStep Step(std::int64_t now);

private:
    bool MovedPastDeadband(const HorizonPosition& aim) const;

    TrackSettings settings_;
    double lon_, lat_;
    std::optional<HorizonPosition> sent_;
    // The rise found while below, and when a search found none (searched again an hour later).
    std::optional<std::int64_t> rise_;
    std::optional<HorizonPosition> riseAim_;
    std::optional<std::int64_t> searchedAt_;
    std::int64_t lastPeriod_ = 0;  // the period of the last step
};

}  // namespace sky
