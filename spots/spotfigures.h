// Where a spot's DX is seen from home: its grid's centre where it has one (a WSJT-X decode),
// else its call's entity from the country file; the entity is always the call's.
#pragma once

#include <string>

#include "callsign/countrysource.h"
#include "engine/geotypes.h"
#include "spots/spot.h"

namespace spots {

struct SpotFigures {
    bool Ok = false;  // a position was found
    qthber::GeoPosition Target;
    double Km = 0;
    double Bearing = 0;          // short path, as the window shows it
    double LongPathBearing = 0;  // 0 <= a < 360
    std::string Entity;          // the call's entity, empty where the file has none
};

[[nodiscard]] SpotFigures FiguresFor(
    const Spot& spot, const qthber::GeoPosition& home,
    callsign::CountryFileSource& source = callsign::CountryFileSource::Shared());

}  // namespace spots
