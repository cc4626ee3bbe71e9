#include "engine/extendedlocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/maidenhead.h"
#include "tests/tablerows.h"

namespace {

using tablerows::PrintTo;

struct SyntaxCase {
    const char* name;
    const char* text;
    bool ok;
};

class IsMaidenheadAnyLengthTable : public testing::TestWithParam<SyntaxCase> {};

TEST_P(IsMaidenheadAnyLengthTable, ChecksLengthAndEachPairsAlphabet) {
    EXPECT_EQ(qthber::IsMaidenheadAnyLength(GetParam().text), GetParam().ok);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, IsMaidenheadAnyLengthTable, testing::Values(
    SyntaxCase{"Field", "JO", true},
    SyntaxCase{"FieldLowerCase", "jo", true},
    SyntaxCase{"Square", "JO43", true},
    SyntaxCase{"SubSquareMixedCase", "Jo43vX", true},
    SyntaxCase{"ExtendedSquare", "JO43VX55", true},
    SyntaxCase{"ExtendedSubSquare", "jo43vx55mm", true},
    SyntaxCase{"FirstCells", "AA00AA00AA", true},
    SyntaxCase{"LastCells", "RR99XX99XX", true},
    SyntaxCase{"Empty", "", false},
    SyntaxCase{"OneCharacter", "J", false},
    SyntaxCase{"OddLength3", "JO4", false},
    SyntaxCase{"OddLength7", "JO43VX5", false},
    SyntaxCase{"OddLength9", "JO43VX55M", false},
    SyntaxCase{"Twelve", "JO43VX55MM00", false},
    SyntaxCase{"FieldBeyondR", "JS", false},
    SyntaxCase{"LetterForSquareDigit", "JO4A", false},
    SyntaxCase{"SubSquareBeyondX", "JO43VY", false},
    SyntaxCase{"LetterForExtendedDigit", "JO43VX5A", false},
    SyntaxCase{"ExtendedSubSquareBeyondX", "JO43VX55MY", false},
    SyntaxCase{"DigitForExtendedLetter", "JO43VX5555", false},
    SyntaxCase{"LeadingBlank", " JO4", false},
    SyntaxCase{"BracketAfterX", "JO43VX55M[", false}),
    tablerows::RowName<SyntaxCase>);
// clang-format on

struct CentreCase {
    const char* name;
    const char* text;
    long double lon, lat;
};

class MaidenheadAnyLengthCentre : public testing::TestWithParam<CentreCase> {};

TEST_P(MaidenheadAnyLengthCentre, IsTheMiddleOfTheNamedCell) {
    const CentreCase& c = GetParam();
    const qthber::GeoPosition p = qthber::MaidenheadAnyLengthToPosition(c.text);
    EXPECT_NEAR(static_cast<double>(p.Lon), static_cast<double>(c.lon), 1e-12);
    EXPECT_NEAR(static_cast<double>(p.Lat), static_cast<double>(c.lat), 1e-12);
}

// JO43VX's south-western corner is 9.75 E, 53.958333 N; an extended square is 1/120 x 1/240
// degree, an extended sub-square 1/24 of that each way.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, MaidenheadAnyLengthCentre, testing::Values(
    CentreCase{"Field", "JO", 10, 55},
    CentreCase{"Square", "jo43", 9, 53.5L},
    CentreCase{"SubSquare", "JO43VX", 9 + 19.0L / 24, 53 + 47.0L / 48},
    CentreCase{"ExtendedSquare", "JO43VX55", 9.75L + 5.5L / 120, 53 + 23.0L / 24 + 5.5L / 240},
    CentreCase{"ExtendedSubSquare", "jo43vx55mm", 9.75L + 5.0L / 120 + 12.5L / 2880,
               53 + 23.0L / 24 + 5.0L / 240 + 12.5L / 5760},
    CentreCase{"LastCell", "RR99XX99XX", 180 - 0.5L / 2880, 90 - 0.5L / 5760},
    CentreCase{"FirstCell", "AA00AA00AA", -180 + 0.5L / 2880, -90 + 0.5L / 5760}),
    tablerows::RowName<CentreCase>);
// clang-format on

TEST(MaidenheadAnyLengthToPosition, SixCharactersDecodeBitForBitAsTheWindow) {
    for (const char* text : {"jo43vx", "AA00AA", "RR99XX", "JJ00AA", "io91vl", "QF56OC"}) {
        long double lon = 0, lat = 0;
        qthber::MaidenheadToPosition(text, lon, lat);
        const qthber::GeoPosition p = qthber::MaidenheadAnyLengthToPosition(text);
        EXPECT_EQ(std::memcmp(&p.Lon, &lon, 10), 0) << text;
        EXPECT_EQ(std::memcmp(&p.Lat, &lat, 10), 0) << text;
    }
}

