// Payne-Hanek reduction, for the arguments beyond Cody-Waite's range. The bits of 2/pi come from
// tools/mathcheck/coefficients.py.
#include "uMathReduction.h"

#include <bit>
#include <cfloat>
#include <cstdint>
#include <iterator>

namespace CalcMath {

namespace {

// 2/pi to 1280 bits, 32 a word, the binary point before the first.
constexpr uint32_t kTwoOverPiBits[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041, 0xFE5163AB, 0xDEBBC561,
    0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C, 0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484,
    0xE99C7026, 0xB45F7E41, 0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D, 0x7527BAC7, 0xEBE5F17B,
    0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08, 0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D,
};
// Words of 2/pi multiplied with the mantissa. With the leading zeros of the fraction that a double can produce
// (at most about 62) this leaves well over 106 significant bits.
constexpr int kWindowWords = 8;
constexpr int kLargestExponent = DBL_MAX_EXP - 1 - 52;  // DBL_MAX = (2^53 - 1) 2^971
constexpr int FirstWordFor(int exponent) { return exponent <= 1 ? 0 : (exponent - 2) / 32; }
static_assert(FirstWordFor(kLargestExponent) + kWindowWords <= static_cast<int>(std::size(kTwoOverPiBits)));

// A fixed-point number of 32-bit limbs, least significant first.
class TFixedPoint {
public:
    static constexpr int kLimbs = kWindowWords + 3;

    void addAt(int limb, uint64_t value) {
        for (int i = limb; value != 0; ++i) {
            const uint64_t sum = FLimbs[i] + (value & 0xFFFFFFFF);
            FLimbs[i] = static_cast<uint32_t>(sum);
            value = (value >> 32) + (sum >> 32);
        }
    }

    bool bit(int position) const { return (limb(position >> 5) >> (position & 31)) & 1; }

    // The 64 bits from `low` up; bits below 0 read as zero.
    uint64_t bitsFrom(int low) const {
        const int first = low >= 0 ? low / 32 : -((31 - low) / 32);
        const int shift = low - 32 * first;
        const uint64_t word = limb(first) | (uint64_t{limb(first + 1)} << 32);
        return shift == 0 ? word : (word >> shift) | (uint64_t{limb(first + 2)} << (64 - shift));
    }

    // The number modulo 2^bits, negated (two's complement).
    void negateBelow(int bits) {
        uint64_t carry = 1;
        for (uint32_t& l : FLimbs) {
            const uint64_t sum = uint64_t{static_cast<uint32_t>(~l)} + carry;
            l = static_cast<uint32_t>(sum);
            carry = sum >> 32;
        }
        keepBelow(bits);
    }

    void keepBelow(int bits) {
        for (int i = 0; i < kLimbs; ++i) {
            if (32 * i >= bits) FLimbs[i] = 0;
            else if (32 * (i + 1) > bits) FLimbs[i] &= (uint32_t{1} << (bits - 32 * i)) - 1;
        }
    }

    // Position of the highest set bit, -1 if none.
    int highestBit() const {
        for (int i = kLimbs - 1; i >= 0; --i)
            if (FLimbs[i] != 0) return 32 * i + 31 - std::countl_zero(FLimbs[i]);
        return -1;
    }

private:
    uint32_t limb(int i) const { return i >= 0 && i < kLimbs ? FLimbs[i] : 0; }

    uint32_t FLimbs[kLimbs] = {};
};

// v < 2^53 as a double, from two halves that convert exactly: a 32-bit x86 converts a 64-bit integer only with
// x87 instructions.
double ExactDouble(uint64_t v) {
    const auto high = static_cast<int32_t>(v >> 26);
    const auto low = static_cast<int32_t>(v & ((uint64_t{1} << 26) - 1));
    return static_cast<double>(high) * 0x1p26 + static_cast<double>(low);
}

// Payne-Hanek: |x| 2/pi modulo 4 from the exact product of the mantissa with the bits of 2/pi that matter
// (earlier bits only add whole turns), then the fraction times pi/2 at double length.
}  // namespace

TQuarterTurns ReduceLarge(double x) {
    const uint64_t bits = BitsOf(x);
    const uint64_t mantissa = (bits & kMantissaMask) | (kMantissaMask + 1);
    const int exponent = BiasedExponentOf(x) - kExponentBias - 52;  // |x| = mantissa 2^exponent
    const int first = FirstWordFor(exponent);

    TFixedPoint product;
    for (int k = 0; k < kWindowWords; ++k) {
        const uint64_t word = kTwoOverPiBits[first + k];
        product.addAt(kWindowWords - 1 - k, (mantissa & 0xFFFFFFFF) * word);
        product.addAt(kWindowWords - k, (mantissa >> 32) * word);
    }
    // The product's unit in the last place is 2^(exponent - 32 (first + kWindowWords)) quarter turns.
    const int point = 32 * (first + kWindowWords) - exponent;
    int n = product.bit(point) + 2 * product.bit(point + 1);
    const bool roundedUp = product.bit(point - 1);
    if (roundedUp) {
        ++n;
        product.negateBelow(point);
    } else {
        product.keepBelow(point);
    }

    const int top = product.highestBit();
    TDouble2 r = {0.0, 0.0};
    if (top >= 0) {
        const uint64_t lead = product.bitsFrom(top - 63);
        const uint64_t next = product.bitsFrom(top - 127);
        const double fractionHi = ExactDouble(lead >> 11) * TwoTo(top - 52 - point);
        const double fractionLo = ExactDouble(((lead & 0x7FF) << 42) | (next >> 22)) * TwoTo(top - 105 - point);
        const TDouble2 p = TwoProduct(fractionHi, kHalfPi.hi);
        r = FastTwoSum(p.hi, p.lo + (fractionHi * kHalfPi.lo + fractionLo * kHalfPi.hi));
    }
    if (roundedUp) r = {-r.hi, -r.lo};
    if (x < 0) return {-n, {-r.hi, -r.lo}};
    return {n, r};
}


}  // namespace CalcMath
