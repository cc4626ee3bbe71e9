// Any bytes from a rotctld client, in pieces of any size: never a crash, a hang or a read out of
// bounds; whatever is accepted must be a request the rotator can be given, and no input makes
// more than a bounded answer per byte.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "rotctld/protocol.h"

using namespace rotctld;

static void Check(bool condition) {
    if (!condition) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte sets the piece size the bytes arrive in (1..256).
    const std::size_t piece = std::size_t(data[0]) + 1;
    std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const Announced announced;
    Session session(announced);
    const Position at{data[0] % 2 ? 123.4 : std::nan(""), 0.0};
    std::vector<Request> requests;
    std::size_t answered = 0;
    const std::size_t sent = bytes.size();
    while (!bytes.empty()) {
        const std::string_view part = bytes.substr(0, piece);
        bytes.remove_prefix(part.size());
        answered += session.Feed(part, at, requests).size();
        if (session.Closed()) Check(session.Feed("p\n", at, requests).empty());
    }
    // The longest answer (dump_caps) to the shortest command ("1\n").
    Check(answered <= 512 * (sent + 1));
    for (const Request& r : requests) {
        if (r.What == Request::Kind::SetPosition) {
            Check(std::isfinite(r.Azimuth) && r.Azimuth >= announced.MinAzimuth &&
                  r.Azimuth <= announced.MaxAzimuth);
            Check(std::isfinite(r.Elevation) && r.Elevation >= announced.MinElevation &&
                  r.Elevation <= announced.MaxElevation);
        }
        if (r.What == Request::Kind::Move) {
            const int way = static_cast<int>(r.Way);
            Check(way == 2 || way == 4 || way == 8 || way == 16);
        }
    }
    return 0;
}
