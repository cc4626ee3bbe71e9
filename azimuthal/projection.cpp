#include "azimuthal/projection.h"

#include <cmath>
#include <numbers>

namespace azimuthal {
namespace {

constexpr double kRad = std::numbers::pi / 180;

}  // namespace

DiscPoint FromPolar(double bearingDeg, double distanceKm) {
    const double r = distanceKm / kRimKm;
    return {r * std::sin(bearingDeg * kRad), r * std::cos(bearingDeg * kRad)};
}

Projection::Projection(double homeLonDeg, double homeLatDeg)
    : homeLon_(homeLonDeg), homeLat_(homeLatDeg) {
    const double lon = homeLonDeg * kRad, lat = homeLatDeg * kRad;
    const double cl = std::cos(lon), sl = std::sin(lon), cp = std::cos(lat), sp = std::sin(lat);
    h_[0] = cp * cl, h_[1] = cp * sl, h_[2] = sp;
    e_[0] = -sl, e_[1] = cl, e_[2] = 0;
    n_[0] = -sp * cl, n_[1] = -sp * sl, n_[2] = cp;
}

DiscPoint Projection::Forward(double x, double y, double z) const {
    const double up = x * h_[0] + y * h_[1] + z * h_[2];
    const double east = x * e_[0] + y * e_[1] + z * e_[2];
    const double north = x * n_[0] + y * n_[1] + z * n_[2];
    const double side = std::hypot(east, north);
    if (side == 0) return up >= 0 ? DiscPoint{0, 0} : DiscPoint{0, 1};
    // angle from home over the length of its sideways part, both in radians of the unit sphere
    const double scale = std::atan2(side, up) / (std::numbers::pi * side);
    return {east * scale, north * scale};
}

DiscPoint Projection::Forward(const UnitVector& p) const { return Forward(p.X, p.Y, p.Z); }

DiscPoint Projection::Forward(double lonDeg, double latDeg) const {
    const double lon = lonDeg * kRad, lat = latDeg * kRad;
    return Forward(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
}

bool Projection::Inverse(DiscPoint p, double& lonDeg, double& latDeg) const {
    const double r = std::hypot(p.X, p.Y);
    if (r > 1) return false;
    const double c = r * std::numbers::pi;
    const double sc = std::sin(c), cc = std::cos(c);
    // direction along the disc, as east and north parts of a unit vector
    const double de = r > 0 ? p.X / r : 0, dn = r > 0 ? p.Y / r : 0;
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = cc * h_[i] + sc * (de * e_[i] + dn * n_[i]);
    latDeg = std::atan2(v[2], std::hypot(v[0], v[1])) / kRad;
    lonDeg = std::atan2(v[1], v[0]) / kRad;
    return true;
}

}  // namespace azimuthal
