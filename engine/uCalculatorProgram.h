// The operator program: what the program builder makes of a prepared expression, for the parameter list of the
// moment, and what the executor runs. Which operator applies when depends only on the text and on which names
// have a parameter, never on values, so the program is made once and an evaluation only runs its steps.
#ifndef EXPRCALC_UCALCULATORPROGRAM_H
#define EXPRCALC_UCALCULATORPROGRAM_H

#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "uCalculatorSemantics.h"

// How a step's value is met with the checks deferred.
enum class TStepValue : uint8_t {
    svNone,     // no value of its own: a check, an end, a failure
    svOperand,  // a number or a parameter pushed: a value that is not finite there is an operand, not a fault
    svTested,   // tested as finite after the step
    // Not finite in, not finite out (sums, differences, products, squares, cubes, roots, magnitudes): not tested
    // after the step; the builder places a check step where such a value is about to meet another kind of step,
    // and has the values left tested at the end. A quotient by an infinity, a comparison or a function may give a
    // finite value from one that is not, so they are tested.
    svKeepsNonFinite,
    svTruth,  // always 0 or 1 whatever its operands, which are tested before it: no test after the step
};

// Which parameters a step reads: none, the one at its Slot, that one through the step's power row (Binary, with
// the exponent in Value), or the one at Slot and a second one at Slot2.
enum class TStepReads : uint8_t { srNone, srSlot, srSlotPowered, srSlotAndSlot2 };

// One row of the step table: what a step takes from the top of the operand stack and leaves there in their place,
// which parameters it reads and how its value is met. The builder, the pass over blocks and the row plan read
// these facts here alone; the one-row handlers are written to them.
struct TStepMode {
    uint8_t Taken;
    uint8_t Left;
    TStepReads Reads;
    TStepValue Value;
};

// The step kinds with their rows, Step(Kind, Taken, Left, Reads, Value), in the order of the executor's handlers
// (generated from this list). A two-operand step takes its right operand from the stack, or, fused with the push
// that would have put it there, from a parameter or a number of its own: fewer steps, and no alternation of step
// kinds for the processor to mispredict in sums like a+b+c+d. Each inline form of the operator table has four
// kinds of its own and each one-operand form two (EXPRCALC_INLINE_STEP_KINDS), applied without a call; the form's
// entry in EXPRCALC_INLINE_FORMS gives their Value.
#define EXPRCALC_STEP_KINDS(Step)                                                                                    \
    Step(Number,          0, 1, None,        Operand)          /* push Value */                                      \
    Step(Param,           0, 1, Slot,        Operand)          /* push the value of parameter Slot */                \
    Step(Unary,           1, 1, None,        Tested)           /* apply Unary to the top value */                    \
    Step(UnaryParam,      0, 1, Slot,        Tested)           /* push Unary applied to parameter Slot */            \
    Step(Binary,          2, 1, None,        Tested)           /* apply Binary to the two top values */              \
    /* apply Binary to the top value and parameter Slot */                                                           \
    Step(BinaryParam,     1, 1, Slot,        Tested)                                                                 \
    Step(BinaryNumber,    1, 1, None,        Tested)           /* apply Binary to the top value and Value */         \
    /* a power row with the number exponent 2 or 3 (Value), the row kept in Binary for its range and checks */       \
    Step(Square,          1, 1, None,        KeepsNonFinite)   /* the top value squared */                           \
    Step(Cube,            1, 1, None,        KeepsNonFinite)   /* the top value cubed (Slot2: kCubeFused) */         \
    Step(SquareParam,     0, 1, SlotPowered, KeepsNonFinite)   /* push parameter Slot squared */                     \
    Step(CubeParam,       0, 1, SlotPowered, KeepsNonFinite)   /* push parameter Slot cubed (Slot2 as for Cube) */   \
    /* a "+" whose right operand is a parameter's square or cube: the sum is the one row of "+" */                   \
    Step(AddSquareParam,  1, 1, SlotPowered, KeepsNonFinite)   /* the top value plus parameter Slot squared */       \
    Step(AddCubeParam,    1, 1, SlotPowered, KeepsNonFinite)   /* the top value plus parameter Slot cubed */         \
    EXPRCALC_INLINE_FORMS(EXPRCALC_INLINE_STEP_KINDS, Step)                                                          \
    EXPRCALC_INLINE_UNARY_FORMS(EXPRCALC_INLINE_UNARY_STEP_KINDS, Step)                                              \
    /* with the checks deferred: the top Slot values must be finite */                                               \
    Step(Check,           0, 0, None,        None)                                                                   \
    Step(End,             0, 0, None,        None)             /* the last step where the top value is the result */ \
    /* the same, once the top value is tested as finite */                                                           \
    Step(EndTestingTop,   0, 0, None,        None)                                                                   \
    /* the last step of any other program: Slot values tested, a result where Slot2 */                               \
    Step(EndTesting,      0, 0, None,        None)                                                                   \
    Step(Fail,            0, 0, None,        None)             /* end the evaluation with Message */

