// The NaN of a routine of two operands: the first operand's if it is a NaN, else the second's, quieted, its sign
// and payload kept, and invalid only for a signaling one. The same test runs on Linux and, cross-built with the
// DLL's math, under Wine, where a plain sum of two NaNs gave the other operand's.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdint>

#include "uMathRoutines.h"

namespace {

constexpr uint64_t kQuietA = 0x7FF8000000000123;
constexpr uint64_t kQuietB = 0xFFF8000000000456;  // negative, another payload
constexpr uint64_t kSignalingA = 0x7FF4000000000789;
constexpr uint64_t kSignalingAQuieted = 0x7FFC000000000789;
constexpr uint64_t kSignalingB = 0xFFF0000000000ABC;
constexpr uint64_t kSignalingBQuieted = 0xFFF8000000000ABC;
constexpr uint64_t kTwo = 0x4000000000000000;
constexpr uint64_t kMagnitude = ~(uint64_t{1} << 63);

struct TNaNCase {
    const char* call;
    double (*routine)(double, double);
    uint64_t x, y, result;
    bool invalid;
};

double Pow(double x, double y) { return CalcMath::Pow(x, y); }
double Hypot(double x, double y) { return CalcMath::Hypot(x, y); }

// Hypot answers with the magnitude of a quiet NaN, a signaling one quieted as it is.
const TNaNCase kNaNCases[] = {
    {"Pow(qNaN a, qNaN b)", Pow, kQuietA, kQuietB, kQuietA, false},
    {"Pow(qNaN b, qNaN a)", Pow, kQuietB, kQuietA, kQuietB, false},
    {"Pow(sNaN a, qNaN b)", Pow, kSignalingA, kQuietB, kSignalingAQuieted, true},
    {"Pow(qNaN a, sNaN b)", Pow, kQuietA, kSignalingB, kQuietA, true},
    {"Pow(sNaN b, sNaN a)", Pow, kSignalingB, kSignalingA, kSignalingBQuieted, true},
    {"Pow(2, qNaN b)", Pow, kTwo, kQuietB, kQuietB, false},
    {"Pow(sNaN b, 2)", Pow, kSignalingB, kTwo, kSignalingBQuieted, true},
    {"Hypot(qNaN b, qNaN a)", Hypot, kQuietB, kQuietA, kQuietB & kMagnitude, false},
    {"Hypot(qNaN a, qNaN b)", Hypot, kQuietA, kQuietB, kQuietA, false},
    {"Hypot(qNaN a, sNaN b)", Hypot, kQuietA, kSignalingB, kQuietA, true},
    {"Hypot(sNaN b, qNaN a)", Hypot, kSignalingB, kQuietA, kSignalingBQuieted, true},
    {"Hypot(2, qNaN b)", Hypot, kTwo, kQuietB, kQuietB & kMagnitude, false},
};

TEST(MathNaNOperands, TheFirstNaNOperandGivesTheResultQuieted) {
    for (const TNaNCase& c : kNaNCases) {
        SCOPED_TRACE(c.call);
        std::feclearexcept(FE_ALL_EXCEPT);
        const double result = c.routine(std::bit_cast<double>(c.x), std::bit_cast<double>(c.y));
        const bool invalid = std::fetestexcept(FE_INVALID) != 0;
        EXPECT_EQ(std::bit_cast<uint64_t>(result), c.result) << std::hex << std::bit_cast<uint64_t>(result);
        EXPECT_EQ(invalid, c.invalid);
    }
}

}  // namespace
