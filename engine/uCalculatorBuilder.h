// The program builder: the prepared text and the parameter list (whose positions the names read) in, a TProgram
// out. Its parts are the scanner (uCalculatorScanner.cpp), the precedence engine (uCalculatorPrecedence.cpp) and
// the step writer that folds numbers and fuses pushes into the steps after them (uCalculatorSteps.cpp). All their
// scratch state lives here; nothing of it outlives a build but the capacity it keeps for the next.
#ifndef EXPRCALC_UCALCULATORBUILDER_H
#define EXPRCALC_UCALCULATORBUILDER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "uCalculatorBuildTrace.h"
#include "uCalculatorParamList.h"
#include "uCalculatorProgram.h"
#include "uStack.h"

// The distinct names that the prepared text reads, in order of first appearance, case-insensitively distinct (the
// first spelling kept), whether or not a parameter has them.
void ReadNames(std::string_view Prepared, std::vector<std::string>& Names);

struct TOperatorRec;

// Whether a value of the operand stack may be one that is not finite, not tested since.
enum class TValueTest : uint8_t { vtTested, vtUntested };

class TProgramBuilder {
public:
    // FusedCube: the cube steps may take the processor's fused multiply-add (CalcMath::HasFusedMultiplyAdd), the
    // same value in fewer and shorter instructions.
    explicit TProgramBuilder(bool FusedCube) : FFusedCube(FusedCube) {}

    // Makes the program of Prepared into Program. A failure of the text (a malformed number, a missing operand)
    // ends the program in a failing step; only memory that runs out throws (std::bad_alloc).
    // Trace, where given, receives the place of each step and tells its listener what the build meets.
    void Build(std::string_view Prepared, const TParamList& Params, TProgram& Program,
               TBuildTrace* Trace = nullptr);

private:
    // Scanner.
    void ProcessOperator(uint8_t index);
    void CompleteToken(std::string_view token);
    void PushParam(std::string_view Name);
    void PushNumber(std::string_view token);
    void Finish();

    // Precedence engine.
    void PushOperator(uint8_t index);
    void ApplyTopOperator();
    uint8_t PopOperator();
    uint8_t PeekOperator() const;

    // Step writer.
    void EmitApply(uint8_t index);
    void CheckBeforeApply(size_t operandsOnStack, size_t skip);
    void CheckAtEnd();
    bool HasNumberOperands(size_t operands) const;
    bool FoldConstants(const TOperatorRec& row);
    void ReplaceOperands(size_t operands, TValueTest test);
    bool FuseRightOperand(const TOperatorRec& row);
    void FuseParamOperands();
    void FuseParamPower();
    bool FuseAddedPower(TStep& push, const TOperatorRec& row);
    // Inline: the scanner pushes a value for nearly every token.
    void PushValueStep(const TStep& step) {
        FProgram->Steps.push_back(step);
        FUntested.push_back(TValueTest::vtTested);  // a number or a parameter: not finite there is no fault
        if (FTrace != nullptr) TracePushedValue(TokenPlace());
    }
    void FailStep(const char* Message);

    // How many values the language's operand stack holds: one entry of FUntested each.
    int32_t OperandCount() const { return static_cast<int32_t>(FUntested.size()); }

    // Tracing (a traced build only).
    TTextSpan TokenPlace() const;
    TTextSpan OperatorPlace() const;
    void TracePushedValue(TTextSpan place);
    void TraceStep(TTextSpan place, uint8_t row);
    void TraceApplied(uint8_t index, TTextSpan place);
    void TraceFailure(TTextSpan place);
    void TraceComma(TTextSpan place);
    void TraceClosedGroup(TTextSpan place);
    void TraceEnd();

    TStackOf<uint8_t> FOperators;  // the rows of the stacked operators
    // For each value of the language's operand stack: untested where it was computed by a step that keeps a value
    // that is not finite, and not tested since.
    std::vector<TValueTest> FUntested;
    bool FFailed = false;       // the program ends in a failure; the rest of the text is not reached
    bool FPlain = false;        // a plain program is made (TBuildTrace::Plain)
    // The pending token: the characters from FTokenStart up to the scanner's place, and whether one of them makes
    // it a name (a number character continues a name but starts or continues a number).
    std::string_view FText;
    uint32_t FTokenStart = 0;
    bool FTokenIsName = false;
    TProgram* FProgram = nullptr;
    const TParamList* FParams = nullptr;
    bool FFusedCube;
    // A traced build: the trace, where the scanner is in the text, and the places of the stacked operators and
    // of the values, beside their stacks.
    TBuildTrace* FTrace = nullptr;
    uint32_t FAt = 0;
    uint32_t FTextSize = 0;
    struct TStackedOperator {
        uint8_t Row;
        TTextSpan Place;
        uint32_t Values;  // how many values there were when it was stacked
    };
    std::vector<TStackedOperator> FOperatorPlaces;
    std::vector<TTextSpan> FValuePlaces;
};

#endif
