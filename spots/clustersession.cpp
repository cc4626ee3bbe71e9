#include "spots/clustersession.h"

#include <algorithm>

#include "spots/spotline.h"

namespace spots {

namespace {

constexpr unsigned char kIac = 255, kSb = 250, kSe = 240, kWill = 251, kDont = 254;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 0x20);
    return lower;
}

}  // namespace

bool ClusterSession::Asks(std::string_view text) const {
    std::string lower = Lower(text);
    while (!lower.empty() && (lower.back() == ' ' || lower.back() == '\r' || lower.back() == '\a'))
        lower.pop_back();
    const auto endsWith = [&](std::string_view end) {
        return lower.size() >= end.size() &&
               lower.compare(lower.size() - end.size(), end.size(), end) == 0;
    };
    // "login:" alone (a word in a banner line is no prompt), "...call:", "Please enter your call".
    return lower == "login:" || endsWith("call:") ||
           lower.find("enter your call") != std::string::npos;
}

std::string ClusterSession::Login() {
    if (loggedIn_) return {};
    loggedIn_ = true;
    return call_ + "\r\n";
}

std::string ClusterSession::LoginNow() { return Login(); }

ClusterSession::Received ClusterSession::Receive(std::string_view bytes) {
    Received received;
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        switch (telnet_) {
            case Telnet::Text:
                if (u == kIac) {
                    telnet_ = Telnet::Command;
                    continue;
                }
                break;
            case Telnet::Command:
                if (u == kIac) {  // a doubled IAC is the byte itself
                    telnet_ = Telnet::Text;
                    break;
                }
                telnet_ = u == kSb ? Telnet::Sub
                                   : (u >= kWill && u <= kDont ? Telnet::Option : Telnet::Text);
                continue;
            case Telnet::Option: telnet_ = Telnet::Text; continue;
            case Telnet::Sub:
                if (u == kIac) telnet_ = Telnet::SubCommand;
                continue;
            case Telnet::SubCommand: telnet_ = u == kSe ? Telnet::Text : Telnet::Sub; continue;
        }
        if (c == '\n') {
            if (!loggedIn_ && Asks(pending_)) received.Send += Login();
            received.Lines.push_back(std::move(pending_));
            pending_.clear();
        } else if (pending_.size() < kMaxSpotLine) {
            // Longer lines are no spots: what goes past the bound is dropped, not kept.
            pending_ += c;
        }
    }
    // A prompt is a line the node does not end; once answered it is no part of the next line.
    if (!loggedIn_ && !pending_.empty() && Asks(pending_)) {
        received.Send += Login();
        pending_.clear();
    }
    return received;
}

std::chrono::seconds ReconnectDelay(int attempt) {
    const int doublings = std::clamp(attempt - 1, 0, 6);
    return std::min(std::chrono::seconds(5 << doublings), std::chrono::seconds(300));
}

int AttemptAfterDrop(int attempt, std::optional<std::chrono::steady_clock::duration> loggedInFor) {
    if (loggedInFor && *loggedInFor >= kLoginHeld) return 1;
    return attempt + 1;
}

}  // namespace spots
