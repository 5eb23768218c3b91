// The program builder's scanner: one left-to-right pass over the prepared text, one character at a time. Runs of
// number or name characters gather into a pending token; each operator character completes it and goes to the
// precedence engine, which writes the steps of the program.
#include <algorithm>
#include <charconv>
#include <system_error>

#include "uCalculatorBuilder.h"
#include "uCalculatorNameIndex.h"
#include "uCalcMessages.h"
#include "uCalculatorTolerance.h"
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

// A character's class after a character of class `previous`: a number character continues a name but starts or
// continues a number; an operator code is an operator; anything else belongs to a name.
TScanState ClassifyChar(char ch, TScanState previous) {
    if (NumberChars.Contains(ch)) return previous == TScanState::ssName ? TScanState::ssName : TScanState::ssNumber;
    if (FindOperator(ch) < kOperatorCount) return TScanState::ssOperator;
    return TScanState::ssName;
}

}  // namespace

// The pass over the whole text, then the end-of-text comma, then the operators still stacked. A failure on the
// way ends the program there, as it would end the evaluation.
void TProgramBuilder::Build(std::string_view Prepared, const TParamList& Params, TProgram& Program,
                            TBuildTrace* Trace) {
    FProgram = &Program;
    FParams = &Params;
    FTrace = Trace;
    FAt = 0;
    FTextSize = static_cast<uint32_t>(Prepared.size());
    if (Trace != nullptr) {
        Trace->StepPlaces.clear();
        Trace->StepRows.clear();
        Trace->PowerPlaces.clear();
        Trace->EndValues.clear();
        FOperatorPlaces.clear();
        FValuePlaces.clear();
    }
    Program.Clear();
    FOperators.Clear();
    FUntested.clear();
    FFailed = false;
    FScanState = TScanState::ssNone;
    FToken.clear();
    for (; FAt < Prepared.size(); ++FAt) {
        ProcessChar(Prepared[FAt]);
        if (FFailed) break;
    }
    if (!FFailed) ProcessChar(OperatorTable[kCommaIndex].Code);
    while (!FFailed && FOperators.Count() > 0) ApplyTopOperator();
    if (!FFailed) CheckAtEnd();
    if (FTrace != nullptr && !FFailed) TraceEnd();
    Finish();
}

namespace {

TStepKind EndStepKind(const TProgram& program) {
    if (program.FinalDepth != 1 || program.TestedAtEnd > 1) return TStepKind::skEndTesting;
    return program.TestedAtEnd == 1 ? TStepKind::skEndTestingTop : TStepKind::skEnd;
}

}  // namespace

// What the whole program tells: its depths, and its value when it is made of numbers alone.
void TProgramBuilder::Finish() {
    TProgram& program = *FProgram;
    program.MeasureDepths();
    if (FFailed) program.FinalDepth = 0;
    program.IsConstant = std::all_of(program.Steps.begin(), program.Steps.end(),
                                     [](const TStep& step) { return step.Kind == TStepKind::skNumber; });
    if (program.IsConstant && program.FinalDepth == 1 && !IsZero(program.Steps[0].Value))
        program.ConstantResult = program.Steps[0].Value;
    // A sentinel, so that the executor never compares a step with the end; its kind says what the end asks.
    TStep end(EndStepKind(program));
    if (end.Kind == TStepKind::skEndTesting) {
        end.Slot = program.TestedAtEnd;
        end.Slot2 = program.FinalDepth == 1 ? 1 : 0;
    }
    program.Steps.push_back(end);
    if (FTrace != nullptr) TraceStep(TTextSpan{FAt, FAt}, kNoOperator);
    FOperators.Clear();
}


// An operator character completes the pending token and then goes through the precedence step; any other
// character extends the token.
void TProgramBuilder::ProcessChar(char ch) {
    const TScanState previous = FScanState;
    FScanState = ClassifyChar(ch, previous);
    if (FScanState != TScanState::ssOperator) {
        FToken.push_back(ch);
        return;
    }
    CompleteToken(previous);
    FToken.clear();
    if (!FFailed) PushOperator(FindOperator(ch));
}

// A number is converted and pushed; a name pushes its parameter's value, or nothing when no parameter has it.
void TProgramBuilder::CompleteToken(TScanState state) {
    if (state == TScanState::ssNumber) {
        TStep step(TStepKind::skNumber);
        if (ConvertNumber(FToken, step.Value)) {
            PushValueStep(step);
        } else {
            FailStep(kInvalidNumberMessage);
            if (FTrace != nullptr) {
                TraceFailure(TokenPlace());
                if (FTrace->Listener != nullptr) FTrace->Listener->InvalidNumber(TokenPlace());
            }
        }
    } else if (state == TScanState::ssName) {
        PushParam(FToken);
    }
}

// The first entry whose name matches wins; no match pushes nothing and is no error.
void TProgramBuilder::PushParam(std::string_view Name) {
    const int32_t position = FParams->PositionOf(Name);
    if (position < 0) {
        if (FTrace != nullptr && FTrace->Listener != nullptr) FTrace->Listener->UnknownName(TokenPlace());
        return;
    }
    TStep step(TStepKind::skParam);
    step.Slot = static_cast<uint32_t>(position);
    PushValueStep(step);
}

// The names of the prepared text in order of first appearance, each once whatever its letter case. As for the
// builder, a token is the run between two operator codes, and a name when its last character left the scanner in
// the name state.
void ReadNames(std::string_view Prepared, std::vector<std::string>& Names) {
    Names.clear();
    TNameIndex index;
    TScanState state = TScanState::ssNone;
    size_t start = 0;
    for (size_t i = 0; i <= Prepared.size(); ++i) {
        const TScanState previous = state;
        state = i < Prepared.size() ? ClassifyChar(Prepared[i], previous) : TScanState::ssOperator;
        if (state != TScanState::ssOperator) continue;
        if (previous == TScanState::ssName) {
            const std::string_view name = Prepared.substr(start, i - start);
            const auto position = static_cast<uint32_t>(Names.size());
            if (index.FindOrAdd(name, TNameIndex::HashOf(name), position, Names) < 0) Names.emplace_back(name);
        }
        start = i + 1;
    }
}
