#include "engine/resolve.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/formatfixed.h"
#include "tests/tablerows.h"

using namespace qthber;

namespace {

using tablerows::PrintTo;

constexpr long double kUntouched = -777;

struct ResolveCase {
    const char* name;
    const char* text;
    bool ok;
    double lon, lat;  // kUntouched where the position must not be written
};

class ResolvePositionTable : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolvePositionTable, DispatchesByFirstCharacterThenLength) {
    const ResolveCase& c = GetParam();
    long double lon = kUntouched, lat = kUntouched;
    bool ok = !c.ok;
    ResolvePosition(c.text, lon, lat, ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_NEAR(static_cast<double>(lon), c.lon, 5e-8);
    EXPECT_NEAR(static_cast<double>(lat), c.lat, 5e-8);
}

constexpr double kU = kUntouched;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ResolvePositionTable, testing::Values(
    ResolveCase{"LocatorLowerCase", "jo43vx", true, 9.7916667, 53.9791667},
    ResolveCase{"LocatorUpperCase", "JO43VX", true, 9.7916667, 53.9791667},
    ResolveCase{"Qra", "EK57C", true, 9.3666667, 50.3125},
    ResolveCase{"QraRegion2", "EK57C/2", true, 9.3666667, 50.3125},
    ResolveCase{"Sexagesimal", "+10:30/+50", true, 10.5, 50},
    ResolveCase{"UnsignedDegrees", "10/50", true, 10, 50},
    ResolveCase{"Decimal", "-0.25/+51.5", true, -0.25, 51.5},
    ResolveCase{"FiveCharacterCoordinates", "+1/+2", true, 1, 2},
    ResolveCase{"OutOfRangeIsWritten", "+200/+10", false, 200, 10},
    ResolveCase{"DigitsFirstNeverALocator", "123456", false, kU, kU},
    ResolveCase{"FiveCharactersNotQra", "jo43v", false, kU, kU},
    ResolveCase{"SevenCharactersNotQra", "jo43vxx", false, kU, kU},
    ResolveCase{"LeadingBlank", " jo43vx", false, kU, kU},
    ResolveCase{"ThreeLetters", "abc", false, kU, kU},
    ResolveCase{"LettersOutsideTheAlphabet", "xx99xx", false, kU, kU},
    ResolveCase{"Empty", "", false, kU, kU}),
    tablerows::RowName<ResolveCase>);
// clang-format on

struct PathCase {
    const char* name;
    const char *first, *second, *km, *bearing, *reverse;
};

class CalculatePathTable : public testing::TestWithParam<PathCase> {};

TEST_P(CalculatePathTable, DistanceAndBearingBothWays) {
    const PathCase& c = GetParam();
    long double km = -1, bearing = -1;
    bool ok = false;
    CalculatePath(c.first, c.second, km, bearing, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(FormatFixed4(km), c.km);
    EXPECT_EQ(FormatFixed4(bearing), c.bearing);
    CalculatePath(c.second, c.first, km, bearing, ok);
    EXPECT_EQ(FormatFixed4(km), c.km);
    EXPECT_EQ(FormatFixed4(bearing), c.reverse);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pairs, CalculatePathTable, testing::Values(
    PathCase{"Locators", "jo43vx", "jo62qm", "288.1171", "122.7781", "305.6498"},
    PathCase{"Qra", "jo43vx", "EK57C", "408.5263", "184.2367", "3.9010"},
    PathCase{"Sexagesimal", "jo43vx", "-0:15:0/+51:30:0", "728.8729", "251.8688", "63.8673"},
    PathCase{"Decimal", "jo43vx", "+151.2/-33.9", "16266.8700", "69.1960", "318.5226"},
    // Zero arcs: no floating-point trap, just nothing to go.
    PathCase{"ZeroArcOnEquator", "+10/+0", "+10/+0", "0.0000", "0.0000", "0.0000"},
    PathCase{"ZeroArcSameLocator", "jo43vx", "JO43VX", "0.0000", "0.0000", "0.0000"},
    // Due north to the pole the bearing comes out a hair below 0 (-1.4e-7) and reads 0.0000.
    PathCase{"NorthToThePole", "-0.25/+02.5", "+125/+90", "9724.4098", "0.0000", "244.9850"}),
    tablerows::RowName<PathCase>);
// clang-format on

struct InvalidPair {
    const char* name;
    const char *first, *second;
};

class CalculatePathInvalid : public testing::TestWithParam<InvalidPair> {};

TEST_P(CalculatePathInvalid, LeavesResultsUntouched) {
    long double km = kUntouched, bearing = kUntouched;
    bool ok = true;
    CalculatePath(GetParam().first, GetParam().second, km, bearing, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(km, kUntouched);
    EXPECT_EQ(bearing, kUntouched);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pairs, CalculatePathInvalid, testing::Values(
    InvalidPair{"FirstInvalid", "xx99xx", "jo43vx"},
    InvalidPair{"SecondEmpty", "jo43vx", ""},
    InvalidPair{"SecondOutOfRange", "jo43vx", "+200/+10"},
    InvalidPair{"BothEmpty", "", ""},
    InvalidPair{"TrailingBlank", "jo43vx", "jo43vx "}),
    tablerows::RowName<InvalidPair>);
// clang-format on

}  // namespace
