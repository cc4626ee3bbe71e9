// The beam-heading chart: every entity of the country file with its bearing and distance from
// home, the short and the long way round.
#pragma once

#include <vector>

#include "callsign/countrydata.h"
#include "engine/pathfigures.h"

namespace callsign {

enum class ChartOrder { Prefix, Bearing, Km };

struct ChartRow {
    const Entity* Place = nullptr;
    Match Entry;  // the entity's own zones and centre, as a lookup of its main prefix would give
    qthber::PathFigures Figures;  // home -> the entity's centre and back
    qthber::PathResult LongPath;
};

// One row per entity. By prefix: in the order of the main prefixes, a "*" not counting; by
// bearing or distance: ascending, ties in prefix order.
[[nodiscard]] std::vector<ChartRow> BeamChartRows(const CountryData& data,
                                                  const qthber::GeoPosition& home,
                                                  ChartOrder order);

}  // namespace callsign
