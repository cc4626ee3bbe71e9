// The azimuthal equidistant projection centred on the home position, north up, on the program's
// sphere (a great circle of 40009 km). Coordinates are on the unit disc: the centre is home, the
// rim (radius 1) the antipode, 20004.5 km away; x grows east (right), y north (up). A point at
// bearing b and distance d from home lies at angle b clockwise from up, at radius d / 20004.5.
// No Qt.
#pragma once

#include "azimuthal/shorelines.h"
#include "engine/trig.h"

namespace azimuthal {

// Half the engine's great circle.
inline constexpr double kRimKm = static_cast<double>(qthber::kGreatCircleKm / 2);

struct DiscPoint {
    double X = 0, Y = 0;
};

// Bearing clockwise from north and distance from home, as the engine reports them.
DiscPoint FromPolar(double bearingDeg, double distanceKm);

class Projection {
public:
    Projection(double homeLonDeg, double homeLatDeg);

    double HomeLon() const { return homeLon_; }
    double HomeLat() const { return homeLat_; }

    // The drawing's projection (shorelines, borders, the target). The antipode itself has no
    // direction; it lands on the rim straight up.
    DiscPoint Forward(const UnitVector& p) const;
    DiscPoint Forward(double lonDeg, double latDeg) const;
    DiscPoint Forward(double x, double y, double z) const;

    // The position under a disc point; false outside the disc (radius > 1).
    bool Inverse(DiscPoint p, double& lonDeg, double& latDeg) const;

private:
    double homeLon_, homeLat_;
    // Home, local east and local north as unit vectors: a point's components along them give its
    // angle from home and its direction.
    double h_[3], e_[3], n_[3];
};

}  // namespace azimuthal
