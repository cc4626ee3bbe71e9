#include "engine/trig.h"

#include <math.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace qthber {
namespace {

long double Radians(long double angle) { return (angle * kDegToRadPi) / 180; }

// glibc's sincosl reduces its argument once and runs the very kernels that sinl and cosl run on
// that reduction, so both results carry the bits of the two separate calls.
SinCos SinCosRadians(long double x) {
    SinCos sc;
    ::sincosl(x, &sc.Sin, &sc.Cos);
    return sc;
}

// Sines and cosines of latitudes met before, by the angle's exact bits. A six-character locator's
// centre has one of 4320 latitudes, so paths between locators, and every path from one home,
// mostly find theirs here instead of in glibc's argument reduction. The same function of the same
// bits gives the same bits: what is found is what sincosl would give. One table for all threads;
// a slot is written once, when first claimed, and only read after it is published, so readers
// never meet a half-written one and no cache line goes back and forth between cores. Once full,
// new angles are computed as they come.
class LatitudeMemo {
public:
    SinCos Of(long double angle) {
        std::size_t index = Index(angle);
        for (int probe = 0; probe < kProbes; ++probe, index = (index + 1) % kSlots) {
            Slot& slot = slots_[index];
            std::uint32_t state = slot.State.load(std::memory_order_acquire);
            if (state == kPublished) {
                if (SameBits(slot.Angle, angle)) return slot.Value;
                continue;
            }
            const SinCos sc = SinCosDeg(angle);
            if (state == kEmpty &&
                slot.State.compare_exchange_strong(state, kWriting, std::memory_order_relaxed)) {
                slot.Angle = angle;
                slot.Value = sc;
                slot.State.store(kPublished, std::memory_order_release);
            }
            return sc;
        }
        return SinCosDeg(angle);
    }

private:
    static constexpr std::uint32_t kEmpty = 0, kWriting = 1, kPublished = 2;
    static constexpr std::size_t kSlots = 8192;  // 512 KiB of address space, resident as used
    static constexpr int kProbes = 4;
    struct alignas(64) Slot {
        std::atomic<std::uint32_t> State{kEmpty};
        long double Angle = 0;
        SinCos Value{0, 0};
    };

    static bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }
    static std::size_t Index(long double angle) {
        std::uint64_t mantissa;
        std::uint16_t signExponent;
        std::memcpy(&mantissa, &angle, sizeof mantissa);
        std::memcpy(&signExponent, reinterpret_cast<const char*>(&angle) + 8, sizeof signExponent);
        return static_cast<std::size_t>(
            ((mantissa ^ std::uint64_t{signExponent} << 48) * 0x9E3779B97F4A7C15ULL) >>
            51);  // 13 bits
    }

    Slot slots_[kSlots];
};

LatitudeMemo latitudes;

// The bearing at the first end, from the sines and cosines of both latitudes and the arc.
long double Bearing(long double sinLat1, long double cosLat1, long double sinLat2,
                    const SinCos& arc, long double sinDelta) {
    const long double q = (sinLat2 - sinLat1 * arc.Cos) / (cosLat1 * arc.Sin);
    const long double u = ArcCosDeg(q);
    // A sine of exactly zero counts as east.
    return sinDelta >= 0 ? u : 360 - u;
}

}  // namespace

long double SinDeg(long double angle) { return std::sin(Radians(angle)); }

long double CosDeg(long double angle) { return std::cos(Radians(angle)); }

SinCos SinCosDeg(long double angle) { return SinCosRadians(Radians(angle)); }

long double ArcCosDeg(long double x) {
    if (x >= 1) return 0;
    if (x <= -1) return 180;
    // arcsin in true radians, subtracted from the 1.5707963 right angle: the result is therefore a
    // hair below 0 (or above 180) just inside the clamps.
    const long double t = std::atan(x / std::sqrt(1 - x * x));
    const long double r = kRightAngle - t;
    return (r * 180) / kDegToRadPi;
}

void GreatCirclePath(long double lon1, long double lat1, long double lon2, long double lat2,
                     long double& distanceKm, long double& bearingDeg) {
    const long double delta = lon2 - lon1;  // not normalised: the sine test below copes
    // Each sine and cosine once: the same function of the same value gives the same bits, so
    // reusing them changes no figure and saves the path's most expensive calls.
    const SinCos lat1Sc = latitudes.Of(lat1), lat2Sc = latitudes.Of(lat2),
                 deltaSc = SinCosDeg(delta);
    const long double c = (lat1Sc.Sin * lat2Sc.Sin) + (lat1Sc.Cos * lat2Sc.Cos) * deltaSc.Cos;
    const long double d = ArcCosDeg(c);
    // Identical or extremely close positions: no arc, so no course to divide out of it.
    if (!(d > 0)) {
        distanceKm = 0;
        bearingDeg = 0;
        return;
    }
    distanceKm = d * kKmPerDegree;
    bearingDeg = Bearing(lat1Sc.Sin, lat1Sc.Cos, lat2Sc.Sin, SinCosDeg(d), deltaSc.Sin);
}

PathThereAndBack GreatCirclePathBothWays(long double lon1, long double lat1, long double lon2,
                                         long double lat2) {
    // The way back's difference lon1 - lon2 is exactly -delta, its radian argument exactly the
    // negated one, and glibc's reduction and kernels are exactly odd (sine) and even (cosine): so
    // the way back has the same cosine term, the same product (multiplication commutes exactly),
    // the same arc and the negated sine of delta.
    const long double delta = lon2 - lon1;
    const SinCos lat1Sc = latitudes.Of(lat1), lat2Sc = latitudes.Of(lat2),
                 deltaSc = SinCosDeg(delta);
    const long double c = (lat1Sc.Sin * lat2Sc.Sin) + (lat1Sc.Cos * lat2Sc.Cos) * deltaSc.Cos;
    const long double d = ArcCosDeg(c);
    if (!(d > 0)) return {0, 0, 0};
    const SinCos arc = SinCosDeg(d);
    return {d * kKmPerDegree, Bearing(lat1Sc.Sin, lat1Sc.Cos, lat2Sc.Sin, arc, deltaSc.Sin),
            Bearing(lat2Sc.Sin, lat2Sc.Cos, lat1Sc.Sin, arc, -deltaSc.Sin)};
}

}  // namespace qthber
