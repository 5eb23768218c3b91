// The program builder's scanner: one left-to-right pass over the prepared text, one character at a time. Runs of
// number or name characters gather into a pending token; each operator character completes it and goes to the
// precedence engine, which writes the steps of the program.
#include <algorithm>
#include <array>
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

// The exact powers of ten that a short number's point divides by.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr size_t kMostShortDigits = 15;

// A number of at most 15 digits and one point: its digits make an integer below 2^53, exact in a double at every
// step of the sum, and the power of ten after the point is exact too, so the one division rounds the exact value
// once, as the full conversion does; the common numbers of a text take no library call. Any other token is left to
// the full conversion.
bool ConvertShortNumber(std::string_view token, double& value) {
    if (token.size() > kMostShortDigits + 1) return false;
    double digits = 0.0;
    size_t count = 0, fraction = 0;
    bool point = false;
    for (char c : token) {
        if (c == '.') {
            if (point) return false;
            point = true;
            fraction = token.size() - count - 1;
            continue;
        }
        digits = digits * 10.0 + static_cast<double>(c - '0');
        ++count;
    }
    if (count == 0 || count > kMostShortDigits) return false;
    value = digits / kPowersOfTen[fraction];
    return true;
}

// A token of digits with at most one point, read with the point as decimal separator whatever the locale.
// Points alone and values beyond the double range do not convert; values too small for a double give the
// nearest one (0 or a subnormal).
bool ConvertNumber(std::string_view token, double& value) {
    if (ConvertShortNumber(token, value)) return true;
    const auto points = std::count(token.begin(), token.end(), '.');
    if (points > 1 || token.size() == static_cast<size_t>(points)) return false;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range && IsBelowOne(token)) {
        value = 0.0;
        return true;
    }
    return error == std::errc() && end == token.data() + token.size();
}

// The class of a byte of prepared text: an operator's code, a number character or a name character. A run of
// bytes between two codes is a token: a number where all its bytes are number characters, else a name.
enum class TCharClass : uint8_t { ccName, ccNumber, ccOperator };

constexpr auto CharClasses = [] {
    std::array<TCharClass, 256> classes{};
    for (int byte = 0; byte < 256; ++byte) {
        const char ch = static_cast<char>(byte);
        if (NumberChars.Contains(ch)) classes[byte] = TCharClass::ccNumber;
        else if (FindOperator(ch) < kOperatorCount) classes[byte] = TCharClass::ccOperator;
        else classes[byte] = TCharClass::ccName;
    }
    return classes;
}();

constexpr TCharClass CharClassOf(char ch) { return CharClasses[static_cast<unsigned char>(ch)]; }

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
    FPlain = Trace != nullptr && Trace->Plain;
    FText = Prepared;
    FTokenStart = 0;
    bool isName = false;  // FTokenIsName, kept in a register between operators
    for (uint32_t at = 0; at < FTextSize; ++at) {
        const TCharClass kind = CharClassOf(Prepared[at]);
        if (kind != TCharClass::ccOperator) {
            isName = isName || kind == TCharClass::ccName;
            continue;
        }
        FAt = at;
        FTokenIsName = isName;
        isName = false;
        ProcessOperator(FindOperator(Prepared[at]));
        if (FFailed) break;
    }
    if (!FFailed) {
        FAt = FTextSize;
        FTokenIsName = isName;
        ProcessOperator(kCommaIndex);
    }
    while (!FFailed && FOperators.Count() > 0) ApplyTopOperator();
    if (!FFailed) CheckAtEnd();
    if (FTrace != nullptr && !FFailed) TraceEnd();
    Finish();
}

namespace {

// Nearly every program is told by its first step: a plain loop answers before a search four steps at a time
// would have set itself up.
bool IsMadeOfNumbers(const std::vector<TStep>& steps) {
    for (const TStep& step : steps)
        if (step.Kind != TStepKind::skNumber) return false;
    return true;
}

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
    program.IsConstant = IsMadeOfNumbers(program.Steps);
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


// An operator character completes the pending token and then goes through the precedence step.
void TProgramBuilder::ProcessOperator(uint8_t index) {
    if (FAt > FTokenStart) CompleteToken(FText.substr(FTokenStart, FAt - FTokenStart));
    FTokenStart = FAt + 1;
    if (!FFailed) PushOperator(index);
}

// A number is converted and pushed; a name pushes its parameter's value, or nothing when no parameter has it.
void TProgramBuilder::CompleteToken(std::string_view token) {
    if (FTokenIsName) PushParam(token);
    else PushNumber(token);
}

void TProgramBuilder::PushNumber(std::string_view token) {
    TStep step(TStepKind::skNumber);
    if (ConvertNumber(token, step.Value)) {
        PushValueStep(step);
        return;
    }
    FailStep(kInvalidNumberMessage);
    if (FTrace != nullptr) {
        TraceFailure(TokenPlace());
        if (FTrace->Listener != nullptr) FTrace->Listener->InvalidNumber(TokenPlace());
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
// builder, a token is the run between two operator codes, and a name when one of its characters is no number
// character.
void ReadNames(std::string_view Prepared, std::vector<std::string>& Names) {
    Names.clear();
    TNameIndex index;
    size_t start = 0;
    bool isName = false;
    for (size_t i = 0; i <= Prepared.size(); ++i) {
        const TCharClass kind = i < Prepared.size() ? CharClassOf(Prepared[i]) : TCharClass::ccOperator;
        if (kind != TCharClass::ccOperator) {
            isName = isName || kind == TCharClass::ccName;
            continue;
        }
        if (isName) {
            const std::string_view name = Prepared.substr(start, i - start);
            const auto position = static_cast<uint32_t>(Names.size());
            if (index.FindOrAdd(name, position, Names) < 0) Names.emplace_back(name);
        }
        start = i + 1;
        isName = false;
    }
}
