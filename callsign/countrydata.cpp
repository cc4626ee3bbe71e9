#include "callsign/countrydata.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace callsign {
namespace {

constexpr std::uint8_t kNoSymbol = 37;

// The index of each call character (A-Z, 0-9, "/") in a node's row; kNoSymbol, the row's last
// place, for the rest.
constexpr std::array<std::uint8_t, 256> kSymbolIndex = [] {
    std::array<std::uint8_t, 256> t{};
    t.fill(kNoSymbol);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<std::uint8_t>(c - 'A');
    for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<std::uint8_t>(26 + c - '0');
    t['/'] = 36;
    return t;
}();

std::uint8_t SymbolIndex(char c) { return kSymbolIndex[static_cast<unsigned char>(c)]; }

// The character of each symbol index.
constexpr char kSymbolChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/";

// A call's small letters as capitals, eight bytes at once: bit 0x40 marks a letter, and a letter
// loses 0x20. Digits and "/" stay, and so does every key of the tables.
constexpr std::uint64_t Fold(std::uint64_t bytes) {
    return bytes & ~((bytes & 0x4040404040404040ull) >> 1);
}

std::uint64_t Load8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return Fold(v);
}

std::uint64_t Load4(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return Fold(v);
}

std::uint64_t Load1(const char* p) { return Fold(static_cast<unsigned char>(*p)); }

// Each table's own, one per word: a file cannot be made of calls known to meet in one slot.
// Drawn when a table gets its first slots rather than at start, so that a run without callsigns
// makes no call for randomness.
using HashSeeds = std::array<std::uint64_t, 3>;  // head, tail, middle
HashSeeds DrawHashSeeds() {
    std::random_device random;
    const auto word = [&random] { return std::uint64_t{random()} << 32 | random(); };
    return HashSeeds{word(), word(), word()};
}

// Calls are at most 20 bytes. Two overlapping 8-byte (or, for shorter keys, 4-byte) words from the
// ends, the one between them for a key over 16, or three bytes of a key under four, and the
// length: every byte read, no loop. Either case of a letter hashes alike, so that a lookup can hash
// the text as typed: read back in words right after being written byte by byte, a copy in
// capitals would stall the processor.
inline std::uint32_t HashCall(std::string_view key, const HashSeeds& seeds) {
    const char* p = key.data();
    const std::size_t n = key.size();
    std::uint64_t head = 0, tail = 0;
    if (n >= 8) {
        head = Load8(p);
        tail = Load8(p + n - 8);
    } else if (n >= 4) {
        head = Load4(p) << 32 | Load4(p + n - 4);
    } else if (n > 0) {
        head = Load1(p) << 16 | Load1(p + n / 2) << 8 | Load1(p + n - 1);
    }
    // Each word seeded before its multiplication, so that no two keys meet whatever the seeds:
    // the top bits, which every input bit reaches, are both the hash and (its top bits again) the
    // first slot probed.
    std::uint64_t h = ((head ^ seeds[0]) * 0x9E3779B97F4A7C15ull) ^
                      ((tail ^ seeds[1] ^ n) * 0xC2B2AE3D27D4EB4Full);
    if (n > 16) h ^= (Load8(p + 8) ^ seeds[2]) * 0x165667B19E3779F9ull;
    return static_cast<std::uint32_t>(h >> 32);
}

// Whether text is key (in capitals) in either case: compared in the same words as hashed.
bool EqualInCapitals(std::string_view key, std::string_view text) {
    const std::size_t n = key.size();
    if (n != text.size()) return false;
    const char* k = key.data();
    const char* t = text.data();
    if (n >= 8)
        return Load8(k) == Load8(t) && Load8(k + n - 8) == Load8(t + n - 8) &&
               (n <= 16 || Load8(k + 8) == Load8(t + 8));
    if (n >= 4) return Load4(k) == Load4(t) && Load4(k + n - 4) == Load4(t + n - 4);
    return n == 0 || (Load1(k) == Load1(t) && Load1(k + n / 2) == Load1(t + n / 2) &&
                      Load1(k + n - 1) == Load1(t + n - 1));
}

}  // namespace

