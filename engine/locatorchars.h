// The characters of a Maidenhead locator, position by position: field, square, sub-square,
// extended square, extended sub-square (one pair each). Shared by the six-character decoder and
// the decoder of the other lengths, so both accept and value a character the same way.
#pragma once

#include <cstdint>
#include <string_view>

namespace qthber::locatorchars {

// Accepted characters at one position (upper-case range; lower case is accepted too).
struct CharRule {
    char First;
    char Last;
    bool Letter;
};
inline constexpr CharRule kRules[10] = {
    {'A', 'R', true}, {'A', 'R', true},  {'0', '9', false}, {'0', '9', false}, {'A', 'X', true},
    {'A', 'X', true}, {'0', '9', false}, {'0', '9', false}, {'A', 'X', true},  {'A', 'X', true}};

inline bool Accepts(int index, unsigned char c) {
    const CharRule& rule = kRules[index];
    if (rule.Letter) {
        return (c >= rule.First && c <= rule.Last) ||
               (c >= (rule.First | 0x20) && c <= (rule.Last | 0x20));
    }
    return c >= rule.First && c <= rule.Last;
}

// Character value: code AND case mask minus the base code, in 8-bit arithmetic, so characters the
// encoder writes outside the alphabets still give a defined (if meaningless) cell.
inline int Value(std::string_view text, int index) {
    const auto c = static_cast<unsigned char>(text[index]);
    const unsigned mask = kRules[index].Letter ? 0xDF : 0xFF;
    return static_cast<std::uint8_t>((c & mask) - static_cast<unsigned char>(kRules[index].First));
}

}  // namespace qthber::locatorchars
