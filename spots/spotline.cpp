#include "spots/spotline.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/extendedlocator.h"

namespace spots {

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c; }

std::string UpperText(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = Upper(c);
    return upper;
}

struct Word {
    std::string_view Text;
    std::size_t Begin, End;  // in the cleaned line
};

// Control characters (BEL, CR, telnet's stray bytes) gone, tabs made blanks.
std::string Cleaned(std::string_view line) {
    std::string text;
    text.reserve(line.size());
    for (char c : line.substr(0, kMaxSpotLine)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\t')
            text += ' ';
        else if (u >= 0x20 && u != 0x7f)
            text += c;
    }
    return text;
}

std::vector<Word> Words(std::string_view text) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i == text.size()) break;
        const std::size_t begin = i;
        while (i < text.size() && text[i] != ' ') ++i;
        words.push_back({text.substr(begin, i - begin), begin, i});
    }
    return words;
}

// "14025.0", "14025.00", "50313", "10489540.0": kHz with at most three decimals.
bool ReadKhz(std::string_view text, double& khz) {
    const std::size_t dot = text.find('.');
    const std::size_t whole = dot == std::string_view::npos ? text.size() : dot;
    if (whole == 0 || whole > 8) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != dot && !Digit(text[i])) return false;
    if (dot != std::string_view::npos && (text.size() - dot - 1 < 1 || text.size() - dot - 1 > 3))
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), khz);
    return ec == std::errc() && end == text.data() + text.size() && khz > 0;
}

// "1234Z": a time of day.
bool IsTime(std::string_view text) {
    if (text.size() != 5 || (text[4] != 'Z' && text[4] != 'z')) return false;
    for (int i = 0; i < 4; ++i)
        if (!Digit(text[i])) return false;
    return (text[0] - '0') * 10 + (text[1] - '0') < 24 && text[2] < '6';
}

// "28-Dec-2026", "1-Dec-2026" (sh/dx pads a one-digit day with a blank in front).
bool IsDate(std::string_view text) {
    const std::size_t first = text.find('-');
    if (first == std::string_view::npos || first < 1 || first > 2) return false;
    const std::size_t second = text.find('-', first + 1);
    if (second != first + 4 || text.size() != second + 5) return false;
    for (std::size_t i = 0; i < first; ++i)
        if (!Digit(text[i])) return false;
    for (std::size_t i = second + 1; i < text.size(); ++i)
        if (!Digit(text[i])) return false;
    return true;
}

bool IsSpotterName(std::string_view call) {
    if (call.size() < 2 || call.size() > 15) return false;
    for (char c : call)
        if (!(c >= 'A' && c <= 'Z') && !Digit(c) && c != '/') return false;
    return true;
}

// "DL1ABC", "KM3T-2-#", "DL1ABC-1", "<W3LPL>": the call alone, upper case; skimmer tells "-#".
// Some skimmers go by a name ("SKIMMER-#"): a spotter needs no digit.
bool ReadSpotter(std::string_view text, std::string& call, bool& skimmer) {
    if (text.size() >= 2 && text.front() == '<' && text.back() == '>')
        text = text.substr(1, text.size() - 2);
    skimmer = text.size() >= 2 && text.substr(text.size() - 2) == "-#";
    call = UpperText(text.substr(0, text.find('-')));
    return IsSpotterName(call);
}

// The words between two, with single blanks.
std::string Joined(const std::vector<Word>& words, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i) {
        if (!text.empty()) text += ' ';
        text += words[i].Text;
    }
    return text;
}

bool HasWord(const std::vector<Word>& words, std::size_t from, std::size_t to,
             std::string_view word) {
    for (std::size_t i = from; i < to; ++i)
        if (UpperText(words[i].Text) == word) return true;
    return false;
}

bool FrequencyAndCall(std::string_view khz, std::string_view dx, Spot& spot) {
    if (!ReadKhz(khz, spot.Khz)) return false;
    spot.KhzText = std::string(khz);
    spot.Dx = UpperText(dx);
    return IsSpotCall(spot.Dx);
}

// "DX de SPOTTER: FREQ DXCALL COMMENT... HHMMZ [WHERE]"; rest is what follows "DX de ".
std::optional<Spot> ReadDxLine(std::string_view rest) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view spotter = rest.substr(0, colon);
    while (!spotter.empty() && spotter.back() == ' ') spotter.remove_suffix(1);
    if (spotter.empty() || spotter.find(' ') != std::string_view::npos) return std::nullopt;

    Spot spot;
    bool skimmer = false;
    if (!ReadSpotter(spotter, spot.Spotter, skimmer)) return std::nullopt;
    spot.Source = skimmer ? SpotSource::Skimmer : SpotSource::Cluster;

    // The long calls of some spotters leave no blank before the frequency.
    const std::vector<Word> words = Words(rest.substr(colon + 1));
    if (words.size() < 2 || !FrequencyAndCall(words[0].Text, words[1].Text, spot))
        return std::nullopt;
    // The time is the last word of its shape with at most the spotter's place after it; a
    // comment may hold a time of its own ("QSX 1230Z").
    std::size_t time = words.size();
    for (std::size_t i = words.size(); i-- > 2 && words.size() - i <= 2;) {
        if (IsTime(words[i].Text)) {
            time = i;
            break;
        }
    }
    if (time < words.size()) {
        spot.Utc = std::string(words[time].Text.substr(0, 4));
        if (time + 1 < words.size()) spot.SpotterWhere = UpperText(words[time + 1].Text);
    }
    const std::size_t commentEnd = time < words.size() ? time : words.size();
    spot.Comment = Joined(words, 2, commentEnd);
    spot.Cq = HasWord(words, 2, commentEnd, "CQ");
    return spot;
}

// "FREQ DXCALL D-Mon-YYYY HHMMZ COMMENT... <SPOTTER>": a line of sh/dx.
std::optional<Spot> ReadListingLine(const std::vector<Word>& words) {
    if (words.size() < 5 || !IsDate(words[2].Text) || !IsTime(words[3].Text)) return std::nullopt;
    const std::string_view last = words.back().Text;
    if (last.size() < 3 || last.front() != '<' || last.back() != '>') return std::nullopt;
    Spot spot;
    bool skimmer = false;
    if (!FrequencyAndCall(words[0].Text, words[1].Text, spot) ||
        !ReadSpotter(last, spot.Spotter, skimmer))
        return std::nullopt;
    spot.Source = skimmer ? SpotSource::Skimmer : SpotSource::Cluster;
    spot.Utc = std::string(words[3].Text.substr(0, 4));
    spot.Comment = Joined(words, 4, words.size() - 1);
    spot.Cq = HasWord(words, 4, words.size() - 1, "CQ");
    return spot;
}

}  // namespace

std::optional<Spot> ParseSpotLine(std::string_view line) {
    const std::string text = Cleaned(line);
    std::string_view view = text;
    while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
    if (view.size() > 6 && UpperText(view.substr(0, 6)) == "DX DE ")
        return ReadDxLine(view.substr(6));
    return ReadListingLine(Words(view));
}

}  // namespace spots
