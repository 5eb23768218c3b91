// Compiled on its own: the header first, with EXPRCALC_NO_GLOBAL_COM_NAMES, then the host's own global GUID and
// IUnknown, which would clash with the header's using-declarations.
#define EXPRCALC_NO_GLOBAL_COM_NAMES
#include "uCalcIntf.h"

struct GUID {
    int Whatever;
};
struct IUnknown {
    int Other;
};

#include "uForeignComLater.h"

static_assert(sizeof(GUID) != sizeof(exprcalc::GUID));

double EvaluateWithForeignComNamesDeclaredLater(ICalculator& calc, const char* text) { return calc.CalcExpression(text); }
