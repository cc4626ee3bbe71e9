#include "engine/formatfixed.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/truncate.h"

namespace qthber {
namespace {

constexpr int kSignificant = 18;

// Digits of a non-negative integer count of 10^-decimals units, laid out with the point.
std::string Layout(bool negative, std::uint64_t units, int decimals) {
    char digits[24];
    const int n =
        static_cast<int>(std::to_chars(digits, digits + sizeof digits, units).ptr - digits);
    char text[40];  // sign, 20 digits, point, up to 6 leading zeros of the fraction
    char* p = text;
    if (negative && units != 0) *p++ = '-';
    if (n <= decimals) {
        *p++ = '0';
        if (decimals > 0) {
            *p++ = '.';
            p = std::fill_n(p, decimals - n, '0');
            p = std::copy_n(digits, n, p);
        }
    } else {
        p = std::copy_n(digits, n - decimals, p);
        if (decimals > 0) {
            *p++ = '.';
            p = std::copy_n(digits + n - decimals, decimals, p);
        }
    }
    return std::string(text, p);
}

// 2^-shift, exactly, for 0 <= shift < 16383.
long double PowerOfTwoBelowOne(int shift) {
    const std::uint64_t mantissa = std::uint64_t{1} << 63;
    const std::uint16_t signExponent = static_cast<std::uint16_t>(16383 - shift);
    long double x = 0;
    std::memcpy(&x, &mantissa, sizeof mantissa);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &signExponent, sizeof signExponent);
    return x;
}

// Exact fast path for values a caption or pixel can hold (|value| < 1e15, up to 6 decimals):
// value = m * 2^e exactly, so value * 10^decimals splits exactly into whole units and a binary
// fraction. Rounding first to 18 significant digits can only change the result when that fraction
// lies within half a unit of the 18th digit of 1/2; then the caller takes the printf path.
bool FormatFixedFast(long double value, int decimals, std::string& out) {
    const long double magnitude = std::fabs(value);
    if (!(magnitude < 1e15L) || decimals < 0 || decimals > 6) return false;
    if (magnitude == 0) {
        out = Layout(false, 0, decimals);
        return true;
    }
    // magnitude = mantissa / 2^shift, shift > 14, read from the value's own bits (frexp and
    // ldexp would give the same); subnormals take the printf path.
    const ExtendedBits bits = BitsOf(magnitude);
    if (bits.Exponent == -16383) return false;
    const std::uint64_t mantissa = bits.Mantissa;
    const int shift = 63 - bits.Exponent;
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * scale;
    std::uint64_t units;
    unsigned __int128 remainder;
    if (shift >= 128) {
        units = 0;
        remainder = scaled;
    } else {
        units = static_cast<std::uint64_t>(scaled >> shift);
        remainder = scaled - (static_cast<unsigned __int128>(units) << shift);
    }
    // Distance of the fraction from one half, in units of 10^-decimals.
    // Exact but for the conversion of a remainder wider than 64 bits; the 64-bit one is cheaper.
    const long double wide = remainder >> 64 == 0
                                 ? static_cast<long double>(static_cast<std::uint64_t>(remainder))
                                 : static_cast<long double>(remainder);
    const long double rest = shift >= 128 ? 0 : wide * PowerOfTwoBelowOne(shift);
    const long double fromHalf = std::fabs(rest - 0.5L);
    // The 18-digit rounding moves the value by at most 0.5 * 10^(1 - 18) * magnitude; twice that
    // keeps the comparison safe from the rounding of `rest` itself.
    static constexpr long double kDriftScale[7] = {1e-17L, 1e-16L, 1e-15L, 1e-14L,
                                                   1e-13L, 1e-12L, 1e-11L};  // 10^(d + 1 - 18)
    const long double drift = magnitude * kDriftScale[decimals];
    if (fromHalf <= drift) return false;
    if (rest > 0.5L) ++units;
    out = Layout(value < 0, units, decimals);
    return true;
}

}  // namespace

std::string FormatFixedByPrintf(long double value, int decimals) {
    // The 18 significant digits, correctly rounded (glibc's printf is exact). The calling program
    // may have set a locale whose decimal point is "," (or several bytes): only the digits count.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", kSignificant - 1, value);
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') digits += *p;
    }
    const int exponent = std::atoi(p + 1);

    // digits[0] has the place value 10^exponent; point = digits before the decimal point.
    int point = exponent + 1;
    const int keep = point + decimals;  // digits that survive the second rounding
    if (keep < 0) {
        digits.clear();
        point = 0;
    } else if (keep < kSignificant) {
        const bool up = digits[keep] >= '5';  // halves away from zero
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.insert(0, 1, '1');
                ++point;
            }
        }
    }

    // Lay the kept digits out as integer part and exactly `decimals` fraction digits.
    std::string integer, fraction;
    for (int pos = std::min(point, 0); pos < point + decimals; ++pos) {
        const char d = pos >= 0 && pos < static_cast<int>(digits.size()) ? digits[pos] : '0';
        (pos < point ? integer : fraction) += d;
    }
    const auto nonZero = integer.find_first_not_of('0');
    integer = nonZero == std::string::npos ? "0" : integer.substr(nonZero);
    const bool zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;

    std::string out = negative && !zero ? "-" : "";
    out += integer;
    if (decimals > 0) out += '.' + fraction;
    return out;
}

std::string FormatFixed(long double value, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    std::string out;
    if (FormatFixedFast(value, decimals, out)) return out;
    return FormatFixedByPrintf(value, decimals);
}

}  // namespace qthber
