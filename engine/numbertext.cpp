#include "engine/numbertext.h"

#include <locale.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace qthber {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exact powers of ten: 10^k = 2^k * 5^k and 5^27 < 2^64, so each fits the 64-bit significand.
constexpr int kMaxExactPower = 27;
constexpr auto kPowersOfTen = [] {
    std::array<long double, kMaxExactPower + 1> p{};
    long double v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

// Numbers of at most 19 digits with at most 27 after the point, as users type them: the digits
// form an exact integer and the power of ten is exact, so one division rounds the true quotient
// once, to the same nearest value strtold gives, several times faster. The sign goes on before
// the division so that it rounds the signed value, as strtold does in every rounding mode.
std::optional<long double> ReadShortNumber(std::string_view text) {
    std::uint64_t digits = 0;
    int count = 0, fraction = -1;
    bool negative = false;
    for (char c : text) {
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            fraction = 0;
        } else if (IsDigit(c)) {
            if (digits == 0 && c == '0' && fraction < 0) continue;  // leading zeros cost nothing
            if (++count > 19) return std::nullopt;
            digits = digits * 10 + static_cast<unsigned>(c - '0');
            if (fraction >= 0) ++fraction;
        }
    }
    if (fraction > kMaxExactPower) return std::nullopt;
    long double n = static_cast<long double>(digits);
    if (negative) n = -n;
    return fraction > 0 ? n / kPowersOfTen[fraction] : n;
}

}  // namespace

std::optional<long double> ReadDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool digits = false;
    for (; i < text.size() && IsDigit(text[i]); ++i) digits = true;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) digits = true;
    }
    if (!digits || i != text.size()) return std::nullopt;
    if (const auto value = ReadShortNumber(text)) return value;
    // Longer numbers: strtold_l in the C locale, on a terminated copy.
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char small[32];
    if (text.size() < sizeof small) {
        text.copy(small, text.size());
        small[text.size()] = '\0';
        return strtold_l(small, nullptr, cLocale);
    }
    return strtold_l(std::string(text).c_str(), nullptr, cLocale);
}

}  // namespace qthber
