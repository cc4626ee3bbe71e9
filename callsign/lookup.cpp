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

// Each byte's capital, and what it is, in two tables, so that the pass over a call loads each
// answer ready to use.
enum CharClass : std::uint8_t { kDigit = 1, kSlash = 2, kOther = 4 };

constexpr std::array<char, 256> kUpper = [] {
    std::array<char, 256> t{};
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 0x20] = static_cast<char>(c);
    for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<char>(c);
    t['/'] = '/';
    return t;
}();

constexpr std::array<std::uint8_t, 256> kClass = [] {
    std::array<std::uint8_t, 256> t;
    t.fill(kOther);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 0x20] = 0;
    for (int c = '0'; c <= '9'; ++c) t[c] = kDigit;
    t['/'] = kSlash;
    return t;
}();

// Copies text in capitals into upper when its characters are those of a callsign (letters, digits
// and "/", at least one digit, at most kMaxCallsignLength); slash tells whether it has a "/". The
// pass only copies and collects classes: where slashes sit is PlaceSlashes' work, for the few
// calls that have one.
bool ReadCharacters(std::string_view text, char* upper, bool& slash) {
    const std::size_t n = text.size();
    if (n == 0 || n > kMaxCallsignLength) return false;
    unsigned seen = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        upper[i] = kUpper[c];
        seen |= kClass[c];
    }
    slash = (seen & kSlash) != 0;
    return (seen & (kOther | kDigit)) == kDigit;
}

// Where the slashes of a call are, found in one pass; false when one starts or ends the call or
// two meet.
struct Slashes {
    std::uint8_t At[kMaxCallsignLength];  // only the first Count are set: nothing to clear per call
    std::size_t Count = 0;
};

bool PlaceSlashes(std::string_view call, Slashes& slashes) {
    // Every position is written and only a slash's kept: no branch per character.
    std::size_t count = 0;
    for (std::size_t i = 0; i < call.size(); ++i) {
        slashes.At[count] = static_cast<std::uint8_t>(i);
        count += call[i] == '/' ? 1 : 0;
    }
    slashes.Count = count;
    if (count == 0) return true;
    if (slashes.At[0] == 0 || slashes.At[count - 1] + 1u == call.size()) return false;
    for (std::size_t j = 1; j < count; ++j) {
        if (slashes.At[j] == slashes.At[j - 1] + 1) return false;
    }
    return true;
}

}  // namespace

bool IsCallsignText(std::string_view text) {
    char upper[kMaxCallsignLength];
    bool slash = false;
    if (!ReadCharacters(text, upper, slash)) return false;
    Slashes slashes;
    return !slash || PlaceSlashes(std::string_view(upper, text.size()), slashes);
}

CallLookup LookUpCallsign(const CountryData& data, std::string_view text) {
    CallLookup result;
    char upper[kMaxCallsignLength];
    bool slash = false;
    if (!ReadCharacters(text, upper, slash)) {
        // A call without a digit ("RAEM") is a callsign only where the file lists it exactly.
        if (!text.empty() && text.size() <= kMaxCallsignLength)
            result.Entry = data.FindExactAnyCase(text);
        if (result.Entry) result.Status = CallStatus::Found;
        return result;
    }
    std::string_view call(upper, text.size());
    if (!slash) {
        result.Entry = data.FindExactAnyCase(text);
        if (!result.Entry) result.Entry = data.FindLongestPrefix(call);
        result.Status = result.Entry ? CallStatus::Found : CallStatus::NoEntity;
        return result;
    }
    Slashes slashes;
    if (!PlaceSlashes(call, slashes)) return result;
    const auto typed = [&](std::string_view part) {
        return text.substr(static_cast<std::size_t>(part.data() - upper), part.size());
    };
    result.Status = CallStatus::NoEntity;
    result.Entry = data.FindExactAnyCase(text);
    if (result.Entry) {
        result.Status = CallStatus::Found;
        return result;
    }
    // Trailing operating suffixes and a call-area digit go; what is left is the call proper.
    while (slashes.Count > 0) {
        const std::size_t at = slashes.At[slashes.Count - 1];
        const std::string_view last = call.substr(at + 1);
        if (last == "MM") {
            result.Status = CallStatus::MaritimeMobile;
            return result;
        }
        if (last == "AM") {
            result.Status = CallStatus::AeronauticalMobile;
            return result;
        }
        if (!IsIgnoredSuffix(last) && !(last.size() == 1 && IsDigit(last[0]))) break;
        call = call.substr(0, at);
        --slashes.Count;
    }
    if (slashes.Count == 0) {
        result.Entry = Resolve(data, call, typed(call));
    } else if (slashes.Count == 1) {
        // Two parts: the one that is a prefix is where the station is.
        std::string_view first = call.substr(0, slashes.At[0]);
        std::string_view second = call.substr(slashes.At[0] + 1);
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
