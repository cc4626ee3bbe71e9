// One spot: a station someone heard, as a DX cluster, the reverse beacon network or a WSJT-X
// decode reports it.
#pragma once

#include <string>
#include <string_view>

namespace spots {

enum class SpotSource {
    Cluster,  // a human spotter on a DX cluster
    Skimmer,  // a CW/RTTY skimmer of the reverse beacon network ("-#" after its call)
    Wsjtx,    // a decode from WSJT-X, heard here
};

struct Spot {
    SpotSource Source = SpotSource::Cluster;
    std::string Utc;      // "HHMM", as the node gave it; empty when the line had none
    double Khz = 0;       // the DX's frequency
    std::string KhzText;  // the frequency as the node wrote it ("14025.0", "14025.00")
    std::string Dx;       // the spotted call, upper case
    std::string Grid;     // the DX's own locator where the source knows it (WSJT-X), else empty
    std::string Spotter;  // the spotter's call alone: "-#" and SSIDs removed
    std::string SpotterWhere;  // what the node adds after the time: the spotter's locator,
                               // state or zone (never the DX's)
    std::string Comment;       // blanks between words made single
    bool Cq = false;           // the DX calls CQ (a skimmer's "CQ", a WSJT-X CQ)
};

// What the window and qthcalc aim at: the DX's grid where it has one, else its call.
[[nodiscard]] inline const std::string& SpotTarget(const Spot& spot) {
    return spot.Grid.empty() ? spot.Dx : spot.Grid;
}

// The amateur band of a frequency ("160m" ... "23cm", "QO-100"), or empty outside them.
[[nodiscard]] std::string_view BandName(double khz);

// Whether a text (upper case) has the shape of a call in a spot: letters, digits and inner "/",
// at least one letter and one digit, 3 to 15 characters, and not shaped as a locator or "RR73".
[[nodiscard]] bool IsSpotCall(std::string_view text);

}  // namespace spots
