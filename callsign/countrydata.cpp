#include "callsign/countrydata.h"

#include <algorithm>

namespace callsign {

void CountryData::AddExact(std::string_view call, const Match& match) {
    exact_.try_emplace(std::string(call), match);
}

void CountryData::AddPrefix(std::string_view prefix, const Match& match) {
    prefixes_.try_emplace(std::string(prefix), match);
    longestPrefix_ = std::max(longestPrefix_, prefix.size());
}

const Match* CountryData::FindExact(std::string_view call) const {
    const auto it = exact_.find(call);
    return it == exact_.end() ? nullptr : &it->second;
}

const Match* CountryData::FindPrefix(std::string_view prefix) const {
    const auto it = prefixes_.find(prefix);
    return it == prefixes_.end() ? nullptr : &it->second;
}

const Match* CountryData::FindLongestPrefix(std::string_view call) const {
    for (std::size_t n = std::min(call.size(), longestPrefix_); n > 0; --n) {
        if (const Match* m = FindPrefix(call.substr(0, n))) return m;
    }
    return nullptr;
}

}  // namespace callsign
