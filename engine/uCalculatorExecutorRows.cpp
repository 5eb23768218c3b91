// The executor's pass over a block of rows: each step over every row of the block, with the checks deferred as in
// the common pass and the same row functions, so that a row's value is bit for bit the one its own evaluation
// gives. A block where any value was not finite, or a step failed, is only reported: its rows are then evaluated
// one by one, which decides each of them exactly as Calculate would.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "uCalculatorExecutor.h"
#include "uCalculatorTolerance.h"
#include "uMathBits.h"

namespace {

constexpr TFaultCheck kDeferred = TFaultCheck::fcDeferred;
// The sign bit when v is not finite (its exponent all ones: adding one to the exponent carries into the sign),
// else 0: integer arithmetic raises no flag and lets the loops below stay vectorized.
inline uint64_t NotFinite(double v) {
    constexpr uint64_t kExponent = uint64_t{0x7FF} << 52, kOneInExponent = uint64_t{1} << 52;
    return ((std::bit_cast<uint64_t>(v) & kExponent) + kOneInExponent) & (uint64_t{1} << 63);
}

// Each loop below computes, and checks where its step's value is tested, in one pass, so that it stays one
// vectorized loop.
template <bool kTest, class TCompute>
inline uint64_t ForEachRow(double* out, uint32_t count, TCompute compute) {
    uint64_t bad = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const double value = compute(i);
        out[i] = value;
        if constexpr (kTest) bad |= NotFinite(value);
    }
    return bad;
}

// Whether a step of this kind has its values tested, as the pass of one row with the checks deferred tests them
// (the step table's Value column): a value that keeps a non-finite operand non-finite is tested where it meets
// another kind of step (a check step) or at the end, so that a chain of sums and products tests only once.
template <TStepKind kKind>
constexpr std::bool_constant<TestedAfterStep(kKind)> kTestedAfter{};

// Whether every value lies where the exact cube holds; a count, so that the loop is vectorized.
inline bool AllCubesInRange(const double* values, uint32_t count) {
    uint32_t outside = 0;
    for (uint32_t i = 0; i < count; ++i) outside += CalcMath::IsCubeInRange(values[i]) ? 0 : 1;
    return outside == 0;
}

// The rows whose value, with the checks deferred, is one math routine of their operand, its reciprocal, or the
// routine of the operand's reciprocal: a block takes the routine's form over all its rows at once, which gives each
// row the routine's bits.
enum class TComposition : uint8_t { Routine, ReciprocalOfRoutine, RoutineOfReciprocal };
struct TBlockForm {
    TUnaryFn Row;
    CalcMath::TUnaryRowsFn CalcMath::TVectorRoutines::*Form;
    TComposition Composition;
};
using TVector = CalcMath::TVectorRoutines;
constexpr TComposition kRoutine = TComposition::Routine, kReciprocal = TComposition::ReciprocalOfRoutine;
constexpr TComposition kOfReciprocal = TComposition::RoutineOfReciprocal;
constexpr TBlockForm kBlockForms[] = {
    {Semantics::Sin, &TVector::Sin, kRoutine},         {Semantics::Cos, &TVector::Cos, kRoutine},
    {Semantics::Tan, &TVector::Tan, kRoutine},         {Semantics::Csc, &TVector::Sin, kReciprocal},
    {Semantics::ArcSin, &TVector::Asin, kRoutine},     {Semantics::ArcCsc, &TVector::Asin, kOfReciprocal},
    {Semantics::ArcCos, &TVector::Acos, kRoutine},     {Semantics::ArcSec, &TVector::Acos, kOfReciprocal},
    {Semantics::ArcTan, &TVector::Atan, kRoutine},     {Semantics::ArcCot, &TVector::Atan, kOfReciprocal},
    {Semantics::Sec, &TVector::Cos, kReciprocal},      {Semantics::Cot, &TVector::Tan, kReciprocal},
    {Semantics::Sinh, &TVector::Sinh, kRoutine},       {Semantics::Cosh, &TVector::Cosh, kRoutine},
    {Semantics::Tanh, &TVector::Tanh, kRoutine},       {Semantics::CscH, &TVector::Sinh, kReciprocal},
    {Semantics::SecH, &TVector::Cosh, kReciprocal},    {Semantics::CotH, &TVector::Tanh, kReciprocal},
    {Semantics::ArcSinh, &TVector::Asinh, kRoutine},   {Semantics::ArcCscH, &TVector::Asinh, kOfReciprocal},
    {Semantics::ArcCosh, &TVector::Acosh, kRoutine},   {Semantics::ArcSecH, &TVector::Acosh, kOfReciprocal},
    {Semantics::ArcTanh, &TVector::Atanh, kRoutine},   {Semantics::ArcCotH, &TVector::Atanh, kOfReciprocal},
    {Semantics::Ln, &TVector::Log, kRoutine},          {Semantics::Log2, &TVector::Log2, kRoutine},
    {Semantics::Log10, &TVector::Log10, kRoutine},
};

