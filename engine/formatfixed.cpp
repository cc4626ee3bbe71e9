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
void AppendLayout(std::string& out, bool negative, std::uint64_t units, int decimals) {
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
    out.append(text, p);
}

// Exact fast path for values a caption or pixel can hold (|value| < 1e15, up to 6 decimals):
// value = m * 2^e exactly, so value * 10^decimals splits exactly into whole units and a binary
// fraction. Rounding first to 18 significant digits moves the value by at most 0.5 * 10^-17 of
// it, so it can only change the result when that fraction lies within twice that of one half;
// then the caller takes the printf path.
bool AppendFixedFast(long double value, int decimals, std::string& out) {
    const long double magnitude = std::fabs(value);
    if (!(magnitude < 1e15L) || decimals < 0 || decimals > 6) return false;
    if (magnitude == 0) {
        AppendLayout(out, false, 0, decimals);
        return true;
    }
    // magnitude = mantissa / 2^shift, shift > 14, read from the value's own bits; subnormals take
    // the printf path.
    const ExtendedBits bits = BitsOf(magnitude);
    if (bits.Exponent == -16383) return false;
    const std::uint64_t mantissa = bits.Mantissa;
    const int shift = 63 - bits.Exponent;
    static constexpr std::uint64_t kScale[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    using Wide = unsigned __int128;
    const Wide scaled = Wide{mantissa} * kScale[decimals];  // magnitude * 10^decimals * 2^shift
    if (shift >= 128) {  // below 2^-64: no unit, and far from the half of one
        AppendLayout(out, value < 0, 0, decimals);
        return true;
    }
    // The products below stay within 128 bits down to 2^-7; smaller values take the text.
    if (shift > 70) return false;
    // From 2^64 units up (1.8e13 with six decimals) the count needs the text.
    if ((scaled >> shift) >> 64 != 0) return false;
    auto units = static_cast<std::uint64_t>(scaled >> shift);
    const Wide remainder = scaled - (Wide{units} << shift);
    const Wide half = Wide{1} << (shift - 1);
    const Wide fromHalf = remainder > half ? remainder - half : half - remainder;
    // fromHalf / 2^shift units against twice the drift, magnitude * 10^(decimals - 17) units,
    // both multiplied by 2^shift * 10^17: exact integers.
    if (fromHalf * Wide{100000000000000000ULL} <= scaled) return false;
    if (remainder > half) {
        if (units == ~std::uint64_t{0}) return false;
        ++units;
    }
    AppendLayout(out, value < 0, units, decimals);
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

void AppendFixed(std::string& out, long double value, int decimals) {
    if (std::isnan(value)) {
        out += "NAN";
    } else if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "INF";
    } else if (!AppendFixedFast(value, decimals, out)) {
        out += FormatFixedByPrintf(value, decimals);
    }
}

std::string FormatFixed(long double value, int decimals) {
    std::string out;
    AppendFixed(out, value, decimals);
    return out;
}

}  // namespace qthber
