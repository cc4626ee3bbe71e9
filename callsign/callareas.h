// Call areas: where in a big country a call's digit (or its scheme's letters) puts the station,
// read from a small text file (callareas.dat) beside the country file. The country file gives
// only the country's centre; the area is a better guess, not a certainty (calls move with their
// holders, vanity calls come from any area).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "callsign/countrydata.h"
#include "engine/geotypes.h"

namespace callsign {

struct CallArea {
    std::string EntityPrefix;  // the entity's main prefix as the country file writes it: "K"
    std::string Label;         // as the note names the area: "6", "VO1", "GA-GO"
    std::string ChartPrefix;   // the beam chart's row: "W6", "VO1", "LU-GA"
    std::string Name;          // the states or provinces: "California"
    qthber::GeoPosition Centre;
};

// One fault of the file, for a person.
struct CallAreaFault {
    std::size_t Line = 0;  // 1-based
    std::string What;
};

class CallAreaTable {
public:
    // In the file's order.
    std::vector<CallArea> Areas;

    // The area of a call (as typed, either case, with its portable parts) that the country file
    // placed in entity; null when the entity has no areas or the call fits none of them.
    // Allocates nothing.
    [[nodiscard]] const CallArea* Find(const Entity& entity, std::string_view call) const;
    // Whether the file has areas for this entity at all.
    [[nodiscard]] bool HasAreas(const Entity& entity) const;

    // Reads the file's text; false with the first fault, the table then being left empty.
    bool Parse(std::string_view text, CallAreaFault& fault);

private:
    // What picks an area: letters of the prefix (empty: any), a digit ('\0': any), the suffix's
    // first letter ('\0': any) and a range of its second.
    struct Rule {
        std::string Entity;
        char Letters[4] = {};
        std::uint8_t LetterCount = 0;
        char Digit = 0;
        char First = 0;
        char SecondFrom = 0, SecondTo = 0;
        std::uint32_t Area = 0;
        [[nodiscard]] int Rank() const { return LetterCount > 0 ? 0 : Digit != 0 ? 2 : 1; }
    };
    // By entity, then the most telling rule first: letters and digit before a suffix letter
    // before the digit alone.
    std::vector<Rule> rules_;
    [[nodiscard]] std::pair<std::vector<Rule>::const_iterator, std::vector<Rule>::const_iterator>
    RulesOf(std::string_view entity) const;
};

}  // namespace callsign