const TBlockForm* BlockFormOf(TUnaryFn row) {
    for (const TBlockForm& form : kBlockForms)
        if (form.Row == row) return &form;
    return nullptr;
}

// The two-operand rows that are one routine but where they answer on their own (uCalculatorSemantics.cpp): the
// power (a NaN operand, a square, an exact cube) and hypot (a NaN operand).
inline bool IsPowerOwnCase(double a, double b) {
    return Plain::EitherIsNaN(a, b) || Powers::IsSquare(b) || Powers::IsCube(a, b);
}
struct TBinaryBlockForm {
    TBinaryFn Row;
    CalcMath::TBinaryRowsFn CalcMath::TVectorRoutines::*Form;
    bool (*OwnCase)(double a, double b);
};
constexpr TBinaryBlockForm kBinaryBlockForms[] = {
    {Semantics::Power, &TVector::Pow, IsPowerOwnCase},
    {Semantics::Hypot, &TVector::Hypot, Plain::EitherIsNaN},
};

const TBinaryBlockForm* BlockFormOf(TBinaryFn row) {
    for (const TBinaryBlockForm& form : kBinaryBlockForms)
        if (form.Row == row) return &form;
    return nullptr;
}

inline uint64_t AnyNotFinite(const double* values, uint32_t count) {
    uint64_t bad = 0;
    for (uint32_t i = 0; i < count; ++i) bad |= NotFinite(values[i]);
    return bad;
}

}  // namespace

void TExecutor::ReserveRows(const TProgram& program) {
    const size_t levels = static_cast<size_t>(program.MaxDepth > 1 ? program.MaxDepth : 1);
    if (FBlockOperands.size() < levels * kRowBlock) FBlockOperands.resize(levels * kRowBlock);
    if (FLevelValues.size() < levels) FLevelValues.resize(levels);
    if (FBlockScratch.size() < 2 * kRowBlock) FBlockScratch.resize(2 * kRowBlock);
    if (FVector == nullptr) FVector = &CalcMath::VectorRoutines();
}