void CountryData::AddExact(std::string_view call, const Match& match) {
    // Kept at most half full, so that a probe ends soon at a free slot.
    if (2 * (exact_.size() + 1) > exactSlots_.size()) {
        AssignSlots(std::max<std::size_t>(64, 2 * exactSlots_.size()));
        for (std::size_t i = 0; i < exact_.size(); ++i) {
            const ExactEntry& e = exact_[i];
            const std::string_view key =
                std::string_view(exactKeys_).substr(e.KeyOffset, e.KeyLength);
            *ExactSlot(key) = std::uint64_t{HashCall(key, hashSeeds_)} << 32 | i;
        }
    }
    std::uint64_t* slot = ExactSlot(call);
    if (*slot != kFreeSlot) return;  // the first entry of a call is kept
    const std::uint32_t hash = HashCall(call, hashSeeds_);
    *slot = std::uint64_t{hash} << 32 | exact_.size();
    if (exactFilter_.empty()) exactFilter_.assign((std::size_t{1} << kFilterBits) / 64, 0);
    const std::uint32_t bit = hash & ((1U << kFilterBits) - 1);
    exactFilter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    exact_.push_back({static_cast<std::uint32_t>(exactKeys_.size()),
                      static_cast<std::uint32_t>(call.size()), AddMatch(match)});
    exactKeys_.append(call);
}

// Most entries of an entity carry no override and follow one another: those share one Match.
std::uint32_t CountryData::AddMatch(const Match& match) {
    if (!matches_.empty()) {
        const Match& last = matches_.back();
        if (last.EntityIndex == match.EntityIndex && last.Cq == match.Cq && last.Itu == match.Itu &&
            std::strcmp(last.Continent, match.Continent) == 0 &&
            last.Position.Lat == match.Position.Lat && last.Position.Lon == match.Position.Lon) {
            return static_cast<std::uint32_t>(matches_.size() - 1);
        }
    }
    matches_.push_back(match);
    return static_cast<std::uint32_t>(matches_.size() - 1);
}

// The slot holding call, or the free one where it would go.
std::uint64_t* CountryData::ExactSlot(std::string_view call) {
    const std::uint32_t hash = HashCall(call, hashSeeds_);
    const std::size_t mask = exactSlots_.size() - 1;
    for (std::size_t i = hash >> exactShift_;; i = (i + 1) & mask) {
        const std::uint64_t slot = exactSlots_[i];
        if (slot == kFreeSlot) return &exactSlots_[i];
        const ExactEntry& e = exact_[static_cast<std::uint32_t>(slot)];
        if ((slot >> 32) == hash &&
            std::string_view(exactKeys_).substr(e.KeyOffset, e.KeyLength) == call) {
            return &exactSlots_[i];
        }
    }
}

template <typename Equal>
const Match* CountryData::ProbeExact(std::string_view call, Equal equal) const {
    if (exactFilter_.empty()) return nullptr;
    const std::uint32_t hash = HashCall(call, hashSeeds_);
    const std::uint32_t bit = hash & ((1U << kFilterBits) - 1);
    if ((exactFilter_[bit / 64] >> (bit % 64) & 1) == 0) return nullptr;
    const std::size_t mask = exactSlots_.size() - 1;
    for (std::size_t i = hash >> exactShift_;; i = (i + 1) & mask) {
        const std::uint64_t slot = exactSlots_[i];
        if (slot == kFreeSlot) return nullptr;
        if ((slot >> 32) != hash) continue;
        const ExactEntry& e = exact_[static_cast<std::uint32_t>(slot)];
        if (equal(std::string_view(exactKeys_).substr(e.KeyOffset, e.KeyLength), call)) {
            return &matches_[e.MatchIndex];
        }
    }
}

const Match* CountryData::FindExact(std::string_view call) const {
    return ProbeExact(call, [](std::string_view key, std::string_view c) { return key == c; });
}

const Match* CountryData::FindExactAnyCase(std::string_view call) const {
    return ProbeExact(call, EqualInCapitals);
}

// slots a power of two from 64 to 2^32.
void CountryData::AssignSlots(std::size_t slots) {
    // Once per table: the filter's bits stay valid when the slots grow.
    if (exactSlots_.empty()) hashSeeds_ = DrawHashSeeds();
    exactSlots_.assign(slots, kFreeSlot);
    exactShift_ = 32;
    while ((std::size_t{1} << (32 - exactShift_)) < slots) --exactShift_;
}

void CountryData::Reserve(std::size_t exactCalls, std::size_t prefixes) {
    std::size_t slots = 64;
    while (slots < 2 * exactCalls) slots *= 2;
    if (exact_.empty() && slots > exactSlots_.size()) AssignSlots(slots);
    exact_.reserve(exactCalls);
    pending_.reserve(prefixes);
}

void CountryData::AddPrefix(std::string_view prefix, const Match& match) {
    pending_.push_back({std::string(prefix), AddMatch(match)});
}

