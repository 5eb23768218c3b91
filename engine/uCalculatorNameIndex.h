// An index of names that ignores ASCII letter case: each spelling, folded to capitals, hashed to the first
// position of a list of names that has it. The list stays with its owner; the index holds positions only. A name of
// one byte, the commonest kind, is found in a table by its folded byte instead: no hash, no comparison.
#ifndef EXPRCALC_UCALCULATORNAMEINDEX_H
#define EXPRCALC_UCALCULATORNAMEINDEX_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "uAsciiCase.h"

// The lookups are inline: a builder asks once for each name it reads.
class TNameIndex {
public:
    // FNV-1a over the folded bytes.
    static uint32_t HashOf(std::string_view Name) {
        uint32_t hash = 2166136261u;
        for (char c : Name) hash = (hash ^ static_cast<unsigned char>(UpperAscii(c))) * 16777619u;
        return hash;
    }

    // The position of the first indexed entry of Names whose name matches, or -1.
    int32_t Find(std::string_view Name, const std::vector<std::string>& Names) const {
        if (Name.size() == 1) return FOneByte.empty() ? -1 : static_cast<int32_t>(FOneByte[ByteOf(Name)]) - 1;
        if (FCount == 0) return -1;
        return static_cast<int32_t>(FSlots[SlotOf(Name, HashOf(Name), Names)].PositionPlusOne) - 1;
    }
    // The position of the first indexed entry of Names whose name matches Name; where there is none, Position is
    // indexed for Name (its entry, now or later, holds Name) and -1 returned. Out of memory throws
    // std::bad_alloc and leaves the index as it was.
    int32_t FindOrAdd(std::string_view Name, uint32_t Position, const std::vector<std::string>& Names);
    // Empties the index; its room is kept.
    void Clear();
    // Empties the index and gives its room back.
    void Release() noexcept;

private:
    struct TSlot {
        uint32_t PositionPlusOne = 0;  // 0 for a free slot
        uint32_t Hash = 0;
    };
    static size_t ByteOf(std::string_view Name) { return static_cast<unsigned char>(UpperAscii(Name[0])); }
    int32_t FindOrAddOneByte(std::string_view Name, uint32_t Position);
    static size_t HomeSlot(uint32_t hash, size_t mask) { return static_cast<size_t>(hash ^ (hash >> 15)) & mask; }
    // The slot of Name, or the free slot where it belongs.
    size_t SlotOf(std::string_view Name, uint32_t Hash, const std::vector<std::string>& Names) const {
        const size_t mask = FSlots.size() - 1;
        for (size_t slot = HomeSlot(Hash, mask);; slot = (slot + 1) & mask) {
            const TSlot& entry = FSlots[slot];
            if (entry.PositionPlusOne == 0) return slot;
            if (entry.Hash == Hash && SameTextIgnoringCase(Names[entry.PositionPlusOne - 1], Name)) return slot;
        }
    }
    void Grow();

    std::vector<TSlot> FSlots;  // a power of two of them, at most half used
    size_t FCount = 0;
    // For each folded byte, the position plus one of the name of that one byte, 0 for none; empty until one is
    // added.
    std::vector<uint32_t> FOneByte;
    bool FOneByteUsed = false;
};

#endif