// Each level of the operand stack has a block of its own to write to, and reads its values from wherever they
// are: a pushed parameter is read in place, without a copy, until a step writes a result over it.
// Where the processor has AVX2, the same loops run twice as wide (the same operations in the same order, so the
// same values: no contraction into multiply-adds).
// Not under the sanitizers: the resolver that picks a clone runs while the library loads, before their runtime
// has started.
#if defined(__x86_64__) && defined(__linux__) && defined(__GNUC__) && !defined(__clang__) && \
    !defined(__SANITIZE_THREAD__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
bool TExecutor::RunBlock(const TProgram& program, const double* const* RowsOfSlot, uint32_t Count,
                         double* Results) {
    double* const blocks = FBlockOperands.data();
    const double** const in = FLevelValues.data();
    const auto own = [blocks](int32_t depth) { return blocks + static_cast<size_t>(depth) * kRowBlock; };
    int32_t depth = 0;  // levels in use; the top is depth - 1
    uint64_t bad = 0;
    // Writes the values of f(i) to level d, which then reads them from its own block; tests them where kTest.
    const auto write = [&]<bool kTest>(std::bool_constant<kTest>, int32_t d, auto f) {
        double* out = own(d);
        bad |= ForEachRow<kTest>(out, Count, f);
        in[d] = out;
    };
    // A row that is one math routine: its form over the block, then one pass that tests the values. The
    // reciprocal of a value that is not finite is NaN in the row (uCalculatorSemantics.cpp): the block fails too.
    const auto writeByForm = [&](int32_t d, const double* x, const TBlockForm& form) {
        double* out = own(d);
        if (form.Composition == TComposition::RoutineOfReciprocal) {
            for (uint32_t i = 0; i < Count; ++i) out[i] = 1.0 / x[i];
            bad |= AnyNotFinite(out, Count);
            x = out;
        }
        (FVector->*form.Form)(x, out, Count);
        if (form.Composition == TComposition::ReciprocalOfRoutine) {
            bad |= AnyNotFinite(out, Count);
            for (uint32_t i = 0; i < Count; ++i) out[i] = 1.0 / out[i];
        }
        bad |= AnyNotFinite(out, Count);
        in[d] = out;
    };
    // A two-operand row that is one routine: its form over the block, then the row itself where it answers on
    // its own.
    const auto writeByBinaryForm = [&](int32_t d, const TStep& step, const TBinaryBlockForm& form, const double* x,
                                       const double* y) {
        double* routine = FBlockScratch.data();
        (FVector->*form.Form)(x, y, routine, Count);
        // Counted first, with the test known here, so that the common block, where no row has a case of its own,
        // takes the routine's values in one vectorized pass.
        const auto countOwnCases = [&](auto ownCase) {
            uint32_t own = 0;
            for (uint32_t i = 0; i < Count; ++i) own += ownCase(x[i], y[i]) ? 1 : 0;
            return own;
        };
        const uint32_t own =
            form.Row == Semantics::Power ? countOwnCases(IsPowerOwnCase) : countOwnCases(Plain::EitherIsNaN);
        if (own == 0) {
            write(std::true_type{}, d, [routine](uint32_t i) { return routine[i]; });
            return;
        }
        write(std::true_type{}, d, [&](uint32_t i) -> double {
            if (form.OwnCase(x[i], y[i])) return step.Binary(x[i], y[i], kDeferred);
            return routine[i];
        });
    };
    const auto testTop = [&](int32_t values) {
        for (int32_t k = 0; k < values; ++k) bad |= AnyNotFinite(in[depth - 1 - k], Count);
    };
    for (const TStep& step : program.Steps) {
        // Read by the steps that name a parameter only: another step's slot may lie beyond the list.
        const auto rowsOf = [&] { return RowsOfSlot[step.Slot]; };
        const double value = step.Value;
        const double* const top = depth > 0 ? in[depth - 1] : nullptr;
        const double* const below = depth > 1 ? in[depth - 2] : nullptr;
        // Exact cubes for the whole block when every value is in their range, the power row otherwise; each
        // row's cube then goes through `then` (the cube itself, or the cube added to the top value).
        const auto writeCubes = [&](auto test, int32_t d, const double* source, auto then) {
#if EXPRCALC_FUSED_CUBES
            // Where the processor fuses the products, the cubes and their range in one pass of their own.
            if (step.Slot2 == kCubeFused) {
                const double* cubes = FBlockScratch.data();
                if (CalcMath::ExactCubesFused(source, FBlockScratch.data(), Count))
                    write(test, d, [&](uint32_t i) { return then(i, cubes[i]); });
                else
                    write(test, d, [&](uint32_t i) { return then(i, step.Binary(source[i], value, kDeferred)); });
                return;
            }
#endif
            if (AllCubesInRange(source, Count))
                write(test, d, [&](uint32_t i) { return then(i, Powers::Cube(source[i])); });
            else
                write(test, d, [&](uint32_t i) { return then(i, step.Binary(source[i], value, kDeferred)); });
        };
        const auto itself = [](uint32_t, double cube) { return cube; };
        const auto addedToTop = [top](uint32_t i, double cube) { return Plain::Add(top[i], cube); };
        // A step takes its values from level `at` up and leaves its own from there, as the step table says: known
        // where each case is compiled, so that no step reads the table as it runs. The levels it fills are in use
        // from its start, those it frees only after it (which keeps the loops' registers as they were tuned).
#define EXPRCALC_ROWS_STEP(Kind)                                             \
    case TStepKind::sk##Kind: {                                              \
        constexpr TStepKind kKind = TStepKind::sk##Kind;                     \
        constexpr int32_t kGrowth = ValuesLeft(kKind) - ValuesTaken(kKind);  \
        const int32_t at = depth - ValuesTaken(kKind);                       \
        if constexpr (kGrowth > 0) depth += kGrowth;
#define EXPRCALC_ROWS_END                                                    \
        if constexpr (kGrowth < 0) depth += kGrowth;                         \
        break;                                                               \
    }
        switch (step.Kind) {
        EXPRCALC_ROWS_STEP(Number)
            std::fill(own(at), own(at) + Count, value);
            in[at] = own(at);
        EXPRCALC_ROWS_END
        // A push is never checked: a value that is not finite is an operand, not a fault.
        EXPRCALC_ROWS_STEP(Param)
            in[at] = rowsOf();
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(Unary)
            if (const TBlockForm* form = BlockFormOf(step.Unary)) writeByForm(at, top, *form);
            else write(kTestedAfter<kKind>, at, [&](uint32_t i) { return step.Unary(top[i], kDeferred); });
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(UnaryParam)
            const double* rows = rowsOf();
            if (const TBlockForm* form = BlockFormOf(step.Unary)) writeByForm(at, rows, *form);
            else write(kTestedAfter<kKind>, at, [&](uint32_t i) { return step.Unary(rows[i], kDeferred); });
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(Binary)
            if (const TBinaryBlockForm* form = BlockFormOf(step.Binary))
                writeByBinaryForm(at, step, *form, below, top);
            else
                write(kTestedAfter<kKind>, at, [&](uint32_t i) { return step.Binary(below[i], top[i], kDeferred); });
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(BinaryParam)
            const double* rows = rowsOf();
            if (const TBinaryBlockForm* form = BlockFormOf(step.Binary))
                writeByBinaryForm(at, step, *form, top, rows);
            else
                write(kTestedAfter<kKind>, at, [&](uint32_t i) { return step.Binary(top[i], rows[i], kDeferred); });
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(BinaryNumber)
            if (const TBinaryBlockForm* form = BlockFormOf(step.Binary)) {
                double* second = FBlockScratch.data() + kRowBlock;
                std::fill(second, second + Count, value);
                writeByBinaryForm(at, step, *form, top, second);
            } else {
                write(kTestedAfter<kKind>, at, [&](uint32_t i) { return step.Binary(top[i], value, kDeferred); });
            }
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(Square)
            write(kTestedAfter<kKind>, at, [&](uint32_t i) { return Powers::Square(top[i]); });
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(SquareParam)
            const double* rows = rowsOf();
            write(kTestedAfter<kKind>, at, [&](uint32_t i) { return Powers::Square(rows[i]); });
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(Cube)
            writeCubes(kTestedAfter<kKind>, at, top, itself);
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(CubeParam)
            writeCubes(kTestedAfter<kKind>, at, rowsOf(), itself);
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(AddSquareParam)
            const double* rows = rowsOf();
            write(kTestedAfter<kKind>, at, [&](uint32_t i) { return Plain::Add(top[i], Powers::Square(rows[i])); });
        EXPRCALC_ROWS_END
        EXPRCALC_ROWS_STEP(AddCubeParam)
            writeCubes(kTestedAfter<kKind>, at, rowsOf(), addedToTop);
        EXPRCALC_ROWS_END
#define EXPRCALC_INLINE_ROWS(Form, ...)                                                        \
    EXPRCALC_ROWS_STEP(Form)                                                                   \
        write(kTestedAfter<kKind>, at, [&](uint32_t i) { return Plain::Form(below[i], top[i]); });                  \
    EXPRCALC_ROWS_END                                                                          \
    EXPRCALC_ROWS_STEP(Form##Param)                                                            \
        const double* rows = rowsOf();                                                         \
        write(kTestedAfter<kKind>, at, [&](uint32_t i) { return Plain::Form(top[i], rows[i]); });                   \
    EXPRCALC_ROWS_END                                                                          \
    EXPRCALC_ROWS_STEP(Form##Number)                                                           \
        write(kTestedAfter<kKind>, at, [&](uint32_t i) { return Plain::Form(top[i], value); });                     \
    EXPRCALC_ROWS_END                                                                          \
    EXPRCALC_ROWS_STEP(Form##ParamParam)                                                       \
        const double* rows = rowsOf();                                                         \
        const double* second = RowsOfSlot[step.Slot2];                                         \
        write(kTestedAfter<kKind>, at, [&](uint32_t i) { return Plain::Form(rows[i], second[i]); });                \
    EXPRCALC_ROWS_END
            EXPRCALC_INLINE_FORMS(EXPRCALC_INLINE_ROWS)
#undef EXPRCALC_INLINE_ROWS
#define EXPRCALC_INLINE_UNARY_ROWS(Form, ...)                                                  \
    EXPRCALC_ROWS_STEP(Form)                                                                   \
        write(kTestedAfter<kKind>, at, [&](uint32_t i) { return Plain::Form(top[i]); });                            \
    EXPRCALC_ROWS_END                                                                          \
    EXPRCALC_ROWS_STEP(Form##Param)                                                            \
        const double* rows = rowsOf();                                                         \
        write(kTestedAfter<kKind>, at, [&](uint32_t i) { return Plain::Form(rows[i]); });                           \
    EXPRCALC_ROWS_END
            EXPRCALC_INLINE_UNARY_FORMS(EXPRCALC_INLINE_UNARY_ROWS)
#undef EXPRCALC_INLINE_UNARY_ROWS
        // The values that may not have been tested, where the pass of one row tests them: a check step's top Slot
        // values, and those that the end tests, before any result is written (a result may lie over a column's
        // values, which the rows of a failed block read again). The end's loop ends by itself.
        case TStepKind::skCheck:
        case TStepKind::skEndTesting:
            testTop(static_cast<int32_t>(step.Slot));
            break;
        case TStepKind::skEndTestingTop:
            testTop(1);
            break;
        case TStepKind::skEnd:
            break;
        case TStepKind::skFail:
            return false;
        }
#undef EXPRCALC_ROWS_END
#undef EXPRCALC_ROWS_STEP
    }
    if (bad != 0) return false;
    // As Calculate: exactly one value is the result, and one within 1e-10 of zero is +0 (-0 too). A parameter
    // that is the result unchanged is read as the host gave it, so a signalling NaN is quieted as SetParamValue
    // would have stored it.
    if (program.FinalDepth != 1) {
        std::fill(Results, Results + Count, 0.0);
        return true;
    }
    // The compiler's magnitude, not the C library's fabs: 32-bit Windows headers make that an x87 instruction,
    // which no loop vectorizes.
    const double* result = in[0];
    for (uint32_t i = 0; i < Count; ++i)
        Results[i] = CalcMath::QuietedInLanes(CalcMath::Magnitude(result[i]) < kToleranceDouble ? 0.0 : result[i]);
    return true;
}
