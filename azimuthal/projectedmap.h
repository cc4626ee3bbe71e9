// The shorelines and borders projected for one home: what the beam map keeps between redraws
// until the home changes. No Qt.
#pragma once

#include <cstdint>
#include <vector>

#include "azimuthal/projection.h"
#include "azimuthal/shorelines.h"

namespace azimuthal {

struct ProjectedPath {
    FeatureKind Kind = FeatureKind::Land;
    std::uint32_t First = 0;  // into ProjectedMap::Points
    std::uint32_t Count = 0;
};

struct ProjectedMap {
    std::vector<DiscPoint> Points;
    std::vector<ProjectedPath> Rings;    // land on their left, closed implicitly
    std::vector<ProjectedPath> Borders;  // open polylines
    // The antipode, smeared over the whole rim, lies on land: the land is then everything the
    // rings' winding leaves at zero, and water where it is -1 (see ProjectShorelines).
    bool AntipodeOnLand = false;
};

// Projects every feature. Edges are great-circle arcs: where one's straight chord on the disc
// would stray from the arc (near the antipode, where the map stretches the ground without
// bound), the arc is split until the chords follow it.
ProjectedMap ProjectShorelines(const Shorelines& shorelines, const Projection& projection);

// The same paths with only the points that lie further than tolerance (in disc radii) from the
// last one kept; rings that shrink below three points are left out. The map keeps such coarser
// copies for the common picture sizes, so a redraw has fewer points to look at.
ProjectedMap Thinned(const ProjectedMap& map, double tolerance);

// The same paths on a disc of radius scale pixels around (cx, cy) in a y-down picture, without
// the points that lie within tolerance pixels of the last one kept, and without rings that
// shrink below three points: enough for the eye at that size, and far fewer points to fill.
// When the antipode is on land, the rim is added as one more land ring (anticlockwise on the
// disc, like the others), which lifts the winding by one everywhere.
struct PixelPaths {
    std::vector<float> Xy;  // x0, y0, x1, y1, ...
    struct Path {
        std::uint32_t First = 0, Count = 0;  // in points, not floats
    };
    std::vector<Path> Rings, Borders;
};
PixelPaths ToPixels(const ProjectedMap& map, double cx, double cy, double scale, double tolerance);

}  // namespace azimuthal
