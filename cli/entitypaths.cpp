#include "cli/entitypaths.h"

#include <cstring>

namespace cli {
namespace {

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

std::size_t Hash(const qthber::GeoPosition& home, const callsign::Match* entry) {
    std::uint64_t lon, lat;
    std::memcpy(&lon, &home.Lon, sizeof lon);
    std::memcpy(&lat, &home.Lat, sizeof lat);
    const std::uint64_t h =
        (reinterpret_cast<std::uintptr_t>(entry) ^ lon * 0xC2B2AE3D27D4EB4FULL ^ lat) *
        0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(h >> 40);
}

}  // namespace

EntityPaths::~EntityPaths() { delete[] slots_.load(); }

EntityPaths::Slot* EntityPaths::Slots() const {
    Slot* slots = slots_.load(std::memory_order_acquire);
    if (slots != nullptr) return slots;
    auto* made = new Slot[kSlots];
    if (slots_.compare_exchange_strong(slots, made, std::memory_order_acq_rel)) return made;
    delete[] made;  // another thread's came first
    return slots;
}

qthber::PathFigures EntityPaths::Between(const qthber::GeoPosition& home,
                                         const callsign::Match& entry) const {
    Slot* const slots = Slots();
    std::size_t index = Hash(home, &entry) % kSlots;
    for (int probe = 0; probe < kProbes; ++probe, index = (index + 1) % kSlots) {
        Slot& slot = slots[index];
        std::uint32_t state = slot.State.load(std::memory_order_acquire);
        if (state == 2) {
            if (slot.Entry == &entry && SameBits(slot.Figures.Home.Lon, home.Lon) &&
                SameBits(slot.Figures.Home.Lat, home.Lat)) {
                return slot.Figures;
            }
            continue;
        }
        const qthber::PathFigures figures = qthber::PathFiguresBetween(home, entry.Position);
        if (state == 0 && slot.State.compare_exchange_strong(state, 1, std::memory_order_relaxed)) {
            slot.Entry = &entry;
            slot.Figures = figures;
            slot.State.store(2, std::memory_order_release);
        }
        return figures;
    }
    return qthber::PathFiguresBetween(home, entry.Position);
}

}  // namespace cli
