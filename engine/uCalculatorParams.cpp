// The named parameters: an ordered list searched from its first entry, names compared ignoring ASCII case.
#include <limits>

#include "uCalculator.h"
#include "uCalculatorFloat.h"

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

constexpr double kPi = 3.141592653589793;

}  // namespace

void CALC_METHOD_CALL TCalculator::AddParam(const char* Name, double Value) {
    try {
        if (Name != nullptr) AddParamText(Name, Value);
    } catch (...) {
        // Out of memory: the parameter is not added.
    }
}

void CALC_METHOD_CALL TCalculator::ClearParams(bool KeepDefaults) {
    FParams.clear();
    try {
        if (KeepDefaults) AddDefaultParams();
    } catch (...) {
        // Out of memory: the list stays as far as it got.
    }
}

void TCalculator::AddParamText(std::string_view Name, double Value) {
    if (Name.empty()) return;
    FParams.push_back(TParam{std::string(Name), Value});
}

void TCalculator::AddDefaultParams() {
    AddParamText("INF", kInfinity);
    AddParamText("PI", kPi);
}

// The first entry whose name matches wins; no match pushes nothing and is no error.
bool TCalculator::PushParamValue(std::string_view Name) {
    for (const TParam& param : FParams)
        if (SameNameIgnoringCase(param.Name, Name)) return PushValue(param.Value);
    return false;
}
