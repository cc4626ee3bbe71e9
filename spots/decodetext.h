// The station a WSJT-X decode names as the sender, and its grid where the message carries one:
//   CQ DL1ABC JO62, CQ DX DL1ABC JO62, CQ POTA W1AW FN31   the caller, at its grid
//   DL1ABC W1AW FN31                                      the second call (the sender), at FN31
//   DL1ABC W1AW -12, DL1ABC W1AW RR73, CQ W1AW             the sender alone, without a grid
// Reports, RR73, 73 and hashed calls (<...>) are never grids or calls.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace spots {

struct DecodeSender {
    std::string Call;  // upper case
    std::string Grid;  // upper case, 4 or 6 characters, or empty
    bool Cq = false;
};

[[nodiscard]] std::optional<DecodeSender> ReadDecodeText(std::string_view message);

}  // namespace spots
