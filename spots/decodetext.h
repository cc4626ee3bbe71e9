// The station a WSJT-X decode names as the sender, and its grid where the message carries one:
//   CQ DL1ABC JO62, CQ DX DL1ABC JO62, CQ POTA W1AW FN31   the caller, at its grid
//   DL1ABC W1AW FN31                                      the second call (the sender), at FN31
//   DL1ABC W1AW -12, DL1ABC W1AW RR73, CQ W1AW             the sender alone, without a grid
// Reports, RR73, 73 and hashed calls (<...>) are never grids or calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "spots/spot.h"

namespace spots {

struct DecodeSender {
    std::string Call;  // upper case
    std::string Grid;  // upper case, 4 or 6 characters, or empty
    bool Cq = false;
};

[[nodiscard]] std::optional<DecodeSender> ReadDecodeText(std::string_view message);

// A decode heard at `khz` (dial plus audio offset) as a spot of its sender, at its grid where the
// message has one; the spotter is the decoding program (its id), the comment the message and its
// report. Nothing for a message naming no sender.
[[nodiscard]] std::optional<Spot> DecodeSpot(std::string_view message, std::uint32_t timeMs,
                                             double khz, int snr, std::string_view program);

}  // namespace spots
