#include "cli/entitypaths.h"

#include <cstring>

namespace cli {
namespace {

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

bool SamePosition(const qthber::GeoPosition& a, const qthber::GeoPosition& b) {
    return SameBits(a.Lon, b.Lon) && SameBits(a.Lat, b.Lat);
}

std::uint64_t Low64(long double x) {
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

std::size_t Hash(const qthber::GeoPosition& home, const qthber::GeoPosition& place) {
    const std::uint64_t h = ((Low64(home.Lon) ^ Low64(place.Lon)) * 0xC2B2AE3D27D4EB4FULL ^
                             Low64(home.Lat) ^ Low64(place.Lat) * 0x165667B19E3779F9ULL) *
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
                                         const qthber::GeoPosition& place) const {
    Slot* const slots = Slots();
    std::size_t index = Hash(home, place) % kSlots;
    for (int probe = 0; probe < kProbes; ++probe, index = (index + 1) % kSlots) {
        Slot& slot = slots[index];
        std::uint32_t state = slot.State.load(std::memory_order_acquire);
        if (state == 2) {
            if (SamePosition(slot.Figures.Home, home) && SamePosition(slot.Figures.Target, place)) {
                return slot.Figures;
            }
            continue;
        }
        const qthber::PathFigures figures = qthber::PathFiguresBetween(home, place);
        if (state == 0 && slot.State.compare_exchange_strong(state, 1, std::memory_order_relaxed)) {
            slot.Figures = figures;
            slot.State.store(2, std::memory_order_release);
        }
        return figures;
    }
    return qthber::PathFiguresBetween(home, place);
}

}  // namespace cli
