// Degree trigonometry and the great-circle path on a sphere whose great circle measures 40009 km.
#pragma once

namespace qthber {

// Degree/radian conversions use the decimal 3.1415926, not pi. The figures hams compare against
// were computed that way, so e.g. SinDeg(180) is 5.3589793e-8 and ArcCosDeg(0.5) is 59.99999949.
inline constexpr long double kDegToRadPi = 3.1415926L;
inline constexpr long double kRightAngle = 1.5707963L;  // exactly half of the held 3.1415926
inline constexpr long double kGreatCircleKm = 40009.0L;
inline constexpr long double kKmPerDegree = kGreatCircleKm / 360.0L;

long double SinDeg(long double angle);
long double CosDeg(long double angle);

struct SinCos {
    long double Sin;
    long double Cos;
};
// {SinDeg(angle), CosDeg(angle)} bit for bit, from one reduction of the radian argument.
SinCos SinCosDeg(long double angle);
// Clamps at +-1 (0 and 180); just inside it returns values a hair below 0 or above 180.
long double ArcCosDeg(long double x);

// Distance and initial bearing from (lon1, lat1) towards (lon2, lat2). A zero or negative central
// angle (identical or extremely close positions) gives distance 0 and bearing 0.
void GreatCirclePath(long double lon1, long double lat1, long double lon2, long double lat2,
                     long double& distanceKm, long double& bearingDeg);

struct PathThereAndBack {
    long double DistanceKm;  // the same both ways
    long double BearingDeg;
    long double ReverseBearingDeg;
};
// GreatCirclePath(lon1, lat1, lon2, lat2) and GreatCirclePath(lon2, lat2, lon1, lat1) bit for bit,
// at the cost of little more than one of them.
PathThereAndBack GreatCirclePathBothWays(long double lon1, long double lat1, long double lon2,
                                         long double lat2);

}  // namespace qthber
