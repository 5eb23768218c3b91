// The operator program: what the program builder makes of a prepared expression, for the parameter list of the
// moment, and what the executor runs. Which operator applies when depends only on the text and on which names
// have a parameter, never on values, so the program is made once and an evaluation only runs its steps.
#ifndef EXPRCALC_UCALCULATORPROGRAM_H
#define EXPRCALC_UCALCULATORPROGRAM_H

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "uCalculatorSemantics.h"

// The step kinds, in the order of the executor's handlers (generated from this list). A two-operand step takes its
// right operand from the stack, or, fused with the push that would have put it there, from a parameter or a
// number of its own: fewer steps, and no alternation of step kinds for the processor to mispredict in sums like
// a+b+c+d. Each inline form of the operator table has four forms of its own (sk<Form>, sk<Form>Param,
// sk<Form>Number, and sk<Form>ParamParam, which pushes the form of parameters Slot and Slot2: a*b as one step),
// applied without a call.
#define EXPRCALC_STEP_KINDS(Step, InlineForm, InlineUnaryForm)                                                   \
    Step(Number)       /* push Value */                                                                          \
    Step(Param)        /* push the value of parameter Slot */                                                    \
    Step(Unary)        /* apply Unary to the top value */                                                        \
    Step(UnaryParam)   /* push the result of Unary applied to parameter Slot */                                  \
    Step(Binary)       /* apply Binary to the two top values */                                                  \
    Step(BinaryParam)  /* apply Binary to the top value and parameter Slot */                                    \
    Step(BinaryNumber) /* apply Binary to the top value and Value */                                             \
    Step(Square)       /* a power row with the number exponent 2: the top value squared */                       \
    Step(Cube)         /* a power row with the number exponent 3: the top value cubed (Slot2: kCubeFused) */     \
    Step(SquareParam)  /* push parameter Slot squared (Value: the exponent) */                                   \
    Step(CubeParam)    /* push parameter Slot cubed (Value: the exponent; Slot2 as for Cube) */                  \
    Step(AddSquareParam) /* the top value plus parameter Slot squared: a "+" whose right operand is that */      \
    Step(AddCubeParam) /* the top value plus parameter Slot cubed (Value, Slot2 as for CubeParam) */             \
    EXPRCALC_INLINE_FORMS(InlineForm)                                                                            \
    EXPRCALC_INLINE_UNARY_FORMS(InlineUnaryForm)                                                                 \
    Step(Check)        /* with the checks deferred: the top Slot values must be finite */                        \
    Step(End)          /* the last step where the top value is the result */                                    \
    Step(EndTestingTop) /* the same, once the top value is tested as finite */                                   \
    Step(EndTesting)   /* the last step of any other program: Slot values tested, a result where Slot2 */       \
    Step(Fail)         /* end the evaluation with Message */

enum class TStepKind : uint8_t {
#define EXPRCALC_STEP_KIND(Kind) sk##Kind,
#define EXPRCALC_INLINE_STEP_KINDS(Form) sk##Form, sk##Form##Param, sk##Form##Number, sk##Form##ParamParam,
#define EXPRCALC_INLINE_UNARY_STEP_KINDS(Form) sk##Form, sk##Form##Param,
    EXPRCALC_STEP_KINDS(EXPRCALC_STEP_KIND, EXPRCALC_INLINE_STEP_KINDS, EXPRCALC_INLINE_UNARY_STEP_KINDS)
#undef EXPRCALC_INLINE_UNARY_STEP_KINDS
#undef EXPRCALC_INLINE_STEP_KINDS
#undef EXPRCALC_STEP_KIND
};

inline constexpr size_t kStepKindCount = static_cast<size_t>(TStepKind::skFail) + 1;

// The step kind of an inline form with its right operand from the stack (offset 0), a parameter (1), a number (2),
// or with both operands parameters (3).
inline constexpr int kParamParamOffset = 3;
constexpr TStepKind InlineStepKind(TInlineForm form, int offset) {
    constexpr int kFirst = static_cast<int>(TStepKind::skAddCubeParam) + 1;
    return static_cast<TStepKind>(kFirst + 4 * (static_cast<int>(form) - 1) + offset);
}
static_assert(InlineStepKind(TInlineForm::ifAdd, 0) == TStepKind::skAdd);
static_assert(InlineStepKind(TInlineForm::ifOr, 2) == TStepKind::skOrNumber);
static_assert(InlineStepKind(TInlineForm::ifOr, kParamParamOffset) == TStepKind::skOrParamParam);

// The step kind of a one-operand inline form on the top value (offset 0) or on a parameter (1).
constexpr TStepKind InlineUnaryStepKind(TInlineForm form, int offset) {
    constexpr int kFirst = static_cast<int>(InlineStepKind(kFirstUnaryForm, 0));
    return static_cast<TStepKind>(kFirst + 2 * (static_cast<int>(form) - static_cast<int>(kFirstUnaryForm)) + offset);
}
static_assert(InlineUnaryStepKind(TInlineForm::ifSquareRoot, 0) == TStepKind::skSquareRoot);
static_assert(InlineUnaryStepKind(TInlineForm::ifAbs, 1) == TStepKind::skAbsParam);

