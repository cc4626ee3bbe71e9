#include "callsign/lookup.h"

#include <array>
#include <cstdint>

#include "callsign/countryfile.h"

namespace callsign {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Suffixes that say how a station operates, not where.
bool IsIgnoredSuffix(std::string_view part) {
    return part == "P" || part == "M" || part == "QRP" || part == "A" || part == "B";
}

// The call's own exact entry, else its longest prefix; call in capitals, typed the same as typed
// (what the exact table hashes without waiting for the copy in capitals to be written).
const Match* Resolve(const CountryData& data, std::string_view call, std::string_view typed) {
    const Match* exact = data.FindExactAnyCase(typed);
    return exact ? exact : data.FindLongestPrefix(call);
}

// Each byte's capital (0 for a byte no call holds) and what it is, for one branch-free pass.
enum CharClass : std::uint8_t { kDigit = 1, kSlash = 2, kOther = 4 };

struct CharInfo {
    char Upper = 0;
    std::uint8_t Class = kOther;
};

constexpr std::array<CharInfo, 256> kChars = [] {
    std::array<CharInfo, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 0x20] = {static_cast<char>(c), 0};
    for (int c = '0'; c <= '9'; ++c) t[c] = {static_cast<char>(c), kDigit};
    t['/'] = {'/', kSlash};
    return t;
}();

// Copies text in capitals into upper when it is a callsign text and gives where its first slash
// is (text.size() for none). The pass over the characters only copies and collects their
// classes; where slashes sit is checked after it, for the few calls that have one.
bool ReadCallsign(std::string_view text, char* upper, std::size_t& firstSlash) {
    const std::size_t n = text.size();
    if (n == 0 || n > kMaxCallsignLength) return false;
    unsigned seen = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const CharInfo c = kChars[static_cast<unsigned char>(text[i])];
        upper[i] = c.Upper;
        seen |= c.Class;
    }
    if ((seen & (kOther | kDigit)) != kDigit) return false;
    firstSlash = n;
    if ((seen & kSlash) == 0) return true;
    const std::string_view call(upper, n);
    firstSlash = call.find('/');
    // Slashes only between non-empty parts.
    return firstSlash != 0 && call.back() != '/' && call.find("//") == std::string_view::npos;
}

}  // namespace

bool IsCallsignText(std::string_view text) {
    char upper[kMaxCallsignLength];
    std::size_t firstSlash = 0;
    return ReadCallsign(text, upper, firstSlash);
}

CallLookup LookUpCallsign(const CountryData& data, std::string_view text) {
    CallLookup result;
    char upper[kMaxCallsignLength];
    std::size_t firstSlash = 0;
    if (!ReadCallsign(text, upper, firstSlash)) return result;
    const bool slashes = firstSlash != text.size();
    std::string_view call(upper, text.size());
    const auto typed = [&](std::string_view part) {
        return text.substr(static_cast<std::size_t>(part.data() - upper), part.size());
    };
    result.Status = CallStatus::NoEntity;
    result.Entry = data.FindExactAnyCase(text);
    if (!result.Entry && !slashes) result.Entry = data.FindLongestPrefix(call);
    if (result.Entry || !slashes) {
        if (result.Entry) result.Status = CallStatus::Found;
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
    // The first slash is where it was, or beyond what is left when every slash went.
    const std::size_t slash = firstSlash;
    if (slash >= call.size()) {
        result.Entry = Resolve(data, call, typed(call));
    } else if (call.find('/', slash + 1) == std::string_view::npos) {
        // Two parts: the one that is a prefix is where the station is.
        std::string_view first = call.substr(0, slash), second = call.substr(slash + 1);
        if (second.size() < first.size() ||
            (second.size() == first.size() && data.FindPrefix(second) && !data.FindPrefix(first))) {
            std::swap(first, second);
        }
        result.Entry = Resolve(data, first, typed(first));
        if (!result.Entry) result.Entry = Resolve(data, second, typed(second));
    }
    if (result.Entry) result.Status = CallStatus::Found;
    return result;
}

}  // namespace callsign
