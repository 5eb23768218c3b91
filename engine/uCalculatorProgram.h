// The operator program: what the precedence engine makes of a prepared expression, for the parameter list of the
// moment. Which operator applies when depends only on the text and on which names have a parameter, never on
// values, so the pass is made once and an evaluation only runs its steps.
#ifndef EXPRCALC_UCALCULATORPROGRAM_H
#define EXPRCALC_UCALCULATORPROGRAM_H

#include <cstdint>
#include <vector>

#include "uCalculatorSemantics.h"

// The two-operand rows that an evaluation with its checks deferred applies without a call (see Plain).
#define EXPRCALC_INLINE_ROWS(X) \
    X(Add) X(Subtract) X(Multiply) X(Divide) X(Min) X(Max) X(Greater) X(Less) X(LessOrEqual) X(GreaterOrEqual) \
    X(And) X(Or)

// A two-operand step takes its right operand from the stack, or, fused with the push that would have put it there,
// from a parameter or a number of its own: fewer steps, and no alternation of step kinds for the processor to
// mispredict in sums like a+b+c+d.
enum class TStepKind : uint8_t {
    skNumber,        // push Value
    skParam,         // push the value of parameter Slot
    skUnary,         // apply Unary to the top value
    skUnaryParam,    // push the result of Unary applied to parameter Slot
    skBinary,        // apply Binary to the two top values
    skBinaryParam,   // apply Binary to the top value and parameter Slot
    skBinaryNumber,  // apply Binary to the top value and Value
    skSquare,        // skBinaryNumber of the power row and the number 2: the top value squared
    // Per inline row: sk<Row> (two top values), sk<Row>Param, sk<Row>Number, as skBinary and its fused forms.
#define EXPRCALC_STEP_KINDS(Row) sk##Row, sk##Row##Param, sk##Row##Number,
    EXPRCALC_INLINE_ROWS(EXPRCALC_STEP_KINDS)
#undef EXPRCALC_STEP_KINDS
    skFail,  // end the evaluation with Message
};

struct TStep {
    explicit TStep(TStepKind kind) : Kind(kind) {}

    TStepKind Kind;
    uint32_t Slot = 0;
    double Value = 0.0;
    union {
        TUnaryFn Unary = nullptr;
        TBinaryFn Binary;
        const char* Message;
    };
};

struct TProgram {
    std::vector<TStep> Steps;
    int32_t MaxDepth = 0;     // the most values the operand stack holds at once
    int32_t FinalDepth = 0;   // values left when the steps are done; exactly one is the result
    // Steps of numbers alone always give the same result, known once the program is made.
    bool IsConstant = false;
    double ConstantResult = 0.0;

    void Clear() {
        Steps.clear();
        MaxDepth = 0;
        FinalDepth = 0;
        IsConstant = false;
        ConstantResult = 0.0;
    }
};

#endif
