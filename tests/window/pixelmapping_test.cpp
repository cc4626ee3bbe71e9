// Degrees to drawing-layer pixels and back, in both map modes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "mainwindow/pixelmapping.h"
#include "toolkit/toolkiterror.h"

namespace {

// Checks the conversion between degrees and pixels in both directions, for the world map and the
// Europe map. Tables of named cases drive the parameterised tests: positions go to pixels and are
// then rounded, and whole pixels go back to degrees. The rounding step is also tested alone, for
// halves, for the 32-bit limits and for the error beyond them. A final sweep chains both
// directions and expects to arrive at the pixel it started from.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
    // GoogleTest appends this to the test's name, so each name in a table must be unique and free
    // of spaces and punctuation.
    return info.param.name;
}

struct ToPixelCase {
    const char* name;
    long double lon, lat;
    int worldX, worldY;
    int europeX, europeY;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name on
// failure instead of its raw bytes.
void PrintTo(const ToPixelCase& c, std::ostream* os) { *os << c.name; }

class PositionToPixelThenRound : public testing::TestWithParam<ToPixelCase> {};

TEST_P(PositionToPixelThenRound, GivesThePixelOfBothMaps) {
    const ToPixelCase& c = GetParam();
    const PixelPoint world = PositionToPixel({c.lon, c.lat}, MapMode::WorldMode);
    // The world map has 2 pixels per degree: longitude 9.791667 gives 2 x 189.791667 = 379.583334,
    // which rounds to 380.
    EXPECT_EQ(RoundPixel(world.X), c.worldX);
    EXPECT_EQ(RoundPixel(world.Y), c.worldY);
    const PixelPoint europe = PositionToPixel({c.lon, c.lat}, MapMode::EuropeMode);
    // The Europe map has 8 pixels per degree from 20 W: longitude -20.0625 gives -0.5, which
    // rounds to -1, a column left of the map.
    EXPECT_EQ(RoundPixel(europe.X), c.europeX);
    EXPECT_EQ(RoundPixel(europe.Y), c.europeY);
}

// The Europe rows follow the Europe map: Y = 8 (77 - Lat), with no folding north of 77 degrees.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Positions, PositionToPixelThenRound, testing::Values(
    ToPixelCase{"Origin", 0, 0, 360, 180, 160, 616},
    ToPixelCase{"Jo43vx", 9.791667L, 53.979167L, 380, 72, 238, 184},
    ToPixelCase{"NorthWestCorner", -180, 90, 0, 0, -1280, -104},
    ToPixelCase{"SouthEastCorner", 180, -90, 720, 360, 1600, 1336},
    ToPixelCase{"EuropeTopLeft", -20, 77, 320, 26, 0, 0},
    ToPixelCase{"EuropeBottomRight", 70, 32, 500, 116, 720, 360},
    ToPixelCase{"FirstWorldPixelCentre", -179.75L, 89.75L, 1, 1, -1278, -102},
    ToPixelCase{"JustWestOfEurope", -20.0625L, 52.0625L, 320, 76, -1, 200},
    ToPixelCase{"NorthOfEurope", 10, 80, 380, 20, 240, -24},
    ToPixelCase{"InsideEuropeNorth", 10, 74, 380, 32, 240, 24}),
    CaseName<ToPixelCase>);
// clang-format on

TEST(PixelMapping, UnroundedValuesKeepTheirFractions) {
    const PixelPoint world = PositionToPixel({9.791667L, 53.979167L}, MapMode::WorldMode);
    // A tolerance is needed because decimals such as 9.791667 have no exact binary form.
    EXPECT_NEAR(double(world.X), 379.583334, 1e-9);
    EXPECT_NEAR(double(world.Y), 72.041666, 1e-9);
    const PixelPoint europe = PositionToPixel({9.791667L, 53.979167L}, MapMode::EuropeMode);
    EXPECT_NEAR(double(europe.X), 238.333336, 1e-9);
    EXPECT_NEAR(double(europe.Y), 184.166664, 1e-9);
    // Exactly on the Europe map's top edge: row +0, so the rounded text never reads "-0".
    const PixelPoint top = PositionToPixel({-20, 77}, MapMode::EuropeMode);
    // An equality check could not tell the two zeros apart, since -0.0 == 0.0; only the sign bit
    // shows the difference.
    EXPECT_FALSE(std::signbit(top.Y));
}

struct RoundCase {
    const char* name;
    long double value;
    int expected;
};
void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }

class RoundPixelHalves : public testing::TestWithParam<RoundCase> {};

