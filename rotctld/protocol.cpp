#include "rotctld/protocol.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <optional>

namespace rotctld {

namespace {

enum class Command { SetPos, GetPos, Stop, Park, Move, GetInfo, DumpCaps, DumpState, Quit };

struct CommandName {
    char Short;  // 0: long form only
    std::string_view Long;
    Command What;
    int Arguments;
};

// Hamlib 4.5's names; '1' is its short form of dump_caps.
constexpr std::array<CommandName, 10> kCommands{{
    {'P', "set_pos", Command::SetPos, 2},
    {'p', "get_pos", Command::GetPos, 0},
    {'S', "stop", Command::Stop, 0},
    {'K', "park", Command::Park, 0},
    {'M', "move", Command::Move, 2},
    {'_', "get_info", Command::GetInfo, 0},
    {'1', "dump_caps", Command::DumpCaps, 0},
    {0, "dump_state", Command::DumpState, 0},
    {'q', "quit", Command::Quit, 0},
    {'Q', "", Command::Quit, 0},
}};

bool Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Report(int code) { return "RPRT " + std::to_string(code == 0 ? 0 : -code) + "\n"; }

// A whole token as a finite number, or none ("100,5", "0x10", "nan", "1e400" are none).
std::optional<double> Number(std::string_view token) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> Integer(std::string_view token) {
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return value;
}

bool Within(double value, double min, double max) { return value >= min && value <= max; }

// Reads through one line, command by command.
class Reader {
public:
    explicit Reader(std::string_view line) : line_(line) {}

