// Reference counting for the objects that cross the library boundary. The count changes atomically, so
// references may be taken and dropped from any thread; the last Release destroys the object.
#ifndef EXPRCALC_UINTERFACEDOBJECT_H
#define EXPRCALC_UINTERFACEDOBJECT_H

#include <atomic>

#include "uCalcIntf.h"

// TDerived is the concrete class; the interfaces have no virtual destructor, so the last Release deletes
// through the concrete type.
template <class TDerived, class TInterface>
class TInterfacedObject : public TInterface {
public:
    CalcCount CALC_METHOD_CALL AddRef() override { return FRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

    CalcCount CALC_METHOD_CALL Release() override {
        const CalcCount count = FRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (count == 0) delete static_cast<TDerived*>(this);
        return count;
    }

protected:
    TInterfacedObject() = default;
    ~TInterfacedObject() = default;

private:
    std::atomic<CalcCount> FRefCount{0};
};

#endif
