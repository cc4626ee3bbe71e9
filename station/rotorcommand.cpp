#include "station/rotorcommand.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/extendedlocator.h"

namespace station {

namespace {

using Kind = RotorCommand::Kind;

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && Space(text.front())) text.remove_prefix(1);
    while (!text.empty() && Space(text.back())) text.remove_suffix(1);
    return text;
}

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// A flat sequence of <TAG>value</TAG> elements (values may hold further elements): the few
// fields these forms have, without an XML library's entity and encoding rules they never use.
class Elements {
public:
    explicit Elements(std::string_view body) : rest_(Trim(body)) {}

    // The next element; false at the end or on anything not an element.
    bool Next(std::string_view& tag, std::string_view& value) {
        if (rest_.empty() || rest_.front() != '<') return false;
        const std::size_t close = rest_.find('>');
        if (close == std::string_view::npos || close == 1) return Fail();
        tag = rest_.substr(1, close - 1);
        if (tag.front() == '/' || tag.find_first_of("<> \t/") != std::string_view::npos)
            return Fail();
        const std::string_view after = rest_.substr(close + 1);
        const std::size_t end = FindEnd(after, tag);
        if (end == std::string_view::npos) return Fail();
        value = Trim(after.substr(0, end));
        rest_ = Trim(after.substr(end + tag.size() + 3));
        return true;
    }
    bool Clean() const { return rest_.empty() && !failed_; }

private:
    bool Fail() {
        failed_ = true;
        return false;
    }
    // The matching "</tag>", in any case.
    static std::size_t FindEnd(std::string_view text, std::string_view tag) {
        for (std::size_t at = text.find("</"); at != std::string_view::npos;
             at = text.find("</", at + 2)) {
            const std::string_view rest = text.substr(at + 2);
            if (rest.size() > tag.size() && rest[tag.size()] == '>' &&
                SameText(rest.substr(0, tag.size()), tag))
                return at;
        }
        return std::string_view::npos;
    }

    std::string_view rest_;
    bool failed_ = false;
};

// The body of <OUTER>...</OUTER> filling the whole datagram, or nullopt.
std::optional<std::string_view> Wrapped(std::string_view datagram, std::string_view outer) {
    Elements all(datagram);
    std::string_view tag;
    std::string_view body;
    if (!all.Next(tag, body) || !SameText(tag, outer) || !all.Clean()) return std::nullopt;
    return body;
}

std::optional<double> Degrees(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    // One sign at most: after a "+", from_chars would take a "-" of its own ("+-1").
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) ||
        value < -360.0 || value > 720.0)
        return std::nullopt;
    return value;
}

RotorCommand Malformed() { return {}; }
RotorCommand Simple(Kind kind) { return {kind, 0.0, {}}; }

double Bearing(double degrees) {
    double b = std::fmod(degrees, 360.0);
    if (b < 0.0) b += 360.0;
    return b;
}

}  // namespace

RotorCommand ParsePstRotator(std::string_view datagram) {
    if (datagram.size() > kMaxRotorDatagram) return Malformed();
    const std::string_view bare = Trim(datagram);
    if (SameText(bare, "AZ?")) return Simple(Kind::Query);
    const std::optional<std::string_view> body = Wrapped(datagram, "PST");
    if (!body) return Malformed();
    if (SameText(*body, "AZ?")) return Simple(Kind::Query);
    if (SameText(*body, "EL?")) return Simple(Kind::Ignored);

    std::optional<RotorCommand> command;
    bool elevation = false;
    Elements elements(*body);
    std::string_view tag;
    std::string_view value;
    while (elements.Next(tag, value)) {
        RotorCommand next;
        if (SameText(tag, "AZIMUTH")) {
            const std::optional<double> azimuth = Degrees(value);
            if (!azimuth) return Malformed();
            next = {Kind::Turn, *azimuth, {}};
        } else if (SameText(tag, "QRA")) {
            if (value.size() < 2 || value.size() > 10 || !qthber::IsMaidenheadAnyLength(value))
                return Malformed();
            next = {Kind::Locator, 0.0, std::string(value)};
        } else if (SameText(tag, "STOP")) {
            next = Simple(Kind::Stop);
        } else if (SameText(tag, "PARK")) {
            next = Simple(Kind::Park);
        } else if (SameText(tag, "ELEVATION")) {
            if (!Degrees(value)) return Malformed();
            elevation = true;
            continue;
        } else {
            return Malformed();
        }
        // One command a datagram: two would leave it to chance which one the rotator obeys.
        if (command) return Malformed();
        command = next;
    }
    if (!elements.Clean()) return Malformed();
    if (command) return *command;
    return elevation ? Simple(Kind::Ignored) : Malformed();
}

RotorCommand ParseN1mmRotor(std::string_view datagram, std::string_view rotorName) {
    if (datagram.size() > kMaxRotorDatagram) return Malformed();
    const std::optional<std::string_view> body = Wrapped(datagram, "N1MMRotor");
    if (!body) return Malformed();

    std::optional<std::string_view> rotor;
    std::optional<double> azimuth;
    bool stop = false;
    Elements elements(*body);
    std::string_view tag;
    std::string_view value;
    while (elements.Next(tag, value)) {
        if (SameText(tag, "rotor")) {
            rotor = value;
        } else if (SameText(tag, "goazi")) {
            azimuth = Degrees(value);
            if (!azimuth) return Malformed();
        } else if (SameText(tag, "stop")) {
            stop = true;
            // Either the name itself or <rotor>NAME</rotor><freqband>..</freqband> inside.
            if (!value.empty() && value.front() == '<') {
                Elements inner(value);
                std::string_view innerTag;
                std::string_view innerValue;
                while (inner.Next(innerTag, innerValue))
                    if (SameText(innerTag, "rotor")) rotor = innerValue;
                if (!inner.Clean()) return Malformed();
            } else {
                rotor = value;
            }
        } else if (SameText(tag, "offset") || SameText(tag, "bidirectional") ||
                   SameText(tag, "freqband")) {
            // N1MM+'s own: goazi is already the heading to turn to.
        } else {
            return Malformed();
        }
    }
    if (!elements.Clean() || stop == azimuth.has_value()) return Malformed();
    if (rotor && !rotor->empty() && !rotorName.empty() && !SameText(*rotor, rotorName))
        return Simple(Kind::Ignored);
    if (stop) return Simple(Kind::Stop);
    return {Kind::Turn, *azimuth, {}};
}

std::string PstAzimuthReply(double bearing) {
    // Rounded before it is brought into 0..360, so that 359.96 answers 0.0; to_chars keeps the
    // point whatever the locale says.
    char digits[16];
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, Bearing(std::round(bearing * 10.0) / 10.0),
                      std::chars_format::fixed, 1);
    return "AZ:" + std::string(digits, ec == std::errc() ? end : digits) + '\r';
}

std::string N1mmPositionReport(std::string_view rotorName, double bearing) {
    const long tenths = std::lround(Bearing(bearing) * 10.0) % 3600;
    return std::string(rotorName) + " @ " + std::to_string(tenths);
}

}  // namespace station