// The -1278.5 row tells this rule from rounding half to even, which would give -1278 instead of
// -1279.
TEST_P(RoundPixelHalves, GoAwayFromZero) {
    EXPECT_EQ(RoundPixel(GetParam().value), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, RoundPixelHalves, testing::Values(
    RoundCase{"PlusHalf", 0.5L, 1},
    RoundCase{"MinusHalf", -0.5L, -1},
    RoundCase{"HalfAbove199", 199.5L, 200},
    RoundCase{"Jo43vxColumn", 379.583334L, 380},
    RoundCase{"MinusBelowHalf", -0.4L, 0},
    RoundCase{"JustBelowHalf", 0.4999L, 0},
    RoundCase{"NegativeHalf", -1278.5L, -1279},
    RoundCase{"Int32Max", 2147483647.0L, 2147483647},
    RoundCase{"Int32Min", -2147483648.0L, -2147483647 - 1}),
    CaseName<RoundCase>);
// clang-format on

TEST(PixelMapping, RoundPixelOutside32BitsIsAToolkitError) {
    // The limit applies to the rounded value: 2147483647.5 becomes 2147483648, one past the
    // largest int, and the message quotes that number in full, without an exponent.
    const struct {
        long double value;
        const char* message;
    } cases[] = {
        {2147483647.5L, "'2147483648' ist kein gültiger Integerwert"},
        {-2147483648.5L, "'-2147483649' ist kein gültiger Integerwert"},
        {1e30L, "'1000000000000000000000000000000' ist kein gültiger Integerwert"},
    };
    for (const auto& c : cases) {
        try {
            RoundPixel(c.value);
            // Reached only when nothing was thrown; without it a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error for " << double(c.value);
        } catch (const ToolkitError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(RoundPixel(std::numeric_limits<long double>::infinity()), ToolkitError);
    // NaN compares false with both limits, so a plain "too small or too large" test would let it
    // through.
    EXPECT_THROW(RoundPixel(std::numeric_limits<long double>::quiet_NaN()), ToolkitError);
}

struct ToPositionCase {
    const char* name;
    int x, y;
    long double worldLon, worldLat, europeLon, europeLat;
};
void PrintTo(const ToPositionCase& c, std::ostream* os) { *os << c.name; }

class PixelToPositionOfBothMaps : public testing::TestWithParam<ToPositionCase> {};

TEST_P(PixelToPositionOfBothMaps, IsUnclamped) {
    const ToPositionCase& c = GetParam();
    const auto world = PixelToPosition(c.x, c.y, MapMode::WorldMode);
    // Exact comparison works here because the expected degrees are multiples of 1/2 or 1/8, which
    // binary floating point holds exactly.
    EXPECT_EQ(world.Lon, c.worldLon);
    EXPECT_EQ(world.Lat, c.worldLat);
    const auto europe = PixelToPosition(c.x, c.y, MapMode::EuropeMode);
    EXPECT_EQ(europe.Lon, c.europeLon);
    EXPECT_EQ(europe.Lat, c.europeLat);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pixels, PixelToPositionOfBothMaps, testing::Values(
    ToPositionCase{"TopLeft", 0, 0, -180, 90, -20, 77},
    ToPositionCase{"Jo43vxOnTheWorldMap", 380, 72, 10, 54, 27.5L, 68},
    ToPositionCase{"Jo43vxOnTheEuropeMap", 238, 184, -61, -2, 9.75L, 54},
    ToPositionCase{"BottomRight", 719, 360, 179.5L, -90, 69.875L, 32},
    // A held button reports outside the layer; nothing is clamped.
    ToPositionCase{"OutsideBelowLeft", -8, 400, -184, -110, -21, 27},
    ToPositionCase{"OutsideAbove", 0, -40, -180, 110, -20, 82}),
    CaseName<ToPositionCase>);
// clang-format on

// The pointer over a drawn target reads that target's position, in both modes (the world map's
// rows above its top edge fold back, as its mapping always did).
TEST(PixelMapping, PointerOverADrawnPointReadsItsPosition) {
    for (MapMode mode : {MapMode::WorldMode, MapMode::EuropeMode}) {
        for (int x = -16; x <= 736; x += 37) {
            // World rows start at 0 because a folded row would not return to itself; the Europe
            // map has no fold, so its sweep starts above the top edge, at latitude 80.
            for (int y = mode == MapMode::WorldMode ? 0 : -24; y <= 384; y += 29) {
                const auto position = PixelToPosition(x, y, mode);
                const PixelPoint back = PositionToPixel(position, mode);
                // No rounding is applied first: the way back must give the whole pixel exactly.
                ASSERT_EQ(back.X, x);
                ASSERT_EQ(back.Y, y);
            }
        }
    }
    // The example of the Europe map: (238, 184) reads 9.75 E, 54 N, which is drawn at (238, 184).
    const PixelPoint drawn = PositionToPixel({9.75L, 54}, MapMode::EuropeMode);
    // 8 x (9.75 + 20) = 238 and 8 x (77 - 54) = 184.
    EXPECT_EQ(RoundPixel(drawn.X), 238);
    EXPECT_EQ(RoundPixel(drawn.Y), 184);
}

}  // namespace
