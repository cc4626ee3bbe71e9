#include "engine/formatfixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/engine/commalocale.h"
#include "tests/tablerows.h"

using namespace qthber;

namespace {

using tablerows::PrintTo;

struct FixedCase {
    const char* name;
    long double value;
    int decimals;
    const char* text;
};

// Halves away from zero, never "-0.0000". The large and near-half values take the printf path.
// clang-format off
const FixedCase kFixedCases[] = {
    {"Half4", 0.03125L, 4, "0.0313"},
    {"NegativeHalf4", -0.03125L, 4, "-0.0313"},
    {"Zero", 0, 4, "0.0000"},
    {"NegativeZero", -0.0L, 4, "0.0000"},
    {"TinyNegativeRoundsToZero", -0.00004L, 4, "0.0000"},
    {"TinyNegativeHalf", -0.00005L, 4, "-0.0001"},
    {"TinyHalf", 0.00005L, 4, "0.0001"},
    {"CarryIntoInteger", 9.99995L, 4, "10.0000"},
    {"NegativeCarryIntoThousand", -999.99995L, 4, "-1000.0000"},
    {"Distance", 288.117123L, 4, "288.1171"},
    {"Underflow", 1e-30L, 4, "0.0000"},
    {"EighteenSignificantDigits", 12345678901234567890.0L, 4, "12345678901234567900.0000"},
    // More units than 64 bits hold: 2e20 millionths.
    {"SixDecimalsOfALargeValue", 2e14L, 6, "200000000000000.000000"},
    {"NearHalfPrintfPath", 12.27775L, 4, "12.2778"},
    {"HalfNoDecimals", 0.5L, 0, "1"},
    {"NegativeHalfNoDecimals", -0.5L, 0, "-1"},
    {"PixelHalf", 199.5L, 0, "200"},
    {"PixelAboveHalf", 379.583334L, 0, "380"},
    {"BelowHalf", 0.4999L, 0, "0"},
    {"NegativeBelowHalf", -0.4L, 0, "0"},
    // 1.4999... rounds to 18 digits first, then up: the double rounding is the displayed
    // behaviour.
    {"DoubleRounding", 1.44999999999999999999L, 1, "1.5"},
};
// clang-format on

class FormatFixedTable : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixedTable, RoundsHalvesAwayFromZero) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatFixedTable, testing::ValuesIn(kFixedCases),
                         tablerows::RowName<FixedCase>);

// A program that called setlocale (a German desktop) must still get "." and the same digits.
class FormatFixedUnderCommaLocale : public CommaLocaleTest,
                                    public testing::WithParamInterface<FixedCase> {};

TEST_P(FormatFixedUnderCommaLocale, WritesThePointAndTheSameDigits) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
    EXPECT_EQ(FormatFixedByPrintf(c.value, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatFixedUnderCommaLocale, testing::ValuesIn(kFixedCases),
                         tablerows::RowName<FixedCase>);

TEST(FormatFixed, NonFiniteValuesHaveFixedTexts) {
    EXPECT_EQ(FormatFixed4(__builtin_infl()), "INF");
    EXPECT_EQ(FormatFixed4(-__builtin_infl()), "-INF");
    EXPECT_EQ(FormatFixed4(__builtin_nanl("")), "NAN");
}

TEST(FormatFixed, FastPathAgreesWithThe18DigitText) {
    // Random magnitudes over the whole caption range, plus values next to decimal halves, where
    // rounding to 18 digits first can decide the last decimal.
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 11;
    };
    for (int i = 0; i < 200000; ++i) {
        const long double unit = static_cast<long double>(next()) / (1ULL << 53);
        long double v = std::ldexp(unit, static_cast<int>(next() % 70) - 20);
        if (i % 3 == 0) v = std::nextafter(std::round(v * 10000) / 10000 + 0.00005L, 0.0L);
        if (i % 5 == 0) v = -v;
        for (int decimals : {0, 4}) {
            ASSERT_EQ(FormatFixed(v, decimals), FormatFixedByPrintf(v, decimals))
                << static_cast<double>(v) << " decimals " << decimals;
        }
    }
}

}  // namespace
