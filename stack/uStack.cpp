/*
 * Keeps the top at the vector's end; reading an empty stack throws, while a failed push returns
 * false.
 */
#include "uStack.h"

#include "uException.h"

namespace {
[[noreturn]] void RaiseEmpty() { throw Exception(kEmptyStackMessage); }
}  // namespace

Variant TStack::Peek() const {
    if (FItems.empty()) RaiseEmpty();
    return FItems.back();
}

Variant TStack::Pop() {
    if (FItems.empty()) RaiseEmpty();
    Variant top = FItems.back();
    FItems.pop_back();
    return top;
}

bool TStack::Push(const Variant& Value) noexcept {
    try {
        FItems.push_back(Value);
        return true;
    } catch (...) {
        // push_back's strong guarantee leaves the existing items unchanged.
        return false;
    }
}
