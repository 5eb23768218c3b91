// The calculator object behind ICalculator: its parameter list, its expression in both forms, and the operator
// program that the scanner and the precedence engine made of it.
#ifndef EXPRCALC_UCALCULATOR_H
#define EXPRCALC_UCALCULATOR_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "uCalcIntf.h"
#include "uCalcMessages.h"
#include "uCalculatorProgram.h"
#include "uInterfacedObject.h"
#include "uStack.h"

class TFloatGuard;

// The class of a character, and the scanner's state after the last character it took.
enum class TScanState : uint8_t { ssNone = 0, ssOperator = 1, ssNumber = 2, ssName = 3 };

struct TParam {
    std::string Name;
    double Value;
};
using TParamArray = std::vector<TParam>;


class TCalculator final : public TInterfacedObject<TCalculator, ICalculator> {
public:
    TCalculator();
    ~TCalculator();
    TCalculator(const TCalculator&) = delete;
    TCalculator& operator=(const TCalculator&) = delete;

    // A new calculator with no reference yet, or null when memory is exhausted.
    static TCalculator* Create() noexcept;

    CalcStatus CALC_METHOD_CALL QueryInterface(const GUID& iid, void** out) override;
    void CALC_METHOD_CALL AddParam(const char* Name, double Value) override;
    void CALC_METHOD_CALL ClearParams(bool KeepDefaults) override;
    const char* CALC_METHOD_CALL GetExpression() override;
    void CALC_METHOD_CALL SetExpression(const char* Text) override;
    double CALC_METHOD_CALL Calculate() override;
    bool CALC_METHOD_CALL CalculateBool() override;
    double CALC_METHOD_CALL CalcExpression(const char* Text) override;
    bool CALC_METHOD_CALL CalcExpressionBool(const char* Text) override;
    const char* CALC_METHOD_CALL GetErrorText() override;

    // The prepared form of the expression, which the scanner reads.
    const std::string& Prepared() const { return FPrepared; }

private:
    // Evaluation frame (uCalculator.cpp).
    double Evaluate(TFloatGuard& guard);
    bool HasConstantResult() const;
    double RunProgram(TFloatGuard& guard);
    template <TFaultCheck kCheck>
    bool RunSteps(double& result);
    void StoreError(const char* Message) noexcept;
    void Prepare(std::string_view Text);
    void ForgetExpression() noexcept;
    // A SetExpression or AddParam ran out of memory: every evaluation fails with "Out of memory" until a
    // SetExpression (for the expression) or a ClearParams (for the parameters) completes.
    bool IsIncomplete() const { return FExpressionIncomplete || FParamsIncomplete; }

    // Scanner (uCalculatorScanner.cpp): turns the prepared text into the operator program.
    void Compile();
    void ProcessChar(char ch);
    TScanState ClassifyChar(char ch) const;
    void CompleteToken(TScanState state);

    // Precedence engine (uCalculatorPrecedence.cpp).
    void PushOperator(uint8_t index);
    void ApplyTopOperator();
    bool FoldConstants(const TStep& apply, int32_t operands);
    bool FuseRightOperand(const TStep& apply, uint8_t index);
    void PushValueStep(const TStep& step);
    void FailStep(const char* Message);
    uint8_t PopOperator();
    uint8_t PeekOperator() const;

    // Parameters (uCalculatorParams.cpp).
    void AddParamText(const char* Name, double Value);
    void StoreNewParamName(size_t position, const char* Name, double Value);
    void AddDefaultParams();
    bool PushParamValue(std::string_view Name);
    // The entries below the compiled count hold the names the program was made for unless one was overwritten.
    bool ParamNamesChangedSinceCompile() const {
        return FParamNamesDiverged || FParamCount != FCompiledParamCount;
    }
    void RecordParamNames();

    std::string FErrorText;
    // While the program is made: the operator stack, and how many values the operand stack would hold.
    TStack FOperators;
    int32_t FOperandCount = 0;
    bool FFailed = false;  // the program ends in a failure; the rest of the text is not reached
    TScanState FScanState = TScanState::ssNone;
    std::string FToken;
    // The parameter list is the first FParamCount entries; the ones after it are kept for reuse.
    TParamArray FParams;
    size_t FParamCount = 0;
    std::string FExpression;
    std::string FPrepared;

    TProgram FProgram;
    std::vector<double> FOperands;  // the operand stack of an evaluation, sized to the program's depth
    // How many parameters the program was made for, and whether a name among them changed since: a change of
    // names (not of values) makes the program anew.
    size_t FCompiledParamCount = 0;
    bool FParamNamesDiverged = true;
    bool FExpressionIncomplete = false;
    bool FParamsIncomplete = false;
};

#endif
