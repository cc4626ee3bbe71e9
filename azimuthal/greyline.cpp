#include "azimuthal/greyline.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace azimuthal {
namespace {

constexpr double kRad = std::numbers::pi / 180;

// Each band is drawn this much smaller than its altitude says: a pixel whose centre has the sun
// above a band's altitude then never gets that band, whatever the polygon's chords and the
// rasteriser's rounding do. Well within the tenth of a degree the terminator may be off.
constexpr double kInsetDeg = 0.05;

// Longest step between two outline points, in disc radii, before the step is halved: a pixel
// on a 1000-pixel disc. Near home's antipode a small step of the circle moves far on the disc.
constexpr double kMaxStep = 0.002;

struct Vec {
    double x, y, z;
};

Vec Unit(double lonDeg, double latDeg) {
    const double lon = lonDeg * kRad, lat = latDeg * kRad;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

class CapOutline {
public:
    CapOutline(const Projection& projection, Vec centre, double radiusDeg, QPointF discCentre,
               double discRadius)
        : projection_(projection), discCentre_(discCentre), discRadius_(discRadius) {
        // Two directions at right angles to the centre and to each other.
        const Vec a = std::abs(centre.z) < 0.9 ? Vec{0, 0, 1} : Vec{1, 0, 0};
        u_ = Normalised(Cross(centre, a));
        v_ = Cross(centre, u_);
        const double c = std::cos(radiusDeg * kRad), s = std::sin(radiusDeg * kRad);
        centre_ = {centre.x * c, centre.y * c, centre.z * c};
        sin_ = s;
    }

    QPolygonF Points() {
        QPolygonF out;
        constexpr int kSteps = 720;
        DiscPoint prev = At(0);
        out << Device(prev);
        for (int i = 1; i <= kSteps; ++i) {
            const double t0 = 2 * std::numbers::pi * (i - 1) / kSteps;
            const double t1 = 2 * std::numbers::pi * i / kSteps;
            const DiscPoint next = At(t1);
            Refine(t0, prev, t1, next, 0, out);
            out << Device(next);
            prev = next;
        }
        return out;
    }

private:
    static Vec Cross(Vec a, Vec b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vec Normalised(Vec a) {
        const double n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        return {a.x / n, a.y / n, a.z / n};
    }

    DiscPoint At(double t) const {
        const double c = std::cos(t) * sin_, s = std::sin(t) * sin_;
        return projection_.Forward(centre_.x + c * u_.x + s * v_.x, centre_.y + c * u_.y + s * v_.y,
                                   centre_.z + c * u_.z + s * v_.z);
    }
    QPointF Device(DiscPoint p) const {
        return {discCentre_.x() + p.X * discRadius_, discCentre_.y() - p.Y * discRadius_};
    }
    // Points between t0 and t1 (exclusive) while the step on the disc is long.
    void Refine(double t0, DiscPoint p0, double t1, DiscPoint p1, int depth, QPolygonF& out) const {
        if (depth >= 20 || std::hypot(p1.X - p0.X, p1.Y - p0.Y) <= kMaxStep) return;
        const double tm = (t0 + t1) / 2;
        const DiscPoint pm = At(tm);
        Refine(t0, p0, tm, pm, depth + 1, out);
        out << Device(pm);
        Refine(tm, pm, t1, p1, depth + 1, out);
    }

    const Projection& projection_;
    QPointF discCentre_;
    double discRadius_;
    Vec centre_{}, u_{}, v_{};
    double sin_ = 0;
};

}  // namespace

std::array<QPainterPath, sun::kShadeAltitudesDeg.size()> GreylineBands(
    const Projection& projection, const sun::SubSolarPoint& sun, QPointF centre, double radius) {
    std::array<QPainterPath, sun::kShadeAltitudesDeg.size()> bands;
    // The sun below an altitude a: within 90 + a degrees of the anti-solar point.
    const Vec anti = Unit(sun.Lon + 180, -sun.Lat);
    const Vec home = Unit(projection.HomeLon(), projection.HomeLat());
    // Angle between the anti-solar point and home's antipode.
    const double toAntipode =
        std::acos(std::clamp(-(anti.x * home.x + anti.y * home.y + anti.z * home.z), -1.0, 1.0)) /
        kRad;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const double capDeg = 90 + sun::kShadeAltitudesDeg[i] - kInsetDeg;
        QPainterPath& path = bands[i];
        path.addPolygon(CapOutline(projection, anti, capDeg, centre, radius).Points());
        path.closeSubpath();
        // The projection opens the sphere at home's antipode, which becomes the disc's rim: a cap
        // holding it is the disc outside the outline.
        if (toAntipode < capDeg) {
            path.addEllipse(centre, radius, radius);
            path.setFillRule(Qt::OddEvenFill);
        }
    }
    return bands;
}

}  // namespace azimuthal
