#include "azimuthal/projectedmap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace azimuthal {
namespace {

// Longest chord kept without looking at the arc's middle: 2 pixels of a 1000-pixel disc. Chords
// this long come from long straight coasts (harmless) or from the stretched zone near the rim.
constexpr double kMaxChord = 0.004;
// Halving an arc this often leaves pieces of about a metre; what is still long then passes
// (almost) through the antipode and is drawn along the rim.
constexpr int kMaxDepth = 24;
// Rim arcs are drawn in steps of this many radians.
constexpr double kRimStep = 2 * std::numbers::pi / 720;

struct Vec {
    double x, y, z;
};

Vec ToVec(const UnitVector& u) { return {u.X, u.Y, u.Z}; }

double Dist(DiscPoint a, DiscPoint b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

class Projector {
public:
    Projector(const Projection& projection, std::vector<DiscPoint>& out)
        : projection_(projection), out_(out) {}

    DiscPoint Project(const Vec& v) const { return projection_.Forward(v.x, v.y, v.z); }

    // Appends the points strictly between a and b (their projections pa, pb) that the arc needs.
    void Between(const Vec& a, DiscPoint pa, const Vec& b, DiscPoint pb, int depth) {
        if (Dist(pa, pb) <= kMaxChord) return;
        Vec m{a.x + b.x, a.y + b.y, a.z + b.z};
        const double len = std::sqrt(m.x * m.x + m.y * m.y + m.z * m.z);
        if (depth == kMaxDepth || len < 1e-12) {
            AlongRim(pa, pb);
            return;
        }
        m = {m.x / len, m.y / len, m.z / len};
        const DiscPoint pm = Project(m);
        Between(a, pa, m, pm, depth + 1);
        out_.push_back(pm);
        Between(m, pm, b, pb, depth + 1);
    }

private:
    // An arc through the antipode's immediate neighbourhood: on the disc it runs along the rim,
    // the short way round (a piece of great circle sees the antipode under less than 180 degrees).
    void AlongRim(DiscPoint pa, DiscPoint pb) {
        if (std::hypot(pa.X, pa.Y) < 0.99 || std::hypot(pb.X, pb.Y) < 0.99) return;
        const double a0 = std::atan2(pa.Y, pa.X);
        double turn = std::atan2(pb.Y, pb.X) - a0;
        if (turn > std::numbers::pi) turn -= 2 * std::numbers::pi;
        if (turn < -std::numbers::pi) turn += 2 * std::numbers::pi;
        const int steps = static_cast<int>(std::fabs(turn) / kRimStep);
        for (int i = 1; i < steps; ++i) {
            const double t = a0 + turn * i / steps;
            out_.push_back({std::cos(t), std::sin(t)});
        }
    }

    const Projection& projection_;
    std::vector<DiscPoint>& out_;
};

// Twice the signed area (anticlockwise positive, y up) of a closed path.
double SignedArea2(const DiscPoint* p, std::uint32_t n) {
    double sum = 0;
    for (std::uint32_t i = 0, j = n - 1; i < n; j = i++) sum += p[j].X * p[i].Y - p[i].X * p[j].Y;
    return sum;
}

}  // namespace

ProjectedMap ProjectShorelines(const Shorelines& shorelines, const Projection& projection) {
    ProjectedMap map;
    map.Points.reserve(shorelines.Points.size() + shorelines.Points.size() / 16);
    Projector projector(projection, map.Points);
    // How the antipode's land status follows from the rings alone: each ring projects
    // anticlockwise around its land side unless that side holds the antipode, and then clockwise.
    // The winding number of the projected rings at a point p is therefore F(p) - F(antipode),
    // where F counts the rings having the point on their land side. F(p) - F(open sea) is 1 on
    // land and 0 on water; F(open sea) is the number of lakes and ponds (their land side is all
    // but the water inside them). So the antipode is on land exactly when the clockwise rings
    // outnumber the lakes and ponds by one.
    long clockwise = 0, lakesAndPonds = 0;
    for (const Feature& f : shorelines.Features) {
        ProjectedPath path{f.Kind, static_cast<std::uint32_t>(map.Points.size()), 0};
        const UnitVector* src = shorelines.Points.data() + f.First;
        const std::uint32_t edges = f.IsRing() ? f.Count : f.Count - 1;
        Vec a = ToVec(src[0]);
        DiscPoint pa = projector.Project(a);
        map.Points.push_back(pa);
        for (std::uint32_t i = 1; i <= edges; ++i) {
            const Vec b = ToVec(src[i % f.Count]);
            const DiscPoint pb = projector.Project(b);
            projector.Between(a, pa, b, pb, 0);
            if (i < f.Count) map.Points.push_back(pb);
            a = b;
            pa = pb;
        }
        path.Count = static_cast<std::uint32_t>(map.Points.size()) - path.First;
        if (f.IsRing()) {
            if (SignedArea2(map.Points.data() + path.First, path.Count) < 0) ++clockwise;
            if (f.Kind == FeatureKind::Lake || f.Kind == FeatureKind::Pond) ++lakesAndPonds;
            map.Rings.push_back(path);
        } else {
            map.Borders.push_back(path);
        }
    }
    map.AntipodeOnLand = clockwise - lakesAndPonds == 1;
    return map;
}

PixelPaths ToPixels(const ProjectedMap& map, double cx, double cy, double scale, double tolerance) {
    PixelPaths out;
    out.Xy.reserve(map.Points.size() / 4);
    const double tol2 = tolerance * tolerance;
    auto convert = [&](const ProjectedPath& path, std::uint32_t minimum,
                       std::vector<PixelPaths::Path>& into) {
        const std::size_t start = out.Xy.size();
        const DiscPoint* p = map.Points.data() + path.First;
        float lx = 0, ly = 0;
        for (std::uint32_t i = 0; i < path.Count; ++i) {
            const float x = static_cast<float>(cx + p[i].X * scale);
            const float y = static_cast<float>(cy - p[i].Y * scale);
            const bool last = i + 1 == path.Count;
            if (i > 0) {
                const double dx = x - lx, dy = y - ly;
                if (dx * dx + dy * dy < tol2 && !last) continue;
            }
            out.Xy.push_back(x);
            out.Xy.push_back(y);
            lx = x;
            ly = y;
        }
        const auto count = static_cast<std::uint32_t>((out.Xy.size() - start) / 2);
        if (count < minimum) {
            out.Xy.resize(start);
            return;
        }
        into.push_back({static_cast<std::uint32_t>(start / 2), count});
    };
    for (const ProjectedPath& r : map.Rings) convert(r, 3, out.Rings);
    if (map.AntipodeOnLand) {
        // about two pixels per step, and never fewer than 64 or more than 4096 steps
        const int steps = std::clamp(static_cast<int>(std::numbers::pi * scale), 64, 4096);
        const std::size_t start = out.Xy.size();
        for (int i = 0; i < steps; ++i) {
            const double t = 2 * std::numbers::pi * i / steps;
            out.Xy.push_back(static_cast<float>(cx + scale * std::cos(t)));
            out.Xy.push_back(static_cast<float>(cy - scale * std::sin(t)));
        }
        out.Rings.push_back(
            {static_cast<std::uint32_t>(start / 2), static_cast<std::uint32_t>(steps)});
    }
    for (const ProjectedPath& b : map.Borders) convert(b, 2, out.Borders);
    return out;
}

ProjectedMap Thinned(const ProjectedMap& map, double tolerance) {
    ProjectedMap out;
    out.AntipodeOnLand = map.AntipodeOnLand;
    out.Points.reserve(map.Points.size() / 4);
    const double tol2 = tolerance * tolerance;
    auto thin = [&](const ProjectedPath& path, std::uint32_t minimum,
                    std::vector<ProjectedPath>& into) {
        const std::size_t start = out.Points.size();
        const DiscPoint* p = map.Points.data() + path.First;
        DiscPoint last{};
        for (std::uint32_t i = 0; i < path.Count; ++i) {
            if (i > 0 && i + 1 < path.Count) {
                const double dx = p[i].X - last.X, dy = p[i].Y - last.Y;
                if (dx * dx + dy * dy < tol2) continue;
            }
            out.Points.push_back(p[i]);
            last = p[i];
        }
        const auto count = static_cast<std::uint32_t>(out.Points.size() - start);
        if (count < minimum) {
            out.Points.resize(start);
            return;
        }
        into.push_back({path.Kind, static_cast<std::uint32_t>(start), count});
    };
    for (const ProjectedPath& r : map.Rings) thin(r, 3, out.Rings);
    for (const ProjectedPath& b : map.Borders) thin(b, 2, out.Borders);
    return out;
}

}  // namespace azimuthal
