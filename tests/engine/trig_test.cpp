#include "engine/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/formatfixed.h"
#include "tests/tablerows.h"

using namespace qthber;

namespace {

using tablerows::PrintTo;

struct ArcCosCase {
    const char* name;
    long double x;
    long double expected;
    long double tolerance;
};

class ArcCosDegTable : public testing::TestWithParam<ArcCosCase> {};

TEST_P(ArcCosDegTable, ClampsAndKeepsTheShortPiOffset) {
    const ArcCosCase& c = GetParam();
    EXPECT_NEAR(static_cast<double>(ArcCosDeg(c.x)), static_cast<double>(c.expected),
                static_cast<double>(c.tolerance));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Arguments, ArcCosDegTable, testing::Values(
    ArcCosCase{"One", 1, 0, 0},
    ArcCosCase{"AboveOne", 1.5L, 0, 0},
    ArcCosCase{"MinusOne", -1, 180, 0},
    ArcCosCase{"BelowMinusOne", -2, 180, 0},
    ArcCosCase{"Zero", 0, 90, 1e-15L},
    ArcCosCase{"Half", 0.5L, 59.9999994883L, 1e-10L},
    ArcCosCase{"MinusHalf", -0.5L, 120.0000005117L, 1e-10L},
    // Just inside the clamps the 3.1415926 right angle shows: slightly below 0, above 180.
    ArcCosCase{"JustBelowOne", 0.999999999999999999L, -0.00000146L, 1e-8L},
    ArcCosCase{"JustAboveMinusOne", -0.999999999999999999L, 180.00000146L, 1e-8L}),
    tablerows::RowName<ArcCosCase>);
// clang-format on

TEST(SinCosDeg, UseTheDecimalPiConstant) {
    EXPECT_NEAR(static_cast<double>(SinDeg(180)), 5.3589793e-8, 1e-15);
    EXPECT_NEAR(static_cast<double>(CosDeg(90)), 2.6794897e-8, 1e-15);
}

struct PathCase {
    const char* name;
    long double lon1, lat1, lon2, lat2;
    const char* km;
    const char* bearing;
};

class GreatCirclePathTable : public testing::TestWithParam<PathCase> {};

TEST_P(GreatCirclePathTable, DistancesAndBearingsToFourDecimals) {
    const PathCase& c = GetParam();
    long double km = -1, bearing = -1;
    GreatCirclePath(c.lon1, c.lat1, c.lon2, c.lat2, km, bearing);
    EXPECT_EQ(FormatFixed4(km), c.km);
    EXPECT_EQ(FormatFixed4(bearing), c.bearing);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Paths, GreatCirclePathTable, testing::Values(
    PathCase{"East", 10, 50, 20, 50, "713.8364", "86.1658"},
    PathCase{"West", 20, 50, 10, 50, "713.8364", "273.8342"},
    PathCase{"QuarterEquator", 0, 0, 90, 0, "10002.2498", "90.0000"},  // not 10002.25: short pi
    PathCase{"DateLineWest", -170, 0, 170, 0, "2222.7227", "270.0000"},
    PathCase{"DateLineEast", 170, 0, -170, 0, "2222.7227", "90.0000"},
    PathCase{"Antipodes", -90, 0, 90, 0, "20004.4998", "90.0000"},  // antipodes raise nothing
    PathCase{"ShortWest", 0, 51.5L, -0.25L, 51.5L, "17.2958", "270.0978"}),
    tablerows::RowName<PathCase>);
// clang-format on

struct PointCase {
    const char* name;
    long double lon, lat;
};

class GreatCirclePathZeroArc : public testing::TestWithParam<PointCase> {};

TEST_P(GreatCirclePathZeroArc, GivesZeroDistanceAndBearingWithoutDividing) {
    long double km = -1, bearing = -1;
    GreatCirclePath(GetParam().lon, GetParam().lat, GetParam().lon, GetParam().lat, km, bearing);
    EXPECT_EQ(km, 0);
    EXPECT_EQ(bearing, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Points, GreatCirclePathZeroArc, testing::Values(
    PointCase{"Equator", 10, 0},
    PointCase{"LocatorCentre", 9.7916666666666666667L, 53.979166666666666667L},
    PointCase{"London", -0.25L, 51.5L},
    PointCase{"NorthPole", 0, 90},
    PointCase{"SouthPoleAtDateLine", 180, -90}),
    tablerows::RowName<PointCase>);
// clang-format on

// The path in the very order of its definition, every sine and cosine called where it is named:
// GreatCirclePath computes each only once and must give the same bits.
void PathAsDefined(long double lon1, long double lat1, long double lon2, long double lat2,
                   long double& km, long double& bearing) {
    const long double delta = lon2 - lon1;
    const long double c =
        (SinDeg(lat1) * SinDeg(lat2)) + (CosDeg(lat1) * CosDeg(lat2)) * CosDeg(delta);
    const long double d = ArcCosDeg(c);
    if (!(d > 0)) {
        km = 0;
        bearing = 0;
        return;
    }
    km = d * kKmPerDegree;
    const long double q = (SinDeg(lat2) - SinDeg(lat1) * CosDeg(d)) / (CosDeg(lat1) * SinDeg(d));
    const long double u = ArcCosDeg(q);
    bearing = SinDeg(delta) >= 0 ? u : 360 - u;
}

TEST(GreatCirclePath, ReusedSinesGiveTheBitsOfTheDefinition) {
    std::uint64_t state = 2024;
    auto unit = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long double>(state >> 11) / (1ULL << 53);
    };
    for (int i = 0; i < 100000; ++i) {
        const long double lon1 = unit() * 360 - 180, lat1 = unit() * 180 - 90;
        long double lon2 = unit() * 360 - 180, lat2 = unit() * 180 - 90;
        if (i % 4 == 0) {  // short paths, down to a few metres, where the arc nears zero
            lon2 = lon1 + (unit() - 0.5L) * 1e-3L;
            lat2 = lat1 + (unit() - 0.5L) * 1e-3L;
        }
        long double km = 0, bearing = 0, refKm = 0, refBearing = 0;
        GreatCirclePath(lon1, lat1, lon2, lat2, km, bearing);
        PathAsDefined(lon1, lat1, lon2, lat2, refKm, refBearing);
        ASSERT_EQ(std::memcmp(&km, &refKm, 10), 0) << i;
        ASSERT_EQ(std::memcmp(&bearing, &refBearing, 10), 0) << i;
    }
}

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// One sincosl per angle must give what sinl and cosl give: around the radian pi/4 where the
// argument reduction starts (45.00000077 degrees with the decimal pi), each quadrant's edge, zeros,
// whole turns and angles far beyond any path's, then a sweep over every angle a path can hand it.
TEST(SinCosDeg, GiveTheBitsOfSinDegAndCosDeg) {
    std::vector<long double> angles = {0.0L,   45.0L,  45.0000007676L, 45.00000076762L, 90.0L,
                                       135.0L, 180.0L, 270.0L,         360.0L,          720.0L,
                                       1e-30L, 1e6L,   1e300L};
    for (const long double a : std::vector<long double>(angles)) {
        angles.push_back(-a);
        angles.push_back(std::nextafter(a, 1e4000L));
        angles.push_back(std::nextafter(a, -1e4000L));
    }
    std::uint64_t state = 45;
    for (int i = 0; i < 500000; ++i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        angles.push_back(static_cast<long double>(state >> 11) / (1ULL << 53) * 1440 - 720);
    }
    for (const long double a : angles) {
        const SinCos sc = SinCosDeg(a);
        ASSERT_TRUE(SameBits(sc.Sin, SinDeg(a))) << static_cast<double>(a);
        ASSERT_TRUE(SameBits(sc.Cos, CosDeg(a))) << static_cast<double>(a);
    }
}

// Both ways in one pass must give each way's own bits: poles, the antimeridian (and longitudes
// beyond it, never normalised), no arc, antipodes, exact cell edges, then random paths, a
// quarter of them a few metres short.
TEST(GreatCirclePathBothWays, GivesTheBitsOfEachWay) {
    struct Ends {
        long double lon1, lat1, lon2, lat2;
    };
    std::vector<Ends> paths = {{0, 90, 0, -90},
                               {13, 90, 13, 90},
                               {180, -90, -180, 90},
                               {10, 90, -170, 89},
                               {179.5L, 0, -179.5L, 0},
                               {180, 10, -180, 10},
                               {-180, 0, 180, 0},
                               {190, 20, -190, -20},
                               {10, 50, 10, 50},
                               {10, 50, 10.000000001L, 50},
                               {0, 0, 180, 0},
                               {10, 50, -170, -50},
                               {13.375L, 52.5208333L, -166.625L, -52.5208333L},
                               {0, 0, 0, 0},
                               {-0.0L, -0.0L, 0, 0},
                               {2, 1, 4, 2},
                               {-180, -90, 180, 90},
                               {0.0833333333L, 0.0416666667L, 20, 10},
                               {360, 45, 0, 45},
                               {-360, -45, 720, 45}};
    std::uint64_t state = 37;
    auto unit = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long double>(state >> 11) / (1ULL << 53);
    };
    for (int i = 0; i < 200000; ++i) {
        const long double lon1 = unit() * 360 - 180, lat1 = unit() * 180 - 90;
        const bool near = i % 4 == 0;
        paths.push_back({lon1, lat1, near ? lon1 + (unit() - 0.5L) * 1e-4L : unit() * 360 - 180,
                         near ? lat1 + (unit() - 0.5L) * 1e-4L : unit() * 180 - 90});
    }
    for (const Ends& p : paths) {
        long double km = 0, bearing = 0, backKm = 0, back = 0;
        GreatCirclePath(p.lon1, p.lat1, p.lon2, p.lat2, km, bearing);
        GreatCirclePath(p.lon2, p.lat2, p.lon1, p.lat1, backKm, back);
        const PathThereAndBack both = GreatCirclePathBothWays(p.lon1, p.lat1, p.lon2, p.lat2);
        const auto where = [&p] {
            return std::to_string(static_cast<double>(p.lon1)) + " " +
                   std::to_string(static_cast<double>(p.lat1)) + " " +
                   std::to_string(static_cast<double>(p.lon2)) + " " +
                   std::to_string(static_cast<double>(p.lat2));
        };
        ASSERT_TRUE(SameBits(both.DistanceKm, km)) << where();
        ASSERT_TRUE(SameBits(both.DistanceKm, backKm)) << where();
        ASSERT_TRUE(SameBits(both.BearingDeg, bearing)) << where();
        ASSERT_TRUE(SameBits(both.ReverseBearingDeg, back)) << where();
    }
}

