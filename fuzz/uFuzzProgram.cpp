#include "uFuzzProgram.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "uAsciiCase.h"
#include "uCalcDefaults.h"
#include "uCalcIntf.h"
#include "uCalcMessages.h"
#include "uFuzzFloatState.h"
#include "uFuzzMath.h"
#include "uReferenceEvaluator.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Values that the selector byte picks directly, so that the fuzzer reaches them without guessing 8 bytes.
constexpr double kSpecialValues[] = {
    std::numeric_limits<double>::quiet_NaN(), kInf, -kInf, 0.0, -0.0, 1.0, 2.0, -1.0, 0.5, 1e-10, 1e-11, 1e308,
    std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
    3.141592653589793, std::numeric_limits<double>::signaling_NaN(),
};
// With 17 values, selectors 0 to 16 pick one directly and 17 to 255 announce eight raw bytes. The
// writer's 0xFF therefore means a raw value as long as the table has fewer than 256 entries.
constexpr uint8_t kSpecialCount = sizeof kSpecialValues / sizeof kSpecialValues[0];
constexpr uint8_t kRawValueSelector = 0xFF;


bool IsLibraryMessage(const std::string& Text) {
    for (const char* message : kStoredMessages)
        if (Text == message) return true;
    return false;
}

// Compares the bits because -0.0 == 0.0 holds, and a result of -0 must not pass for +0.
bool IsPlusZero(double Value) {
    constexpr double kPlusZero = 0.0;
    return std::memcmp(&Value, &kPlusZero, sizeof Value) == 0;
}

// By the bits: testing a signaling NaN with a floating-point instruction would raise a flag of the program's own.
bool IsNaN(double Value) {
    uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    return (bits & 0x7FF0000000000000u) == 0x7FF0000000000000u && (bits & 0x000FFFFFFFFFFFFFu) != 0;
}

