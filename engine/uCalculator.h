// The calculator object behind ICalculator: the COM object, its parameter list, its expression in both forms, the
// program that the builder made of it, and the evaluation frame around the executor. Data flows one way:
// SetExpression, prepare (uCalculatorPrepare), build (uCalculatorBuilder); Calculate, execute (uCalculatorExecutor).
#ifndef EXPRCALC_UCALCULATOR_H
#define EXPRCALC_UCALCULATOR_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "uCalcIntf.h"
#include "uCalcMessages.h"
#include "uCalculatorBuilder.h"
#include "uCalculatorExecutor.h"
#include "uCalculatorProgram.h"
#include "uInterfacedObject.h"

class TFloatGuard;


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
    void MakeProgram();
    double Fail(const char* Message) noexcept;
    void StoreError(const char* Message) noexcept;
    void Prepare(std::string_view Text);
    void ForgetExpression() noexcept;
    // A SetExpression or AddParam ran out of memory: every evaluation fails with "Out of memory" until a
    // SetExpression (for the expression) or a ClearParams (for the parameters) completes. While it is so, the
    // names count as changed, so that the common path of an evaluation needs no test of its own.
    bool IsIncomplete() const { return FExpressionIncomplete || FParamsIncomplete; }

    // Parameters (uCalculatorParams.cpp).
    void AddParamText(const char* Name, double Value);
    void StoreNewParamName(size_t position, const char* Name, double Value);
    void AddDefaultParams();
    // The position of the first parameter named Name, or -1: the builder's lookup.
    static int32_t ParamPosition(const void* Calculator, std::string_view Name);
    // The entries below the compiled count hold the names the program was made for unless one was overwritten.
    bool ParamNamesChangedSinceCompile() const {
        return FParamNamesDiverged || FParamCount != FCompiledParamCount;
    }
    void RecordParamNames();

    std::string FErrorText;
    // The parameter list is the first FParamCount entries; the ones after it are kept for reuse.
    TParamArray FParams;
    size_t FParamCount = 0;
    std::string FExpression;
    std::string FPrepared;

    TProgramBuilder FBuilder;
    TProgram FProgram;
    TExecutor FExecutor;
    // How many parameters the program was made for, and whether a name among them changed since: a change of
    // names (not of values) makes the program anew.
    size_t FCompiledParamCount = 0;
    bool FParamNamesDiverged = true;
    bool FExpressionIncomplete = false;
    bool FParamsIncomplete = false;
};

#endif
