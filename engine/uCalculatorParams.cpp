// The named parameters: an ordered list searched from its first entry, names compared ignoring ASCII case.
// The program reads a parameter by its place in the list, so it is made anew whenever the names change; values
// may change freely.
#include <cstring>

#include "uCalculator.h"
#include "uCalculatorFloat.h"
#include "uCalculatorText.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr size_t kRetainedParams = 64;

// Whether a NUL-terminated text equals a stored name, in one pass and without measuring the text first. A name
// holds no NUL, so the two are equal exactly when they agree up to and including the text's terminator.
bool SameText(const char* text, const std::string& name) {
    const char* stored = name.c_str();
    for (size_t i = 0;; ++i) {
        if (text[i] != stored[i]) return false;
        if (text[i] == '\0') return true;
    }
}

}  // namespace

void CALC_METHOD_CALL TCalculator::AddParam(const char* Name, double Value) {
    if (Name == nullptr || *Name == '\0') return;
    FDiagnostics.NamesChanged();
    try {
        AddParamText(Name, Value);
    } catch (...) {
        // Out of memory: the parameter is not added, and no evaluation may go on without it.
        FParamsIncomplete = true;
        MarkParamNamesDiverged();
    }
}

int32_t CALC_METHOD_CALL TCalculator::ParamIndex(const char* Name) {
    if (Name == nullptr || *Name == '\0') return -1;
    return ParamPosition(this, Name);
}

// Only the value changes, so the program stands.
CalcStatus CALC_METHOD_CALL TCalculator::SetParamValue(int32_t Index, double Value) {
    // One unsigned comparison: a negative index turns into one beyond any list.
    const size_t position = static_cast<uint32_t>(Index);
    if (position >= FParamCount) return CALC_E_INVALIDARG;
    if (HasSpecialExponent(Value)) [[unlikely]] return SetSpecialParamValue(Index, Value);
    FParams.Values[position] = Value;
    return CALC_S_OK;
}

// A NaN or an infinity at a valid position: out of line, with the same arguments, so that the common path keeps
// no frame (the call to the quieting would need one in 32-bit code).
CalcStatus CALC_METHOD_CALL TCalculator::SetSpecialParamValue(int32_t Index, double Value) {
    FParams.Values[static_cast<uint32_t>(Index)] = QuietedSpecial(Value);
    return CALC_S_OK;
}

void CALC_METHOD_CALL TCalculator::ClearParams(bool KeepDefaults) {
    FParamCount = 0;
    FDiagnostics.NamesChanged();
    // A short list keeps its entries for the next additions, which are usually the same names again; a long one
    // is released.
    if (FParams.size() > kRetainedParams) {
        FParams.clear();
        MarkParamNamesDiverged();  // the names the program was made for are gone
    }
    FParamsIncomplete = false;
    try {
        if (KeepDefaults) AddDefaultParams();
    } catch (...) {
        // Out of memory: the list stays as far as it got, and no evaluation may go on with it.
        FParamsIncomplete = true;
        MarkParamNamesDiverged();
    }
}

// Name is not empty. A host that sets its parameters again usually gives the same names in the same order: then
// only the value is stored.
void TCalculator::AddParamText(const char* Name, double Value) {
    const size_t position = FParamCount;
    if (position < FParams.size() && SameText(Name, FParams.Names[position])) [[likely]] {
        FParams.Values[position] = Quieted(Value);
    } else {
        StoreNewParamName(position, Name, Value);
    }
    ++FParamCount;
    if (FParamCount > FCompiledParamCount) MarkParamNamesDiverged();
}

void TCalculator::StoreNewParamName(size_t position, const char* Name, double Value) {
    if (position == FParams.size()) {
        FParams.Append(std::string(Name), Quieted(Value));
        return;
    }
    FParams.Names[position] = Name;
    FParams.Values[position] = Quieted(Value);
    MarkParamNamesDiverged();
}

void TCalculator::AddDefaultParams() {
    AddParamText("INF", kInfinity);
    AddParamText("PI", kPi);
}

// The first entry whose name matches wins.
int32_t TCalculator::ParamPosition(const void* Calculator, std::string_view Name) {
    const TCalculator& self = *static_cast<const TCalculator*>(Calculator);
    for (size_t slot = 0; slot < self.FParamCount; ++slot)
        if (SameTextIgnoringCase(self.FParams.Names[slot], Name)) return static_cast<int32_t>(slot);
    return -1;
}

void TCalculator::RecordParamNames() {
    FCompiledParamCount = FParamCount;
    FParamNamesDiverged = FParamsIncomplete;
    UpdateFastPaths();
}

void TCalculator::UpdateFastPaths() {
    const bool unguarded =
        !FParamNamesDiverged && !(kGuardHoldsX87 && FProgram.UsesX87) && !FDiagnostics.LastFailed();
    FAloneParamCount = unguarded && !FProgram.IsConstant ? FCompiledParamCount : kNoParamCount;
    FConstantParamCount = unguarded && FProgram.IsConstant ? FCompiledParamCount : kNoParamCount;
}
