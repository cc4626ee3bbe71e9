// What the country file (cty.dat) says: the entities (DXCC countries and the WAE-only ones) and the
// prefixes and exact calls that point at them, each with the zones and position that apply to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/geotypes.h"

namespace callsign {

struct Entity {
    std::string Name;        // as the file writes it, e.g. "Australia"
    std::string MainPrefix;  // as the file writes it: "VK", "3D2/c", "*IG9" (WAE-only)
    int Cq = 0;
    int Itu = 0;
    std::string Continent;         // AF AN AS EU NA OC SA
    qthber::GeoPosition Position;  // east positive (the file counts west positive)
    long double UtcOffsetHours = 0;
    int Dxcc = 0;  // the entity number when a cty.csv beside the file gives it, else 0

    // Marked "*": on the DARC WAE list only, not a DXCC entity.
    [[nodiscard]] bool WaeOnly() const { return !MainPrefix.empty() && MainPrefix[0] == '*'; }
};

// One prefix or exact call of the file: its entity with the overrides written after it.
struct Match {
    std::uint32_t EntityIndex = 0;
    int Cq = 0;
    int Itu = 0;
    char Continent[3] = {};
    qthber::GeoPosition Position;
};

class CountryData {
public:
    std::vector<Entity> Entities;
    std::string Version;  // "20230502" from the file's =VERyyyymmdd entry, or empty

    // Upper-case keys. The first entry of a key is kept.
    void AddExact(std::string_view call, const Match& match);
    void AddPrefix(std::string_view prefix, const Match& match);

    [[nodiscard]] const Match* FindExact(std::string_view call) const;
    [[nodiscard]] const Match* FindPrefix(std::string_view prefix) const;
    // The entry of the longest prefix of call that the file lists.
    [[nodiscard]] const Match* FindLongestPrefix(std::string_view call) const;
    [[nodiscard]] const Entity& EntityOf(const Match& match) const {
        return Entities[match.EntityIndex];
    }
    [[nodiscard]] std::size_t PrefixCount() const { return prefixes_.size(); }
    [[nodiscard]] std::size_t ExactCount() const { return exact_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Table = std::unordered_map<std::string, Match, Hash, std::equal_to<>>;
    Table exact_;
    Table prefixes_;
    std::size_t longestPrefix_ = 0;
};

}  // namespace callsign