// Which parameters a step kind reads: the one at its Slot, and a second one at Slot2.
struct TParamReads {
    bool First;
    bool Second;
};
inline constexpr TParamReads kParamReads[] = {
#define EXPRCALC_READS(Kind)                                                                                  \
    {TStepKind::sk##Kind == TStepKind::skParam || TStepKind::sk##Kind == TStepKind::skUnaryParam ||          \
         TStepKind::sk##Kind == TStepKind::skBinaryParam || TStepKind::sk##Kind == TStepKind::skSquareParam ||  \
         TStepKind::sk##Kind == TStepKind::skCubeParam || TStepKind::sk##Kind == TStepKind::skAddSquareParam || \
         TStepKind::sk##Kind == TStepKind::skAddCubeParam,                                                   \
     false},
#define EXPRCALC_INLINE_READS(Form) {false, false}, {true, false}, {false, false}, {true, true},
#define EXPRCALC_INLINE_UNARY_READS(Form) {false, false}, {true, false},
    EXPRCALC_STEP_KINDS(EXPRCALC_READS, EXPRCALC_INLINE_READS, EXPRCALC_INLINE_UNARY_READS)
#undef EXPRCALC_INLINE_UNARY_READS
#undef EXPRCALC_INLINE_READS
#undef EXPRCALC_READS
};
static_assert(std::size(kParamReads) == kStepKindCount);
constexpr bool ReadsParam(TStepKind kind) { return kParamReads[static_cast<size_t>(kind)].First; }
constexpr bool ReadsSecondParam(TStepKind kind) { return kParamReads[static_cast<size_t>(kind)].Second; }
static_assert(ReadsParam(TStepKind::skAddParam) && !ReadsParam(TStepKind::skAddNumber));
static_assert(ReadsSecondParam(TStepKind::skAddParamParam) && !ReadsSecondParam(TStepKind::skAddParam));
// The second position is kept in the step's padding: positions beyond it are not fused.
inline constexpr uint32_t kSecondSlotLimit = 0x10000;
// A cube step's Slot2 where the processor's fused multiply-add computes it (CalcMath::ExactCubeFused).
inline constexpr uint16_t kCubeFused = 1;

// Whether a step that meets a value that is not finite always leaves one: sums, differences, products, squares,
// cubes, roots and magnitudes do; a quotient by an infinity, a comparison or a function may give a finite value.
// With the checks deferred, such a step is not followed by a test of its value: the builder places a check step
// where such a value is about to meet another kind of step, and has the values left tested at the end.
constexpr bool KeepsNonFinite(TStepKind kind) {
    switch (kind) {
    case TStepKind::skAdd: case TStepKind::skAddParam: case TStepKind::skAddNumber: case TStepKind::skAddParamParam:
    case TStepKind::skSubtract: case TStepKind::skSubtractParam: case TStepKind::skSubtractNumber:
    case TStepKind::skSubtractParamParam:
    case TStepKind::skMultiply: case TStepKind::skMultiplyParam: case TStepKind::skMultiplyNumber:
    case TStepKind::skMultiplyParamParam:
    case TStepKind::skSquare: case TStepKind::skCube: case TStepKind::skSquareParam: case TStepKind::skCubeParam:
    case TStepKind::skAddSquareParam: case TStepKind::skAddCubeParam:
    case TStepKind::skSquareRoot: case TStepKind::skSquareRootParam: case TStepKind::skAbs: case TStepKind::skAbsParam:
        return true;
    default:
        return false;
    }
}

// Whether a step's value is always a truth value, 0 or 1, whatever its operands: the comparisons and "and", "or"
// inline. With the checks deferred it needs no test after the step (its operands are tested before it).
constexpr bool GivesTruthValue(TStepKind kind) {
#define EXPRCALC_TRUTH_KINDS(Form)                                                                          \
    case TStepKind::sk##Form: case TStepKind::sk##Form##Param: case TStepKind::sk##Form##Number:            \
    case TStepKind::sk##Form##ParamParam:
    switch (kind) {
    EXPRCALC_TRUTH_KINDS(Greater)
    EXPRCALC_TRUTH_KINDS(Less)
    EXPRCALC_TRUTH_KINDS(LessOrEqual)
    EXPRCALC_TRUTH_KINDS(GreaterOrEqual)
    EXPRCALC_TRUTH_KINDS(And)
    EXPRCALC_TRUTH_KINDS(Or)
        return true;
    default:
        return false;
    }
#undef EXPRCALC_TRUTH_KINDS
}
static_assert(GivesTruthValue(TStepKind::skOrParamParam) && !GivesTruthValue(TStepKind::skMaxParam));

struct TStep {
    explicit TStep(TStepKind kind) : Kind(kind) {}

    TStepKind Kind;
    uint16_t Slot2 = 0;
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
    bool UsesX87 = false;  // a step computes in the x87 unit (the table's X87 column)
    uint32_t TestedAtEnd = 0;  // with the checks deferred, how many of the values left are tested at the end

    void Clear() {
        Steps.clear();
        MaxDepth = 0;
        FinalDepth = 0;
        IsConstant = false;
        ConstantResult = 0.0;
        UsesX87 = false;
        TestedAtEnd = 0;
    }
};

#endif
