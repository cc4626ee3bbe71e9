#include "engine/geotext.h"

#include "engine/numbertext.h"
#include "engine/truncate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qthber {
namespace {

constexpr std::size_t kMaxCoordinateText = 20;

// Accepted shapes: V = sign, Z = run of digits. The two halves may use different sexagesimal
// depths, but a decimal half only goes with a decimal half.
constexpr std::array<std::string_view, 10> kTemplates = {
    "VZ:Z:Z/VZ:Z:Z", "VZ:Z:Z/VZ:Z", "VZ:Z:Z/VZ", "VZ:Z/VZ:Z:Z", "VZ:Z/VZ:Z",
    "VZ:Z/VZ",       "VZ/VZ:Z:Z",   "VZ/VZ:Z",   "VZ/VZ",       "VZ.Z/VZ.Z"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text's shape in template symbols, built in place: at most 20 characters plus the two
// inserted signs.
class Pattern {
public:
    explicit Pattern(std::string_view text) {
        for (char c : text) {
            if (c == '+' || c == '-') {
                p_[n_++] = 'V';
            } else if (c == '/' || c == ':' || c == '.') {
                p_[n_++] = c;
            } else if (IsDigit(c)) {
                if (n_ == 0 || p_[n_ - 1] != 'Z') p_[n_++] = 'Z';
            } else {
                p_[n_++] = '?';
            }
        }
        if (n_ > 0 && p_[0] == 'Z') InsertSign(0);  // unsigned longitude
        const auto slash = view().find('/');
        if (slash != std::string_view::npos && slash + 1 < n_ && p_[slash + 1] == 'Z') {
            InsertSign(slash + 1);  // unsigned latitude
        }
    }
    std::string_view view() const { return {p_, n_}; }

private:
    void InsertSign(std::size_t at) {
        for (std::size_t i = n_; i > at; --i) p_[i] = p_[i - 1];
        p_[at] = 'V';
        ++n_;
    }
    char p_[kMaxCoordinateText + 2];
    std::size_t n_ = 0;
};

// A run of digits a template admitted: at most 18 in a 20-character text, so the integer and
// its extended value are exact, as strtold would read them.
long double DigitRun(std::string_view text, std::size_t& i) {
    std::uint64_t n = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) n = n * 10 + (text[i] - '0');
    return static_cast<long double>(n);
}

// ParseSexagesimal for a half a template admitted (sign, digits, up to two ":digits"), without
// searching and checking it again: the same operations on the same values, so the same bits.
long double ReadSexagesimalHalf(std::string_view half) {
    std::size_t i = 0;
    const bool negative = half[0] == '-';
    if (half[0] == '+' || negative) ++i;
    const long double degrees = DigitRun(half, i);
    long double sum = negative ? -degrees : degrees;  // "-0" reads as -0, as strtold has it
    const long double sign = negative ? -1 : 1;
    for (int part = 1; i < half.size(); ++part) {
        ++i;  // the ':'
        const long double number = DigitRun(half, i);
        sum = sum + (sign * number) / SixtyPower(part);
    }
    return sum;
}

// The leading run a number reader would take: optional sign, digits, and at most one ".".
std::string_view NumberPrefix(std::string_view part) {
    std::size_t i = 0;
    if (i < part.size() && (part[i] == '+' || part[i] == '-')) ++i;
    while (i < part.size() && IsDigit(part[i])) ++i;
    return part.substr(0, i);
}

// A part without digits (a lone sign) reads as 0.
long double ReadPart(std::string_view part) {
    return ReadDecimalNumber(NumberPrefix(part)).value_or(0.0L);
}

// e^(i ln 60) as the reader has always computed it. `i` is hidden from the optimiser so that the
// exponential is the library's at run time, never a constant the compiler rounds its own way.
long double SixtyPowerComputed(int i) {
    asm("" : "+r"(i));
    return std::exp(i * std::log(60.0L));
}

// The first three digits of a whole component's magnitude.
char* AppendComponent(char* p, long double component) {
    const long double magnitude = std::fabs(component);
    if (magnitude < 1000) {  // every normal component; exact through a double
        const auto v = static_cast<unsigned>(static_cast<double>(magnitude));
        if (v >= 100) *p++ = static_cast<char>('0' + v / 100);
        if (v >= 10) *p++ = static_cast<char>('0' + v / 10 % 10);
        *p++ = static_cast<char>('0' + v % 10);
        return p;
    }
    char buf[64];
    std::size_t length;
    if (magnitude < 1e18L) {
        length = std::to_chars(buf, buf + sizeof buf, WholeUnsigned(magnitude)).ptr - buf;
    } else {  // only out-of-range values get here; their text is cut like any other
        std::snprintf(buf, sizeof buf, "%.0Lf", magnitude);
        length = std::char_traits<char>::length(buf);
    }
    return std::copy_n(buf, std::min<std::size_t>(3, length), p);
}

void AppendDms(std::string& out, long double value) {
    static constexpr long double kRounding[3] = {0, 0, 0.5L};
    const long double s = value >= 0 ? 1 : -1;  // -0 counts as positive
    const long double d = Trunc(value + s * kRounding[0]);
    value = (value - Trunc(value)) * 60;
    long double m = Trunc(value + s * kRounding[1]);
    value = (value - Trunc(value)) * 60;
    long double sec = Trunc(value + s * kRounding[2]);
    long double deg = d;
    if (sec == 60 * s) {
        sec = 0;
        m = m + s;
    }
    if (m == 60 * s) {
        m = 0;
        deg = deg + s;
    }
    char text[16];  // sign and three components of at most three digits
    char* p = text;
    if (s < 0) *p++ = '-';
    p = AppendComponent(p, deg);
    *p++ = ':';
    p = AppendComponent(p, m);
    *p++ = ':';
    p = AppendComponent(p, sec);
    out.append(text, p);
}

}  // namespace

