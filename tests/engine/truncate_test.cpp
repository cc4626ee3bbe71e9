#include "engine/truncate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace qthber;

namespace {

// truncl's value, with +0 for every zero result (the integer round trip Trunc replaces gave that).
long double Reference(long double x) {
    const long double t = std::trunc(x);
    return t == 0 ? 0.0L : t;
}

bool SameBits(long double a, long double b) {
    return std::memcmp(&a, &b, 10) == 0 || (std::isnan(a) && std::isnan(b));
}

// Where rounding to the nearest whole number and truncating part: halves (ties go to even), the
// last places below 1, 2^62 and 2^63, zeros of both signs, subnormals and the non-finite values.
TEST(Trunc, MatchesTruncAtTheEdgesOfItsRounding) {
    constexpr long double kTwo63 = 9223372036854775808.0L;
    const long double ulpBelowOne = 1 - std::numeric_limits<long double>::epsilon() / 2;
    const long double edges[] = {0.0L,
                                 0.5L,
                                 ulpBelowOne,
                                 1.0L,
                                 1.5L,
                                 2.5L,
                                 59.999999999999999999L,
                                 60.0L,
                                 4611686018427387904.5L,  // 2^62 + 0.5: the last half
                                 kTwo63 - 0.5L,
                                 kTwo63 - 1,
                                 kTwo63,
                                 kTwo63 * 2,
                                 std::numeric_limits<long double>::denorm_min(),
                                 std::numeric_limits<long double>::min(),
                                 std::numeric_limits<long double>::max(),
                                 std::numeric_limits<long double>::infinity(),
                                 std::numeric_limits<long double>::quiet_NaN()};
    for (const long double e : edges) {
        for (const long double x : {e, -e, std::nextafter(e, 0.0L), -std::nextafter(e, 0.0L),
                                    std::nextafter(e, 2 * kTwo63)}) {
            EXPECT_TRUE(SameBits(Trunc(x), Reference(x))) << static_cast<double>(x);
        }
    }
}

TEST(Trunc, MatchesTruncOverEveryMagnitude) {
    std::uint64_t state = 37;
    auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return state;
    };
    for (int i = 0; i < 1000000; ++i) {
        // Random 64-bit mantissas at exponents from 2^-4 to 2^66, either sign.
        const long double m = static_cast<long double>(next() | (1ULL << 63));
        const long double x = std::ldexp(m, static_cast<int>(next() % 71) - 67) * (i % 2 ? -1 : 1);
        ASSERT_TRUE(SameBits(Trunc(x), Reference(x))) << static_cast<double>(x);
    }
}

TEST(WholeUnsigned, IsTheIntegerCast) {
    for (const long double x :
         {0.0L, 0.75L, 1.0L, 59.0L, 359.9999L, 999999999999999999.0L, 18446744073709551615.0L}) {
        EXPECT_EQ(WholeUnsigned(x), static_cast<std::uint64_t>(x)) << static_cast<double>(x);
    }
}

}  // namespace
