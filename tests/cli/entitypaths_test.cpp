#include "cli/entitypaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

bool SameFigures(const qthber::PathFigures& a, const qthber::PathFigures& b) {
    return a.HomeOk == b.HomeOk && a.TargetOk == b.TargetOk && SameBits(a.Home.Lon, b.Home.Lon) &&
           SameBits(a.Home.Lat, b.Home.Lat) && SameBits(a.Target.Lon, b.Target.Lon) &&
           SameBits(a.Target.Lat, b.Target.Lat) && SameBits(a.Path.DistanceKm, b.Path.DistanceKm) &&
           SameBits(a.Path.BearingDeg, b.Path.BearingDeg) &&
           SameBits(a.Reverse.DistanceKm, b.Reverse.DistanceKm) &&
           SameBits(a.Reverse.BearingDeg, b.Reverse.BearingDeg);
}

// Places met again and again, from two threads at once, from homes and places that differ only in
// the last bit or in the sign of a zero, with more pairs than the table holds: every answer must be
// the one computed afresh for those two positions.
TEST(EntityPaths, GivesTheFiguresOfThePathBetweenEveryTime) {
    std::vector<qthber::GeoPosition> places(300);
    for (std::size_t i = 0; i < places.size(); ++i) {
        places[i] = {static_cast<long double>(i) * 1.2L - 180,
                     static_cast<long double>(i % 180) - 89.5L};
    }
    places[1] = {places[0].Lon, std::nextafter(places[0].Lat, 90.0L)};
    places[2] = {-0.0L, 0.0L};
    places[3] = {0.0L, 0.0L};
    const qthber::GeoPosition homes[] = {{13.375L, 52.5208333L},
                                         {13.375L, std::nextafter(52.5208333L, 90.0L)},
                                         {0.0L, 0.0L},
                                         {-0.0L, -0.0L},
                                         {-166.625L, -52.5208333L}};
    const cli::EntityPaths paths;
    const auto run = [&](std::uint64_t seed, int* failures) {
        for (int i = 0; i < 30000; ++i) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            const qthber::GeoPosition& home = homes[(seed >> 20) % std::size(homes)];
            const qthber::GeoPosition& place = places[(seed >> 40) % places.size()];
            if (!SameFigures(paths.Between(home, place), qthber::PathFiguresBetween(home, place)))
                ++*failures;
        }
    };
    int failures[2] = {0, 0};
    std::thread other(run, 1, &failures[1]);
    run(2, &failures[0]);
    other.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
}

}  // namespace
