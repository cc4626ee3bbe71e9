// A DX cluster's telnet text as it arrives: telnet's negotiation bytes taken out, the text cut
// into lines, and the login sent when the node asks for a call ("login:", "call:", "Please enter
// your call") or, when it asks nothing, once the first moments after connecting have passed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace spots {

// How long a node that asks nothing is given before the call is sent anyway.
inline constexpr std::chrono::milliseconds kUnaskedLoginAfter{1500};

class ClusterSession {
public:
    explicit ClusterSession(std::string call) : call_(std::move(call)) {}

    struct Received {
        std::vector<std::string> Lines;  // complete lines, without their line ends
        std::string Send;                // to write to the node: the login, once
    };

    // Bytes from the node, in any pieces.
    Received Receive(std::string_view bytes);

    // The wait for a prompt is over: the login, unless it went already.
    std::string LoginNow();

    bool LoggedIn() const { return loggedIn_; }

private:
    std::string Login();
    bool Asks(std::string_view text) const;

    std::string call_;
    std::string pending_;  // the part of a line not ended yet
    bool loggedIn_ = false;
    // Where a telnet command stands across pieces: none, after IAC, after IAC + verb, inside a
    // subnegotiation, after IAC inside one.
    enum class Telnet { Text, Command, Option, Sub, SubCommand } telnet_ = Telnet::Text;
};

// The wait before reconnection attempt `attempt` (1 for the first after a drop): 5 s doubling up
// to 5 minutes, so a node that is down is not hammered and the first retry comes soon.
[[nodiscard]] std::chrono::seconds ReconnectDelay(int attempt);

// How long a login must have held for the node to have taken it. A drop after that starts the
// waits anew; one before it (a node turning the call away and hanging up) waits longer each time,
// as a node that is down does.
inline constexpr std::chrono::seconds kLoginHeld{60};

// The attempt a drop leads to after `attempt`: 1 once the login had held for kLoginHeld, else
// the next one. loggedInFor: since the login went, none where it did not.
[[nodiscard]] int AttemptAfterDrop(int attempt,
                                   std::optional<std::chrono::steady_clock::duration> loggedInFor);

}  // namespace spots
