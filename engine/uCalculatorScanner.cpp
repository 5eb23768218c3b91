// The scanner: one left-to-right pass over the prepared text, one character at a time. Runs of number or name
// characters gather into a pending token; each operator character completes it and goes to the precedence engine.
// The pass writes the operator program that an evaluation runs.
#include <algorithm>
#include <charconv>
#include <system_error>

#include "uCalculator.h"
#include "uCalculatorFloat.h"
#include "uCalculatorTable.h"

namespace {

// True when the token's digits before the point are all zeros, so that its value is below 1.
bool IsBelowOne(std::string_view token) {
    for (char c : token) {
        if (c == '.') return true;
        if (c != '0') return false;
    }
    return true;
}

// A token of digits with at most one point, read with the point as decimal separator whatever the locale.
// Points alone and values beyond the double range do not convert; values too small for a double give the
// nearest one (0 or a subnormal).
bool ConvertNumber(std::string_view token, double& value) {
    const auto points = std::count(token.begin(), token.end(), '.');
    if (points > 1 || token.size() == static_cast<size_t>(points)) return false;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range && IsBelowOne(token)) {
        value = 0.0;
        return true;
    }
    return error == std::errc() && end == token.data() + token.size();
}

}  // namespace

// The pass over the whole text, then the end-of-text comma, then the operators still stacked. A failure on the
// way ends the program there, as it would end the evaluation.
void TCalculator::Compile() {
    FParamNamesDiverged = true;  // until the program is complete
    FProgram.Clear();
    FOperators.Clear();
    FOperandCount = 0;
    FFailed = false;
    FScanState = TScanState::ssNone;
    FToken.clear();
    for (char ch : FPrepared) {
        ProcessChar(ch);
        if (FFailed) break;
    }
    if (!FFailed) ProcessChar(OperatorTable[kCommaIndex].Code);
    while (!FFailed && FOperators.Count() > 0) ApplyTopOperator();
    FProgram.FinalDepth = FFailed ? 0 : FOperandCount;
    FProgram.IsConstant = std::all_of(FProgram.Steps.begin(), FProgram.Steps.end(),
                                      [](const TStep& step) { return step.Kind == TStepKind::skNumber; });
    if (FProgram.IsConstant && FProgram.FinalDepth == 1 && !IsZero(FProgram.Steps[0].Value))
        FProgram.ConstantResult = FProgram.Steps[0].Value;
    FOperators.Clear();
    FOperands.resize(static_cast<size_t>(std::max(FProgram.MaxDepth, 1)));
    RecordParamNames();
}

// A character's class: a number character continues a name but starts or continues a number; an operator code
// is an operator; anything else belongs to a name.
TScanState TCalculator::ClassifyChar(char ch) const {
    if (NumberChars.Contains(ch)) return FScanState == TScanState::ssName ? TScanState::ssName : TScanState::ssNumber;
    if (FindOperator(ch) < kOperatorCount) return TScanState::ssOperator;
    return TScanState::ssName;
}

// An operator character completes the pending token and then goes through the precedence step; any other
// character extends the token.
void TCalculator::ProcessChar(char ch) {
    const TScanState previous = FScanState;
    FScanState = ClassifyChar(ch);
    if (FScanState != TScanState::ssOperator) {
        FToken.push_back(ch);
        return;
    }
    CompleteToken(previous);
    FToken.clear();
    if (!FFailed) PushOperator(FindOperator(ch));
}

// A number is converted and pushed; a name pushes its parameter's value, or nothing when no parameter has it.
void TCalculator::CompleteToken(TScanState state) {
    if (state == TScanState::ssNumber) {
        TStep step(TStepKind::skNumber);
        if (ConvertNumber(FToken, step.Value))
            PushValueStep(step);
        else
            FailStep(kInvalidNumberMessage);
    } else if (state == TScanState::ssName) {
        PushParamValue(FToken);
    }
}
