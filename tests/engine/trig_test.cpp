#include "engine/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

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

}  // namespace
