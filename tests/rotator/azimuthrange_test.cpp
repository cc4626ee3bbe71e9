// Which equivalent of a bearing a rotator is sent, for the usual ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "rotator/azimuthrange.h"

using rotator::AzimuthForBearing;
using rotator::AzimuthRange;

namespace {

struct MappingCase {
    AzimuthRange range;
    double current;
    double bearing;
    double expected;
    rotator::Way way = rotator::Way::Shorter;
};

void PrintTo(const MappingCase& c, std::ostream* os) {
    *os << c.range.Min << ".." << c.range.Max << " at " << c.current << ", bearing " << c.bearing;
}

class AzimuthMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(AzimuthMapping, NearestEquivalentInsideTheRange) {
    const MappingCase& c = GetParam();
    EXPECT_NEAR(AzimuthForBearing(c.bearing, c.range, c.current, c.way), c.expected, 1e-9);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ranges, AzimuthMapping, ::testing::Values(
    // -180..180: the western half is sent negative; 180 has two ends to choose from.
    MappingCase{{-180, 180},    0, 290.8,  -69.2},
    MappingCase{{-180, 180},    0,  69.2,   69.2},
    MappingCase{{-180, 180},  170, 180.0,  180.0},
    MappingCase{{-180, 180}, -170, 180.0, -180.0},
    MappingCase{{-180, 180},   90, 360.0,    0.0},
    // 0..360: north is 0 or 360, whichever end the rotator stands nearer.
    MappingCase{{0, 360},      10,   0.0,    0.0},
    MappingCase{{0, 360},     350,   0.0,  360.0},
    MappingCase{{0, 360},       0, -10.0,  350.0},
    MappingCase{{0, 360},       0, 290.8,  290.8},
    // 0..450: the overlap 0..90 / 360..450 is reached the shorter way from where it stands.
    MappingCase{{0, 450},       0,  45.0,   45.0},
    MappingCase{{0, 450},     200,  45.0,   45.0},
    MappingCase{{0, 450},     300,  45.0,  405.0},
    MappingCase{{0, 450},     440,  45.0,  405.0},
    MappingCase{{0, 450},     440,  90.0,  450.0},
    MappingCase{{0, 450},     440, 100.0,  100.0},
    MappingCase{{0, 450},     420, 290.8,  290.8},
    // Hamlib's dummy, -180..450: three equivalents of north.
    MappingCase{{-180, 450},  200,   0.0,  360.0},
    MappingCase{{-180, 450},  -20, 350.0,  -10.0},
    // A gap (0..350): a bearing inside it goes to the nearer end.
    MappingCase{{0, 350},     100, 352.0,  350.0},
    MappingCase{{0, 350},     100, 358.0,    0.0}));
// clang-format on

// Turning the other way round an overlap: the other of its two equivalents; where there is only
// one, that one.
// clang-format off
INSTANTIATE_TEST_SUITE_P(OtherWay, AzimuthMapping, ::testing::Values(
    MappingCase{{0, 450},     300,  45.0,   45.0, rotator::Way::Other},
    MappingCase{{0, 450},      10,  45.0,  405.0, rotator::Way::Other},
    MappingCase{{0, 450},      45,  45.0,  405.0, rotator::Way::Other},
    MappingCase{{0, 450},     200, 180.0,  180.0, rotator::Way::Other},
    MappingCase{{-180, 180},  170, 180.0, -180.0, rotator::Way::Other},
    MappingCase{{0, 350},     100, 352.0,  350.0, rotator::Way::Other}));
// clang-format on

TEST(AzimuthRange, OnlyFiniteRangesWithinTwoTurnsAreSane) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        AzimuthRange range;
        bool sane;
    };
    for (const Case& c : {Case{{-180, 450}, true}, Case{{-360, 720}, true}, Case{{0, 1}, true},
                          Case{{-1e30, 1e30}, false}, Case{{nan, nan}, false},
                          Case{{0, nan}, false}, Case{{nan, 360}, false}, Case{{-inf, 360}, false},
                          Case{{0, 720.5}, false}, Case{{360, 0}, false}, Case{{90, 90}, false}})
        EXPECT_EQ(rotator::IsSaneRange(c.range), c.sane) << c.range.Min << ".." << c.range.Max;
}

TEST(AzimuthRange, UserLimitNarrowsAndMayLeaveNothing) {
    using rotator::Narrowed;
    EXPECT_EQ(Narrowed({-180, 450}, std::nullopt), (AzimuthRange{-180, 450}));
    EXPECT_EQ(Narrowed({-180, 450}, AzimuthRange{0, 360}), (AzimuthRange{0, 360}));
    EXPECT_EQ(Narrowed({0, 360}, AzimuthRange{-90, 90}), (AzimuthRange{0, 90}));
    EXPECT_EQ(Narrowed({0, 360}, AzimuthRange{400, 450}), std::nullopt);
}

TEST(NormalBearing, AnyAzimuthBecomesZeroUpToBelow360) {
    EXPECT_DOUBLE_EQ(rotator::NormalBearing(-69.2), 360.0 - 69.2);
    EXPECT_DOUBLE_EQ(rotator::NormalBearing(405.0), 45.0);
    EXPECT_DOUBLE_EQ(rotator::NormalBearing(360.0), 0.0);
    EXPECT_DOUBLE_EQ(rotator::NormalBearing(-1e-20), 0.0);
}

}  // namespace
