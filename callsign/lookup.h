// A callsign's entity by the country file's rules: an exact call beats every prefix, otherwise the
// longest listed prefix of the call decides. Portable forms: "EA8/DL1ABC" and "DL1ABC/EA8" go by
// the part that is a prefix (where both could be, the shorter), "W1AW/4" keeps the entity of
// W1AW, /P /M /QRP /A /B are ignored, /MM and /AM (maritime and aeronautical mobile) have no
// entity. A portable call the file lists as an exact call is that entry.
#pragma once

#include <string_view>

#include "callsign/countrydata.h"

namespace callsign {

enum class CallStatus {
    // no digit (unless the file lists the text as an exact call), too long, or characters other
    // than letters, digits and "/"
    NotCallsign,
    Found,
    MaritimeMobile,
    AeronauticalMobile,
    NoEntity,  // a callsign, but no prefix of the file matches it
};

struct CallLookup {
    CallStatus Status = CallStatus::NotCallsign;
    const Match* Entry = nullptr;  // when Found
};

// Letters (either case), digits and "/" between non-empty parts, at most kMaxCallsignLength
// characters, at least one digit.
[[nodiscard]] bool IsCallsignText(std::string_view text);

[[nodiscard]] CallLookup LookUpCallsign(const CountryData& data, std::string_view text);

}  // namespace callsign