    bool AtEnd() {
        while (at_ < line_.size() && Space(line_[at_])) ++at_;
        return at_ >= line_.size();
    }
    char Peek() const { return line_[at_]; }
    char Take() { return line_[at_++]; }
    // The next whitespace-delimited word; empty at the end of the line.
    std::string_view Word() {
        if (AtEnd()) return {};
        const std::size_t start = at_;
        while (at_ < line_.size() && !Space(line_[at_])) ++at_;
        return line_.substr(start, at_ - start);
    }

private:
    std::string_view line_;
    std::size_t at_ = 0;
};

const CommandName* Find(Reader& reader) {
    if (reader.Peek() == '\\') {
        reader.Take();
        const std::string_view name = reader.Word();
        for (const CommandName& c : kCommands)
            if (!name.empty() && c.Long == name) return &c;
        return nullptr;
    }
    const char letter = reader.Take();
    for (const CommandName& c : kCommands)
        if (c.Short != 0 && c.Short == letter) return &c;
    return nullptr;
}

}  // namespace

std::string DumpState(const Announced& a) {
    return "1\n" + std::to_string(a.Model) + "\nmin_az=" + Fixed(a.MinAzimuth, 6) +
           "\nmax_az=" + Fixed(a.MaxAzimuth, 6) + "\nmin_el=" + Fixed(a.MinElevation, 6) +
           "\nmax_el=" + Fixed(a.MaxElevation, 6) + "\nsouth_zero=0\nrot_type=AzEl\ndone\n";
}

std::string DumpCaps(const Announced& a) {
    return "Caps dump for model:\t" + std::to_string(a.Model) + "\nModel name:\t\t" + a.Info +
           "\nRot type:\t\tAz-El\nMin Azimuth:\t\t" + Fixed(a.MinAzimuth, 2) +
           "\nMax Azimuth:\t\t" + Fixed(a.MaxAzimuth, 2) + "\nMin Elevation:\t\t" +
           Fixed(a.MinElevation, 2) + "\nMax Elevation:\t\t" + Fixed(a.MaxElevation, 2) +
           "\nCan set Position:\tY\nCan get Position:\tY\nCan Stop:\t\tY\nCan Park:\t\tY\n"
           "Can Reset:\t\tN\nCan Move:\t\tY\nCan get Info:\t\tY\nCan get Status:\t\tN\n";
}

std::string Session::Feed(std::string_view bytes, const Position& now,
                          std::vector<Request>& requests) {
    std::string out;
    while (!closed_ && !bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view part = bytes.substr(0, end);
        if (pending_.size() + part.size() > kMaxLine) {
            // Nothing of a line this long is answered; the rest of the stream cannot be framed.
            closed_ = true;
            pending_.clear();
            break;
        }
        if (end == std::string_view::npos) {
            pending_.append(part);
            break;
        }
        bytes.remove_prefix(end + 1);
        if (pending_.empty()) {
            Line(part, now, requests, out);
        } else {
            pending_.append(part);
            const std::string line = std::move(pending_);
            pending_.clear();
            Line(line, now, requests, out);
        }
    }
    return out;
}

void Session::Line(std::string_view line, const Position& now, std::vector<Request>& requests,
                   std::string& out) {
    const Announced& a = announced_;
    Reader reader(line);
    // Hamlib reads the next command right after the last one's arguments: "pp" asks twice.
    while (!closed_ && !reader.AtEnd()) {
        char separator = 0;  // none: the plain answers
        if (const char c = reader.Peek(); c == '+' || c == ';' || c == '|' || c == ',') {
            reader.Take();
            separator = c == '+' ? '\n' : c;
            if (reader.AtEnd()) return;
        }
        const CommandName* command = Find(reader);
        if (!command) {
            // The rest of such a line is no command either.
            out += Report(kNotImplemented);
            return;
        }
        if (command->What == Command::Quit) {
            closed_ = true;
            return;
        }
        std::array<std::string_view, 2> args{};
        bool complete = true;
        for (int i = 0; i < command->Arguments; ++i) {
            args[std::size_t(i)] = reader.Word();
            complete = complete && !args[std::size_t(i)].empty();
        }
        // An extended answer starts with the command's name and the arguments as sent.
        std::string head;
        if (separator) {
            head = std::string(command->Long) + ":";
            for (int i = 0; i < command->Arguments; ++i)
                if (!args[std::size_t(i)].empty()) head += " " + std::string(args[std::size_t(i)]);
            head += separator;
        }
        auto item = [&](const std::string& label, const std::string& value) {
            return separator ? label + ": " + value + separator : value + "\n";
        };
        int code = kOk;
        std::string body;
        switch (command->What) {
            case Command::SetPos: {
                const auto azimuth = Number(args[0]);
                const auto elevation = Number(args[1]);
                if (!complete || !azimuth || !elevation ||
                    !Within(*azimuth, a.MinAzimuth, a.MaxAzimuth) ||
                    !Within(*elevation, a.MinElevation, a.MaxElevation)) {
                    code = kInvalid;
                    break;
                }
                Request r;
                r.What = Request::Kind::SetPosition;
                r.Azimuth = *azimuth;
                r.Elevation = *elevation;
                requests.push_back(r);
                if (held_) code = kRejected;
                break;
            }
            case Command::GetPos:
                if (!std::isfinite(now.Azimuth) || !std::isfinite(now.Elevation)) {
                    code = kIoError;
                    break;
                }
                body = item("Azimuth", Fixed(now.Azimuth, 2)) +
                       item("Elevation", Fixed(now.Elevation, 2));
                break;
            case Command::Stop: requests.push_back({Request::Kind::Stop}); break;
            case Command::Park:
                requests.push_back({Request::Kind::Park});
                if (held_) code = kRejected;
                break;
            case Command::Move: {
                const auto way = Integer(args[0]);
                const auto speed = Integer(args[1]);
                if (!complete || !way || !speed ||
                    (*way != 2 && *way != 4 && *way != 8 && *way != 16)) {
                    code = kInvalid;
                    break;
                }
                Request r;
                r.What = Request::Kind::Move;
                r.Way = static_cast<Direction>(*way);
                r.Speed = *speed;
                requests.push_back(r);
                if (held_) code = kRejected;
                break;
            }
            case Command::GetInfo: body = item("Info", a.Info); break;
            case Command::DumpCaps: body = DumpCaps(a) + "\n"; break;
            case Command::DumpState:
                if (!separator) {
                    // The form clients read at open: no report line after it.
                    out += DumpState(a);
                    continue;
                }
                body = item("rotctld Protocol Ver", "1") +
                       item("Rotor Model", std::to_string(a.Model)) +
                       item("Minimum Azimuth", Fixed(a.MinAzimuth, 6)) +
                       item("Maximum Azimuth", Fixed(a.MaxAzimuth, 6)) +
                       item("Minimum Elevation", Fixed(a.MinElevation, 6)) +
                       item("Maximum Elevation", Fixed(a.MaxElevation, 6)) +
                       item("South Zero", "0") + "rot_type=AzEl" + separator + "done" + separator;
                break;
            case Command::Quit: break;
        }
        // Plain answers with a value (get_pos, get_info) carry no report line when they succeed.
        const bool plainValue =
            !separator && code == kOk && !body.empty() && command->What != Command::DumpCaps;
        out += head + (code == kOk ? body : std::string()) + (plainValue ? "" : Report(code));
    }
}

}  // namespace rotctld
