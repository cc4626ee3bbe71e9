#include "callsign/countryfile.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "engine/numbertext.h"

namespace callsign {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsCallChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/';
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

bool ReadInt(std::string_view text, int low, int high, int& value) {
    text = Trim(text);
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
    value = v;
    return true;
}

bool ReadDecimal(std::string_view text, long double low, long double high, long double& value) {
    const std::optional<long double> v = qthber::ReadDecimalNumber(Trim(text));
    if (!v || *v < low || *v > high) return false;
    value = *v;
    return true;
}

bool ReadContinent(std::string_view text, char (&continent)[3]) {
    text = Trim(text);
    for (std::string_view c : {"AF", "AN", "AS", "EU", "NA", "OC", "SA"}) {
        if (text == c) {
            continent[0] = c[0];
            continent[1] = c[1];
            continent[2] = 0;
            return true;
        }
    }
    return false;
}

// The file counts longitudes positive west; everything else here counts east.
bool ReadWestLongitude(std::string_view text, long double& east) {
    long double west = 0;
    if (!ReadDecimal(text, -180, 180, west)) return false;
    east = -west;
    return true;
}

class Parser {
public:
    Parser(std::string_view text, CountryData& data, ParseFault& fault)
        : text_(text), data_(data), fault_(fault) {}

    bool Run() {
        // The real file holds an exact call in about every 17 bytes and a prefix in every 43.
        data_.Reserve(text_.size() / 16, text_.size() / 40);
        for (;;) {
            while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
            if (pos_ == text_.size()) break;
            if (!Entity()) return false;
        }
        if (data_.Entities.empty()) return Fail(pos_, "no entity");
        data_.Finish();
        return true;
    }

private:
    bool Fail(std::size_t at, std::string what) {
        fault_.Line = 1 + std::count(text_.begin(), text_.begin() + at, '\n');
        fault_.What = std::move(what);
        return false;
    }

