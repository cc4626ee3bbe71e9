// Where a rotator is sent for its antenna to point to a bearing: the offset, the deadband, the
// other way round, inside the range whatever the offset.
#include <gtest/gtest.h>

#include <optional>

#include "rotator/turnplan.h"

using rotator::AzimuthRange;
using rotator::PlanTurn;
using rotator::TurnSettings;
using rotator::Way;

namespace {

struct PlanCase {
    AzimuthRange range;
    double offset;
    double current;
    double bearing;
    std::optional<double> expected;  // none: no command
};

void PrintTo(const PlanCase& c, std::ostream* os) {
    *os << c.range.Min << ".." << c.range.Max << " offset " << c.offset << " at " << c.current
        << ", bearing " << c.bearing;
}

class Offsets : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Offsets, BearingPlusOffsetInsideTheRange) {
    const PlanCase& c = GetParam();
    TurnSettings settings;
    settings.Offset = c.offset;
    const std::optional<double> sent =
        PlanTurn(c.bearing, Way::Shorter, c.range, c.current, std::nullopt, settings);
    ASSERT_EQ(sent.has_value(), c.expected.has_value());
    if (sent) {
        EXPECT_NEAR(*sent, *c.expected, 1e-9);
        EXPECT_GE(*sent, c.range.Min);
        EXPECT_LE(*sent, c.range.Max);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Offsets, ::testing::Values(
    PlanCase{{0, 360},       0,    0,  90,  90},
    PlanCase{{0, 360},      10,    0,  90, 100},
    PlanCase{{0, 360},     -10,  100,  90,  80},
    // Past the end: 355 + 10 is 365, sent as 5; 5 - 20 is -15, sent as 345.
    PlanCase{{0, 360},      10,    0, 355,   5},
    PlanCase{{0, 360},     -20,  300,   5, 345},
    PlanCase{{-180, 180},   10,    0, 175, -175},
    PlanCase{{-180, 180}, -180,   10,   0, 180},
    PlanCase{{-180, 180},  180,  -90,   0, -180},
    PlanCase{{0, 450},     100,  400, 340, 440},
    PlanCase{{0, 450},     100,  400, 355,  95},
    PlanCase{{0, 450},     100,   10, 300,  40},
    // Into a gap (0..350): the nearer end, never beyond it.
    PlanCase{{0, 350},      10,  100, 342, 350},
    PlanCase{{0, 350},     -10,  100,   8,   0},
    // The antenna already there (rotator at bearing + offset): nothing to send.
    PlanCase{{0, 360},      30,  120,  90, std::nullopt},
    PlanCase{{0, 360},     -30,  350,  20, std::nullopt}));
// clang-format on

TEST(Deadband, OnlyAStandingRotatorNearTheTargetStays) {
    TurnSettings settings;  // 2 degrees
    const AzimuthRange range{0, 450};
    struct Case {
        double current;
        std::optional<double> goingTo;
        double bearing;
        std::optional<double> expected;
    };
    // clang-format off
    const Case cases[] = {
        {100,   std::nullopt, 101.9, std::nullopt},
        {100,   100.5,         98.0, std::nullopt},
        {100,   std::nullopt, 102.5, 102.5},
        {359.5, std::nullopt,   1.0, std::nullopt},  // across north
        {100,   200.0,        101.0, 101.0},         // under way elsewhere: sent
        {405,   std::nullopt,  45.0, std::nullopt},  // the same bearing the other turn round
    };
    // clang-format on
    for (const Case& c : cases) {
        const std::optional<double> sent =
            PlanTurn(c.bearing, Way::Shorter, range, c.current, c.goingTo, settings);
        EXPECT_EQ(sent, c.expected) << "at " << c.current << " to " << c.bearing;
    }
    settings.Deadband = 0.0;
    EXPECT_EQ(PlanTurn(100.5, Way::Shorter, range, 100, std::nullopt, settings), 100.5);
}

TEST(OtherWay, IsSentWhateverTheDeadband) {
    TurnSettings settings;
    settings.Deadband = 10.0;
    EXPECT_EQ(PlanTurn(45, Way::Other, {0, 450}, 45, std::nullopt, settings), 405.0);
    EXPECT_EQ(PlanTurn(45, Way::Other, {0, 450}, 300, std::nullopt, settings), 45.0);
}

}  // namespace
