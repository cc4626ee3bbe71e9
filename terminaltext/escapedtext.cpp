#include "terminaltext/escapedtext.h"

#include <cstdio>

namespace terminaltext {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of s (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    std::size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i) {
        if (!IsContinuation(b(i))) return 0;
    }
    return n;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    for (unsigned char c : bytes) {
        char esc[5];
        std::snprintf(esc, sizeof esc, "\\x%02X", c);
        out += esc;
    }
}

std::string Escaped(std::string_view text, bool quoted) {
    std::string out;
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        std::size_t n = Utf8Length(text);
        // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
        const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F;
        const bool escape =
            n == 0 || c1 ||
            (n == 1 && (c < 0x20 || c == 0x7F || c == '\\' || (quoted && c == '"')));
        if (n == 0) n = 1;
        if (escape) {
            AppendEscaped(out, text.substr(0, n));
        } else {
            out.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
    return out;
}

}  // namespace

std::string EscapedText(std::string_view text) { return Escaped(text, false); }

std::string QuotedText(std::string_view text) { return '"' + Escaped(text, true) + '"'; }

}  // namespace terminaltext
