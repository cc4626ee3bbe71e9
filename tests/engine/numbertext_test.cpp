#include "engine/numbertext.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/engine/commalocale.h"
#include "tests/tablerows.h"

namespace {

using tablerows::PrintTo;

struct NumberCase {
    const char* name;
    const char* text;
    bool ok;
    long double value;  // when accepted
};

class ReadDecimalNumberTable : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadDecimalNumberTable, ReadsOnlyWholePlainDecimals) {
    const NumberCase& c = GetParam();
    const std::optional<long double> value = qthber::ReadDecimalNumber(c.text);
    ASSERT_EQ(value.has_value(), c.ok);
    if (value) {
        EXPECT_EQ(*value, c.value);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ReadDecimalNumberTable, testing::Values(
    NumberCase{"NegativeDecimal", "-0.25", true, -0.25L},
    NumberCase{"Integer", "51", true, 51},
    NumberCase{"PlusSign", "+10.5", true, 10.5L},
    NumberCase{"TrailingPoint", "5.", true, 5},
    NumberCase{"LeadingPoint", ".5", true, 0.5L},
    NumberCase{"LeadingZeros", "0010", true, 10},
    NumberCase{"Empty", "", false, 0},
    NumberCase{"LoneSign", "+", false, 0},
    NumberCase{"LonePoint", "-.", false, 0},
    NumberCase{"Comma", "1,5", false, 0},
    NumberCase{"Exponent", "1e5", false, 0},
    NumberCase{"LeadingBlank", " 1", false, 0},
    NumberCase{"TrailingBlank", "1 ", false, 0},
    NumberCase{"Infinity", "inf", false, 0},
    NumberCase{"NotANumber", "nan", false, 0},
    NumberCase{"Hexadecimal", "0x10", false, 0},
    NumberCase{"TwoSigns", "+-1", false, 0},
    NumberCase{"TwoPoints", "1.2.3", false, 0}),
    tablerows::RowName<NumberCase>);
// clang-format on

TEST(ReadDecimalNumber, NegativeZeroKeepsItsSign) {
    const std::optional<long double> value = qthber::ReadDecimalNumber("-0.0");
    ASSERT_TRUE(value);
    EXPECT_TRUE(std::signbit(*value));
}

// The short-number path must give strtold's correctly rounded value bit for bit, also past its
// limits (19 digits, 27 after the point) where strtold itself takes over.
TEST(ReadDecimalNumber, EqualsStrtoldBitForBit) {
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    std::uint64_t state = 4711;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state >> 33;
    };
    for (int i = 0; i < 200000; ++i) {
        std::string text = next() % 3 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(next() % 32);
        const int point = static_cast<int>(next() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + next() % 10);
        }
        const std::optional<long double> value = qthber::ReadDecimalNumber(text);
        ASSERT_TRUE(value) << text;
        const long double expected = strtold_l(text.c_str(), nullptr, cLocale);
        ASSERT_EQ(*value, expected) << text;
        ASSERT_EQ(std::signbit(*value), std::signbit(expected)) << text;
    }
}

using ReadDecimalNumberUnderCommaLocale = CommaLocaleTest;

TEST_F(ReadDecimalNumberUnderCommaLocale, StillReadsThePoint) {
    EXPECT_EQ(qthber::ReadDecimalNumber("10.5"), 10.5L);
    // Past the short-number path, strtold reads it.
    EXPECT_EQ(qthber::ReadDecimalNumber("0.0000000000000000000000000000125"), 1.25e-29L);
    EXPECT_FALSE(qthber::ReadDecimalNumber("10,5"));
}

}  // namespace
