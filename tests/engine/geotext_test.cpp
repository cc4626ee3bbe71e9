#include "engine/geotext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/numbertext.h"
#include "tests/engine/commalocale.h"
#include "tests/tablerows.h"

using namespace qthber;

namespace {

using tablerows::PrintTo;

constexpr long double kUntouched = -777;

struct ParseCase {
    const char* name;
    const char* text;
    double lon, lat;
    bool ok;
};

class ParseGeoTextShapes : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseGeoTextShapes, ReadsTheValues) {
    const ParseCase& c = GetParam();
    long double lon = kUntouched, lat = kUntouched;
    bool ok = !c.ok;
    ParseGeoText(c.text, lon, lat, ok);
    EXPECT_EQ(ok, c.ok);
    EXPECT_NEAR(static_cast<double>(lon), c.lon, 5e-8);
    EXPECT_NEAR(static_cast<double>(lat), c.lat, 5e-8);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ParseGeoTextShapes, testing::Values(
    ParseCase{"DegMinAndDegMinSec", "+10:30/+50:15:30", 10.5, 50.2583333, true},
    ParseCase{"UnsignedDecimalHalves", "10.5/20.25", 10.5, 20.25, true},
    ParseCase{"NegativeZeroDegrees", "-0:30/+51:28:40", -0.5, 51.4777778, true},
    ParseCase{"SignAppliesToMinutes", "-10:30/-0:30", -10.5, -0.5, true},
    ParseCase{"MinutesNotRangeChecked", "+10:75/+50", 11.25, 50, true},
    ParseCase{"LeadingZeros", "+0010/+0050", 10, 50, true},
    ParseCase{"Bounds", "+180/-90", 180, -90, true},
    ParseCase{"DegMinSecAndDeg", "+1:2:3/+4", 1.0341667, 4, true},
    ParseCase{"DegAndDegMinSec", "+1/+2:3:4", 1, 2.0511111, true},
    ParseCase{"SignedDecimals", "-0.25/+51.5", -0.25, 51.5, true},
    // Well-formed but out of range: the values are written, the flag is false.
    ParseCase{"OneSecondPast180", "+180:0:1/+0", 180.0002778, 0, false},
    ParseCase{"LongitudeOutOfRange", "+200/+10", 200, 10, false},
    ParseCase{"LatitudeOutOfRange", "+10.0/-90.5", 10, -90.5, false}),
    tablerows::RowName<ParseCase>);
// clang-format on

class ParseGeoTextRejects : public testing::TestWithParam<std::string> {};

