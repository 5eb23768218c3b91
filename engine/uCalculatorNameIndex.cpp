// The name index: open addressing over a power of two of slots, each with its entry's whole hash, so that a probe
// compares names only where the hashes agree.
#include "uCalculatorNameIndex.h"

#include <algorithm>

namespace {

constexpr size_t kFirstSlots = 16;
constexpr size_t kByteCount = 256;

}  // namespace

int32_t TNameIndex::FindOrAdd(std::string_view Name, uint32_t Position, const std::vector<std::string>& Names) {
    if (Name.size() == 1) return FindOrAddOneByte(Name, Position);
    if (2 * (FCount + 1) > FSlots.size()) Grow();
    const uint32_t hash = HashOf(Name);
    TSlot& entry = FSlots[SlotOf(Name, hash, Names)];
    if (entry.PositionPlusOne != 0) return static_cast<int32_t>(entry.PositionPlusOne) - 1;
    entry = {Position + 1, hash};
    ++FCount;
    return -1;
}

int32_t TNameIndex::FindOrAddOneByte(std::string_view Name, uint32_t Position) {
    if (FOneByte.empty()) FOneByte.resize(kByteCount);
    uint32_t& entry = FOneByte[ByteOf(Name)];
    if (entry != 0) return static_cast<int32_t>(entry) - 1;
    entry = Position + 1;
    FOneByteUsed = true;
    return -1;
}

void TNameIndex::Clear() {
    if (FOneByteUsed) std::fill(FOneByte.begin(), FOneByte.end(), 0u);
    FOneByteUsed = false;
    if (FCount == 0) return;
    std::fill(FSlots.begin(), FSlots.end(), TSlot{});
    FCount = 0;
}

void TNameIndex::Release() noexcept {
    std::vector<TSlot>().swap(FSlots);
    std::vector<uint32_t>().swap(FOneByte);
    FCount = 0;
    FOneByteUsed = false;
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
