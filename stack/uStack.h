// A last-in, first-out stack: of Variant values, or of any other copyable item (TStackOf).
#ifndef EXPRCALC_USTACK_H
#define EXPRCALC_USTACK_H

#include <cstdint>
#include <vector>

#include "uCalcMessages.h"
#include "uVariant.h"

// Throws Exception(kEmptyStackMessage): the one failure of every stack.
[[noreturn]] void RaiseEmptyStack();

// The operations are inline: the builder stacks and unstacks an operator for nearly every character it reads.
template <class TItem>
class TStackOf {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // A copy of the top item; throws Exception(kEmptyStackMessage) when empty.
    TItem Peek() const {
        if (FItems.empty()) [[unlikely]] RaiseEmptyStack();
        return FItems.back();
    }
    // The top item, removed; throws Exception(kEmptyStackMessage) when empty.
    TItem Pop() {
        if (FItems.empty()) [[unlikely]] RaiseEmptyStack();
        const TItem top = FItems.back();
        FItems.pop_back();
        return top;
    }
    // Puts a copy on top. Never throws: false when the storage cannot grow.
    bool Push(const TItem& Value) noexcept {
        if (FItems.size() == FItems.capacity()) [[unlikely]] return PushGrowing(Value);
        FItems.push_back(Value);
        return true;
    }
    // Drops every item but keeps the storage, so that a reused stack does not allocate again.
    void Clear() noexcept { FItems.clear(); }

private:
    bool PushGrowing(const TItem& Value) noexcept {
        try {
            FItems.push_back(Value);
            return true;
        } catch (...) {
            return false;
        }
    }

    // Bottom first. Spare capacity is kept (amortised growth) so that deep expressions stay linear.
    std::vector<TItem> FItems;
};

using TStack = TStackOf<Variant>;

#endif
