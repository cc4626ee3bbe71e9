// Truncation toward zero of an extended value, as the locator and D:M:S arithmetic needs it many
// times per call. The fraction bits are cleared in the value's own 64-bit mantissa: exact for
// every value, and far cheaper than truncl or a round trip through a 64-bit integer, which costs
// the x87 unit two control-word loads and a store and load each time. Like that round trip, it
// gives +0 for every result of zero, which no caller tells apart from -0.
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
    const auto [m, exponent] = BitsOf(x);
    std::uint64_t mantissa = m;
    if (exponent >= 63) return x;  // whole already, infinite or NaN
    if (exponent < 0) return 0;    // |x| < 1, subnormals and zeros included
    mantissa &= ~std::uint64_t{0} << (63 - exponent);
    std::memcpy(&x, &mantissa, sizeof mantissa);
    return x;
}

// The whole part of x in [0, 2^64) as an integer: static_cast<std::uint64_t>(x), shifted out of
// the mantissa.
inline std::uint64_t WholeUnsigned(long double x) {
    const ExtendedBits bits = BitsOf(x);
    return bits.Exponent < 0 ? 0 : bits.Mantissa >> (63 - bits.Exponent);
}

}  // namespace qthber
