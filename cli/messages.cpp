#include "cli/messages.h"

#include "cli/linereader.h"
#include "engine/resolve.h"

namespace cli {

std::string NotAPositionMessage(std::string_view text) {
    return "qthcalc: " + terminaltext::QuotedText(text) + " is not a position; use " +
           qthber::kAcceptedForms;
}

std::string InvalidTextMessage(std::string_view text) {
    return NotAPositionMessage(text) + ", or a callsign like VK2ABC";
}

std::string TargetMessage(std::string_view text, const callsign::CallsignTarget& call) {
    const std::string quoted = "qthcalc: " + terminaltext::QuotedText(text);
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
           terminaltext::QuotedText(text.substr(0, kShown)) + ": at most " +
           std::to_string(kMaxLineBytes) + " bytes are read";
}

std::string NotAPairMessage(std::string_view line) {
    return "qthcalc: " + terminaltext::QuotedText(line) +
           " is not a home and a target separated by a tab or spaces";
}

}  // namespace cli
