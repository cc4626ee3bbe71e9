#include "formatfixed.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qthber {

std::string FormatFixed(long double value, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // First the 18 significant digits, correctly rounded (glibc's printf is exact).
    constexpr int kSignificant = 18;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", kSignificant - 1, value);
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits;
    for (; *p != 'e'; ++p) {
        if (*p != '.') digits += *p;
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
        const int index = pos;  // index into digits, may be outside
        const char d = index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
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

}  // namespace qthber
