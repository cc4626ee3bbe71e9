// The path from a home to a callsign's place, remembered: a run's calls fall on a few hundred
// entity (or call area) centres, and the same two positions give the same figures, bit for bit.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/pathfigures.h"

namespace cli {

class EntityPaths {
public:
    EntityPaths() = default;
    EntityPaths(const EntityPaths&) = delete;
    EntityPaths& operator=(const EntityPaths&) = delete;
    ~EntityPaths();

    // PathFiguresBetween(home, place), from the table when these two positions came before.
    // Safe to call from several threads at once.
    [[nodiscard]] qthber::PathFigures Between(const qthber::GeoPosition& home,
                                              const qthber::GeoPosition& place) const;

private:
    // Written once, when first claimed, and read only once published: a reader never meets a
    // half-written slot, and a full table computes what it cannot hold.
    struct alignas(64) Slot {
        std::atomic<std::uint32_t> State{0};  // 0 free, 1 being written, 2 published
        qthber::PathFigures Figures;
    };
    static constexpr std::size_t kSlots = 1024;
    static constexpr int kProbes = 4;
    // Made on the first callsign, so that a run without one pays nothing for it.
    mutable std::atomic<Slot*> slots_{nullptr};
    Slot* Slots() const;
};

}  // namespace cli