// Haversine distance and atan2 course: another formula, so a wrong sign, quadrant or term in
// GreatCirclePath shows. The held 3.1415926 and right angle move figures by well under a metre
// and a thousandth of a degree; near a pole, at the antipodes or over metres the course is
// not well-defined enough to compare, so those points are left out.
TEST(GreatCirclePath, AgreesWithHaversineAndAtan2) {
    std::uint64_t state = 7;
    auto unit = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long double>(state >> 11) / (1ULL << 53);
    };
    constexpr long double kRad = 3.14159265358979323846264L / 180;
    int compared = 0;
    while (compared < 20000) {
        const long double lon1 = unit() * 360 - 180, lat1 = unit() * 170 - 85;
        const long double lon2 = unit() * 360 - 180, lat2 = unit() * 170 - 85;
        const long double p1 = lat1 * kRad, p2 = lat2 * kRad, dl = (lon2 - lon1) * kRad;
        const long double h = std::pow(std::sin((p2 - p1) / 2), 2) +
                              std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
        const long double arc = 2 * std::asin(std::sqrt(h)) / kRad;
        if (arc < 1 || arc > 175) continue;
        long double course =
            std::atan2(std::sin(dl) * std::cos(p2),
                       std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) /
            kRad;
        if (course < 0) course += 360;
        // Read back through an arccosine, a course near due north or south is ill-conditioned.
        if (std::fabs(course - 180) > 178 || std::fabs(course - 180) < 2) continue;
        long double km = 0, bearing = 0;
        GreatCirclePath(lon1, lat1, lon2, lat2, km, bearing);
        ASSERT_NEAR(static_cast<double>(km), static_cast<double>(arc * kKmPerDegree), 1e-3)
            << lon1 << "/" << lat1 << " -> " << lon2 << "/" << lat2;
        ASSERT_NEAR(static_cast<double>(bearing), static_cast<double>(course), 1e-3)
            << lon1 << "/" << lat1 << " -> " << lon2 << "/" << lat2;
        ++compared;
    }
}

