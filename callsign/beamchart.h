// The beam-heading chart: every entity of the country file with its bearing and distance from
// home, the short and the long way round.
#pragma once

#include <vector>

#include "callsign/callareas.h"
#include "callsign/countrydata.h"
#include "engine/pathfigures.h"

namespace callsign {

enum class ChartOrder { Prefix, Bearing, Km };

struct ChartRow {
    const Entity* Place = nullptr;
    Match Entry;  // the entity's own zones and centre, as a lookup of its main prefix would give
    const CallArea* Area = nullptr;  // a row of one of the entity's call areas
    qthber::PathFigures Figures;     // home -> the entity's (or area's) centre and back
    qthber::PathResult LongPath;
};

// One row per entity, and with areas one more per call area of the entities it has. By prefix:
// in the order of the main prefixes, a "*" not counting, an entity's areas after it in the
// table's order; by bearing or distance: ascending, ties in prefix order.
[[nodiscard]] std::vector<ChartRow> BeamChartRows(const CountryData& data,
                                                  const qthber::GeoPosition& home, ChartOrder order,
                                                  const CallAreaTable* areas = nullptr);

// The row's prefix: the area's ("W6") or the entity's main prefix ("*IT9").
[[nodiscard]] const std::string& RowPrefix(const ChartRow& row);

}  // namespace callsign
