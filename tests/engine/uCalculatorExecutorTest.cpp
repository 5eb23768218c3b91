// The executor's passes on programs made by hand: each fused step gives what its steps give apart, in the common
// pass, the checked passes and the pass over a block of rows; the deferred checks stop where they must; the lone
// pass hands what it cannot answer to its fallback.
#include "uCalculatorExecutor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "uFloatGuard.h"
#include "uCalculatorTable.h"
#include "uOperatorRows.h"

namespace {

constexpr const char* kStepKindNames[] = {
#define EXPRCALC_STEP_NAME(Kind, ...) #Kind,
    EXPRCALC_STEP_KINDS(EXPRCALC_STEP_NAME)
#undef EXPRCALC_STEP_NAME
};

TStep Step(TStepKind kind, uint32_t slot = 0, double value = 0.0) {
    TStep step(kind);
    step.Slot = slot;
    step.Value = value;
    return step;
}
TStep Param(uint32_t slot) { return Step(TStepKind::skParam, slot); }
TStep Number(double value) { return Step(TStepKind::skNumber, 0, value); }
// A step of the row at `row`, as the builder writes it: the row's function beside the inline form.
TStep Apply(TStepKind kind, int row, uint32_t slot = 0, double value = 0.0) {
    TStep step = Step(kind, slot, value);
    if (OperatorTable[row].ArgCount == 1)
        step.Unary = OperatorTable[row].Unary;
    else
        step.Binary = OperatorTable[row].Binary;
    return step;
}
TStep WithSecond(TStep step, uint16_t slot2) {
    step.Slot2 = slot2;
    return step;
}

// The steps, then an end that tests the one value left and gives it.
TProgram Program(std::initializer_list<TStep> steps) {
    TProgram program;
    program.Steps = steps;
    TStep end = Step(TStepKind::skEndTesting, 1);
    end.Slot2 = 1;
    program.Steps.push_back(end);
    program.MeasureDepths();
    return program;
}

double Unanswered(void*) { return -12345.0; }

// What each pass gives for parameters a and b: the common pass and, where it refuses, the checked passes; the
// pass over a block of that one row.
struct TRun {
    bool Deferred;
    TOutcome Outcome;
    bool BlockDone;
    double BlockValue;
};

TRun RunPasses(const TProgram& program, double a, double b) {
    const std::vector<double> params = {a, b};
    TExecutor executor(TExecutor::TAloneSource{&program, &params, &Unanswered, nullptr});
    executor.Reserve(program);
    executor.ReserveRows(program);
    TRun run{};
    // The common and the block pass leave their flags to the caller: none is left up for the tests after.
    run.Deferred = executor.TryDeferred(program, params.data(), run.Outcome.Value);
    ClearFaults();
    if (!run.Deferred) {
        TFloatGuard guard;
        run.Outcome = executor.RunChecked(program, params.data(), guard);
    }
    const double* const rowsOfSlot[] = {&params[0], &params[1]};
    run.BlockDone = executor.RunBlock(program, rowsOfSlot, 1, &run.BlockValue);
    ClearFaults();
    return run;
}

bool SameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

std::string Shown(double v) { return testing::PrintToString(v); }

void ExpectSameRuns(const TProgram& fused, const TProgram& apart, double a, double b) {
    const TRun got = RunPasses(fused, a, b), expected = RunPasses(apart, a, b);
    SCOPED_TRACE("a=" + Shown(a) + " b=" + Shown(b));
    ASSERT_EQ(got.Deferred, expected.Deferred);
    EXPECT_TRUE(SameBits(got.Outcome.Value, expected.Outcome.Value))
        << Shown(got.Outcome.Value) << " where its steps apart give " << Shown(expected.Outcome.Value);
    EXPECT_EQ(got.Outcome.Fault, expected.Outcome.Fault);
    EXPECT_EQ(got.Outcome.Failure, expected.Outcome.Failure);
    ASSERT_EQ(got.BlockDone, expected.BlockDone);
    if (got.BlockDone) {
        EXPECT_TRUE(SameBits(got.BlockValue, expected.BlockValue)) << Shown(got.BlockValue);
    }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// Values at the edges that the steps treat apart: zero's signs, the tolerance, the ends of the range, NaN.
constexpr double kValues[] = {0.0, -0.0, 2.0, -3.0, 7.5, 1e-11, 0.1, 1e200, 1e308, -kInf, kInf, kNan};

// The step that applies the row to the top value and a parameter or a number (`apart` pushes that operand).
struct TFusedCase {
    const char* Name;
    TProgram (*Fused)(double b);
    TProgram (*Apart)(double b);
};

const int kPower = RowNamed("Pow");
const int kAdd = RowNamed("Plus");
const uint16_t kCube = CalcMath::HasFusedMultiplyAdd() ? kCubeFused : 0;

const TFusedCase kFusedCases[] = {
    {"UnaryParam",
     [](double) { return Program({Param(0), Apply(TStepKind::skUnaryParam, RowNamed("Ln"), 1), Apply(TStepKind::skBinary, kAdd)}); },
     [](double) { return Program({Param(0), Param(1), Apply(TStepKind::skUnary, RowNamed("Ln")), Apply(TStepKind::skBinary, kAdd)}); }},
    {"BinaryParam",
     [](double) { return Program({Param(0), Apply(TStepKind::skBinaryParam, RowNamed("Mod"), 1)}); },
     [](double) { return Program({Param(0), Param(1), Apply(TStepKind::skBinary, RowNamed("Mod"))}); }},
    {"BinaryNumber",
     [](double b) { return Program({Param(0), Apply(TStepKind::skBinaryNumber, RowNamed("Log"), 0, b)}); },
     [](double b) { return Program({Param(0), Number(b), Apply(TStepKind::skBinary, RowNamed("Log"))}); }},
    {"Square",
     [](double) { return Program({Param(0), Apply(TStepKind::skSquare, kPower, 0, 2.0)}); },
     [](double) { return Program({Param(0), Number(2.0), Apply(TStepKind::skBinary, kPower)}); }},
    {"Cube",
     [](double) { return Program({Param(0), WithSecond(Apply(TStepKind::skCube, kPower, 0, 3.0), kCube)}); },
     [](double) { return Program({Param(0), Number(3.0), Apply(TStepKind::skBinary, kPower)}); }},
    {"SquareParam",
     [](double) { return Program({Param(0), Apply(TStepKind::skSquareParam, kPower, 1, 2.0), Apply(TStepKind::skBinary, kAdd)}); },
     [](double) { return Program({Param(0), Param(1), Number(2.0), Apply(TStepKind::skBinary, kPower), Apply(TStepKind::skBinary, kAdd)}); }},
    {"CubeParam",
     [](double) { return Program({WithSecond(Apply(TStepKind::skCubeParam, kPower, 1, 3.0), kCube)}); },
     [](double) { return Program({Param(1), Number(3.0), Apply(TStepKind::skBinary, kPower)}); }},
    {"AddSquareParam",
     [](double) { return Program({Param(0), Apply(TStepKind::skAddSquareParam, kPower, 1, 2.0)}); },
     [](double) { return Program({Param(0), Param(1), Number(2.0), Apply(TStepKind::skBinary, kPower), Apply(TStepKind::skBinary, kAdd)}); }},
    {"AddCubeParam",
     [](double) { return Program({Param(0), WithSecond(Apply(TStepKind::skAddCubeParam, kPower, 1, 3.0), kCube)}); },
     [](double) { return Program({Param(0), Param(1), Number(3.0), Apply(TStepKind::skBinary, kPower), Apply(TStepKind::skBinary, kAdd)}); }},
};

}  // namespace

TEST(Executor, EachFusedStepGivesWhatItsStepsGiveApart) {
    for (const TFusedCase& c : kFusedCases) {
        SCOPED_TRACE(c.Name);
        for (double a : kValues)
            for (double b : kValues) ExpectSameRuns(c.Fused(b), c.Apart(b), a, b);
    }
}

// Every kind of an inline form gives what the row's own function gives through the generic step.
TEST(Executor, EachInlineFormGivesWhatItsRowGives) {
    for (int row = 0; row < kOperatorCount; ++row) {
        const TInlineForm form = OperatorTable[row].Inline;
        if (IsBinaryForm(form)) {
            for (int offset = 0; offset <= kParamParamOffset; ++offset) {
                const TStepKind kind = InlineStepKind(form, offset);
                SCOPED_TRACE(kStepKindNames[static_cast<size_t>(kind)]);
                for (double a : kValues)
                    for (double b : kValues) {
                        const TProgram apart = Program({Param(0), Param(1), Apply(TStepKind::skBinary, row)});
                        const TProgram fused = offset == 0   ? Program({Param(0), Param(1), Apply(kind, row)})
                                               : offset == 1 ? Program({Param(0), Apply(kind, row, 1)})
                                               : offset == 2 ? Program({Param(0), Apply(kind, row, 0, b)})
                                                             : Program({WithSecond(Apply(kind, row, 0), 1)});
                        ExpectSameRuns(fused, apart, a, b);
                    }
            }
        } else if (IsUnaryForm(form)) {
            for (int offset = 0; offset <= 1; ++offset) {
                const TStepKind kind = InlineUnaryStepKind(form, offset);
                SCOPED_TRACE(kStepKindNames[static_cast<size_t>(kind)]);
                for (double a : kValues) {
                    const TProgram apart = Program({Param(0), Apply(TStepKind::skUnary, row)});
                    const TProgram fused =
                        offset == 0 ? Program({Param(0), Apply(kind, row)}) : Program({Apply(kind, row, 0)});
                    ExpectSameRuns(fused, apart, a, 0.0);
                }
            }
        }
    }
}

// With the checks deferred, a value that may not be finite is tested where the builder placed a check, or at the
// end, and a refused pass leaves the answer to the checked passes: here a fault that a comparison would hide. The
// pass over a block tests at the same places, so it refuses exactly where the common pass does.
TEST(Executor, TheDeferredChecksStopWhereAValueIsNotFinite) {
    const TStep greater = Apply(TStepKind::skGreaterNumber, FindOperator('>'), 0, 1.0);
    const TStep add = Apply(TStepKind::skAddNumber, kAdd, 0, 1e308);
    const auto withEnd = [](std::initializer_list<TStep> steps, TStep end) {
        TProgram program;
        program.Steps = steps;
        program.Steps.push_back(end);
        program.MeasureDepths();
        return program;
    };
    const struct {
        const char* Name;
        TProgram Program;
        bool Deferred;
        TFault Fault;
    } cases[] = {
        {"a check before a truth value", withEnd({Param(0), add, Step(TStepKind::skCheck, 1), greater}, Step(TStepKind::skEnd)), false, TFault::fOverflow},
        {"the top tested at the end", withEnd({Param(0), add}, Step(TStepKind::skEndTestingTop)), false, TFault::fOverflow},
        {"the values left tested at the end", withEnd({Param(0), add, Param(1)}, Step(TStepKind::skEndTesting, 2)), false, TFault::fOverflow},
        {"an end that tests nothing", withEnd({Param(0), add}, Step(TStepKind::skEnd)), true, TFault::fNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TRun run = RunPasses(c.Program, 1e308, 1.0);
        EXPECT_EQ(run.Deferred, c.Deferred);
        EXPECT_EQ(run.Outcome.Fault, c.Fault);
        EXPECT_EQ(run.BlockDone, c.Deferred);
        if (run.BlockDone) {
            EXPECT_TRUE(SameBits(run.BlockValue, run.Outcome.Value));
        }
    }
}

// The lone pass answers in the caller's state where that is ours, zero snapped; what it cannot answer (a value
// that is not finite, a failing step) is its fallback's.
TEST(Executor, TheLonePassLeavesToItsFallbackWhatItCannotAnswer) {
    TStep fail(TStepKind::skFail);
    fail.Message = "failed";
    const struct {
        TProgram Program;
        double A;
        double Expected;
    } cases[] = {
        {Program({Param(0), Apply(TStepKind::skAddParam, kAdd, 1)}), 2.0, 3.0},
        {Program({Param(0), Apply(TStepKind::skAddParam, kAdd, 1)}), 1e-11 - 1.0, 0.0},
        {Program({Param(0), Apply(TStepKind::skAddParam, kAdd, 1)}), kInf, Unanswered(nullptr)},
        {Program({Param(0), fail}), 2.0, Unanswered(nullptr)},
    };
    for (const auto& c : cases) {
        const std::vector<double> params = {c.A, 1.0};
        TExecutor executor(TExecutor::TAloneSource{&c.Program, &params, &Unanswered, nullptr});
        executor.Reserve(c.Program);
        const TFloatGuard ours;  // the caller's state is ours
        EXPECT_TRUE(SameBits(TExecutor::RunAlone(&executor), c.Expected)) << c.A;
        ClearFaults();
    }
}
