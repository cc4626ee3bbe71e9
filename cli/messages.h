// qthcalc's messages about the texts it was given, safe to show on a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "callsign/target.h"
#include "terminaltext/escapedtext.h"

namespace cli {

// The stderr line for a text that is not a position, with the accepted forms: for a home or
// --resolve, which take no callsign.
std::string NotAPositionMessage(std::string_view text);

// The same for a target, which may be a callsign too.
std::string InvalidTextMessage(std::string_view text);

// The stderr line for a target that is no position, by what its try as a callsign gave: not a
// callsign (InvalidTextMessage), no usable country file, maritime or aeronautical mobile, or no
// entity for it in the file.
std::string TargetMessage(std::string_view text, const callsign::CallsignTarget& call);

// The stderr line for a text of `length` bytes, more than are read: named by its first bytes.
std::string TooLongMessage(std::string_view text, std::uint64_t length);

// The stderr line for a --pairs line that is not two texts separated by blanks.
std::string NotAPairMessage(std::string_view line);

}  // namespace cli
