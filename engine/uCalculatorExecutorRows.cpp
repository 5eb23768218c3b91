// The executor's pass over a block of rows: each step over every row of the block, with the checks deferred as in
// the common pass and the same row functions, so that a row's value is bit for bit the one its own evaluation
// gives. A block where any value was not finite, or a step failed, is only reported: its rows are then evaluated
// one by one, which decides each of them exactly as Calculate would.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "uCalculatorExecutor.h"

namespace {

constexpr TFaultCheck kDeferred = TFaultCheck::fcDeferred;
// The sign bit when v is not finite (its exponent all ones: adding one to the exponent carries into the sign),
// else 0: integer arithmetic raises no flag and lets the loops below stay vectorized.
inline uint64_t NotFinite(double v) {
    constexpr uint64_t kExponent = uint64_t{0x7FF} << 52, kOneInExponent = uint64_t{1} << 52;
    return ((std::bit_cast<uint64_t>(v) & kExponent) + kOneInExponent) & (uint64_t{1} << 63);
}

// Each loop below computes and checks in one pass, so that it stays one vectorized loop.
template <class TCompute>
inline uint64_t ForEachRow(double* out, uint32_t count, TCompute compute) {
    uint64_t bad = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const double value = compute(i);
        out[i] = value;
        bad |= NotFinite(value);
    }
    return bad;
}

}  // namespace

void TExecutor::ReserveRows(const TProgram& program) {
    const size_t levels = static_cast<size_t>(program.MaxDepth > 1 ? program.MaxDepth : 1);
    if (FBlockOperands.size() < levels * kRowBlock) FBlockOperands.resize(levels * kRowBlock);
}

bool TExecutor::RunBlock(const TProgram& program, const double* const* RowsOfSlot, uint32_t Count,
                         double* Results) {
    double* const levels = FBlockOperands.data();
    const auto level = [levels](int32_t depth) { return levels + static_cast<size_t>(depth) * kRowBlock; };
    int32_t depth = 0;  // levels in use; the top is level(depth - 1)
    uint64_t bad = 0;
    for (const TStep& step : program.Steps) {
        double* const top = depth > 0 ? level(depth - 1) : nullptr;
        const double* const rows = step.Kind == TStepKind::skFail ? nullptr : RowsOfSlot[step.Slot];
        const double value = step.Value;
        switch (step.Kind) {
        case TStepKind::skNumber:
            std::fill(level(depth), level(depth) + Count, value);
            ++depth;
            break;
        // A push is never checked: a value that is not finite is an operand, not a fault.
        case TStepKind::skParam:
            std::copy(rows, rows + Count, level(depth));
            ++depth;
            break;
        case TStepKind::skUnary:
            bad |= ForEachRow(top, Count, [&](uint32_t i) { return step.Unary(top[i], kDeferred); });
            break;
        case TStepKind::skUnaryParam:
            bad |= ForEachRow(level(depth++), Count, [&](uint32_t i) { return step.Unary(rows[i], kDeferred); });
            break;
        case TStepKind::skBinary: {
            double* a = level(depth - 2);
            bad |= ForEachRow(a, Count, [&](uint32_t i) { return step.Binary(a[i], top[i], kDeferred); });
            --depth;
            break;
        }
        case TStepKind::skBinaryParam:
            bad |= ForEachRow(top, Count, [&](uint32_t i) { return step.Binary(top[i], rows[i], kDeferred); });
            break;
        case TStepKind::skBinaryNumber:
            bad |= ForEachRow(top, Count, [&](uint32_t i) { return step.Binary(top[i], value, kDeferred); });
            break;
        case TStepKind::skSquare:
            bad |= ForEachRow(top, Count, [&](uint32_t i) { return Powers::Square(top[i]); });
            break;
#define EXPRCALC_INLINE_ROWS(Form)                                                                  \
    case TStepKind::sk##Form: {                                                                     \
        double* a = level(depth - 2);                                                               \
        bad |= ForEachRow(a, Count, [&](uint32_t i) { return Plain::Form(a[i], top[i]); });         \
        --depth;                                                                                    \
        break;                                                                                      \
    }                                                                                               \
    case TStepKind::sk##Form##Param:                                                                \
        bad |= ForEachRow(top, Count, [&](uint32_t i) { return Plain::Form(top[i], rows[i]); });    \
        break;                                                                                      \
    case TStepKind::sk##Form##Number:                                                               \
        bad |= ForEachRow(top, Count, [&](uint32_t i) { return Plain::Form(top[i], value); });      \
        break;
            EXPRCALC_INLINE_FORMS(EXPRCALC_INLINE_ROWS)
#undef EXPRCALC_INLINE_ROWS
        case TStepKind::skFail:
            return false;
        }
    }
    if (bad != 0) return false;
    // As Calculate: exactly one value is the result, and one within 1e-10 of zero is +0 (-0 too).
    if (program.FinalDepth != 1) {
        std::fill(Results, Results + Count, 0.0);
        return true;
    }
    const double* result = level(0);
    for (uint32_t i = 0; i < Count; ++i) Results[i] = std::fabs(result[i]) < kToleranceDouble ? 0.0 : result[i];
    return true;
}
