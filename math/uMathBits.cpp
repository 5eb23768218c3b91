// The bit helpers' rare cases, out of line.
#include "uMathBits.h"

namespace CalcMath {

uint64_t QuietedSpecialBits(uint64_t bits) { return (bits & kMantissaMask) != 0 ? bits | kQuietBit : bits; }

}  // namespace CalcMath
