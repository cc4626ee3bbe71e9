// Bearings and rotator azimuths. A rotator counts in its own range (-180..180, 0..360, 0..450, ...)
// where one bearing can have two equivalents; which one to send is decided here.
#pragma once

#include <optional>

#include "engine/bearing.h"

namespace rotator {

// The azimuths a rotator can turn to, in degrees clockwise from north.
struct AzimuthRange {
    double Min = 0.0;
    double Max = 360.0;
    bool operator==(const AzimuthRange&) const = default;
};

// The widest range any rotator has (two turns from -360); a range reported wider than this, or not
// finite, or empty, is a fault of the rotator or its daemon and is never turned in.
inline constexpr AzimuthRange kSaneLimits{-360.0, 720.0};
bool IsSaneRange(AzimuthRange range);

// The part of `range` inside `limit` (a narrower range the user sets); none where they do not
// overlap.
std::optional<AzimuthRange> Narrowed(AzimuthRange range, const std::optional<AzimuthRange>& limit);

// An azimuth or bearing of any value as a bearing 0 <= b < 360.
using qthber::NormalBearing;

// The shorter angle between two bearings, 0..180.
double BearingDistance(double a, double b);

// Which way round to reach a bearing that has two equivalents in the range (an overlap).
enum class Way { Shorter, Other };

// The azimuth that points the rotator to `bearing`: of its equivalents (bearing + k * 360) inside
// `range` the one nearest the rotator's `current` azimuth, so it never turns further than it has
// to; with Way::Other the next nearest, the other end of an overlap, where there is one. A range
// with a gap (narrower than a full turn) may hold none; then the end of the range nearest the
// bearing. `range` must be sane (IsSaneRange).
double AzimuthForBearing(double bearing, AzimuthRange range, double current,
                         Way way = Way::Shorter);

}  // namespace rotator
