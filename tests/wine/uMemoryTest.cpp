// Calculators made and released by the thousand leave the process's heaps as they were.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "uHostLibrary.h"

namespace {

using Memory = THostTest;

// Bytes in use in every heap of the process.
int64_t BusyHeapBytes() {
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr) + 16);
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    int64_t busy = 0;
    for (HANDLE heap : heaps) {
        if (!HeapLock(heap)) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heap, &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
        HeapUnlock(heap);
    }
    return busy;
}

// One calculator's whole life: parameters, a result, a failure and its message.
void UseOneCalculator(TCalcIntf calcIntf) {
    ICalculator* calc = nullptr;
    calcIntf(&calc);
    calc->AddParam("x", 2);
    calc->AddParam("a rather long parameter name that is stored on the heap", 3);
    calc->CalcExpression("Max(x,3)*Sin(1)+Fact(5)");
    calc->CalcExpression("1/0+undefined");
    calc->Release();
}

TEST_F(Memory, MakingAndReleasingCalculatorsDoesNotGrowTheHeap) {
    constexpr int kWarmUp = 1000;
    constexpr int kIterations = 50000;
    for (int i = 0; i < kWarmUp; ++i) UseOneCalculator(FCalcIntf);
    const int64_t before = BusyHeapBytes();
    for (int i = 0; i < kIterations; ++i) UseOneCalculator(FCalcIntf);
    const int64_t growth = BusyHeapBytes() - before;
    // A leak of the smallest block per calculator would be hundreds of kilobytes.
    EXPECT_LT(growth, 16 * 1024) << "the heaps grew by " << growth << " bytes";
}

}  // namespace
