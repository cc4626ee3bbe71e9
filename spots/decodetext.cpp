#include "spots/decodetext.h"

#include <cstdio>
#include <vector>

#include "engine/extendedlocator.h"
#include "spots/spot.h"

namespace spots {

namespace {

std::vector<std::string> UpperWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c >= 'a' && c <= 'z' ? static_cast<char>(c - 0x20) : c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

// A four-character grid as FT8 and FT4 send it (six from some other modes); never RR73.
bool IsGrid(const std::string& word) {
    return (word.size() == 4 || word.size() == 6) && word != "RR73" &&
           qthber::IsMaidenheadAnyLength(word);
}

// "-12", "+05", "R-12", "R+05", "RRR", "RR73", "73".
bool IsReport(const std::string& word) {
    if (word == "RRR" || word == "RR73" || word == "73") return true;
    const std::size_t sign = word.size() == 4 && word[0] == 'R' ? 1 : 0;
    return word.size() == sign + 3 && (word[sign] == '-' || word[sign] == '+') &&
           word[sign + 1] >= '0' && word[sign + 1] <= '9' && word[sign + 2] >= '0' &&
           word[sign + 2] <= '9';
}

std::optional<DecodeSender> Sender(const std::vector<std::string>& words, std::size_t call,
                                   bool cq) {
    if (call >= words.size() || !IsSpotCall(words[call])) return std::nullopt;
    DecodeSender sender{words[call], {}, cq};
    // Only a grid as the message's last word, right after the sender.
    if (call + 2 == words.size() && IsGrid(words[call + 1])) sender.Grid = words[call + 1];
    if (call + 2 < words.size()) return std::nullopt;
    return sender;
}

}  // namespace

std::optional<DecodeSender> ReadDecodeText(std::string_view message) {
    const std::vector<std::string> words = UpperWords(message);
    if (words.empty()) return std::nullopt;
    if (words[0] == "CQ") {
        // "CQ DX", "CQ NA", "CQ POTA", "CQ 290": a word that is no call directs the CQ.
        std::size_t call = 1;
        if (words.size() > 2 && !IsSpotCall(words[1])) call = 2;
        std::optional<DecodeSender> sender = Sender(words, call, true);
        // A CQ ends with the caller or its grid.
        if (sender && sender->Grid.empty() && call + 1 < words.size()) return std::nullopt;
        return sender;
    }
    // TO FROM [GRID|REPORT|RR73|73]: the first call is the one addressed, hashed or not.
    if (words.size() < 2 || words.size() > 3) return std::nullopt;
    const std::string& to = words[0];
    const bool hashed = to.size() > 2 && to.front() == '<' && to.back() == '>';
    if (!hashed && !IsSpotCall(to)) return std::nullopt;
    std::optional<DecodeSender> sender = Sender(words, 1, false);
    // The third word: a grid, a report, RR73, RRR or 73, never anything else.
    if (sender && words.size() == 3 && sender->Grid.empty() && !IsReport(words[2]))
        return std::nullopt;
    return sender;
}

std::optional<Spot> DecodeSpot(std::string_view message, std::uint32_t timeMs, double khz, int snr,
                               std::string_view program) {
    const std::optional<DecodeSender> sender = ReadDecodeText(message);
    if (!sender) return std::nullopt;
    Spot spot;
    spot.Source = SpotSource::Wsjtx;
    const std::uint32_t minutes = (timeMs / 60000) % (24 * 60);
    char text[32];
    std::snprintf(text, sizeof text, "%02u%02u", minutes / 60, minutes % 60);
    spot.Utc = text;
    spot.Khz = khz;
    std::snprintf(text, sizeof text, "%.1f", khz);
    spot.KhzText = text;
    spot.Dx = sender->Call;
    spot.Grid = sender->Grid;
    spot.Spotter = std::string(program.substr(0, 15));
    spot.Cq = sender->Cq;
    std::string comment(message);
    for (char& c : comment)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    std::snprintf(text, sizeof text, " %+d dB", snr);
    spot.Comment = comment.substr(0, 64) + text;
    return spot;
}

}  // namespace spots
