#include "spots/spotfigures.h"

#include "callsign/target.h"
#include "engine/extendedlocator.h"
#include "engine/longpath.h"
#include "engine/pathfigures.h"

namespace spots {

SpotFigures FiguresFor(const Spot& spot, const qthber::GeoPosition& home,
                       callsign::CountryFileSource& source) {
    SpotFigures f;
    const callsign::CallsignTarget call =
        callsign::ResolveCallsign(spot.Dx, source, callsign::TextKind::Call);
    if (call.Found()) {
        f.Entity = call.Place->Name;
        f.Target = call.Position();
        f.Ok = true;
    }
    if (!spot.Grid.empty() && qthber::IsMaidenheadAnyLength(spot.Grid)) {
        f.Target = qthber::MaidenheadAnyLengthToPosition(spot.Grid);
        f.Ok = true;
    }
    if (!f.Ok) return f;
    const qthber::PathFigures path = qthber::PathFiguresBetween(home, f.Target);
    f.Km = static_cast<double>(path.Path.DistanceKm);
    f.Bearing = static_cast<double>(path.Path.BearingDeg);
    double lp = static_cast<double>(qthber::LongPath(path.Path).BearingDeg);
    if (lp < 0) lp += 360;
    if (lp >= 360) lp -= 360;
    f.LongPathBearing = lp;
    return f;
}

}  // namespace spots
