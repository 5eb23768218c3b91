// The executor's pass over a block of rows: each step over every row of the block, with the checks deferred as in
// the common pass and the same row functions, so that a row's value is bit for bit the one its own evaluation
// gives. A row where a value was not finite is only marked; its own evaluation decides it.
#include <algorithm>
#include <cmath>

#include "uCalculatorExecutor.h"

namespace {

constexpr TFaultCheck kDeferred = TFaultCheck::fcDeferred;

// A value that is not finite marks its row; written without a branch, so that the loop is vectorized.
inline void MarkNotFinite(const double* values, uint32_t count, uint8_t* suspect) {
    for (uint32_t i = 0; i < count; ++i) suspect[i] |= static_cast<uint8_t>(!(std::fabs(values[i]) <= 0x1.fffffffffffffp1023));
}

template <double (*kForm)(double, double)>
inline void ApplyRows(double* a, const double* b, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) a[i] = kForm(a[i], b[i]);
}

template <double (*kForm)(double, double)>
inline void ApplyRowsToNumber(double* a, double b, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) a[i] = kForm(a[i], b);
}

}  // namespace

void TExecutor::ReserveRows(const TProgram& program) {
    const size_t levels = static_cast<size_t>(program.MaxDepth > 1 ? program.MaxDepth : 1);
    if (FBlockOperands.size() < levels * kRowBlock) FBlockOperands.resize(levels * kRowBlock);
}

void TExecutor::RunBlock(const TProgram& program, const double* const* RowsOfSlot, uint32_t Count, double* Results,
                         uint8_t* Suspect) {
    std::fill(Suspect, Suspect + Count, uint8_t{0});
    double* const levels = FBlockOperands.data();
    const auto level = [levels](int32_t depth) { return levels + static_cast<size_t>(depth) * kRowBlock; };
    int32_t depth = 0;  // levels in use; the top is level(depth - 1)
    for (const TStep& step : program.Steps) {
        double* top = depth > 0 ? level(depth - 1) : nullptr;
        switch (step.Kind) {
        case TStepKind::skNumber:
            std::fill(level(depth), level(depth) + Count, step.Value);
            ++depth;
            continue;
        case TStepKind::skParam:
            std::copy(RowsOfSlot[step.Slot], RowsOfSlot[step.Slot] + Count, level(depth));
            ++depth;
            continue;  // a push is never checked: a value that is not finite is an operand, not a fault
        case TStepKind::skUnary:
            for (uint32_t i = 0; i < Count; ++i) top[i] = step.Unary(top[i], kDeferred);
            break;
        case TStepKind::skUnaryParam: {
            top = level(depth++);
            const double* rows = RowsOfSlot[step.Slot];
            for (uint32_t i = 0; i < Count; ++i) top[i] = step.Unary(rows[i], kDeferred);
            break;
        }
        case TStepKind::skBinary: {
            double* a = level(depth - 2);
            for (uint32_t i = 0; i < Count; ++i) a[i] = step.Binary(a[i], top[i], kDeferred);
            --depth;
            top = a;
            break;
        }
        case TStepKind::skBinaryParam: {
            const double* rows = RowsOfSlot[step.Slot];
            for (uint32_t i = 0; i < Count; ++i) top[i] = step.Binary(top[i], rows[i], kDeferred);
            break;
        }
        case TStepKind::skBinaryNumber:
            for (uint32_t i = 0; i < Count; ++i) top[i] = step.Binary(top[i], step.Value, kDeferred);
            break;
        case TStepKind::skSquare:
            for (uint32_t i = 0; i < Count; ++i) top[i] = Powers::Square(top[i]);
            break;
#define EXPRCALC_INLINE_ROWS(Form)                                      \
    case TStepKind::sk##Form:                                           \
        ApplyRows<Plain::Form>(level(depth - 2), top, Count);           \
        --depth;                                                        \
        top = level(depth - 1);                                         \
        break;                                                          \
    case TStepKind::sk##Form##Param:                                    \
        ApplyRows<Plain::Form>(top, RowsOfSlot[step.Slot], Count);      \
        break;                                                          \
    case TStepKind::sk##Form##Number:                                   \
        ApplyRowsToNumber<Plain::Form>(top, step.Value, Count);         \
        break;
            EXPRCALC_INLINE_FORMS(EXPRCALC_INLINE_ROWS)
#undef EXPRCALC_INLINE_ROWS
        case TStepKind::skFail:
            std::fill(Suspect, Suspect + Count, uint8_t{1});
            return;
        }
        MarkNotFinite(level(depth - 1), Count, Suspect);
    }
    if (program.FinalDepth == 1)
        std::copy(level(0), level(0) + Count, Results);
    else
        std::fill(Results, Results + Count, 0.0);
}
