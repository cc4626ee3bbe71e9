#include "cli/messages.h"

#include "cli/linereader.h"
#include "engine/resolve.h"

std::string InvalidTextMessage(std::string_view text) {
    return "qthcalc: " + QuotedText(text) + " is not a position; use " + qthber::kAcceptedForms;
}

std::string TooLongMessage(std::string_view text, std::uint64_t length) {
    constexpr std::size_t kShown = 24;
    return "qthcalc: skipped a text of " + std::to_string(length) + " bytes starting " +
           QuotedText(text.substr(0, kShown)) + ": at most " + std::to_string(kMaxLineBytes) +
           " bytes are read";
}

std::string NotAPairMessage(std::string_view line) {
    return "qthcalc: " + QuotedText(line) +
           " is not a home and a target separated by a tab or spaces";
}