void CountryData::Finish() {
    // By key, and for one key in the order added, so that the first entry is the one kept.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Pending& a, const Pending& b) { return a.Key < b.Key; });
    nodes_.assign(1, Node{});
    tables_.assign(1, Row{});
    tables_[0].fill(kNoChild);
    Build(pending_.begin(), pending_.end(), 0, 0);
    pending_.clear();
    pending_.shrink_to_fit();
    matches_.shrink_to_fit();
    // Every pair of call characters walked once here instead of on each lookup.
    pairs_.assign(kSymbols * kSymbols, Step{});
    for (std::size_t first = 0; first < kSymbols; ++first) {
        const std::uint32_t one = Child(nodes_[0], kSymbolChars[first]);
        if (one == kNone) continue;
        for (std::size_t second = 0; second < kSymbols; ++second) {
            Step& step = pairs_[first * kSymbols + second];
            step.Prefix = nodes_[one].Prefix;
            step.Node = Child(nodes_[one], kSymbolChars[second]);
            if (step.Node != kNone && nodes_[step.Node].Prefix != kNone) {
                step.Prefix = nodes_[step.Node].Prefix;
            }
        }
    }
}

// Keys in [first, last) share their first `depth` characters, the path to node. In sorted order
// the keys that end here come first, then the groups of each next character.
void CountryData::Build(PendingIt first, PendingIt last, std::size_t depth, std::uint32_t node) {
    for (; first != last && first->Key.size() == depth; ++first) {
        if (nodes_[node].Prefix != kNone) continue;
        nodes_[node].Prefix = first->MatchIndex;
    }
    std::vector<PendingIt> groups;
    for (auto it = first; it != last; ++it) {
        if (groups.empty() || groups.back()->Key[depth] != it->Key[depth]) groups.push_back(it);
    }
    const auto children = static_cast<std::uint32_t>(nodes_.size());
    nodes_[node].FirstChild = children;
    if (!groups.empty()) {
        nodes_[node].Table = static_cast<std::uint32_t>(tables_.size());
        tables_.emplace_back().fill(kNoChild);
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Node child;
        child.Symbol = groups[i]->Key[depth];
        nodes_.push_back(child);
        if (SymbolIndex(child.Symbol) != kNoSymbol) {
            tables_[nodes_[node].Table][SymbolIndex(child.Symbol)] = static_cast<std::uint8_t>(i);
        }
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        Build(groups[i], i + 1 < groups.size() ? groups[i + 1] : last, depth + 1,
              children + static_cast<std::uint32_t>(i));
    }
}

inline std::uint32_t CountryData::Child(const Node& n, char c) const {
    const std::uint8_t place = tables_[n.Table][SymbolIndex(c)];
    return place == kNoChild ? kNone : n.FirstChild + place;
}

// The node of the whole key, or kNone; *prefix the deepest prefix entry on the way.
std::uint32_t CountryData::Walk(std::string_view key, std::uint32_t* prefix) const {
    if (nodes_.empty()) return kNone;
    std::uint32_t node = 0;
    for (char c : key) {
        node = Child(nodes_[node], c);
        if (node == kNone) return kNone;
        if (prefix != nullptr && nodes_[node].Prefix != kNone) *prefix = nodes_[node].Prefix;
    }
    return node;
}

// The deepest prefix entry on the walk on from node through rest, or the one given.
inline std::uint32_t CountryData::WalkFrom(std::uint32_t node, std::string_view rest,
                                           std::uint32_t prefix) const {
    for (char c : rest) {
        node = Child(nodes_[node], c);
        if (node == kNone) break;
        if (nodes_[node].Prefix != kNone) prefix = nodes_[node].Prefix;
    }
    return prefix;
}

const Match* CountryData::FindLongestPrefix(std::string_view call) const {
    std::uint32_t prefix = kNone;
    if (call.size() >= 2 && !pairs_.empty() && SymbolIndex(call[0]) != kNoSymbol &&
        SymbolIndex(call[1]) != kNoSymbol) {
        const Step step = pairs_[SymbolIndex(call[0]) * kSymbols + SymbolIndex(call[1])];
        prefix =
            step.Node == kNone ? step.Prefix : WalkFrom(step.Node, call.substr(2), step.Prefix);
    } else {
        static_cast<void>(Walk(call, &prefix));
    }
    return prefix == kNone ? nullptr : &matches_[prefix];
}

const Match* CountryData::FindPrefix(std::string_view prefix) const {
    const std::uint32_t node = Walk(prefix, nullptr);
    if (node == kNone || nodes_[node].Prefix == kNone) return nullptr;
    return &matches_[nodes_[node].Prefix];
}

}  // namespace callsign
