#include "cli/messages.h"

#include <cstdio>

#include "cli/linereader.h"
#include "engine/resolve.h"

namespace cli {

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

}  // namespace

std::string QuotedText(std::string_view text) {
    std::string quoted = "\"";
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text[0]);
        std::size_t n = Utf8Length(text);
        // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8.
        const bool c1 = n == 2 && c == 0xC2 && static_cast<unsigned char>(text[1]) <= 0x9F;
        const bool escape =
            n == 0 || c1 || (n == 1 && (c < 0x20 || c == 0x7F || c == '"' || c == '\\'));
        if (n == 0) n = 1;
        if (escape) {
            AppendEscaped(quoted, text.substr(0, n));
        } else {
            quoted.append(text.substr(0, n));
        }
        text.remove_prefix(n);
    }
    return quoted + '"';
}

std::string InvalidTextMessage(std::string_view text) {
    return "qthcalc: " + QuotedText(text) + " is not a position; use " + qthber::kAcceptedForms +
           ", or a callsign like VK2ABC";
}

std::string TargetMessage(std::string_view text, const callsign::CallsignTarget& call) {
    const std::string quoted = "qthcalc: " + QuotedText(text);
    if (call.FileFault) {
        return quoted + " is not a position, and callsigns are not accepted: " +
               callsign::FaultText(*call.File);
    }
    switch (call.Status) {
        case callsign::CallStatus::MaritimeMobile:
            return quoted + " is maritime mobile: a callsign without an entity";
        case callsign::CallStatus::AeronauticalMobile:
            return quoted + " is aeronautical mobile: a callsign without an entity";
        case callsign::CallStatus::NoEntity:
            return quoted + " is not a position, and the country file " + call.File->Path +
                   " has no entity for it as a callsign";
        default: return InvalidTextMessage(text);
    }
}

std::string TooLongMessage(std::string_view text, std::uint64_t length) {
    constexpr std::size_t kShown = 24;
    return "qthcalc: skipped a text of " + std::to_string(length) + " bytes starting " +
           QuotedText(text.substr(0, kShown)) + ": at most " + std::to_string(kMaxLineBytes) +
           " bytes are read";
}

std::string NotAPairMessage(std::string_view line) {
    return "qthcalc: " + QuotedText(line) +
           " is not a home and a target separated by a tab or spaces";
}

}  // namespace cli
