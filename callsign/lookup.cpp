#include "callsign/lookup.h"

#include "callsign/countryfile.h"

namespace callsign {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Suffixes that say how a station operates, not where.
bool IsIgnoredSuffix(std::string_view part) {
    return part == "P" || part == "M" || part == "QRP" || part == "A" || part == "B";
}

// The call's own exact entry, else its longest prefix.
const Match* Resolve(const CountryData& data, std::string_view call) {
    if (const Match* m = data.FindExact(call)) return m;
    return data.FindLongestPrefix(call);
}

}  // namespace

bool IsCallsignText(std::string_view text) {
    if (text.empty() || text.size() > kMaxCallsignLength) return false;
    bool digit = false;
    char previous = '/';
    for (char c : text) {
        if (c == '/') {
            if (previous == '/') return false;
        } else if (IsDigit(c)) {
            digit = true;
        } else if (!IsLetter(c)) {
            return false;
        }
        previous = c;
    }
    return digit && previous != '/';
}

CallLookup LookUpCallsign(const CountryData& data, std::string_view text) {
    CallLookup result;
    if (!IsCallsignText(text)) return result;
    char upper[kMaxCallsignLength];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
    }
    std::string_view call(upper, text.size());
    result.Status = CallStatus::NoEntity;
    if ((result.Entry = data.FindExact(call))) {
        result.Status = CallStatus::Found;
        return result;
    }
    // Trailing operating suffixes and a call-area digit go; what is left is the call proper.
    for (;;) {
        const std::size_t slash = call.rfind('/');
        if (slash == std::string_view::npos) break;
        const std::string_view last = call.substr(slash + 1);
        if (last == "MM") {
            result.Status = CallStatus::MaritimeMobile;
            return result;
        }
        if (last == "AM") {
            result.Status = CallStatus::AeronauticalMobile;
            return result;
        }
        if (!IsIgnoredSuffix(last) && !(last.size() == 1 && IsDigit(last[0]))) break;
        call = call.substr(0, slash);
    }
    const std::size_t slash = call.find('/');
    if (slash == std::string_view::npos) {
        result.Entry = Resolve(data, call);
    } else if (call.find('/', slash + 1) == std::string_view::npos) {
        // Two parts: the one that is a prefix is where the station is.
        std::string_view first = call.substr(0, slash), second = call.substr(slash + 1);
        if (second.size() < first.size() ||
            (second.size() == first.size() && data.FindPrefix(second) && !data.FindPrefix(first))) {
            std::swap(first, second);
        }
        result.Entry = Resolve(data, first);
        if (!result.Entry) result.Entry = Resolve(data, second);
    }
    if (result.Entry) result.Status = CallStatus::Found;
    return result;
}

}  // namespace callsign
