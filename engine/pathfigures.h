// All figures of one path from two texts, each text resolved once: what qthcalc prints and what
// the window's calculation shows.
#pragma once

#include <optional>
#include <string_view>

#include "engine/geotypes.h"

namespace qthber {

// Window: the forms ResolvePosition accepts. AnyLocatorLength adds 2-, 4-, 8- and 10-character
// Maidenhead locators; every other text resolves exactly as in the window.
enum class AcceptedForms { Window, AnyLocatorLength };

// Position (degrees, east and north positive) of one text in the given forms; none when the text
// is no position in them, an out-of-range coordinate text included.
[[nodiscard]] std::optional<GeoPosition> ResolveAnyForm(std::string_view text, AcceptedForms forms);

struct PathFigures {
    bool HomeOk = false;
    bool TargetOk = false;
    GeoPosition Home;
    GeoPosition Target;
    PathResult Path;     // home -> target; bit-identical to CalculatePath(home, target)
    PathResult Reverse;  // target -> home; bit-identical to CalculatePath(target, home)
    [[nodiscard]] bool Ok() const { return HomeOk && TargetOk; }
};

// The path both ways between two positions already known (a callsign's entity, say); HomeOk and
// TargetOk are set.
[[nodiscard]] PathFigures PathFiguresBetween(const GeoPosition& home, const GeoPosition& target);

// Both texts are always resolved (so a caller can report each bad one); Path and Reverse are
// computed only when both are valid and stay zero otherwise.
[[nodiscard]] PathFigures CalculatePathFigures(std::string_view home, std::string_view target,
                                               AcceptedForms forms = AcceptedForms::Window);

}  // namespace qthber
