// Any bytes as a cluster's telnet text (through the session, in two pieces, and line by line) and
// as a WSJT-X decode's message: never a crash, a hang or a read out of bounds; every spot read
// holds a call, a frequency and a time of its shape, every line is bounded and the login goes
// once at most.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/extendedlocator.h"
#include "spots/clustersession.h"
#include "spots/decodetext.h"
#include "spots/spotline.h"

using namespace spots;

static void Check(bool condition) {
    if (!condition) std::abort();
}

static void CheckLine(std::string_view line) {
    const std::optional<Spot> spot = ParseSpotLine(line);
    if (spot) {
        Check(IsSpotCall(spot->Dx) && spot->Spotter.size() >= 2 && spot->Spotter.size() <= 15);
        Check(spot->Khz > 0 && !spot->KhzText.empty() && spot->KhzText.size() <= 12);
        Check(spot->Utc.empty() || spot->Utc.size() == 4);
        Check(spot->Grid.empty() && spot->Comment.size() <= kMaxSpotLine);
    }
    const std::optional<DecodeSender> sender = ReadDecodeText(line);
    if (sender) {
        Check(IsSpotCall(sender->Call));
        Check(sender->Grid.empty() ||
              ((sender->Grid.size() == 4 || sender->Grid.size() == 6) &&
               qthber::IsMaidenheadAnyLength(sender->Grid) && sender->Grid != "RR73"));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ClusterSession session("DL9XYZ");
    std::string sent;
    for (const std::string_view piece : {text.substr(0, size / 2), text.substr(size / 2)}) {
        const ClusterSession::Received r = session.Receive(piece);
        sent += r.Send;
        for (const std::string& line : r.Lines) Check(line.size() <= kMaxSpotLine);
    }
    sent += session.LoginNow();
    Check(sent == "DL9XYZ\r\n");
    // Whole, and line by line as the connection hands them over.
    CheckLine(text);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        CheckLine(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return 0;
}
