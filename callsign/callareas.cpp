#include "callsign/callareas.h"

#include <algorithm>
#include <charconv>

#include "callsign/countryfile.h"

namespace callsign {
namespace {

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next blank-separated word of line, which loses it.
std::string_view Word(std::string_view& line) {
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const std::string_view word = line.substr(i, end - i);
    line.remove_prefix(end);
    return word;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool Degrees(std::string_view text, double limit, long double& value) {
    double d = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), d);
    if (error != std::errc() || end != text.data() + text.size() || !(d >= -limit && d <= limit))
        return false;
    value = d;
    return true;
}

// Suffixes that say how a station operates, not where (as the entity lookup ignores them).
bool IsIgnoredSuffix(std::string_view part) {
    return part == "P" || part == "M" || part == "QRP" || part == "A" || part == "B";
}

// What of a call the rules look at.
struct CallKey {
    std::string_view Letters;  // of the prefix, before its digit: "VE", "3H", "L"
    char Digit = 0;
    char First = 0, Second = 0;  // the suffix's first two letters, where it has them
};

// The call proper of a typed call in capitals: operating suffixes and a portable digit go (the
// digit is kept: it moves the station), and of two parts the shorter is where the station is.
bool KeyOf(std::string_view call, CallKey& key) {
    std::string_view parts[kMaxCallsignLength];
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t slash = call.find('/', start);
        parts[count++] = call.substr(start, slash - start);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    char portable = 0;
    while (count > 1) {
        const std::string_view last = parts[count - 1];
        if (last.size() == 1 && IsDigit(last[0])) {
            if (portable == 0) portable = last[0];
        } else if (!IsIgnoredSuffix(last)) {
            break;
        }
        --count;
    }
    if (count > 2) return false;
    std::string_view proper = parts[0];
    if (count == 2 && parts[1].size() < proper.size()) proper = parts[1];
    // A prefix may start with a digit (3H0, 7J1): that digit belongs to its letters.
    std::size_t i = !proper.empty() && IsDigit(proper[0]) ? 1 : 0;
    while (i < proper.size() && IsUpper(proper[i])) ++i;
    key.Letters = proper.substr(0, i);
    key.Digit = i < proper.size() && IsDigit(proper[i]) ? proper[i] : 0;
    // The suffix starts after all the digits (L21GAB: GA).
    std::size_t s = i;
    while (s < proper.size() && IsDigit(proper[s])) ++s;
    if (key.Digit != 0 && s < proper.size()) {
        key.First = proper[s];
        if (s + 1 < proper.size()) key.Second = proper[s + 1];
    }
    if (portable != 0) key.Digit = portable;
    return key.Digit != 0;
}

}  // namespace

std::pair<std::vector<CallAreaTable::Rule>::const_iterator,
          std::vector<CallAreaTable::Rule>::const_iterator>
CallAreaTable::RulesOf(std::string_view entity) const {
    struct ByEntity {
        bool operator()(const Rule& r, std::string_view e) const { return r.Entity < e; }
        bool operator()(std::string_view e, const Rule& r) const { return e < r.Entity; }
    };
    return std::equal_range(rules_.begin(), rules_.end(), entity, ByEntity{});
}

bool CallAreaTable::HasAreas(const Entity& entity) const {
    const auto [first, last] = RulesOf(entity.MainPrefix);
    return first != last;
}

const CallArea* CallAreaTable::Find(const Entity& entity, std::string_view typed) const {
    const auto [first, last] = RulesOf(entity.MainPrefix);
    if (first == last || typed.empty() || typed.size() > kMaxCallsignLength) return nullptr;
    char upper[kMaxCallsignLength];
    for (std::size_t i = 0; i < typed.size(); ++i) upper[i] = Upper(typed[i]);
    CallKey key;
    if (!KeyOf(std::string_view(upper, typed.size()), key)) return nullptr;
    for (auto rule = first; rule != last; ++rule) {
        if (rule->LetterCount > 0 &&
            key.Letters != std::string_view(rule->Letters, rule->LetterCount))
            continue;
        if (rule->Digit != 0 && rule->Digit != key.Digit) continue;
        if (rule->First != 0 && rule->First != key.First) continue;
        if (rule->SecondFrom != 0 && (key.Second < rule->SecondFrom || key.Second > rule->SecondTo))
            continue;
        return &Areas[rule->Area];
    }
    return nullptr;
}

bool CallAreaTable::Parse(std::string_view text, CallAreaFault& fault) {
    Areas.clear();
    rules_.clear();
    const auto fail = [&](std::size_t line, std::string what) {
        fault = {line, std::move(what)};
        Areas.clear();
        rules_.clear();
        return false;
    };
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        const std::string_view content = Trimmed(line);
        if (content.empty() || content[0] == '#') continue;

        CallArea area;
        area.EntityPrefix = Word(line);
        area.Label = Word(line);
        area.ChartPrefix = Word(line);
        const std::string_view lat = Word(line), lon = Word(line), keys = Word(line);
        area.Name = Trimmed(line);
        if (area.Name.empty()) {
            return fail(lineNumber,
                        "expected: entity, area, chart prefix, latitude, longitude, keys, name");
        }
        if (area.EntityPrefix.size() > kMaxCallsignLength ||
            area.ChartPrefix.size() > kMaxCallsignLength)
            return fail(lineNumber, "prefix longer than a callsign");
        if (!Degrees(lat, 90, area.Centre.Lat) || !Degrees(lon, 180, area.Centre.Lon))
            return fail(lineNumber, "no latitude and longitude in degrees: \"" + std::string(lat) +
                                        " " + std::string(lon) + "\"");
        const auto index = static_cast<std::uint32_t>(Areas.size());
        for (std::string_view rest = keys; !rest.empty();) {
            const std::size_t comma = rest.find(',');
            const std::string_view k = rest.substr(0, comma);
            rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
            Rule rule;
            rule.Entity = area.EntityPrefix;
            rule.Area = index;
            const bool letterKey = k.size() == 2 && k[0] == '#' && IsUpper(k[1]);
            const bool rangeKey = k.size() == 6 && k[0] == '#' && IsUpper(k[1]) && IsUpper(k[2]) &&
                                  k[3] == '-' && k[4] == k[1] && IsUpper(k[5]) && k[2] <= k[5];
            if (letterKey || rangeKey) {
                rule.First = k[1];
                if (rangeKey) {
                    rule.SecondFrom = k[2];
                    rule.SecondTo = k[5];
                }
            } else if (!k.empty() && k.size() <= 5 && IsDigit(k.back()) &&
                       std::all_of(k.begin(), k.end() - 1,
                                   [](char c) { return IsUpper(c) || IsDigit(c); })) {
                rule.Digit = k.back();
                rule.LetterCount = static_cast<std::uint8_t>(k.size() - 1);
                std::copy(k.begin(), k.end() - 1, rule.Letters);
            } else {
                return fail(lineNumber, "not a key: \"" + std::string(k) +
                                            "\" (a digit, letters and a digit, #L or #LA-LZ)");
            }
            rules_.push_back(rule);
        }
        Areas.push_back(std::move(area));
    }
    std::stable_sort(rules_.begin(), rules_.end(), [](const Rule& a, const Rule& b) {
        return a.Entity != b.Entity ? a.Entity < b.Entity : a.Rank() < b.Rank();
    });
    return true;
}

}  // namespace callsign
