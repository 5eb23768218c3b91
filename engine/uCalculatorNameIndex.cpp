// The name index: open addressing over a power of two of slots, each with its entry's whole hash, so that a probe
// compares names only where the hashes agree.
#include "uCalculatorNameIndex.h"

#include <algorithm>


namespace {

constexpr size_t kFirstSlots = 16;

}  // namespace

int32_t TNameIndex::FindOrAdd(std::string_view Name, uint32_t Hash, uint32_t Position,
                              const std::vector<std::string>& Names) {
    if (2 * (FCount + 1) > FSlots.size()) Grow();
    TSlot& entry = FSlots[SlotOf(Name, Hash, Names)];
    if (entry.PositionPlusOne != 0) return static_cast<int32_t>(entry.PositionPlusOne) - 1;
    entry = {Position + 1, Hash};
    ++FCount;
    return -1;
}

void TNameIndex::Clear() {
    if (FCount == 0) return;
    std::fill(FSlots.begin(), FSlots.end(), TSlot{});
    FCount = 0;
}

void TNameIndex::Release() noexcept {
    std::vector<TSlot>().swap(FSlots);
    FCount = 0;
}

// Twice the slots, every entry moved by its kept hash; the old slots stay until the new ones are complete.
void TNameIndex::Grow() {
    std::vector<TSlot> slots(FSlots.empty() ? kFirstSlots : 2 * FSlots.size());
    const size_t mask = slots.size() - 1;
    for (const TSlot& entry : FSlots) {
        if (entry.PositionPlusOne == 0) continue;
        size_t slot = HomeSlot(entry.Hash, mask);
        while (slots[slot].PositionPlusOne != 0) slot = (slot + 1) & mask;
        slots[slot] = entry;
    }
    FSlots.swap(slots);
}