// The kinds of an inline form: its row applied to the two top values, to the top value and parameter Slot, to the
// top value and Value, and to parameters Slot and Slot2, pushed (a*b as one step); in the order of the offsets of
// InlineStepKind.
#define EXPRCALC_INLINE_STEP_KINDS(Form, Value, Step)        \
    Step(Form,             2, 1, None,         Value)        \
    Step(Form##Param,      1, 1, Slot,         Value)        \
    Step(Form##Number,     1, 1, None,         Value)        \
    Step(Form##ParamParam, 0, 1, SlotAndSlot2, Value)
// A one-operand form's: applied to the top value, and to parameter Slot, pushed.
#define EXPRCALC_INLINE_UNARY_STEP_KINDS(Form, Value, Step)  \
    Step(Form,             1, 1, None,         Value)        \
    Step(Form##Param,      0, 1, Slot,         Value)

enum class TStepKind : uint8_t {
#define EXPRCALC_STEP_KIND(Kind, ...) sk##Kind,
    EXPRCALC_STEP_KINDS(EXPRCALC_STEP_KIND)
#undef EXPRCALC_STEP_KIND
};

inline constexpr TStepMode kStepModes[] = {
#define EXPRCALC_STEP_MODE(Kind, Taken, Left, Reads, Value) {Taken, Left, TStepReads::sr##Reads, TStepValue::sv##Value},
    EXPRCALC_STEP_KINDS(EXPRCALC_STEP_MODE)
#undef EXPRCALC_STEP_MODE
};
inline constexpr size_t kStepKindCount = std::size(kStepModes);

// The columns of the step table.
constexpr const TStepMode& ModeOf(TStepKind kind) { return kStepModes[static_cast<size_t>(kind)]; }
constexpr int32_t ValuesTaken(TStepKind kind) { return ModeOf(kind).Taken; }
constexpr int32_t ValuesLeft(TStepKind kind) { return ModeOf(kind).Left; }
constexpr bool ReadsParam(TStepKind kind) { return ModeOf(kind).Reads != TStepReads::srNone; }
constexpr bool ReadsSecondParam(TStepKind kind) { return ModeOf(kind).Reads == TStepReads::srSlotAndSlot2; }
constexpr bool ReadsParamPowered(TStepKind kind) { return ModeOf(kind).Reads == TStepReads::srSlotPowered; }
constexpr bool TestedAfterStep(TStepKind kind) { return ModeOf(kind).Value == TStepValue::svTested; }
constexpr bool KeepsNonFinite(TStepKind kind) { return ModeOf(kind).Value == TStepValue::svKeepsNonFinite; }
constexpr bool GivesTruthValue(TStepKind kind) { return ModeOf(kind).Value == TStepValue::svTruth; }

// The step kind of an inline form with its right operand from the stack (offset 0), a parameter (1), a number (2),
// or with both operands parameters (3).
inline constexpr int kParamParamOffset = 3;
#define EXPRCALC_KIND_OF_FORM(Form, ...) TStepKind::sk##Form,
constexpr TStepKind InlineStepKind(TInlineForm form, int offset) {
    constexpr int kFirst = static_cast<int>(std::array{EXPRCALC_INLINE_FORMS(EXPRCALC_KIND_OF_FORM)}[0]);
    return static_cast<TStepKind>(kFirst + 4 * (static_cast<int>(form) - 1) + offset);
}
#undef EXPRCALC_KIND_OF_FORM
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

// The second position is kept in the step's padding: positions beyond it are not fused.
inline constexpr uint32_t kSecondSlotLimit = 0x10000;
// A cube step's Slot2 where the processor's fused multiply-add computes it (CalcMath::ExactCubeFused).
inline constexpr uint16_t kCubeFused = 1;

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

    // The most values the steps hold at once, and how many they leave: what each step takes and leaves.
    void MeasureDepths() {
        int32_t depth = 0;
        for (const TStep& step : Steps) {
            depth += ValuesLeft(step.Kind) - ValuesTaken(step.Kind);
            if (depth > MaxDepth) MaxDepth = depth;
        }
        FinalDepth = depth;
    }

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
