// A last-in, first-out stack of Variant values.
#ifndef EXPRCALC_USTACK_H
#define EXPRCALC_USTACK_H

#include <cstdint>
#include <vector>

#include "uCalcMessages.h"
#include "uVariant.h"

class TStack {
public:
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // A copy of the top item; throws Exception(kEmptyStackMessage) when empty.
    Variant Peek() const;
    // The top item, removed; throws Exception(kEmptyStackMessage) when empty.
    Variant Pop();
    // Puts a copy on top. Never throws: false when the storage cannot grow.
    bool Push(const Variant& Value) noexcept;
    // Drops every item but keeps the storage, so that a reused stack does not allocate again.
    void Clear() noexcept { FItems.clear(); }

private:
    // Bottom first. Spare capacity is kept (amortised growth) so that deep expressions stay linear.
    std::vector<Variant> FItems;
};

#endif