TEST_P(ParseGeoTextRejects, WithoutTouchingTheOutputs) {
    long double lon = kUntouched, lat = kUntouched;
    bool ok = true;
    ParseGeoText(GetParam(), lon, lat, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(lon, kUntouched);
    EXPECT_EQ(lat, kUntouched);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ParseGeoTextRejects, testing::Values(
    "+10.5/+50", "+10/+50.5", "+10:30.5/+50", "++10/+50", "+10/+50/+60", "+10 /+50",
    "+10,5/+50,5", "+10/", "/+50", "+10:5:/+50", "", "+10", "+1:2:3:4/+5", "+10/+-50",
    "+10.5.5/+1.0", "+.5/+1.0", "+10/+50x",
    "+1/+2.............",     // 18 characters, no template
    "+000000000010/+000050",  // 21 characters that would otherwise match
    std::string(270, '1')));
// clang-format on

TEST(ParseGeoText, TwentyCharactersIsTheLimit) {
    long double lon = kUntouched, lat = kUntouched;
    bool ok = false;
    ParseGeoText("+00000000010/+000050", lon, lat, ok);  // exactly 20
    EXPECT_TRUE(ok);
    EXPECT_EQ(lon, 10);
    EXPECT_EQ(lat, 50);
}

using ParseGeoTextUnderCommaLocale = CommaLocaleTest;

TEST_F(ParseGeoTextUnderCommaLocale, ReadsThePoint) {
    // strtold would read "10.5" as 10 here; the reader must not care.
    long double lon = 0, lat = 0;
    bool ok = false;
    ParseGeoText("+10.5/+50.25", lon, lat, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(lon, 10.5L);
    EXPECT_EQ(lat, 50.25L);
}

// The powers of 60 are held once; they must be the very bits of e^(i ln 60) computed on each
// call at run time (the exponential is not correctly rounded, so a compile-time value could
// differ in the last bit and move a boundary).
TEST(SixtyPower, HoldsTheBitsOfThePerCallExponential) {
    for (int power = 1; power <= 3; ++power) {
        volatile int i = power;  // hidden from the compiler, as in the reader
        const long double perCall = std::exp(i * std::log(60.0L));
        const long double held = SixtyPower(power);
        EXPECT_EQ(std::memcmp(&held, &perCall, 10), 0) << "60^" << power;
    }
}

// ParseGeoText reads the halves its templates admitted without searching them again; the values
// must be the bits ParseSexagesimal and ReadDecimalNumber give for the same halves.
TEST(ParseGeoText, ValuesAreThoseOfTheGeneralReaders) {
    std::uint64_t state = 777;
    auto next = [&state](int n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % n);
    };
    auto digits = [&next](int most) {
        std::string run(1 + next(most), '0');
        for (char& c : run) c = static_cast<char>('0' + next(10));
        return run;
    };
    const char* signs[] = {"", "+", "-"};
    for (int i = 0; i < 100000; ++i) {
        const bool decimal = next(4) == 0;
        std::string halves[2];
        for (std::string& half : halves) {
            half = signs[next(3)] + digits(3);
            if (decimal) {
                half += "." + digits(6);
            } else {
                for (int parts = next(3); parts > 0; --parts) half += ":" + digits(2);
            }
        }
        const std::string text = halves[0] + "/" + halves[1];
        if (text.size() > 20) continue;
        long double lon = 0, lat = 0;
        bool ok = false;
        ParseGeoText(text, lon, lat, ok);
        long double expected[2];
        for (int h = 0; h < 2; ++h) {
            if (decimal) {
                const std::optional<long double> value = ReadDecimalNumber(halves[h]);
                ASSERT_TRUE(value);
                expected[h] = *value;
            } else {
                expected[h] = ParseSexagesimal(halves[h]);
            }
        }
        ASSERT_EQ(std::memcmp(&lon, &expected[0], 10), 0) << text;
        ASSERT_EQ(std::memcmp(&lat, &expected[1], 10), 0) << text;
    }
}

struct DmsCase {
    const char* name;
    long double lon, lat;
    const char* text;
};

class PositionToDmsTextTable : public testing::TestWithParam<DmsCase> {};

TEST_P(PositionToDmsTextTable, TruncatesDegreesAndMinutesRoundsSecondsAndCarries) {
    EXPECT_EQ(PositionToDmsText(GetParam().lon, GetParam().lat), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Positions, PositionToDmsTextTable, testing::Values(
    DmsCase{"WestOfGreenwich", -0.25L, 51.5L, "-0:15:0/51:30:0"},
    DmsCase{"LocatorCentre", 9 + 19.0L / 24, 53 + 47.0L / 48, "9:47:30/53:58:45"},
    DmsCase{"CarryIntoDegrees", 7.999999L, -7.999999L, "8:0:0/-8:0:0"},
    DmsCase{"SecondsRounded", 10.508333L, -33.8675L, "10:30:30/-33:52:3"},
    DmsCase{"Bounds", 180, -90, "180:0:0/-90:0:0"},
    DmsCase{"Zero", 0, 0, "0:0:0/0:0:0"},
    DmsCase{"NegativeZero", -0.0L, 0, "0:0:0/0:0:0"},
    DmsCase{"TinyNegative", -0.0001L, 0, "-0:0:0/0:0:0"},
    DmsCase{"NegativeCarry", -59.9999999L, 0.0083333L, "-60:0:0/0:0:30"},
    DmsCase{"DegreesCutToThree", 1234.5L, 10, "123:30:0/10:0:0"},
    // Past 2^31 degrees the text stays defined: the leading three digits.
    DmsCase{"Huge", 3e9L, -98765432109876543.0L, "300:0:0/-987:0:0"}),
    tablerows::RowName<DmsCase>);
// clang-format on

}  // namespace
