#include "engine/maidenhead.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/tablerows.h"

using namespace qthber;

namespace {

using tablerows::PrintTo;

struct SyntaxCase {
    const char* text;
    bool ok;
};

class IsMaidenheadLocatorTable : public testing::TestWithParam<SyntaxCase> {};

TEST_P(IsMaidenheadLocatorTable, AcceptsOnlySixCharactersInTheirAlphabets) {
    EXPECT_EQ(IsMaidenheadLocator(GetParam().text), GetParam().ok);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, IsMaidenheadLocatorTable, testing::Values(
    SyntaxCase{"jo43vx", true}, SyntaxCase{"JO43VX", true},   SyntaxCase{"Jo43vX", true},
    SyntaxCase{"AA00AA", true}, SyntaxCase{"RR99XX", true},   SyntaxCase{"JS43VX", false},
    SyntaxCase{"JO43VY", false}, SyntaxCase{"JO4AVX", false}, SyntaxCase{"JO43V", false},
    SyntaxCase{"JO43VXA", false}, SyntaxCase{"JO43VX ", false}, SyntaxCase{" JO43V", false},
    SyntaxCase{"", false},      SyntaxCase{"J@43VX", false},  SyntaxCase{"JO43[X", false},
    SyntaxCase{"jo43v{", false}),
    tablerows::RowName<SyntaxCase>);
// clang-format on

struct CentreCase {
    const char* text;
    long double lon, lat;
};

class MaidenheadToPositionTable : public testing::TestWithParam<CentreCase> {};

TEST_P(MaidenheadToPositionTable, GivesTheSubSquareCentre) {
    const CentreCase& c = GetParam();
    long double lon = 0, lat = 0;
    MaidenheadToPosition(c.text, lon, lat);
    EXPECT_NEAR(static_cast<double>(lon), static_cast<double>(c.lon), 1e-9);
    EXPECT_NEAR(static_cast<double>(lat), static_cast<double>(c.lat), 1e-9);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, MaidenheadToPositionTable, testing::Values(
    CentreCase{"jo43vx", 9 + 19.0L / 24, 53 + 47.0L / 48},
    CentreCase{"JO43VX", 9 + 19.0L / 24, 53 + 47.0L / 48},
    CentreCase{"AA00AA", -179.9583333333L, -89.9791666667L},
    CentreCase{"RR99XX", 179.9583333333L, 89.9791666667L},
    CentreCase{"JJ00AA", 0.0416666667L, 0.0208333333L}),
    tablerows::RowName<CentreCase>);
// clang-format on

struct EncodeCase {
    const char* name;
    long double lon, lat;
    const char* locator;
};

class PositionToMaidenheadTable : public testing::TestWithParam<EncodeCase> {};

TEST_P(PositionToMaidenheadTable, EncodesIncludingTheExtendedPrecisionBoundaries) {
    const EncodeCase& c = GetParam();
    std::string text = "old";
    PositionToMaidenhead(text, c.lon, c.lat);
    EXPECT_EQ(text, c.locator);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Positions, PositionToMaidenheadTable, testing::Values(
    EncodeCase{"Origin", 0, 0, "JJ00AA"},
    EncodeCase{"Sydney", 151.2L, -33.9L, "QF56OC"},
    EncodeCase{"London", -0.249L, 51.501L, "IO91VM"},
    EncodeCase{"SouthEast", 179.5L, -89.5L, "RA90SM"},
    EncodeCase{"SouthWestCorner", -180, -90, "AA00AA"},
    EncodeCase{"NorthEastCorner", 180, 90, "SS00AA"},  // the top row and right edge of the map
    // On boundaries the division and multiplication back leave the remainder just below
    // the boundary, naming the western or southern neighbour.
    EncodeCase{"LatitudeOnSubSquareBoundary", -0.25L, 51.5L, "IO91VL"},
    EncodeCase{"LatitudeOnSquareBoundary", 0, 89, "JR08AX"},
    EncodeCase{"LongitudeOnSquareBoundary", 8, 53, "JO33XA"},
    EncodeCase{"BothOnBoundaries", 8.5L, 47, "JN46GX"},
    EncodeCase{"LongitudeOnSubSquareBoundary", -159.5L, 10, "BK00FA"},
    EncodeCase{"BeyondTheMap", -181, 0, "AJ005A"},  // characters below the alphabets
    EncodeCase{"NorthPole", 10, 90, "JS50AA"}),
    tablerows::RowName<EncodeCase>);
// clang-format on

TEST(PositionToMaidenhead, HugeAndNonFiniteValuesStayDefined) {
    std::string text;
    PositionToMaidenhead(text, 1e30L, -1e4000L);
    EXPECT_EQ(text.size(), 6u);
    PositionToMaidenhead(text, __builtin_nanl(""), __builtin_infl());
    EXPECT_EQ(text.size(), 6u);
    // Not-a-number and the infinities count as offset 0 at every step.
    EXPECT_EQ(text, "AA00AA");
    PositionToMaidenhead(text, -__builtin_infl(), __builtin_nanl(""));
    EXPECT_EQ(text, "AA00AA");
}

TEST(PositionToMaidenhead, EveryLocatorCentreEncodesBackToItself) {
    std::string locator(6, ' '), encoded;
    for (char f1 = 'A'; f1 <= 'R'; ++f1)
        for (char f2 = 'A'; f2 <= 'R'; ++f2)
            for (char s1 = '0'; s1 <= '9'; ++s1)
                for (char s2 = '0'; s2 <= '9'; ++s2)
                    for (char u1 = 'A'; u1 <= 'X'; u1 += 23)  // first and last sub-squares
                        for (char u2 = 'A'; u2 <= 'X'; ++u2) {
                            locator = {f1, f2, s1, s2, u1, u2};
                            long double lon = 0, lat = 0;
                            MaidenheadToPosition(locator, lon, lat);
                            PositionToMaidenhead(encoded, lon, lat);
                            ASSERT_EQ(encoded, locator);
                        }
}

}  // namespace
