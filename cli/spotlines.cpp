#include "cli/spotlines.h"

#include "callsign/target.h"
#include "cli/linereader.h"
#include "cli/messages.h"
#include "spots/spotline.h"

namespace cli {

bool SpotLine(LineSink& sink, const TargetLineWriter& writer, std::string_view home,
              const qthber::GeoPosition& homePosition, std::string_view text,
              std::uint64_t length) {
    // A node's lines are short: a longer one is no spot, whatever its start says.
    if (length > kMaxLineBytes) return true;
    const std::optional<spots::Spot> spot = spots::ParseSpotLine(text);
    if (!spot) return true;
    // A spotted call is a call, even where it has a position's shape.
    const callsign::CallsignTarget call = callsign::ResolveCallsign(
        spot->Dx, callsign::CountryFileSource::Shared(), callsign::TextKind::Call);
    if (!call.Found()) {
        sink.Message(TargetMessage(spot->Dx, call));
        return false;
    }
    writer.AppendFields(home, spot->Dx, qthber::PathFiguresBetween(homePosition, call.Position()),
                        &call, sink.Out(), &*spot);
    return true;
}

}  // namespace cli
