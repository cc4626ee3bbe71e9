// Truncation toward zero of an extended value, as the locator and D:M:S arithmetic needs it many
// times per call. Exact for every value and done in the x87 registers: truncl and a round trip
// through a 64-bit integer (two control-word loads and a store and load each) cost several times
// as much. Like that round trip, it gives +0 for every result of zero, which no caller tells
// apart from -0.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qthber {

static_assert(std::numeric_limits<long double>::digits == 64, "80-bit extended long double");

// The 64-bit mantissa (its integer bit explicit) and the unbiased exponent: |x| = mantissa *
// 2^(exponent - 63) for normal values.
struct ExtendedBits {
    std::uint64_t Mantissa;
    int Exponent;
};

inline ExtendedBits BitsOf(long double x) {
    ExtendedBits bits;
    std::uint16_t signExponent;
    std::memcpy(&bits.Mantissa, &x, sizeof bits.Mantissa);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&x) + 8, sizeof signExponent);
    bits.Exponent = (signExponent & 0x7fff) - 16383;
    return bits;
}

inline long double Trunc(long double x) {
    // Below 2^63 in magnitude, adding and taking away 2^63 rounds to the nearest whole number
    // exactly (the sum's last place is 1); one step back toward zero where that went past x.
    constexpr long double kTwo63 = 9223372036854775808.0L;
    if (x >= 0) {
        if (!(x < kTwo63)) return x;  // whole already
        const long double r = (x + kTwo63) - kTwo63;
        return r > x ? r - 1 : r;
    }
    if (!(x > -kTwo63)) return x;  // whole already, or NaN
    const long double r = (x - kTwo63) + kTwo63;
    return r < x ? r + 1 : r;  // -1 + 1 and -2^63 + 2^63 are +0
}

// The whole part of x in [0, 2^64) as an integer: static_cast<std::uint64_t>(x), shifted out of
// the mantissa.
inline std::uint64_t WholeUnsigned(long double x) {
    const ExtendedBits bits = BitsOf(x);
    return bits.Exponent < 0 ? 0 : bits.Mantissa >> (63 - bits.Exponent);
}

}  // namespace qthber
