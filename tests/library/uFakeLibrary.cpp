// Stand-ins for a wrong library: one without the exports, and one with CalcIntf alone.
#include "uCalcIntf.h"

extern "C" __attribute__((visibility("default"))) void UnrelatedExport() {}

#if defined(EXPRCALC_FAKE_HAS_CALCINTF)
extern "C" __attribute__((visibility("default"))) void CalcIntf(ICalculator**) {}
#endif
