// What the country file (cty.dat) says: the entities (DXCC countries and the WAE-only ones) and the
// prefixes and exact calls that point at them, each with the zones and position that apply to it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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

// Prefixes lie in a character tree walked once, letter by letter, for the longest, its first two
// levels flattened into one table by the call's first two characters; exact calls in an
// open-addressing hash table. A plain call costs less than decoding a locator, a portable one more.
class CountryData {
public:
    std::vector<Entity> Entities;
    std::string Version;  // "20230502" from the file's =VERyyyymmdd entry, or empty

    // Upper-case keys. The first entry of a key is kept. Finish makes them searchable.
    void AddExact(std::string_view call, const Match& match);
    void AddPrefix(std::string_view prefix, const Match& match);
    void Finish();
    // Room for about this many exact calls and prefixes, so that reading grows nothing.
    void Reserve(std::size_t exactCalls, std::size_t prefixes);

    [[nodiscard]] const Match* FindExact(std::string_view call) const;
    // The same for a call of letters (either case), digits and "/" as typed.
    [[nodiscard]] const Match* FindExactAnyCase(std::string_view call) const;
    [[nodiscard]] const Match* FindPrefix(std::string_view prefix) const;
    // The entry of the longest listed prefix of call (the whole call included).
    [[nodiscard]] const Match* FindLongestPrefix(std::string_view call) const;
    [[nodiscard]] const Entity& EntityOf(const Match& match) const {
        return Entities[match.EntityIndex];
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    // A-Z, 0-9 and "/": the characters of a call.
    static constexpr std::size_t kSymbols = 37;
    struct Node {
        std::uint32_t FirstChild = 0;  // children lie together, sorted by Symbol
        std::uint32_t Prefix = kNone;  // into matches_
        std::uint32_t Table = 0;       // into tables_; a leaf's is 0, the row without children
        char Symbol = 0;
    };
    // A node's children by symbol, and one more place for a character no call has: each the
    // child's place after FirstChild, or kNoChild. A byte each, so that every node has a row.
    static constexpr std::uint8_t kNoChild = 0xFF;
    using Row = std::array<std::uint8_t, kSymbols + 1>;
    struct Pending {
        std::string Key;
        std::uint32_t MatchIndex = 0;
    };
    struct ExactEntry {
        std::uint32_t KeyOffset = 0;  // into exactKeys_
        std::uint32_t KeyLength = 0;
        std::uint32_t MatchIndex = 0;
    };
    using PendingIt = std::vector<Pending>::const_iterator;
    void Build(PendingIt first, PendingIt last, std::size_t depth, std::uint32_t node);
    [[nodiscard]] std::uint32_t Child(const Node& n, char c) const;
    [[nodiscard]] std::uint32_t Walk(std::string_view key, std::uint32_t* prefix) const;
    [[nodiscard]] std::uint32_t WalkFrom(std::uint32_t node, std::string_view rest,
                                         std::uint32_t prefix) const;
    [[nodiscard]] std::uint32_t AddMatch(const Match& match);
    [[nodiscard]] std::uint64_t* ExactSlot(std::string_view call);
    template <typename Equal>
    [[nodiscard]] const Match* ProbeExact(std::string_view call, Equal equal) const;

    std::vector<Match> matches_;
    std::vector<Pending> pending_;  // prefixes until Finish
    std::vector<ExactEntry> exact_;
    std::string exactKeys_;
    // A power of two of slots, each the call's hash in the high half and its index into exact_ in
    // the low half, or kFreeSlot: a probe compares texts only when the hashes agree.
    static constexpr std::uint64_t kFreeSlot = ~std::uint64_t{0};
    std::vector<std::uint64_t> exactSlots_;
    std::array<std::uint64_t, 3> hashSeeds_{};  // random per table: no file can be made to collide
    unsigned exactShift_ = 32;                  // a hash shifted by this is a slot's index
    // One bit per value of a hash's low bits, set for every exact call: 64 KiB that stay in the
    // cache, so that most calls, which the file does not list, need no probe of the slots (a
    // random read of half a megabyte).
    static constexpr unsigned kFilterBits = 19;
    std::vector<std::uint64_t> exactFilter_;
    void AssignSlots(std::size_t slots);
    std::vector<Node> nodes_;  // nodes_[0] is the root, the empty key
    std::vector<Row> tables_;
    // The walk of the first two characters, by their symbols: the node reached (kNone where the
    // tree ends sooner) and the deepest prefix entry on the way.
    struct Step {
        std::uint32_t Node = kNone;
        std::uint32_t Prefix = kNone;
    };
    std::vector<Step> pairs_;
};

}  // namespace callsign
