#include "uStack.h"

#include "uException.h"

void TStack::RaiseEmpty() { throw Exception(kEmptyStackMessage); }

bool TStack::PushGrowing(const Variant& Value) noexcept {
    try {
        FItems.push_back(Value);
        return true;
    } catch (...) {
        return false;
    }
}
