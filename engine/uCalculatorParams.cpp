// The interface methods of the parameter list (uCalculatorParamList.h): names and values in, positions out.
// Values may change freely; a change of names makes the program anew at the next evaluation.
#include "uCalculator.h"
#include "uMathBits.h"

void CALC_METHOD_CALL TCalculator::AddParam(const char* Name, double Value) {
    if (Name == nullptr || *Name == '\0') return;
    FDiagnostics.NamesChanged();
    FParams.Add(Name, Value);
}

void CALC_METHOD_CALL TCalculator::ClearParams(bool KeepDefaults) {
    FDiagnostics.NamesChanged();
    FParams.Clear(KeepDefaults);
}

int32_t CALC_METHOD_CALL TCalculator::ParamIndex(const char* Name) {
    if (Name == nullptr || *Name == '\0') return -1;
    return FParams.PositionOf(Name);
}

// Only the value changes, so the program stands.
CalcStatus CALC_METHOD_CALL TCalculator::SetParamValue(int32_t Index, double Value) {
    // One unsigned comparison: a negative index turns into one beyond any list.
    const size_t position = static_cast<uint32_t>(Index);
    if (position >= FParams.Count()) return CALC_E_INVALIDARG;
    if (CalcMath::HasSpecialExponent(Value)) [[unlikely]] return SetSpecialParamValue(Index, Value);
    FParams.SetValue(position, Value);
    return CALC_S_OK;
}

// A NaN or an infinity at a valid position: out of line, with the same arguments, so that the common path keeps
// no frame (the call to the quieting would need one in 32-bit code).
CalcStatus CALC_METHOD_CALL TCalculator::SetSpecialParamValue(int32_t Index, double Value) {
    FParams.SetValue(static_cast<uint32_t>(Index), CalcMath::QuietedSpecial(Value));
    return CALC_S_OK;
}
