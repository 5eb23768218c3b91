// A last-in, first-out stack of Variant values.
#ifndef EXPRCALC_USTACK_H
#define EXPRCALC_USTACK_H

#include <cstdint>
#include <vector>

#include "uCalcMessages.h"
#include "uVariant.h"

// The operations are inline: the builder stacks and unstacks an operator for nearly every character it reads.
class TStack {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // A copy of the top item; throws Exception(kEmptyStackMessage) when empty.
    Variant Peek() const {
        if (FItems.empty()) [[unlikely]] RaiseEmpty();
        return FItems.back();
    }
    // The top item, removed; throws Exception(kEmptyStackMessage) when empty.
    Variant Pop() {
        if (FItems.empty()) [[unlikely]] RaiseEmpty();
        const Variant top = FItems.back();
        FItems.pop_back();
        return top;
    }
    // Puts a copy on top. Never throws: false when the storage cannot grow.
    bool Push(const Variant& Value) noexcept {
        if (FItems.size() == FItems.capacity()) [[unlikely]] return PushGrowing(Value);
        FItems.push_back(Value);
        return true;
    }
    // Drops every item but keeps the storage, so that a reused stack does not allocate again.
    void Clear() noexcept { FItems.clear(); }

private:
    [[noreturn]] static void RaiseEmpty();
    bool PushGrowing(const Variant& Value) noexcept;

    // Bottom first. Spare capacity is kept (amortised growth) so that deep expressions stay linear.
    std::vector<Variant> FItems;
};

#endif