long double SixtyPower(int i) {
    // Minutes and seconds, the only parts a coordinate text has: computed once, same bits.
    static const long double kMinutes = SixtyPowerComputed(1);
    static const long double kSeconds = SixtyPowerComputed(2);
    if (i == 1) return kMinutes;
    if (i == 2) return kSeconds;
    return SixtyPowerComputed(i);
}

long double ParseSexagesimal(std::string_view text) {
    const long double sign = !text.empty() && text.front() == '-' ? -1 : 1;
    long double sum = 0;
    std::string_view rest = text;
    for (int i = 0;; ++i) {
        const auto colon = rest.find(':');
        const long double number = ReadPart(rest.substr(0, colon));
        if (i == 0) {
            sum = number;
        } else {
            sum = sum + (sign * number) / SixtyPower(i);
        }
        if (colon == std::string_view::npos) break;
        rest = rest.substr(colon + 1);
    }
    return sum;
}

void ParseGeoText(std::string_view text, long double& lon, long double& lat, bool& ok) {
    if (text.size() > kMaxCoordinateText) {
        ok = false;
        return;
    }
    const Pattern pattern(text);
    ok = false;
    for (std::string_view t : kTemplates) ok = ok || pattern.view() == t;
    if (!ok) return;

    const auto slash = text.find('/');
    const std::string_view halves[2] = {text.substr(0, slash), text.substr(slash + 1)};
    long double values[2];
    for (int i = 0; i < 2; ++i) {
        // The template admits a decimal half only as sign, digits, ".", digits.
        const auto decimal = halves[i].find('.') == std::string_view::npos
                                 ? std::nullopt
                                 : ReadDecimalNumber(halves[i]);
        values[i] = decimal ? *decimal : ReadSexagesimalHalf(halves[i]);
    }
    lon = values[0];
    lat = values[1];
    if (std::fabs(lat) > 90) ok = false;
    if (std::fabs(lon) > 180) ok = false;
}

void AppendPositionDms(std::string& out, long double lon, long double lat) {
    AppendDms(out, lon);
    out += '/';
    AppendDms(out, lat);
}

std::string PositionToDmsText(long double lon, long double lat) {
    std::string out;
    AppendPositionDms(out, lon, lat);
    return out;
}

}  // namespace qthber
