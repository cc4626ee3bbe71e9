#include "engine/wgs84.h"
#include "tests/tablerows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tablerows::PrintTo;

using qthber::GeoPosition;

struct GeodesicCase {
    const char* name;
    GeoPosition home, target;  // lon, lat
    double km, azimuth, reverse;
    double kmTolerance, degTolerance;
};

class Wgs84GeodesicTable : public testing::TestWithParam<GeodesicCase> {};

TEST_P(Wgs84GeodesicTable, MatchesThePublishedGeodesic) {
    const GeodesicCase& c = GetParam();
    const qthber::GeodesicFigures f = qthber::Wgs84Geodesic(c.home, c.target);
    EXPECT_NEAR(static_cast<double>(f.DistanceKm), c.km, c.kmTolerance);
    EXPECT_NEAR(static_cast<double>(f.AzimuthDeg), c.azimuth, c.degTolerance);
    EXPECT_NEAR(static_cast<double>(f.ReverseAzimuthDeg), c.reverse, c.degTolerance);
}

constexpr long double Dms(long double d, long double m, long double s) {
    return d + m / 60 + s / 3600;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, Wgs84GeodesicTable, testing::Values(
    // GeodSolve's manual: JFK 40:38:23N 073:46:44W to Changi 01:21:33N 103:59:22E gives
    // azi1 003:18:29.9, azi2 177:29:09.2, s12 15347628 m (0.1" is 2.8e-5 degrees).
    GeodesicCase{"JfkToSingapore", {-Dms(73, 46, 44), Dms(40, 38, 23)},
                 {Dms(103, 59, 22), Dms(1, 21, 33)},
                 15347.628, Dms(3, 18, 29.9), Dms(177, 29, 9.2) + 180, 0.0005, 3e-5},
    // GeographicLib's Geodesic example: JFK (40.6, -73.8) to LHR (51.6, -0.5), 5.55176e+06 m;
    // the way back from Heathrow leaves west-north-west, so above 180.
    GeodesicCase{"JfkToHeathrow", {-73.8L, 40.6L}, {-0.5L, 51.6L},
                 5551.76, 51.1988828, 287.8217767, 0.005, 1e-6},
    // Two points 300 m apart just north of JO43VX's centre: true bearing about 358.15, a
    // west-of-north azimuth that GeographicLib reports as -1.85.
    GeodesicCase{"ThreeHundredMetres", {9.791666667L, 53.979166667L}, {9.791519041L, 53.981860567L},
                 0.300, 358.15, 178.1498806, 1e-6, 1e-6},
    // Half the meridian: the equator's antipode is reached over the pole, straight north, and
    // the way back starts north as well (180 + 180 wraps to 0).
    GeodesicCase{"EquatorialAntipodes", {0, 0}, {180, 0},
                 20003.9314586, 0, 0, 1e-6, 1e-9}),
    tablerows::RowName<GeodesicCase>);
// clang-format on

// GeographicLib gives coincident points azimuths of 180 (or of the longitudes' difference at a
// pole); here they have no direction at all.
TEST(Wgs84Geodesic, CoincidentPositionsGiveZeros) {
    const GeoPosition pairs[][2] = {
        {{10, 20}, {10, 20}}, {{40, 90}, {-130, 90}}, {{180, 0}, {-180, 0}}};
    for (const auto& p : pairs) {
        const qthber::GeodesicFigures f = qthber::Wgs84Geodesic(p[0], p[1]);
        EXPECT_EQ(f.DistanceKm, 0);
        EXPECT_EQ(f.AzimuthDeg, 0);
        EXPECT_EQ(f.ReverseAzimuthDeg, 0);
    }
}

}  // namespace
