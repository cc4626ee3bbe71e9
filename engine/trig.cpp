#include "engine/trig.h"

#include <math.h>

#include <cmath>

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
    const SinCos lat1Sc = SinCosDeg(lat1), lat2Sc = SinCosDeg(lat2), deltaSc = SinCosDeg(delta);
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
    const SinCos lat1Sc = SinCosDeg(lat1), lat2Sc = SinCosDeg(lat2), deltaSc = SinCosDeg(delta);
    const long double c = (lat1Sc.Sin * lat2Sc.Sin) + (lat1Sc.Cos * lat2Sc.Cos) * deltaSc.Cos;
    const long double d = ArcCosDeg(c);
    if (!(d > 0)) return {0, 0, 0};
    const SinCos arc = SinCosDeg(d);
    return {d * kKmPerDegree, Bearing(lat1Sc.Sin, lat1Sc.Cos, lat2Sc.Sin, arc, deltaSc.Sin),
            Bearing(lat2Sc.Sin, lat2Sc.Cos, lat1Sc.Sin, arc, -deltaSc.Sin)};
}

}  // namespace qthber
