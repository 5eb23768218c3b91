// The power's own exponential: e^(hi + lo), the tail of y log x folded in, rounded once from a value within about
// 2^-62 relative, from a table of 2^(j/128) and a short polynomial. The table and the polynomial come from
// tools/mathcheck/coefficients.py (print_power_tables).
#ifndef EXPRCALC_UMATHPOWEXP_H
#define EXPRCALC_UMATHPOWEXP_H

#include <cstdint>
#include <iterator>

#include "uMathBits.h"
#include "uMathPowBits.h"
#include "uMathRoutines.h"

namespace CalcMath {

// 2^(j/128) = s (1 + tail): the relative tail, and the bits of s less j 2^45, so that adding k 2^45 for
// k = 128 n + j gives the bits of 2^n s.
struct TPowExpEntry {
    double tail;
    uint64_t scaleBits;
};
inline constexpr TPowExpEntry kPowExpTable[] = {
    {0.0, 0x3FF0000000000000},
    {0x1.b3b4f1a88bf6ep-54, 0x3FEFF63DA9FB3335},
    {-0x1.160139cd8dc5dp-56, 0x3FEFEC9A3E778061},
    {-0x1.05e7a108766d1p-54, 0x3FEFE315E86E7F85},
    {0x1.cd2523567f613p-55, 0x3FEFD9B0D3158574},
    {-0x1.bce8023f98efap-55, 0x3FEFD06B29DDF6DE},
    {0x1.0f74e61e6c861p-57, 0x3FEFC74518759BC8},
    {0x1.0a3e45b33d399p-54, 0x3FEFBE3ECAC6F383},
    {0x1.79aa65d837b6dp-54, 0x3FEFB5586CF9890F},
    {0x1.eb51a92fdeffcp-55, 0x3FEFAC922B7247F7},
    {0x1.ebe3d702f9cd1p-60, 0x3FEFA3EC32D3D1A2},
    {-0x1.a033489906e0bp-57, 0x3FEF9B66AFFED31B},
    {-0x1.556522a2fbd0ep-54, 0x3FEF9301D0125B51},
    {-0x1.080ef8c4eea55p-58, 0x3FEF8ABDC06C31CC},
    {-0x1.1c923b9d5f416p-54, 0x3FEF829AAEA92DE0},
    {0x1.0d3e3e95c55afp-55, 0x3FEF7A98C8A58E51},
    {-0x1.01b15eaa59348p-55, 0x3FEF72B83C7D517B},
    {-0x1.f1ff055de323dp-55, 0x3FEF6AF9388C8DEA},
    {0x1.b898c3f1353bfp-55, 0x3FEF635BEB6FCB75},
    {-0x1.6d99c7611eb26p-54, 0x3FEF5BE084045CD4},
    {0x1.aecf73e3a2f60p-54, 0x3FEF54873168B9AA},
    {-0x1.fe782cb86389dp-55, 0x3FEF4D5022FCD91D},
    {0x1.a6f4144a6c38dp-55, 0x3FEF463B88628CD6},
    {0x1.07a05b0e4047dp-55, 0x3FEF3F49917DDC96},
    {0x1.68efde3a8a894p-54, 0x3FEF387A6E756238},
    {0x1.75e18f274487dp-55, 0x3FEF31CE4FB2A63F},
    {0x1.0472b981fe7f2p-55, 0x3FEF2B4565E27CDD},
    {-0x1.6b87b3f71085ep-54, 0x3FEF24DFE1F56381},
    {0x1.2f7e16d09ab31p-55, 0x3FEF1E9DF51FDEE1},
    {-0x1.d219b1a6fbffap-60, 0x3FEF187FD0DAD990},
    {0x1.b3782720c0ab4p-55, 0x3FEF1285A6E4030B},
    {0x1.e149289cecb8fp-57, 0x3FEF0CAFA93E2F56},
    {0x1.34d754db0abb6p-55, 0x3FEF06FE0A31B715},
    {0x1.64201e2ac744cp-55, 0x3FEF0170FC4CD831},
    {0x1.fdd395dd3f84ap-55, 0x3FEEFC08B26416FF},
    {-0x1.6a3803b8e5b04p-55, 0x3FEEF6C55F929FF1},
    {-0x1.24aedcc4b5068p-54, 0x3FEEF1A7373AA9CB},
    {-0x1.907f81b512d8ep-54, 0x3FEEECAE6D05D866},
    {-0x1.1d1e83e9436d2p-56, 0x3FEEE7DB34E59FF7},
    {-0x1.91919b3ce1b15p-54, 0x3FEEE32DC313A8E5},
    {0x1.59f48a72a4c6dp-55, 0x3FEEDEA64C123422},
    {-0x1.312607a28698ap-54, 0x3FEEDA4504AC801C},
    {-0x1.8a78f4817895bp-58, 0x3FEED60A21F72E2A},
    {-0x1.c2c9b67499a1bp-56, 0x3FEED1F5D950A897},
    {0x1.363ed60c2ac11p-59, 0x3FEECE086061892D},
    {0x1.666093b0664efp-54, 0x3FEECA41ED1D0057},
    {0x1.ecce1daa10379p-57, 0x3FEEC6A2B5C13CD0},
    {0x1.3ff8e3f0f1230p-54, 0x3FEEC32AF0D7D3DE},
    {0x1.690cebb7aafb0p-56, 0x3FEEBFDAD5362A27},
    {0x1.31dbdeb54e077p-54, 0x3FEEBCB299FDDD0D},
    {-0x1.f94340071a38ep-55, 0x3FEEB9B2769D2CA7},
    {-0x1.7deccdc93a349p-55, 0x3FEEB6DAA2CF6642},
    {-0x1.8dec6bd0f385fp-56, 0x3FEEB42B569D4F82},
    {-0x1.61246ec7b5cf6p-55, 0x3FEEB1A4CA5D920F},
    {0x1.3350518fdd78ep-54, 0x3FEEAF4736B527DA},
    {0x1.b98b72f8a9b05p-56, 0x3FEEAD12D497C7FD},
    {0x1.063e1e21c5409p-54, 0x3FEEAB07DD485429},
    {0x1.4c7855019c6eap-60, 0x3FEEA9268A5946B7},
    {0x1.432e62b64c035p-54, 0x3FEEA76F15AD2148},
    {-0x1.ce44a6199769fp-55, 0x3FEEA5E1B976DC09},
    {-0x1.c33c53bef4da8p-55, 0x3FEEA47EB03A5585},
    {-0x1.45378892be9aep-55, 0x3FEEA34634CCC320},
    {-0x1.3cedd78565858p-54, 0x3FEEA23882552225},
    {0x1.710aa807e1964p-58, 0x3FEEA155D44CA973},
    {-0x1.3b3efbf5e2228p-54, 0x3FEEA09E667F3BCD},
    {-0x1.a12ad8734b982p-57, 0x3FEEA012750BDABF},
    {-0x1.367efb86da9eep-57, 0x3FEE9FB23C651A2F},
    {-0x1.0dc3d54e08851p-55, 0x3FEE9F7DF9519484},
    {-0x1.81f647e5a3ecfp-56, 0x3FEE9F75E8EC5F74},
    {-0x1.6ee4ac08b7db0p-55, 0x3FEE9F9A48A58174},
    {-0x1.619321e55e68ap-55, 0x3FEE9FEB564267C9},
    {0x1.09ccb5e09d4d3p-54, 0x3FEEA0694FDE5D3F},
    {-0x1.b32dcb94da51dp-56, 0x3FEEA11473EB0187},
    {0x1.4ecfd5467c06bp-54, 0x3FEEA1ED0130C132},
    {0x1.5ebe1abd66c55p-57, 0x3FEEA2F336CF4E62},
    {-0x1.8a1c52fb3cf42p-55, 0x3FEEA427543E1A12},
    {-0x1.369b6f13b3734p-54, 0x3FEEA589994CCE13},
    {-0x1.05e843a19ff1ep-55, 0x3FEEA71A4623C7AD},
    {-0x1.4d450d872576ep-54, 0x3FEEA8D99B4492ED},
    {0x1.0ad675b0e8a00p-54, 0x3FEEAAC7D98A6699},
    {0x1.db72fc1f0eab4p-55, 0x3FEEACE5422AA0DB},
    {-0x1.5b6609cc5e7ffp-57, 0x3FEEAF3216B5448C},
    {0x1.bf68359f35f44p-56, 0x3FEEB1AE99157736},
    {-0x1.3091fa71e3d83p-54, 0x3FEEB45B0B91FFC6},
    {-0x1.da9b88b6c1e29p-58, 0x3FEEB737B0CDC5E5},
    {-0x1.c23f97c90b959p-57, 0x3FEEBA44CBC8520F},
    {-0x1.2434322f4f9aap-54, 0x3FEEBD829FDE4E50},
    {-0x1.5ca6cd7668e4bp-55, 0x3FEEC0F170CA07BA},
    {0x1.1affc2b91ce27p-56, 0x3FEEC49182A3F090},
    {0x1.dd235e10a73bbp-57, 0x3FEEC86319E32323},
    {-0x1.7c50422622263p-55, 0x3FEECC667B5DE565},
    {0x1.b1c86e3e231d5p-55, 0x3FEED09BEC4A2D33},
    {-0x1.1bbd1d3bcbb15p-54, 0x3FEED503B23E255D},
    {0x1.0cc319cee31d2p-54, 0x3FEED99E1330B358},
    {0x1.469846e735ab3p-55, 0x3FEEDE6B5579FDBF},
    {-0x1.2dfcd978e9db4p-55, 0x3FEEE36BBFD3F37A},
    {0x1.c1a7792cb3387p-55, 0x3FEEE89F995AD3AD},
    {-0x1.07b8f4ad1d9fap-54, 0x3FEEEE07298DB666},
    {-0x1.5c3d956dcaebap-58, 0x3FEEF3A2B84F15FB},
    {-0x1.0a40e3da6f640p-54, 0x3FEEF9728DE5593A},
    {-0x1.8d6f438ad9334p-57, 0x3FEEFF76F2FB5E47},
    {-0x1.1eee26b588a35p-54, 0x3FEF05B030A1064A},
    {0x1.4ffd70a5fddcdp-56, 0x3FEF0C1E904BC1D2},
    {-0x1.1bdfbfa9298acp-54, 0x3FEF12C25BD71E09},
    {0x1.36eae30af0cb3p-56, 0x3FEF199BDD85529C},
    {0x1.ee3325c9ffd94p-55, 0x3FEF20AB5FFFD07A},
    {0x1.4e08fd10959acp-55, 0x3FEF27F12E57D14B},
    {0x1.3cdaf384e1a67p-57, 0x3FEF2F6D9406E7B5},
    {0x1.76b2c6c921968p-57, 0x3FEF3720DCEF9069},
    {-0x1.08a1883ccb5d2p-55, 0x3FEF3F0B555DC3FA},
    {-0x1.fad5d3ffffa6fp-55, 0x3FEF472D4A07897C},
    {-0x1.00dae3875a949p-54, 0x3FEF4F87080D89F2},
    {0x1.4a385a63d07a7p-56, 0x3FEF5818DCFBA487},
    {-0x1.2919e2040220fp-55, 0x3FEF60E316C98398},
    {0x1.e5a50d5c192acp-55, 0x3FEF69E603DB3285},
    {0x1.43a59ac016b4bp-55, 0x3FEF7321F301B460},
    {-0x1.2d52107b43e1fp-55, 0x3FEF7C97337B9B5F},
    {-0x1.92ab93b470dc9p-55, 0x3FEF864614F5A129},
    {0x1.4b604603a88d3p-56, 0x3FEF902EE78B3FF6},
    {0x1.3c5ec519d7271p-55, 0x3FEF9A51FBC74C83},
    {-0x1.ff7128fd391f0p-55, 0x3FEFA4AFA2A490DA},
    {-0x1.dae98e223747dp-55, 0x3FEFAF482D8E67F1},
    {0x1.ec3bc41aa2008p-55, 0x3FEFBA1BEE615A27},
    {0x1.42b94c3a9eb32p-55, 0x3FEFC52B376BBA97},
    {0x1.a64a931d185eep-55, 0x3FEFD0765B6E4540},
    {-0x1.e37bae43be3edp-55, 0x3FEFDBFDAD9CBE14},
    {0x1.7893b4d91cd9dp-56, 0x3FEFE7C1819E90D8},
    {0x1.305c14160cc89p-58, 0x3FEFF3C22B8F71F1},
};
inline constexpr int kPowExpTableBits = 7;
static_assert(std::size(kPowExpTable) == 1u << kPowExpTableBits);
inline constexpr double kPowExpStepsPerUnit = 0x1.71547652b82fep+7;  // 128 / ln2
// ln2 / 128 with a head of 35 bits: k times it is exact for |k| < 2^18, that is for |y log x| < 1024.
inline constexpr double kPowExpStepHi = 0x1.62e42fef80000p-8;
inline constexpr double kPowExpStepLo = 0x1.1cf79abc9e3b4p-43;
// e^r = 1 + r + r^2 Q(r): minimax on |r| <= ln2/256 (a hair more) plus the largest tail, within 2^-63.5.
inline constexpr double kPowExpTail[] = {
    0x1.fffffffffff49p-2, 0x1.5555555555484p-3, 0x1.55555b08ebfe0p-5, 0x1.111115f4247d3p-7,
};

// hi + lo = k ln2/128 + r, |r| <= ln2/256 (a hair more), and e^(hi + lo) = 2^(k/128) e^r = s (1 + tail) e^r:
// `sum` is tail + e^r - 1, `scale` is s, its bits wrapped past the exponent's range where |hi| >= 512.
struct TPowExpReduction {
    double sum;
    double scale;
    int32_t k;
};

// tail + e^r - 1 for hi + lo = dk ln2/128 + r, for a double or for lanes.
template <class T>
[[gnu::always_inline]] inline T PowExpSum(T hi, T lo, T dk, T tail) {
    const T r = (hi - dk * kPowExpStepHi) + (lo - dk * kPowExpStepLo);  // the first difference exact
    const T r2 = r * r;
    return (tail + r) + r2 * (kPowExpTail[0] + r * kPowExpTail[1]) + r2 * r2 * (kPowExpTail[2] + r * kPowExpTail[3]);
}

[[gnu::always_inline]] inline TPowExpReduction ReducePowExp(double hi, double lo) {
    constexpr double kShifter = 0x1.8p52;  // the sum rounds to an integer, held in its low bits
    const double shifted = hi * kPowExpStepsPerUnit + kShifter;
    const double dk = shifted - kShifter;
    const int32_t k = static_cast<int32_t>(static_cast<uint32_t>(BitsOf(shifted)));
    const TPowExpEntry& t = kPowExpTable[k & ((1 << kPowExpTableBits) - 1)];
    return {PowExpSum(hi, lo, dk, t.tail), WithBitsAdded(t.scaleBits, shifted, 52 - kPowExpTableBits), k};
}

// e^(hi + lo) for |hi| >= 512: the results near and beyond the ends of the range, and below it.
inline constexpr double kPowExpLarge = 512.0;
EXPRCALC_MATH_CALL TMathResult PowExpAtTheEnds(double hi, double lo);

// e^(hi + lo) for |lo| <= 2^-15 and |hi| below 2^63 (a NaN neither). A tiny hi needs no case of its own: k is 0,
// and 1 + sum rounds to 1 (a subnormal r^2 raises only underflow, which is no fault).
[[gnu::always_inline]] inline double PowExp(double hi, double lo) {
    if (!(Magnitude(hi) < kPowExpLarge)) [[unlikely]] return PowExpAtTheEnds(hi, lo);
    const TPowExpReduction e = ReducePowExp(hi, lo);
    return e.scale + e.scale * e.sum;
}

}  // namespace CalcMath

#endif
