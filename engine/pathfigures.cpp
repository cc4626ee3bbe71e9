#include "engine/pathfigures.h"

#include "engine/extendedlocator.h"
#include "engine/resolve.h"
#include "engine/trig.h"

namespace qthber {
namespace {

// Like ResolvePosition, an out-of-range coordinate text writes its values and gives false (the
// figures keep them, as the window does); every other failure leaves the position untouched.
bool ResolveInto(std::string_view text, AcceptedForms forms, GeoPosition& position) {
    // Six characters decode the same either way; the other lengths are no window form.
    if (forms == AcceptedForms::AnyLocatorLength && IsMaidenheadAnyLength(text)) {
        position = MaidenheadAnyLengthToPosition(text);
        return true;
    }
    bool ok = false;
    ResolvePosition(text, position.Lon, position.Lat, ok);
    return ok;
}

}  // namespace

std::optional<GeoPosition> ResolveAnyForm(std::string_view text, AcceptedForms forms) {
    // Decoded straight into the one object returned: copying 80-bit long doubles through the
    // x87 unit cost a third of a locator decode.
    std::optional<GeoPosition> position(std::in_place);
    if (!ResolveInto(text, forms, *position)) position.reset();
    return position;
}

PathFigures PathFiguresBetween(const GeoPosition& home, const GeoPosition& target) {
    PathFigures f;
    f.HomeOk = f.TargetOk = true;
    f.Home = home;
    f.Target = target;
    // The bits of CalculatePath both ways, from one pass.
    const PathThereAndBack p =
        GreatCirclePathBothWays(f.Home.Lon, f.Home.Lat, f.Target.Lon, f.Target.Lat);
    f.Path = {p.DistanceKm, p.BearingDeg};
    f.Reverse = {p.DistanceKm, p.ReverseBearingDeg};
    return f;
}

PathFigures CalculatePathFigures(std::string_view home, std::string_view target,
                                 AcceptedForms forms) {
    PathFigures f;
    f.HomeOk = ResolveInto(home, forms, f.Home);
    f.TargetOk = ResolveInto(target, forms, f.Target);
    if (!f.Ok()) return f;
    return PathFiguresBetween(f.Home, f.Target);
}

}  // namespace qthber
