// The path from a home to a callsign's entity, remembered: a run's calls fall on a few hundred
// entity centres, and the same two positions give the same figures, bit for bit.
#pragma once

#include <atomic>
#include <cstdint>

#include "callsign/countrydata.h"
#include "engine/pathfigures.h"

namespace cli {

class EntityPaths {
public:
    EntityPaths() = default;
    EntityPaths(const EntityPaths&) = delete;
    EntityPaths& operator=(const EntityPaths&) = delete;
    ~EntityPaths();

    // PathFiguresBetween(home, entry.Position), from the table when this home and entry came
    // before. Safe to call from several threads at once.
    [[nodiscard]] qthber::PathFigures Between(const qthber::GeoPosition& home,
                                              const callsign::Match& entry) const;

private:
    // Written once, when first claimed, and read only once published: a reader never meets a
    // half-written slot, and a full table computes what it cannot hold.
    struct alignas(64) Slot {
        std::atomic<std::uint32_t> State{0};  // 0 free, 1 being written, 2 published
        const callsign::Match* Entry = nullptr;
        qthber::PathFigures Figures;
    };
    static constexpr std::size_t kSlots = 1024;
    static constexpr int kProbes = 4;
    // Made on the first callsign, so that a run without one pays nothing for it.
    mutable std::atomic<Slot*> slots_{nullptr};
    Slot* Slots() const;
};

}  // namespace cli
