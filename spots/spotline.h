// The spot lines of a DX cluster's telnet text, read by fields rather than columns, since nodes
// (DXSpider, AR-Cluster, CC Cluster, the reverse beacon network's) lay them out differently:
//   DX de SPOTTER: FREQ DXCALL COMMENT... HHMMZ [LOCATOR|STATE|ZONE]
//   FREQ DXCALL D-Mon-YYYY HHMMZ COMMENT... <SPOTTER>          (a sh/dx listing)
// BEL bytes and other control characters are dropped, a CR LF or LF line end is ignored.
// Talk, announcements, WWV/WCY and prompts are not spots.
#pragma once

#include <optional>
#include <string_view>

#include "spots/spot.h"

namespace spots {

// The longest line read; a node's lines are under 100 characters.
inline constexpr std::size_t kMaxSpotLine = 512;

[[nodiscard]] std::optional<Spot> ParseSpotLine(std::string_view line);

}  // namespace spots
