#include "station/callsignshape.h"

#include <cctype>

namespace station {

namespace {

bool Letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

bool Part(std::string_view part) {
    if (part.empty() || part.size() > 4) return false;
    for (char c : part)
        if (!Letter(c) && !Digit(c)) return false;
    return true;
}

// Prefix, digit, suffix: the digit is the last one before the final run of letters.
bool BaseCall(std::string_view call) {
    std::size_t suffix = call.size();
    while (suffix > 0 && Letter(call[suffix - 1])) --suffix;
    const std::size_t suffixLength = call.size() - suffix;
    if (suffixLength < 1 || suffixLength > 4 || suffix < 2 || !Digit(call[suffix - 1]))
        return false;
    const std::string_view prefix = call.substr(0, suffix - 1);
    if (prefix.size() > 3) return false;
    bool letter = false;
    for (char c : prefix) {
        if (!Letter(c) && !Digit(c)) return false;
        letter |= Letter(c);
    }
    return letter;
}

}  // namespace

bool IsCompleteCallsign(std::string_view text) {
    const std::size_t first = text.find('/');
    if (first == std::string_view::npos) return BaseCall(text);
    const std::size_t second = text.find('/', first + 1);
    const std::string_view a = text.substr(0, first);
    if (second == std::string_view::npos) {
        const std::string_view b = text.substr(first + 1);
        // Either side may be the base call: PA/DL1ABC or DL1ABC/P.
        return (BaseCall(a) && Part(b)) || (Part(a) && BaseCall(b));
    }
    if (text.find('/', second + 1) != std::string_view::npos) return false;
    return Part(a) && BaseCall(text.substr(first + 1, second - first - 1)) &&
           Part(text.substr(second + 1));
}

}  // namespace station