struct EncodeCase {
    const char* name;
    long double lon, lat;
    const char* locator;  // 10 characters; shorter lengths are its prefixes
};

class PositionToMaidenheadPrecisionTable : public testing::TestWithParam<EncodeCase> {};

TEST_P(PositionToMaidenheadPrecisionTable, EveryLengthIsAPrefixOfTheLongest) {
    const EncodeCase& c = GetParam();
    for (int length = 2; length <= 10; length += 2) {
        EXPECT_EQ(qthber::PositionToMaidenheadPrecision(c.lon, c.lat, length),
                  std::string(c.locator, length));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Positions, PositionToMaidenheadPrecisionTable, testing::Values(
    EncodeCase{"Origin", 0, 0, "JJ00AA00AA"},
    EncodeCase{"InsideACell", 9.7960069L, 53.9813368L, "JO43VX55MM"},
    EncodeCase{"SouthWestCorner", -180, -90, "AA00AA00AA"},
    EncodeCase{"NorthEastCorner", 180, 90, "SS00AA00AA"},
    // On boundaries the six-character encoder names the western or southern neighbour (IO91VL,
    // JO33XA, JR08AX); the position then lies on that cell's far edge, a whole cell from its
    // corner, and the extended indices are clamped to the last cell (9, X), never 10 or Y.
    EncodeCase{"LatitudeOnBoundary", -0.25L, 51.5L, "IO91VL09AX"},
    EncodeCase{"LongitudeOnBoundary", 8, 53, "JO33XA90XA"},
    EncodeCase{"SquareBoundary", 0, 89, "JR08AX09AX"},
    EncodeCase{"BothBoundaries", 8.5L, 47, "JN46GX09AX"},
    EncodeCase{"SubSquareBoundary", -159.5L, 10, "BK00FA90XA"},
    // Not-a-number counts as offset 0 and infinity lands in the last cell, as in the encoder.
    EncodeCase{"NonFinite", __builtin_nanl(""), __builtin_infl(), "AA00AA09AX"}),
    tablerows::RowName<EncodeCase>);
// clang-format on

TEST(PositionToMaidenheadPrecision, OtherLengthsGiveNothing) {
    for (int length : {-2, 0, 1, 3, 7, 12}) {
        EXPECT_EQ(qthber::PositionToMaidenheadPrecision(9, 53, length), "") << length;
    }
}

// A cell's centre encodes back to the cell, at every length: a pseudo-random sample of 200,000
// ten-character locators and each of their shorter prefixes.
TEST(PositionToMaidenheadPrecision, CentresEncodeBackToTheirCell) {
    std::uint64_t state = 99;
    auto next = [&state](int n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<char>((state >> 33) % n);
    };
    for (int i = 0; i < 200000; ++i) {
        const std::string locator = {
            static_cast<char>('A' + next(18)), static_cast<char>('A' + next(18)),
            static_cast<char>('0' + next(10)), static_cast<char>('0' + next(10)),
            static_cast<char>('A' + next(24)), static_cast<char>('A' + next(24)),
            static_cast<char>('0' + next(10)), static_cast<char>('0' + next(10)),
            static_cast<char>('A' + next(24)), static_cast<char>('A' + next(24))};
        for (int length = 2; length <= 10; length += 2) {
            const std::string cell = locator.substr(0, length);
            const qthber::GeoPosition p = qthber::MaidenheadAnyLengthToPosition(cell);
            ASSERT_EQ(qthber::PositionToMaidenheadPrecision(p.Lon, p.Lat, length), cell);
        }
    }
}

}  // namespace

// The closed east and north edges (+180, +90) belong to the last cell of their row; the encoder
// names the cell past it there. Each coordinate is clamped on its own, at every length.
TEST(ClampToLastCell, PutsTheEdgesIntoTheLastCellAndLeavesLocatorsAlone) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"SS00AA00AA", "RR99XX99XX"},  // the north-east corner
        {"AS00AA", "AR09AX"},          // north-west corner: the latitude alone
        {"JS40VA", "JR49VX"},          // the top row inside the map
        {"SJ00", "RJ90"},              // the east edge, four characters
        {"SS", "RR"},
        {"JO43VX55MM", "JO43VX55MM"},  // on the map: untouched
        {"RR99XX", "RR99XX"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        qthber::ClampToLastCell(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}
