// Any bytes as a datagram to the three station readers (WSJT-X, PstRotator, N1MM+) and the call
// settling behind WSJT-X: never a crash, a hang or a read out of bounds, and whatever is accepted
// must be a command the rotator can be given.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "engine/extendedlocator.h"
#include "station/callsignshape.h"
#include "station/rotorcommand.h"
#include "station/wsjtxfollow.h"
#include "station/wsjtxmessage.h"

using namespace station;

static void Check(bool condition) {
    if (!condition) std::abort();
}

static void CheckCommand(const RotorCommand& c) {
    if (c.What == RotorCommand::Kind::Turn)
        Check(std::isfinite(c.Azimuth) && c.Azimuth >= -360.0 && c.Azimuth <= 720.0);
    if (c.What == RotorCommand::Kind::Locator)
        Check(qthber::IsMaidenheadAnyLength(c.Locator));
    else
        Check(c.Locator.empty());
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const WsjtxMessage message = ParseWsjtxMessage(bytes);
    if (message.Kind == WsjtxKind::Status) {
        Check(message.Status.DxCall.size() <= size && message.Status.DxGrid.size() <= size);
        // A target is only ever a usable grid or a whole callsign, at once or once settled.
        WsjtxFollower follower;
        const FollowClock::time_point start{};
        for (const auto& target : {follower.OnStatus(message.Status, start),
                                   follower.OnDue(start + std::chrono::seconds(2))})
            if (target)
                Check(IsCompleteCallsign(target->Target) ||
                      ((target->Target.size() == 4 || target->Target.size() == 6) &&
                       qthber::IsMaidenheadAnyLength(target->Target)));
    }

    const RotorCommand pst = ParsePstRotator(text);
    CheckCommand(pst);
    const RotorCommand n1mm = ParseN1mmRotor(text, "qth");
    CheckCommand(n1mm);
    Check(n1mm.What != RotorCommand::Kind::Locator && n1mm.What != RotorCommand::Kind::Query &&
          n1mm.What != RotorCommand::Kind::Park);
    if (pst.What == RotorCommand::Kind::Turn) {
        Check(PstAzimuthReply(pst.Azimuth).size() <= 10);
        Check(N1mmPositionReport("qth", pst.Azimuth).size() <= 10);
    }
    return 0;
}