// Latitudes come back again and again (a locator centre has one of 4320): the figures of a
// latitude met before must be those of the definition, also while two threads meet the same ones
// and after more distinct latitudes than are remembered have come by.
TEST(GreatCirclePath, LatitudesMetBeforeGiveTheBitsOfTheDefinition) {
    const auto run = [](std::uint64_t seed, int* failures) {
        std::uint64_t state = seed;
        auto unit = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<long double>(state >> 11) / (1ULL << 53);
        };
        const auto latitude = [&](int i) {
            if (i < 20000) return unit() * 180 - 90;  // more than the table holds
            const long double grid[] = {0.0L, -0.0L, 90, -90, 45, 52.5208333333L, -33.9L};
            const int k = static_cast<int>(unit() * 400);
            return k < 7 ? grid[k] : -90 + (k + 0.5L) / 24 * 10;
        };
        for (int i = 0; i < 60000; ++i) {
            const long double lon1 = unit() * 360 - 180, lon2 = unit() * 360 - 180;
            const long double lat1 = latitude(i), lat2 = latitude(i);
            long double km = 0, bearing = 0, refKm = 0, refBearing = 0;
            GreatCirclePath(lon1, lat1, lon2, lat2, km, bearing);
            PathAsDefined(lon1, lat1, lon2, lat2, refKm, refBearing);
            if (!SameBits(km, refKm) || !SameBits(bearing, refBearing)) ++*failures;
        }
    };
    int failures[2] = {0, 0};
    std::thread other(run, 11, &failures[1]);
    run(12, &failures[0]);
    other.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
}

}  // namespace