// Two NaNs match whatever their sign and payload; any other pair must agree in every bit, so +0
// and -0 count as different results.
bool SameResult(double a, double b) {
    if (IsNaN(a) || IsNaN(b)) return IsNaN(a) && IsNaN(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The library's tolerance is taken at extended precision: the double nearest 1e-10 lies just above it.
constexpr long double kTolerance = 1e-10L;

// Quiet comparisons only: the program may run with the invalid-operation trap on.
bool IsWithinTolerance(double Value) {
    // A NaN gives false here and in IsTruthy, so it is neither near zero nor true. 1e-11 is within
    // the tolerance, while the double 1e-10 is just outside it.
    return std::islessequal(std::fabs(static_cast<long double>(Value)), kTolerance);
}

bool IsTruthy(double Value) { return std::isgreater(std::fabs(static_cast<long double>(Value)), kTolerance); }

// Reads operands from the input; past its end every operand is empty, 0 or false.
class TFuzzReader {
public:
    TFuzzReader(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}

    bool AtEnd() const { return FPos >= FSize; }
    uint8_t Byte() { return AtEnd() ? 0 : FData[FPos++]; }
    bool Bool() { return (Byte() & 1) != 0; }

    std::string Text() {
        const size_t start = FPos;
        while (FPos < FSize && FData[FPos] != 0) ++FPos;
        std::string text(reinterpret_cast<const char*>(FData + start), FPos - start);
        // A text cut off by the end of the input has no terminator to skip; stepping over one
        // anyway would put FPos past FSize and make the subtraction in Raw wrap around.
        if (FPos < FSize) ++FPos;  // the terminating 0x00
        return text;
    }

    double Double() {
        const uint8_t selector = Byte();
        // A special value consumes only the selector byte, any other value nine bytes in all. If
        // the input ends within the eight raw bytes, the missing ones keep the zeros of the
        // initial 0.0.
        if (selector < kSpecialCount) return kSpecialValues[selector];
        double value = 0.0;
        Raw(&value, sizeof value);
        return value;
    }

    GUID Guid() {
        GUID guid{};
        Raw(&guid, sizeof guid);
        return guid;
    }

private:
    void Raw(void* Out, size_t Count) {
        // Takes what is left when fewer than Count bytes remain, so with 3 bytes left a double
        // gets 3 and FPos stops exactly at FSize.
        const size_t available = FSize - FPos < Count ? FSize - FPos : Count;
        std::memcpy(Out, FData + FPos, available);
        FPos += available;
    }

    const uint8_t* FData;
    size_t FSize;
    size_t FPos = 0;
};

// The outcome of one evaluation: its result and the error text after it.
struct TOutcome {
    double Value;
    std::string ErrorText;
};

std::string Describe(const TOutcome& Outcome) {
    char value[32];
    // 17 significant digits tell any two different finite doubles apart, and the longest such
    // text, like -1.7976931348623157e+308 with 24 characters, fits the buffer.
    std::snprintf(value, sizeof value, "%.17g", Outcome.Value);
    return std::string(value) + " \"" + Outcome.ErrorText + "\"";
}

// The parameters that the calculator under test holds, in order.
using TParamModel = TReferenceParam;

// What ClearParams(true) and a new calculator hold.
std::vector<TParamModel> DefaultParams() {
    std::vector<TParamModel> params;
    for (const TDefaultParam& param : kDefaultParams) params.push_back({param.Name, param.Value});
    return params;
}

// The outcome of an expression on a new calculator that holds exactly the given parameters: what the calculator
// under test must give, whatever it kept from its earlier expressions, parameters and failures.
TOutcome FreshOutcome(const std::vector<TParamModel>& Params, const std::string& Expression) {
    ICalculator* fresh = nullptr;
    CalcIntf(&fresh);
    if (fresh == nullptr) return {0.0, kOutOfMemoryMessage};
    // The list in Params already names INF and PI if the calculator under test still has them.
    // Keeping the defaults as well would shift every position and bring back constants that were
    // cleared.
    fresh->ClearParams(false);
    for (const TParamModel& param : Params) fresh->AddParam(param.Name.c_str(), param.Value);
    const double value = fresh->CalcExpression(Expression.c_str());
    // The text is copied into the outcome while the calculator still exists; the Release below may
    // free the storage behind the pointer.
    TOutcome outcome{value, fresh->GetErrorText()};
    fresh->Release();
    return outcome;
}

// One calculator and a model of it: the expression it must return and the parameters it holds. Every evaluation
// is compared with the same one on a fresh calculator.
class TFuzzSession {
public:
    TFuzzSession() { Renew(); }
    ~TFuzzSession() {
        if (FCalc != nullptr) FCalc->Release();
    }
    TFuzzSession(const TFuzzSession&) = delete;
    TFuzzSession& operator=(const TFuzzSession&) = delete;

    const std::string& Failure() const { return FFailure; }

    void Step(size_t Index, TFuzzOp Op, TFuzzReader& In) {
        FStep = Index;
        if (FCalc == nullptr) return Fail("CalcIntf gave no calculator");
        Run(Op, In);
        // FFloatState changes only in SetCallerFloatState, not after each step. Harmless flags
        // raised by earlier calls thus stay acceptable under the default settings, and every step
        // is measured against the state that was last set.
        Expect(LeftAsFound(FFloatState, CurrentFloatState()), "a call changed the caller's floating-point state");
        Expect(FCalc->GetExpression() == FExpression, "GetExpression differs from the text set");
        CheckErrorText();
    }

    void Finish() {
        if (FCalc == nullptr) return;
        // Release returns the remaining count, so a reference that some earlier step failed to
        // drop shows up here as a nonzero result. FCalc is then cleared to keep the destructor
        // from releasing a second time.
        Expect(FCalc->Release() == 0, "the last Release did not destroy the calculator");
        FCalc = nullptr;
    }

private:
    void Run(TFuzzOp Op, TFuzzReader& In) {
        switch (Op) {
            case TFuzzOp::foAddParam: return AddNamedParam(In);
            case TFuzzOp::foAddNullParam: return FCalc->AddParam(nullptr, In.Double());
            case TFuzzOp::foClearParams: return ClearParams(In.Bool());
            case TFuzzOp::foSetExpression: return SetExpression(In.Text());
            case TFuzzOp::foSetNullExpression: return SetExpression(std::nullopt);
            case TFuzzOp::foCalculate: return Calculate();
            case TFuzzOp::foCalculateBool: return CalculateBool();
            case TFuzzOp::foCalcExpression: return CalcExpression(In.Text(), false);
            case TFuzzOp::foCalcExpressionBool: return CalcExpression(In.Text(), true);
            case TFuzzOp::foCalcNullExpression: return CalcExpression(std::nullopt, false);
            case TFuzzOp::foRenew: return Renew();
            case TFuzzOp::foShareReference: return ShareReference(In.Guid());
            case TFuzzOp::foSetFloatState: return SetCallerFloatState(In.Byte());
            case TFuzzOp::foSetParamValue: return SetParamValue(In);
            case TFuzzOp::foCalculateRows: return CalculateRows(In);
            case TFuzzOp::foNames: return CheckNames();
            case TFuzzOp::foMathRoutine: return CheckRoutine(In);
            case TFuzzOp::foDiagnose: return Diagnose();
            case TFuzzOp::foCount: break;
        }
    }

    // The operands in the order of the format: the routine, then x and y.
    void CheckRoutine(TFuzzReader& In) {
        // Each operand is read in a statement of its own because the evaluation order of call
        // arguments is not fixed; reading them inside the call could swap x and y between
        // compilers. AddNamedParam does the same for its name and value.
        const uint8_t routine = In.Byte();
        const double x = In.Double();
        const double y = In.Double();
        const std::string failure = CheckMathRoutine(routine, x, y);
        if (!failure.empty()) Fail(failure);
    }

    void SetCallerFloatState(uint8_t Bits) {
        SetFloatState(Bits);
        // The state is read back instead of derived from Bits, so the baseline is what the
        // environment really holds, including the x87 control word.
        FFloatState = CurrentFloatState();
    }

    // The operands in the order of the format: the name, then the value.
    void AddNamedParam(TFuzzReader& In) {
        const std::string name = In.Text();
        const double value = In.Double();
        FCalc->AddParam(name.c_str(), value);
        // A repeated name is appended too and takes its own position; ModelPosition then finds the
        // earlier one first.
        if (!name.empty()) FParams.push_back({name, value});  // an empty name is ignored: it takes no position
    }

    void ClearParams(bool KeepDefaults) {
        FCalc->ClearParams(KeepDefaults);
        FParams = KeepDefaults ? DefaultParams() : std::vector<TParamModel>();
    }

    // A null text is set as the empty text.
    void SetExpression(const std::optional<std::string>& Text) {
        FCalc->SetExpression(Text ? Text->c_str() : nullptr);
        // TFuzzReader::Text stops at a zero byte, so the string holds none and the C string passed
        // to the calculator is the same text as the model's.
        FExpression = Text.value_or("");
    }

    void CalcExpression(const std::optional<std::string>& Text, bool AsBool) {
        const std::string before = FCalc->GetErrorText();
        // The model takes the new text before the evaluation is checked, since ExpectedOutcome
        // evaluates FExpression. Step later requires GetExpression to return this text too, even
        // when the evaluation failed.
        FExpression = Text.value_or("");
        const char* text = Text ? Text->c_str() : nullptr;
        if (AsBool) return CheckTruth(FCalc->CalcExpressionBool(text), before);
        CheckValue(FCalc->CalcExpression(text), before);
    }

    void Calculate() {
        // Copied before the call, because the text is the only sign of failure besides the result
        // and the call may replace it.
        const std::string before = FCalc->GetErrorText();
        CheckValue(FCalc->Calculate(), before);
    }

    void CalculateBool() {
        const std::string before = FCalc->GetErrorText();
        CheckTruth(FCalc->CalculateBool(), before);
    }

    // A failure gives +0 and a message of the library's (possibly the one already stored); a success gives the
    // fresh calculator's result and leaves the text alone. Results near zero are +0.
    void CheckValue(double Result, const std::string& Before) {
        const std::string after = FCalc->GetErrorText();
        // A changed text proves a failure, but an unchanged one does not prove success: the same
        // failure twice in a row leaves the same text. The fresh outcome below settles which case
        // it is.
        if (after != Before) Expect(IsPlusZero(Result), "a failed evaluation did not return +0");
        if (IsWithinTolerance(Result)) Expect(IsPlusZero(Result), "a result within 1e-10 of zero is not +0");
        const TOutcome fresh = ExpectedOutcome();
        if (!fresh.ErrorText.empty()) {
            Expect(after == fresh.ErrorText && IsPlusZero(Result), "a fresh calculator fails otherwise");
        } else {
            Expect(after == Before && SameResult(Result, fresh.Value), "a fresh calculator gives another result");
        }
    }

    void CheckTruth(bool Result, const std::string& Before) {
        const std::string after = FCalc->GetErrorText();
        // The same reasoning as in CheckValue with false in place of +0. The expected truth is
        // derived from the fresh numeric result, so CalculateBool is also checked for agreement
        // with Calculate.
        if (after != Before) Expect(!Result, "a failed CalculateBool returned true");
        const TOutcome fresh = ExpectedOutcome();
        if (!fresh.ErrorText.empty()) {
            Expect(after == fresh.ErrorText && !Result, "a fresh calculator fails otherwise");
        } else {
            Expect(after == Before && Result == IsTruthy(fresh.Value), "a fresh calculator gives another truth");
        }
    }

    // The fresh calculator's outcome, which must also be that of the plain character-by-character algorithm:
    // the library evaluates through a program made once, which has to stand for that algorithm in every case.
    TOutcome ExpectedOutcome() {
        const TOutcome fresh = FreshOutcome(FParams, FExpression);
        const auto [value, error] = ReferenceEvaluate(FExpression, FParams);
        // Two independent comparisons meet here: fresh against reference finds a wrong evaluation,
        // and the caller's comparison with the returned fresh outcome finds state left over in the
        // long-lived calculator. A mismatch is recorded first and so takes precedence in the
        // report.
        if (!SameResult(fresh.Value, value) || fresh.ErrorText != error)
            Fail("the evaluation gives " + Describe(fresh) + ", the character-by-character algorithm " +
                 Describe({value, error}));
        return fresh;
    }

    void CheckErrorText() {
        const std::string text = FCalc->GetErrorText();
        Expect(text.empty() || IsLibraryMessage(text), "the error text is none of the library's messages");
    }

    void Renew() {
        CalcIntf(&FCalc);
        // The model restarts with the calculator, or the next evaluation would be compared using
        // the old text and parameters. FFloatState stays, as it describes the caller and not the
        // calculator.
        FExpression.clear();
        FParams = DefaultParams();
        if (FCalc == nullptr) return;
        Expect(*FCalc->GetErrorText() == '\0', "a new calculator has an error text");
    }

    // The caller holds one reference between steps; this one takes two more and drops them again.
    void ShareReference(const GUID& Iid) {
        void* other = nullptr;
        const CalcStatus status = FCalc->QueryInterface(Iid, &other);
        const bool rows = Iid == IID_ICalculatorRows || Iid == IID_ICalculatorDiagnostics;
        const bool known = Iid == IID_ICalculator || Iid == IID_IUnknown || rows;
        if (!known) {
            Expect(status == CALC_E_NOINTERFACE && other == nullptr, "an unknown interface was handed out");
            return;
        }
        Expect(status == CALC_S_OK && other != nullptr, "QueryInterface failed");
        if (!rows) Expect(other == static_cast<IUnknown*>(FCalc), "QueryInterface gave another IUnknown");
        if (other == nullptr) return;
        IUnknown* shared = static_cast<IUnknown*>(other);
        Expect(shared->AddRef() == 3, "AddRef gave a wrong count");
        Expect(shared->Release() == 2, "Release gave a wrong count");
        Expect(shared->Release() == 1, "Release gave a wrong count");
    }

    // The second interface, with a reference of its own that the caller releases.
    ICalculatorRows* Rows() {
        void* rows = nullptr;
        if (FCalc->QueryInterface(IID_ICalculatorRows, &rows) != CALC_S_OK) Fail("no ICalculatorRows");
        return static_cast<ICalculatorRows*>(rows);
    }

    bool IsPosition(int32_t Position) const {
        return Position >= 0 && static_cast<size_t>(Position) < FParams.size();
    }

    void SetParamValue(TFuzzReader& In) {
        // The signed cast turns bytes from 0x80 up into negative positions, such as 0xFF into -1,
        // so both ends of the valid range are tried.
        const int32_t position = static_cast<int8_t>(In.Byte());
        const double value = In.Double();
        ICalculatorRows* rows = Rows();
        if (rows == nullptr) return;
        const CalcStatus status = rows->SetParamValue(position, value);
        // Released before the status is examined, so the early return below keeps no reference and
        // the counts expected by ShareReference and Finish still hold.
        rows->Release();
        // A refused position leaves the model untouched; a calculator that changed a value all the
        // same would differ from the fresh one at a later evaluation.
        if (!IsPosition(position)) return Expect(status == CALC_E_INVALIDARG, "a position outside the list was taken");
        Expect(status == CALC_S_OK, "SetParamValue failed");
        FParams[static_cast<size_t>(position)].Value = value;
    }

    // Owns the numbers that Column.Values points into. The columns in CalculateRows must therefore
    // live until the comparison loop has read them again.
    struct TFuzzColumn {
        TCalcColumn Column;
        std::vector<double> Values;
    };

    TFuzzColumn ReadColumn(TFuzzReader& In, uint32_t RowCount) {
        static const int32_t kStrides[] = {-1, 0, 1, 2};
        TFuzzColumn column;
        column.Column.ParamIndex = static_cast<int8_t>(In.Byte());
        column.Column.Stride = kStrides[In.Byte() % 4];
        const size_t stride = static_cast<size_t>(std::abs(column.Column.Stride));
        // Sized to the last element a row can reach: 5 rows with stride 2 or -2 need (5 - 1) * 2 +
        // 1 = 9 values, and stride 0 shares a single one. RowCount is at least 1, so the
        // subtraction cannot wrap.
        column.Values.resize(column.Column.Stride == 0 ? 1 : (RowCount - 1) * stride + 1);
        for (double& value : column.Values) value = In.Double();
        return column;
    }

    // CalculateRows against the sequence it stands for: per row, each column's SetParamValue and a Calculate,
    // whose outcome is the fresh calculator's.
    void CalculateRows(TFuzzReader& In) {
        const uint32_t rowCount = 1 + In.Byte() % 100;
        const uint32_t columnCount = In.Byte() % 4;
        const bool withErrors = In.Bool();
        std::vector<TFuzzColumn> columns;
        for (uint32_t c = 0; c < columnCount; ++c) columns.push_back(ReadColumn(In, rowCount));
        std::vector<TCalcColumn> table;
        bool positionsValid = true;
        for (TFuzzColumn& column : columns) {
            // With a negative stride row 0 reads the last element and later rows walk back towards
            // the first: for 3 rows and stride -1 the pointer is at index 2, and row 2 reads index
            // 0.
            column.Column.Values = column.Column.Stride < 0 ? column.Values.data() + column.Values.size() - 1
                                                            : column.Values.data();
            table.push_back(column.Column);
            positionsValid = positionsValid && IsPosition(column.Column.ParamIndex);
        }
        std::vector<double> results(rowCount);
        std::vector<const char*> errors(rowCount);
        const std::string before = FCalc->GetErrorText();
        ICalculatorRows* rows = Rows();
        if (rows == nullptr) return;
        const CalcStatus status = rows->CalculateRows(rowCount, table.data(), columnCount, results.data(),
                                                      withErrors ? errors.data() : nullptr);
        rows->Release();
        // This return has to precede the loop, which indexes FParams with the columns' positions
        // without checking them. One invalid column must make the whole call fail.
        if (!positionsValid) return Expect(status == CALC_E_INVALIDARG, "a position outside the list was taken");
        Expect(status == CALC_S_OK, "CalculateRows failed");
        std::string lastFailure = before;
        // Each row is written into the model and evaluated there. After the last row FParams holds
        // that row's values, which later steps expect of the calculator too. If two columns name
        // one position, the later column wins.
        for (uint32_t r = 0; r < rowCount && FFailure.empty(); ++r) {
            for (const TCalcColumn& column : table)
                FParams[static_cast<size_t>(column.ParamIndex)].Value =
                    column.Values[static_cast<ptrdiff_t>(r) * column.Stride];
            const TOutcome fresh = ExpectedOutcome();
            if (!fresh.ErrorText.empty()) lastFailure = fresh.ErrorText;
            Expect(fresh.ErrorText.empty() ? SameResult(results[r], fresh.Value) : IsPlusZero(results[r]),
                   "row " + std::to_string(r) + " differs from its own evaluation: " +
                       Describe({results[r], ""}) + " against " + Describe(fresh));
            if (!withErrors) continue;
            // A successful row must have its entry set to null, a failed one must carry the
            // message of its own evaluation and not that of a neighbouring row.
            Expect(fresh.ErrorText.empty() ? errors[r] == nullptr
                                           : errors[r] != nullptr && fresh.ErrorText == errors[r],
                   "row " + std::to_string(r) + " has another message");
        }
        // Successful rows do not clear the text: if rows 2 and 5 of ten fail, the message of row 5
        // remains, and if none fails, the text from before the call does.
        Expect(FCalc->GetErrorText() == lastFailure, "the error text after the rows is not the last row's");
    }

    // The position that an expression naming Name reads in the model: the first match ignoring ASCII case.
    int32_t ModelPosition(const char* Name) const {
        for (size_t i = 0; i < FParams.size(); ++i)
            if (SameTextIgnoringCase(FParams[i].Name, Name)) return static_cast<int32_t>(i);
        return -1;
    }

    void CheckNames() {
        ICalculatorRows* rows = Rows();
        if (rows == nullptr) return;
        const uint32_t count = rows->GetNameCount();
        for (uint32_t i = 0; i < count; ++i) {
            const char* name = rows->GetName(i);
            Expect(name != nullptr && *name != '\0', "an empty name");
            if (name == nullptr) break;
            for (uint32_t j = 0; j < i; ++j)
                Expect(!SameTextIgnoringCase(rows->GetName(j), name), "a name given twice");
            Expect(rows->ParamIndex(name) == ModelPosition(name), "ParamIndex differs from the list");
        }
        Expect(rows->GetName(count) == nullptr, "a name beyond the count");
        rows->Release();
    }

    // Every finding and note placed inside the text, with a sentence; Explain evaluates exactly as Calculate does
    // (the same bits, the same error text), and the error place lies inside the text.
    void Diagnose() {
        void* out = nullptr;
        if (FCalc->QueryInterface(IID_ICalculatorDiagnostics, &out) != CALC_S_OK) return Fail("no diagnostics");
        auto* diagnostics = static_cast<ICalculatorDiagnostics*>(out);
        ExpectInsideTheText(diagnostics, false);
        const std::string before = FCalc->GetErrorText();
        const double calculated = FCalc->Calculate();
        CheckValue(calculated, before);
        const std::string error = FCalc->GetErrorText();
        uint32_t start = 0, length = 0;
        const CalcStatus failed = diagnostics->GetErrorPlace(&start, &length);
        Expect(failed == CALC_S_OK || failed == CALC_S_FALSE, "GetErrorPlace failed");
        Expect(start + length <= FExpression.size(), "the error place passes the end of the text");
        const double explained = diagnostics->Explain();
        // A NaN alike, not its payload: of two NaN operands the arithmetic keeps the one the compiler's operand
        // order puts first, which may differ between the executor's form of a step and the row's own.
        Expect(SameResult(calculated, explained), "Explain gives another result");
        Expect(FCalc->GetErrorText() == error, "Explain leaves another error text");
        Expect(diagnostics->GetErrorPlace(&start, &length) == failed, "Explain fails where Calculate does not");
        Expect(start + length <= FExpression.size(), "Explain's error place passes the end of the text");
        ExpectInsideTheText(diagnostics, true);
        diagnostics->Release();
    }

    void ExpectInsideTheText(ICalculatorDiagnostics* Diagnostics, bool Notes) {
        const uint32_t count = Notes ? Diagnostics->GetNoteCount() : Diagnostics->GetFindingCount();
        for (uint32_t i = 0; i < count; ++i) {
            TCalcFinding finding{};
            const CalcStatus status = Notes ? Diagnostics->GetNote(i, &finding) : Diagnostics->GetFinding(i, &finding);
            Expect(status == CALC_S_OK && finding.Text != nullptr, "a finding or note without its sentence");
            Expect(finding.Start + finding.Length <= FExpression.size(), "a place passes the end of the text");
        }
        TCalcFinding beyond{};
        const CalcStatus status = Notes ? Diagnostics->GetNote(count, &beyond) : Diagnostics->GetFinding(count, &beyond);
        Expect(status == CALC_E_INVALIDARG, "a finding or note beyond the count");
    }

    void Expect(bool Condition, const std::string& What) {
        // Only the first failure is kept, since later ones are often mere consequences of it. A
        // non-empty FFailure is also what stops the loops in RunFuzzProgram and CalculateRows.
        if (Condition || !FFailure.empty()) return;
        FFailure = "step " + std::to_string(FStep) + ": " + What + " (expression \"" + FExpression + "\")";
    }
    void Fail(const std::string& What) { Expect(false, What); }

    ICalculator* FCalc = nullptr;
    std::string FExpression;
    std::vector<TParamModel> FParams;
    TFloatState FFloatState = CurrentFloatState();
    std::string FFailure;
    size_t FStep = 0;
};

}  // namespace

std::string RunFuzzProgram(const uint8_t* Data, size_t Size) {
    // Declared first so that it is destroyed last: the session's destructor may still call the
    // calculator, and the default state returns only after that.
    const TDefaultFloatStateAtExit restore;
    TFuzzReader in(Data, Size);
    TFuzzSession session;
    // Every pass consumes at least the operation byte, so the loop ends even when the operands are
    // missing.
    for (size_t step = 0; !in.AtEnd() && session.Failure().empty(); ++step) {
        // The modulo maps each byte to a real operation, so no input is rejected and foCount never
        // reaches Run.
        const auto op = static_cast<TFuzzOp>(in.Byte() % static_cast<uint8_t>(TFuzzOp::foCount));
        session.Step(step, op, in);
    }
    // Finish comes before the failure is read, because its Release check can add one.
    session.Finish();
    return session.Failure();
}

TFuzzProgramWriter& TFuzzProgramWriter::Op(TFuzzOp Op) {
    FBytes.push_back(static_cast<char>(Op));
    return *this;
}

TFuzzProgramWriter& TFuzzProgramWriter::OpWithText(TFuzzOp Op, std::string_view Text) {
    // The this-> is needed because the parameter Op hides the method of that name. Text must hold
    // no zero byte, or the reader would end it there and take the rest for operands or operations.
    this->Op(Op);
    FBytes.append(Text);
    FBytes.push_back('\0');
    return *this;
}

// Always writes the raw form, even for values in kSpecialValues, in the byte order of the machine,
// which is how TFuzzReader::Raw copies them back.
TFuzzProgramWriter& TFuzzProgramWriter::RawDouble(double Value) {
    FBytes.push_back(static_cast<char>(kRawValueSelector));
    FBytes.append(reinterpret_cast<const char*>(&Value), sizeof Value);
    return *this;
}

TFuzzProgramWriter& TFuzzProgramWriter::AddParam(std::string_view Name, double Value) {
    return OpWithText(TFuzzOp::foAddParam, Name).RawDouble(Value);
}

TFuzzProgramWriter& TFuzzProgramWriter::MathRoutine(uint8_t Routine, double X, double Y) {
    Op(TFuzzOp::foMathRoutine);
    // Written as operation, routine, x and y, the order in which CheckRoutine reads them: 1 + 1 +
    // 9 + 9 = 20 bytes.
    FBytes.push_back(static_cast<char>(Routine));
    return RawDouble(X).RawDouble(Y);
}

TFuzzProgramWriter& TFuzzProgramWriter::ClearParams(bool KeepDefaults) {
    Op(TFuzzOp::foClearParams);
    // TFuzzReader::Bool looks only at the lowest bit, so 1 and 0 are enough here.
    FBytes.push_back(KeepDefaults ? 1 : 0);
    return *this;
}
