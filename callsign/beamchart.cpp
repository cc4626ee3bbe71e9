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

const std::string& RowPrefix(const ChartRow& row) {
    return row.Area ? row.Area->ChartPrefix : row.Place->MainPrefix;
}

std::vector<ChartRow> BeamChartRows(const CountryData& data, const qthber::GeoPosition& home,
                                    ChartOrder order, const CallAreaTable* areas) {
    std::vector<ChartRow> rows;
    rows.reserve(data.Entities.size() + (areas ? areas->Areas.size() : 0));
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
    // After every entity row, so that sorting by prefix keeps each entity's areas behind it.
    if (areas != nullptr) {
        const std::size_t entities = rows.size();
        for (const CallArea& area : areas->Areas) {
            const auto entity = std::find_if(
                rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(entities),
                [&](const ChartRow& r) { return r.Place->MainPrefix == area.EntityPrefix; });
            if (entity == rows.begin() + static_cast<std::ptrdiff_t>(entities)) continue;
            ChartRow row = *entity;
            row.Area = &area;
            row.Figures = qthber::PathFiguresBetween(home, area.Centre);
            row.LongPath = qthber::LongPath(row.Figures.Path);
            rows.push_back(row);
        }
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
