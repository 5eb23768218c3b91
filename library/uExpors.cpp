// The library's two exports. Neither lets a C++ exception out.
#include "uCalcIntf.h"
#include "uCalculator.h"
#include "uSingleton.h"

extern "C" CALC_EXPORT void CALC_EXPORT_CALL CalcIntf(ICalculator** Intf) {
    if (Intf == nullptr) return;
    TCalculator* created = TCalculator::Create();
    if (created == nullptr) return;  // out of memory: the caller's variable keeps its content
    created->AddRef();
    // The new reference is stored before the old one is dropped.
    ICalculator* previous = *Intf;
    *Intf = created;
    if (previous != nullptr) previous->Release();
}

// Freeing runs the registered instances' destructors alone, which do not throw (they are noexcept): nothing can
// leave this export, and a second call, at once from another thread or later, does nothing.
extern "C" CALC_EXPORT void CALC_EXPORT_CALL ClearSingletons() { FreeSingletonRegistry(); }
