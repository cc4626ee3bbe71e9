// Hamlib's rotctld protocol (NET rotctl, as Hamlib 4.5 speaks it) on one connection: bytes in,
// answers out, and the requests a client made. Free of Qt and sockets, so every byte a client
// can send is handled here, where the fuzz target reaches it.
//
// A line holds one or more commands, each a short form ("P 100 0", "p") or a long one
// ("\set_pos 100 0"), optionally behind an extended-response prefix: "+" answers one labelled item
// a line, ";", "|" and "," put that character between the items. Positions are the antenna's
// bearings; the window turns the rotator to them through its own range, limits and offset.
#pragma once

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rotctld {

// Hamlib's error numbers, as "RPRT -n" sends them.
inline constexpr int kOk = 0;
inline constexpr int kInvalid = 1;         // RIG_EINVAL: an argument out of range or not a number
inline constexpr int kNotImplemented = 4;  // RIG_ENIMPL: a command this server does not offer
inline constexpr int kIoError = 6;         // RIG_EIO: the position is not known
inline constexpr int kRejected = 9;        // RIG_ERJCTED: a turn while the window holds them

// A line longer than this closes the connection: no client sends more than a few dozen bytes.
inline constexpr std::size_t kMaxLine = 1024;

// What the server tells clients about the rotator. The range is the antenna's bearings, not the
// rotator's own range: the window maps bearings into that itself.
struct Announced {
    int Model = 2;  // Hamlib's NET rotctl: the window passes the requests on
    double MinAzimuth = 0.0;
    double MaxAzimuth = 360.0;
    // Announced also for azimuth-only rotators: gpredict always sends an elevation.
    double MinElevation = 0.0;
    double MaxElevation = 90.0;
    std::string Info = "qth rotator window";
};

// Where the antenna points, as `p` answers it; an azimuth that is not finite is not known.
struct Position {
    double Azimuth = std::nan("");
    double Elevation = 0.0;
};

// Hamlib's move directions.
enum class Direction { Up = 2, Down = 4, Left = 8, Right = 16 };

struct Request {
    enum class Kind { SetPosition, Stop, Park, Move };
    Kind What = Kind::Stop;
    double Azimuth = 0.0;             // SetPosition: within the announced range, finite
    double Elevation = 0.0;           // SetPosition: within the announced range, finite
    Direction Way = Direction::Left;  // Move
    int Speed = 0;                    // Move, as the client sent it
};

// One client's connection.
class Session {
public:
    explicit Session(Announced announced = {}) : announced_(std::move(announced)) {}

    // Takes `bytes` as they arrived (any split, any content) and returns the answers to the
    // complete lines among them; their requests are appended to `requests`. `now` is what `p`
    // answers. After a line over kMaxLine or a `q`, nothing more is read: Closed().
    std::string Feed(std::string_view bytes, const Position& now, std::vector<Request>& requests);
    bool Closed() const { return closed_; }
    // While the window follows the moon or the sun, turns (P, K, M) are answered as rejected:
    // the client learns the antenna did not go there. They are still passed on, so that the
    // window can say whose turn it did not make; a stop is taken as ever.
    void SetHeld(bool held) { held_ = held; }

private:
    void Line(std::string_view line, const Position& now, std::vector<Request>& requests,
              std::string& out);

    Announced announced_;
    std::string pending_;  // the start of a line whose end has not arrived
    bool closed_ = false;
    bool held_ = false;
};

// The exact reply of `\dump_state` (without an extended prefix) and of `\dump_caps`.
std::string DumpState(const Announced& announced);
std::string DumpCaps(const Announced& announced);

}  // namespace rotctld
