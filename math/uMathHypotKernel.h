// hypot's correction of its root, for a double or for lanes of doubles (uMathLanes.h): one source, so that both
// forms make the same operations in the same order.
#ifndef EXPRCALC_UMATHHYPOTKERNEL_H
#define EXPRCALC_UMATHHYPOTKERNEL_H

#include <type_traits>

namespace CalcMath {

// Outside this range of the larger operand its square would overflow or lose bits below DBL_MIN.
inline constexpr double kLargeOperand = 0x1p500;
inline constexpr double kSmallOperand = 0x1p-500;

// h = sqrt(x^2 + y^2) rounded, then h - (h^2 - x^2 - y^2) / 2h, for kSmallOperand <= x <= kLargeOperand, 0 <= y <=
// x. The residue is written around d = h - x or h - y, whichever is exact and small (Sterbenz), so that the large
// terms of x^2 and y^2 cancel within the exact differences, and only terms of the residue's size are rounded. `near`
// is h <= 2y: a double's choice, or each lane's (both residues are finite for every such x and y).
template <class T, class TChoice>
[[gnu::always_inline]] inline T CorrectedHypot(T x, T y, T h, TChoice near) {
    // y comparable to x: h - y is exact, and h^2 - x^2 - y^2 = x (2d - x) + (d - 2 (x - y)) d.
    const T dy = h - y;
    const T nearResidue = x * (2.0 * dy - x) + (dy - 2.0 * (x - y)) * dy;
    // y small beside x: h - x is exact, and h^2 - x^2 - y^2 = 2d (x - 2y) + (4d - y) y + d^2.
    const T dx = h - x;
    const T farResidue = 2.0 * dx * (x - 2.0 * y) + ((4.0 * dx - y) * y + dx * dx);
    T residue;
    if constexpr (std::is_same_v<TChoice, bool>) residue = near ? nearResidue : farResidue;
    else residue = Select(near, nearResidue, farResidue);
    return h - residue / (2.0 * h);
}

}  // namespace CalcMath

#endif
