// The country file's text format (cty.dat, as country-files.com documents it), read into
// CountryData. Each entity is a header line of eight colon-ended fields,
//     Australia:  30:  59:  OC:  -23.70:  -132.33:  -10.0:  VK:
// (name, CQ zone, ITU zone, continent, latitude north, longitude WEST, UTC offset, main prefix),
// then its prefixes and exact calls ("=VK2ABC"), comma-separated over any number of lines up to a
// ";". Overrides written right after one of them belong to it alone: (cq) [itu] <lat/lon> {cont}
// ~utc~.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "callsign/countrydata.h"

namespace callsign {

// The real file is about 340 KB; anything far larger is no country file, and reading it would
// only cost memory.
inline constexpr std::size_t kMaxCountryFileBytes = 2 * 1024 * 1024;

// Prefixes and exact calls longer than any callsign are no entry of the file.
inline constexpr std::size_t kMaxCallsignLength = 20;

struct ParseFault {
    std::size_t Line = 0;  // 1-based
    std::string What;
};

// Reads the whole text into data (which should be empty); false with the first fault, when data
// is to be thrown away: a file with one bad entry is not trusted for the others.
[[nodiscard]] bool ParseCountryFile(std::string_view text, CountryData& data, ParseFault& fault);

// cty.csv, the same data with the entity numbers: "VK,Australia,150,OC,...". Sets Dxcc of the
// entities whose main prefix it lists; false (numbers untouched) when a line is not of that form.
bool ReadDxccNumbers(std::string_view csv, CountryData& data);

}  // namespace callsign
