#include "callsign/beamchart.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/longpath.h"

namespace callsign {
namespace {

std::string_view SortPrefix(const Entity& e) {
    std::string_view p = e.MainPrefix;
    if (!p.empty() && p[0] == '*') p.remove_prefix(1);
    return p;
}

}  // namespace

std::vector<ChartRow> BeamChartRows(const CountryData& data, const qthber::GeoPosition& home,
                                    ChartOrder order) {
    std::vector<ChartRow> rows;
    rows.reserve(data.Entities.size());
    for (std::size_t i = 0; i < data.Entities.size(); ++i) {
        const Entity& e = data.Entities[i];
        ChartRow row;
        row.Place = &e;
        row.Entry.EntityIndex = static_cast<std::uint32_t>(i);
        row.Entry.Cq = e.Cq;
        row.Entry.Itu = e.Itu;
        std::strncpy(row.Entry.Continent, e.Continent.c_str(), 2);
        row.Entry.Position = e.Position;
        row.Figures = qthber::PathFiguresBetween(home, e.Position);
        row.LongPath = qthber::LongPath(row.Figures.Path);
        rows.push_back(row);
    }
    const auto byPrefix = [](const ChartRow& a, const ChartRow& b) {
        return SortPrefix(*a.Place) < SortPrefix(*b.Place);
    };
    std::stable_sort(rows.begin(), rows.end(), byPrefix);
    if (order == ChartOrder::Bearing) {
        std::stable_sort(rows.begin(), rows.end(), [](const ChartRow& a, const ChartRow& b) {
            return a.Figures.Path.BearingDeg < b.Figures.Path.BearingDeg;
        });
    } else if (order == ChartOrder::Km) {
        std::stable_sort(rows.begin(), rows.end(), [](const ChartRow& a, const ChartRow& b) {
            return a.Figures.Path.DistanceKm < b.Figures.Path.DistanceKm;
        });
    }
    return rows;
}

}  // namespace callsign
