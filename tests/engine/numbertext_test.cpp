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

constexpr long double kUntouched = -777;

struct NumberCase {
    const char* name;
    const char* text;
    bool ok;
    long double value;  // kUntouched when rejected
};

class ReadDecimalNumberTable : public testing::TestWithParam<NumberCase> {};

TEST_P(ReadDecimalNumberTable, ReadsOnlyWholePlainDecimals) {
    const NumberCase& c = GetParam();
    long double value = kUntouched;
    EXPECT_EQ(qthber::ReadDecimalNumber(c.text, value), c.ok);
    EXPECT_EQ(value, c.value);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ReadDecimalNumberTable, testing::Values(
    NumberCase{"NegativeDecimal", "-0.25", true, -0.25L},
    NumberCase{"Integer", "51", true, 51},
    NumberCase{"PlusSign", "+10.5", true, 10.5L},
    NumberCase{"TrailingPoint", "5.", true, 5},
    NumberCase{"LeadingPoint", ".5", true, 0.5L},
    NumberCase{"LeadingZeros", "0010", true, 10},
    NumberCase{"Empty", "", false, kUntouched},
    NumberCase{"LoneSign", "+", false, kUntouched},
    NumberCase{"LonePoint", "-.", false, kUntouched},
    NumberCase{"Comma", "1,5", false, kUntouched},
    NumberCase{"Exponent", "1e5", false, kUntouched},
    NumberCase{"LeadingBlank", " 1", false, kUntouched},
    NumberCase{"TrailingBlank", "1 ", false, kUntouched},
    NumberCase{"Infinity", "inf", false, kUntouched},
    NumberCase{"NotANumber", "nan", false, kUntouched},
    NumberCase{"Hexadecimal", "0x10", false, kUntouched},
    NumberCase{"TwoSigns", "+-1", false, kUntouched},
    NumberCase{"TwoPoints", "1.2.3", false, kUntouched}),
    tablerows::RowName<NumberCase>);
// clang-format on

TEST(ReadDecimalNumber, NegativeZeroKeepsItsSign) {
    long double value = 1;
    ASSERT_TRUE(qthber::ReadDecimalNumber("-0.0", value));
    EXPECT_TRUE(std::signbit(value));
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
        long double value = 0;
        ASSERT_TRUE(qthber::ReadDecimalNumber(text, value)) << text;
        const long double expected = strtold_l(text.c_str(), nullptr, cLocale);
        ASSERT_EQ(value, expected) << text;
        ASSERT_EQ(std::signbit(value), std::signbit(expected)) << text;
    }
}

using ReadDecimalNumberUnderCommaLocale = CommaLocaleTest;

TEST_F(ReadDecimalNumberUnderCommaLocale, StillReadsThePoint) {
    long double value = 0;
    EXPECT_TRUE(qthber::ReadDecimalNumber("10.5", value));
    EXPECT_EQ(value, 10.5L);
    // Past the short-number path, strtold reads it.
    EXPECT_TRUE(qthber::ReadDecimalNumber("0.0000000000000000000000000000125", value));
    EXPECT_EQ(value, 1.25e-29L);
    EXPECT_FALSE(qthber::ReadDecimalNumber("10,5", value));
}

}  // namespace
