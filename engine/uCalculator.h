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
#include "uCalculatorDiagnostics.h"
#include "uCalculatorExecutor.h"
#include "uCalculatorParamList.h"
#include "uCalculatorProgram.h"
#include "uInterfacedObject.h"

class TFloatGuard;


// One object behind the three interfaces, with one reference count.
class TCalculator final : public TInterfacedObject<TCalculator, ICalculator>,
                          public ICalculatorRows,
                          public ICalculatorDiagnostics {
public:
    TCalculator();
    ~TCalculator();
    TCalculator(const TCalculator&) = delete;
    TCalculator& operator=(const TCalculator&) = delete;

    // A new calculator with no reference yet, or null when memory is exhausted.
    static TCalculator* Create() noexcept;

    CalcStatus CALC_METHOD_CALL QueryInterface(const GUID& iid, void** out) override;
    CalcCount CALC_METHOD_CALL AddRef() override { return TInterfacedObject::AddRef(); }
    CalcCount CALC_METHOD_CALL Release() override { return TInterfacedObject::Release(); }
    void CALC_METHOD_CALL AddParam(const char* Name, double Value) override;
    void CALC_METHOD_CALL ClearParams(bool KeepDefaults) override;
    const char* CALC_METHOD_CALL GetExpression() override;
    void CALC_METHOD_CALL SetExpression(const char* Text) override;
    double CALC_METHOD_CALL Calculate() override;
    bool CALC_METHOD_CALL CalculateBool() override;
    double CALC_METHOD_CALL CalcExpression(const char* Text) override;
    bool CALC_METHOD_CALL CalcExpressionBool(const char* Text) override;
    const char* CALC_METHOD_CALL GetErrorText() override;

    // ICalculatorRows (uCalculatorParams.cpp, uCalculatorRows.cpp).
    int32_t CALC_METHOD_CALL ParamIndex(const char* Name) override;
    CalcStatus CALC_METHOD_CALL SetParamValue(int32_t Index, double Value) override;
    CalcStatus CALC_METHOD_CALL CalculateRows(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                              double* Results, const char** Errors) override;
    uint32_t CALC_METHOD_CALL GetNameCount() override;
    const char* CALC_METHOD_CALL GetName(uint32_t Index) override;

    // ICalculatorDiagnostics (uCalculatorDiagnostics.cpp).
    uint32_t CALC_METHOD_CALL GetFindingCount() override;
    CalcStatus CALC_METHOD_CALL GetFinding(uint32_t Index, TCalcFinding* Finding) override;
    double CALC_METHOD_CALL Explain() override;
    uint32_t CALC_METHOD_CALL GetNoteCount() override;
    CalcStatus CALC_METHOD_CALL GetNote(uint32_t Index, TCalcFinding* Note) override;
    CalcStatus CALC_METHOD_CALL GetErrorPlace(uint32_t* Start, uint32_t* Length) override;
    void CALC_METHOD_CALL GetVersion(uint32_t* Major, uint32_t* Minor, uint32_t* Patch, uint32_t* Build) override;

private:
    // Evaluation frame (uCalculator.cpp). Where Failure is given, it receives the message of a failed evaluation
    // (a text of the library's own) or null.
    double Evaluate(TFloatGuard& guard, const char** Failure = nullptr);
#if defined(__GNUC__)
    [[gnu::noinline]]
#endif
    double EvaluateGuarded();
#if defined(__GNUC__)
    [[gnu::noinline]]
#endif
    double CalculateOtherwise();
    static double EvaluateGuardedOf(void* Calculator);
    bool HasConstantResult() const;
    void MakeProgram();
    // A failure with no step of its own (memory ran out), and one of a step of the program (Plain: of the plain
    // program that Explain runs).
    double Fail(const char* Message, const char** Failure) noexcept;
    double FailAtStep(const TOutcome& Outcome, bool Plain, const char** Failure) noexcept;
    void RecordFailure(const TOutcome* Outcome, bool Plain) noexcept;
    // A recorded failure takes the common path's fast paths away, so that the first evaluation after it passes
    // here and records that it did not fail: the common path never pays for telling a success from a failure.
    void ForgetFailure();
    TDiagnosticsSource DiagnosticsSource();
    void StoreError(const char* Message) noexcept;
    void Prepare(std::string_view Text);
    void ForgetExpression() noexcept;
    // A SetExpression or AddParam ran out of memory: every evaluation fails with "Out of memory" until a
    // SetExpression (for the expression) or a ClearParams (for the parameters) completes. While it is so, the
    // names count as changed, so that the common path of an evaluation needs no test of its own.
    bool IsIncomplete() const { return FExpressionIncomplete || FParams.IsIncomplete(); }

    // Parameters (uCalculatorParams.cpp).
#if defined(__GNUC__)
    [[gnu::noinline]]
#endif
    CalcStatus CALC_METHOD_CALL SetSpecialParamValue(int32_t Index, double Value);

    // The library's own text of the message that the last failed evaluation stored.
    const char* LastFailureText() const;

    // Many rows (uCalculatorRows.cpp). One row of a program that stands (kAlone: run by the lone pass, else its
    // constant result): a form for each count of columns written out (kColumns) and one for any count, chosen
    // by CalculateBoundRow; what the columns' values give; the columns set again, quieted, at a NaN.
    template <bool kAlone>
    CalcStatus CalculateBoundRow(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                 double* Results, const char** Errors);
#if defined(__GNUC__)
    [[gnu::noinline]]
#endif
    CalcStatus CalculateConstantRow(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                    double* Results, const char** Errors);
    static constexpr uint32_t kAnyColumnCount = ~uint32_t{0};
    template <bool kAlone, uint32_t kColumns>
    static CalcStatus BoundRowOf(TCalculator* Calculator, uint32_t RowCount, const TCalcColumn* Columns,
                                 uint32_t ColumnCount, double* Results, const char** Errors);
    template <bool kAlone>
    CalcStatus FinishBoundRow(TParamList::TFirstValues Set, const TCalcColumn* Columns, uint32_t ColumnCount,
                              double* Results, const char** Errors);
    template <bool kAlone>
    CalcStatus EvaluateBoundRow(double* Results, const char** Errors);
#if defined(__GNUC__)
    [[gnu::cold, gnu::noinline]]
#endif
    CalcStatus EvaluateBoundRowQuieted(bool Alone, const TCalcColumn* Columns, uint32_t ColumnCount,
                                       double* Results, const char** Errors);
    // Where the lone pass of one row cannot answer (TExecutor::TAloneSource::RowFallback).
    static CalcStatus EvaluateRowGuardedOf(void* Calculator, double* Result, const char** Error);
#if defined(__GNUC__)
    [[gnu::noinline]]
#endif
    CalcStatus CalculateManyRows(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                 double* Results, const char** Errors);
    CalcStatus CheckRowArguments(uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                                 const double* Results) const;
    void ApplyColumns(uint32_t Row, const TCalcColumn* Columns, uint32_t ColumnCount);
    void CalculateRowAlone(uint32_t Row, TFloatGuard& guard, double* Results, const char** Errors);
    void FillConstantRows(uint32_t First, uint32_t End, const TCalcColumn* Columns, uint32_t ColumnCount,
                          double* Results, const char** Errors);
    void CalculateRowsAlone(uint32_t First, uint32_t End, const TCalcColumn* Columns, uint32_t ColumnCount,
                            TFloatGuard& guard, double* Results, const char** Errors);
    void CalculateRowsInBlocks(uint32_t First, uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount,
                               TFloatGuard& guard, double* Results, const char** Errors);
    void ReadNamesOnce();

    std::string FErrorText;
    // The names and values, and whether the program stands for the names (the common path's counts).
    TParamList FParams;
    std::string FExpression;
    std::string FPrepared;

    TProgramBuilder FBuilder;
    TProgram FProgram;
    // Runs the program, alone or over blocks of rows (it owns the row plan).
    TExecutor FExecutor;
    // The names that the expression reads, read from the prepared text when first asked for.
    std::vector<std::string> FNames;
    bool FNamesRead = false;
    bool FExpressionIncomplete = false;
    // What the diagnostics made when first asked for, and the last failure's place.
    TDiagnostics FDiagnostics;
};

#endif