    bool Entity() {
        const std::size_t start = pos_;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        std::string_view line = Trim(text_.substr(start, end - start));
        std::string_view f[8];
        for (std::string_view& field : f) {
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                return Fail(start, "not an entity line of eight fields ending in \":\"");
            }
            field = Trim(line.substr(0, colon));
            line.remove_prefix(colon + 1);
        }
        if (!Trim(line).empty()) return Fail(start, "more than eight fields");
        callsign::Entity e;
        Match m;
        m.EntityIndex = static_cast<std::uint32_t>(data_.Entities.size());
        e.Name = f[0];
        e.MainPrefix = f[7];
        if (e.Name.empty()) return Fail(start, "entity without a name");
        if (e.MainPrefix.empty() || e.MainPrefix.size() > kMaxCallsignLength) {
            return Fail(start, "entity without a main prefix");
        }
        for (char c : e.Name) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
                return Fail(start, "control character in the entity name");
            }
        }
        if (!ReadInt(f[1], 1, 40, m.Cq)) return Fail(start, "CQ zone not 1 to 40");
        if (!ReadInt(f[2], 1, 90, m.Itu)) return Fail(start, "ITU zone not 1 to 90");
        if (!ReadContinent(f[3], m.Continent)) return Fail(start, "unknown continent");
        if (!ReadDecimal(f[4], -90, 90, m.Position.Lat)) return Fail(start, "latitude not -90..90");
        if (!ReadWestLongitude(f[5], m.Position.Lon)) return Fail(start, "longitude not -180..180");
        if (!ReadDecimal(f[6], -24, 24, e.UtcOffsetHours))
            return Fail(start, "UTC offset not -24..24");
        e.Cq = m.Cq;
        e.Itu = m.Itu;
        e.Continent = m.Continent;
        e.Position = m.Position;
        data_.Entities.push_back(std::move(e));

        pos_ = end;
        const std::size_t semicolon = text_.find(';', pos_);
        if (semicolon == std::string_view::npos) {
            return Fail(start, "prefix list of \"" + std::string(f[0]) + "\" without \";\"");
        }
        while (pos_ < semicolon) {
            std::size_t comma = text_.find(',', pos_);
            if (comma == std::string_view::npos || comma > semicolon) comma = semicolon;
            if (!Alias(text_.substr(pos_, comma - pos_), m)) return false;
            pos_ = comma + 1;
        }
        pos_ = semicolon + 1;
        return true;
    }

    // One prefix or "=CALL" with its overrides.
    bool Alias(std::string_view text, const Match& entity) {
        text = Trim(text);
        const auto at = static_cast<std::size_t>(text.data() - text_.data());
        const bool exact = !text.empty() && text[0] == '=';
        if (exact) text.remove_prefix(1);
        std::size_t length = 0;
        char key[kMaxCallsignLength];
        while (length < text.size() && IsCallChar(text[length])) {
            if (length == kMaxCallsignLength) {
                return Fail(at, "prefix or call longer than a callsign");
            }
            key[length] = Upper(text[length]);
            ++length;
        }
        if (length == 0) return Fail(at, "empty or unreadable prefix");
        Match m = entity;
        for (std::size_t i = length; i < text.size();) {
            const char open = text[i];
            const char close = open == '('   ? ')'
                               : open == '[' ? ']'
                               : open == '<' ? '>'
                               : open == '{' ? '}'
                               : open == '~' ? '~'
                                             : 0;
            const std::size_t j = close ? text.find(close, i + 1) : std::string_view::npos;
            if (j == std::string_view::npos) return Fail(at, "unreadable override");
            const std::string_view value = text.substr(i + 1, j - i - 1);
            bool ok = true;
            long double utc = 0;
            switch (open) {
                case '(': ok = ReadInt(value, 1, 40, m.Cq); break;
                case '[': ok = ReadInt(value, 1, 90, m.Itu); break;
                case '{': ok = ReadContinent(value, m.Continent); break;
                case '~': ok = ReadDecimal(value, -24, 24, utc); break;
                case '<': {
                    const std::size_t slash = value.find('/');
                    ok = slash != std::string_view::npos &&
                         ReadDecimal(value.substr(0, slash), -90, 90, m.Position.Lat) &&
                         ReadWestLongitude(value.substr(slash + 1), m.Position.Lon);
                    break;
                }
            }
            if (!ok) return Fail(at, "override out of range");
            i = j + 1;
        }
        const std::string_view name(key, length);
        if (exact) {
            data_.AddExact(name, m);
            if (name.size() == 11 && name.substr(0, 3) == "VER" &&
                name.find_first_not_of("0123456789", 3) == std::string_view::npos) {
                data_.Version = name.substr(3);
            }
        } else {
            data_.AddPrefix(name, m);
        }
        return true;
    }

    std::string_view text_;
    CountryData& data_;
    ParseFault& fault_;
    std::size_t pos_ = 0;
};

}  // namespace

bool ParseCountryFile(std::string_view text, CountryData& data, ParseFault& fault) {
    return Parser(text, data, fault).Run();
}

bool ReadDxccNumbers(std::string_view csv, CountryData& data) {
    std::unordered_map<std::string_view, int> numbers;
    while (!csv.empty()) {
        std::size_t end = csv.find('\n');
        if (end == std::string_view::npos) end = csv.size();
        std::string_view line = Trim(csv.substr(0, end));
        csv.remove_prefix(std::min(csv.size(), end + 1));
        if (line.empty()) continue;
        const std::size_t first = line.find(',');
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(',', first + 1);
        const std::size_t third =
            second == std::string_view::npos ? second : line.find(',', second + 1);
        int number = 0;
        if (third == std::string_view::npos ||
            !ReadInt(line.substr(second + 1, third - second - 1), 1, 9999, number)) {
            return false;
        }
        numbers.emplace(line.substr(0, first), number);
    }
    for (callsign::Entity& e : data.Entities) {
        const auto it = numbers.find(e.MainPrefix);
        if (it != numbers.end()) e.Dxcc = it->second;
    }
    return true;
}

}  // namespace callsign
