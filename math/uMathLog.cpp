// The logarithm at double length, the tests' reference for the plain one, and the natural, binary and decimal
// logarithms, which answer from the plain kernel of uMathLogKernel.h. The tables and the constants come
// from tools/mathcheck/coefficients.py.
#include "uMathLog.h"

#include <cstdint>
#include <iterator>

#include "uMathLogKernel.h"
#include "uMathPolynomial.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// log x = k ln2 + log c + log(1 + r): x = 2^k z with z in [0.6875, 1.375), c the centre of one of 128 subintervals
// of z (width 2^-8 below 1, 2^-7 above, c = 1 for the two next to 1), r = z/c - 1 with |r| < 2^-7. Each entry
// holds 1/c to 26 significant bits, so that z/c - 1 is exact at double length, and log c at double length.
struct TLogEntry {
    // r is formed from this rounded inverse, so log must be the logarithm of exactly its
    // reciprocal. The two fields have to be regenerated together, since a more exact inverse
    // beside an old log would shift every result in that subinterval.
    double inverse;
    TDouble2 log;
};
// The position in the table is the subinterval, so the order is fixed. Entries 0 to 79 start at
// 0.6875 + i/256 and entries 80 to 127 at 1 + (i - 80)/128. Entries 79 and 80 meet at 1; with
// inverse 1 and log 0 they make r simply z - 1, so that near x = 1 no table value has to cancel
// against another and the small result keeps its relative accuracy.
constexpr TLogEntry kLogTable[] = {
    {0x1.734f0c0000000p+0, {-0x1.7cc7f6f346a0cp-2, 0x1.638033ae992aep-60}},
    {0x1.7137868000000p+0, {-0x1.76feebc047173p-2, 0x1.462b3fde0384cp-57}},
    {0x1.6f26010000000p+0, {-0x1.713e326e6a179p-2, 0x1.4e87a2b8fd031p-56}},
    {0x1.6d1a620000000p+0, {-0x1.6b85b3abfa3fap-2, -0x1.a40d332ff2a3fp-57}},
    {0x1.6b14908000000p+0, {-0x1.65d5585dce00ap-2, -0x1.9ee4b6d265417p-57}},
    {0x1.6914738000000p+0, {-0x1.602d083c091ecp-2, 0x1.f8ea484f18165p-56}},
    {0x1.6719f30000000p+0, {-0x1.5a8caca9edf9fp-2, 0x1.a3d0b12153368p-56}},
    {0x1.6524f80000000p+0, {-0x1.54f430c7be1a7p-2, 0x1.659fb9add722fp-57}},
    {0x1.63356b8000000p+0, {-0x1.4f637ea2a9810p-2, 0x1.6c5331250a85ap-56}},
    {0x1.614b368000000p+0, {-0x1.49da7f32cc41fp-2, 0x1.9e74a168d444ap-57}},
    {0x1.5f66430000000p+0, {-0x1.44591d4339f48p-2, 0x1.c33252dc3d051p-56}},
    {0x1.5d867c0000000p+0, {-0x1.3edf45841683dp-2, -0x1.61d6805503b2ep-56}},
    {0x1.5babcc0000000p+0, {-0x1.396ce231bbf51p-2, -0x1.b4ea63072b644p-57}},
    {0x1.59d61f0000000p+0, {-0x1.3401e0f4ecba1p-2, 0x1.9ceadc58a2760p-57}},
    {0x1.5805600000000p+0, {-0x1.2e9e2b8e12286p-2, 0x1.e7dae5d9d17bep-58}},
    {0x1.56397b8000000p+0, {-0x1.2941af3a86b7bp-2, -0x1.82c0cefb2c675p-56}},
    {0x1.54725e0000000p+0, {-0x1.23ec584deba46p-2, 0x1.69914b323a107p-57}},
    {0x1.52aff50000000p+0, {-0x1.1e9e1536899f1p-2, -0x1.52186944c65dep-57}},
    {0x1.50f22e0000000p+0, {-0x1.1956d385bc2fap-2, -0x1.271d68d22dc07p-56}},
    {0x1.4f38f60000000p+0, {-0x1.14167e6767782p-2, -0x1.a3024d732193fp-56}},
    {0x1.4d843b8000000p+0, {-0x1.0edd04ba7807dp-2, -0x1.599dad7c1565ap-56}},
    {0x1.4bd3ed8000000p+0, {-0x1.09aa56176c6d2p-2, 0x1.bd4d1ced2c939p-57}},
    {0x1.4a27fa8000000p+0, {-0x1.047e5fbee83b6p-2, 0x1.fe8164d54cb56p-56}},
    {0x1.4880520000000p+0, {-0x1.feb22276a07ccp-3, -0x1.a7de006adaa19p-57}},
    {0x1.46dce30000000p+0, {-0x1.f474af80df226p-3, 0x1.711e04e253582p-60}},
    {0x1.453d9e0000000p+0, {-0x1.ea4448d84aaf3p-3, -0x1.63c6e5e4c4a36p-57}},
    {0x1.43a2730000000p+0, {-0x1.e020cc1e35ab5p-3, -0x1.6e248dd48547cp-58}},
    {0x1.420b520000000p+0, {-0x1.d60a15710350ep-3, -0x1.3c40ecfb308e3p-58}},
    {0x1.40782d0000000p+0, {-0x1.cc000c31b3c52p-3, -0x1.3b22a84336a9ep-58}},
    {0x1.3ee8f40000000p+0, {-0x1.c20289a17f9b3p-3, -0x1.6d1aa31edfb45p-57}},
    {0x1.3d5d990000000p+0, {-0x1.b811725f823d2p-3, 0x1.9a2231ae2db38p-57}},
    {0x1.3bd60d8000000p+0, {-0x1.ae2ca68072bd4p-3, -0x1.a39953c48a569p-58}},
    {0x1.3a52438000000p+0, {-0x1.a45407fc6ab05p-3, -0x1.91007dc47dc71p-58}},
    {0x1.38d22d0000000p+0, {-0x1.9a87777abaa37p-3, 0x1.c7c2035e5be2ep-57}},
    {0x1.3755bd0000000p+0, {-0x1.90c6dae3cbcd9p-3, 0x1.22fb8c8db1112p-57}},
    {0x1.35dce58000000p+0, {-0x1.8712104f0e98bp-3, 0x1.d00a1708494bcp-57}},
    {0x1.34679a8000000p+0, {-0x1.7d6901c4f5accp-3, 0x1.974f8b8993a89p-58}},
    {0x1.32f5ce8000000p+0, {-0x1.73cb8e32fd148p-3, 0x1.b62a03e175f38p-57}},
    {0x1.3187758000000p+0, {-0x1.6a399d49bd383p-3, -0x1.00232bcfe9bf4p-57}},
    {0x1.301c828000000p+0, {-0x1.60b30ee109474p-3, -0x1.e6dced893e274p-57}},
    {0x1.2eb4ea0000000p+0, {-0x1.5737cbb818cddp-3, 0x1.89b28f2355c72p-57}},
    {0x1.2d50a00000000p+0, {-0x1.4dc7b817bc1c7p-3, -0x1.6d82b87518f61p-57}},
    {0x1.2bef988000000p+0, {-0x1.4462b7269b3d4p-3, -0x1.e921d5fb2084dp-57}},
    {0x1.2a91c90000000p+0, {-0x1.3b08b5317f2a7p-3, -0x1.c5dad9110b8ccp-57}},
    {0x1.2937258000000p+0, {-0x1.31b99339a4f82p-3, -0x1.b66e9163256dbp-58}},
    {0x1.27dfa38000000p+0, {-0x1.28753b7b1aba5p-3, 0x1.b024d9fbf1ce6p-57}},
    {0x1.268b378000000p+0, {-0x1.1f3b904525d3dp-3, 0x1.51dd873322dc8p-57}},
    {0x1.2539d78000000p+0, {-0x1.160c7d46b27a8p-3, -0x1.f098f8c2e46b9p-57}},
    {0x1.23eb790000000p+0, {-0x1.0ce7e9c0cc283p-3, 0x1.56a0a5b292dd8p-61}},
    {0x1.22a0120000000p+0, {-0x1.03cdbf7d1ec0cp-3, 0x1.f1d2c8b30d9b8p-61}},
    {0x1.2157980000000p+0, {-0x1.f57bc799005dbp-4, 0x1.b361575007a38p-58}},
    {0x1.2012010000000p+0, {-0x1.e3707d1b0487ap-4, 0x1.4eb313a317a67p-58}},
    {0x1.1ecf438000000p+0, {-0x1.d179747e1935cp-4, -0x1.1d6f732ca01b4p-59}},
    {0x1.1d8f560000000p+0, {-0x1.bf9680f9fc9fcp-4, -0x1.b8d7724de6ee0p-61}},
    {0x1.1c522f8000000p+0, {-0x1.adc77b31aea85p-4, -0x1.cab8ef6097f4dp-58}},
    {0x1.1b17c60000000p+0, {-0x1.9c0c2ba4d252ep-4, -0x1.ab85d2f52749dp-58}},
    {0x1.19e0118000000p+0, {-0x1.8a6475f51dc27p-4, -0x1.359e6ef219f89p-58}},
    {0x1.18ab080000000p+0, {-0x1.78d01f23d82cep-4, -0x1.1794b0e70c647p-59}},
    {0x1.1778a18000000p+0, {-0x1.674f078f65a79p-4, -0x1.5449d2d6b69e6p-60}},
    {0x1.1648d50000000p+0, {-0x1.55e0ff68e0383p-4, -0x1.158629d3b668fp-58}},
    {0x1.151b9a0000000p+0, {-0x1.4485dc8dbdfa6p-4, -0x1.e9a3457d2d1b8p-58}},
    {0x1.13f0e88000000p+0, {-0x1.333d7aad83f40p-4, 0x1.ebea19a417ce1p-59}},
    {0x1.12c8b88000000p+0, {-0x1.2207b3fb8549cp-4, 0x1.04bef57327401p-60}},
    {0x1.11a3018000000p+0, {-0x1.10e459b0ae82fp-4, -0x1.923ed6df7707ap-58}},
    {0x1.107fbb8000000p+0, {-0x1.ffa685d2b92e1p-5, 0x1.11df3d7ef8016p-59}},
    {0x1.0f5edf8000000p+0, {-0x1.dda8a8ae7ee48p-5, 0x1.47a6d4a3360b6p-60}},
    {0x1.0e40650000000p+0, {-0x1.bbceb5568f405p-5, -0x1.e7855743cb1b8p-67}},
    {0x1.0d24450000000p+0, {-0x1.9a186f873de59p-5, 0x1.f6ec923e44886p-60}},
    {0x1.0c0a780000000p+0, {-0x1.7885892357793p-5, -0x1.a5ef60dabcdbap-59}},
    {0x1.0af2f70000000p+0, {-0x1.5715c0903ceebp-5, 0x1.f7fe2538dec2dp-59}},
    {0x1.09ddba0000000p+0, {-0x1.35c8b2ca13042p-5, 0x1.d9085d1ce7fbcp-59}},
    {0x1.08cabb0000000p+0, {-0x1.149e379005a82p-5, 0x1.0dd21183030b0p-59}},
    {0x1.07b9f28000000p+0, {-0x1.e72bebd13ce4cp-6, 0x1.cd9777f1f8729p-61}},
    {0x1.06ab598000000p+0, {-0x1.a55f431c5c419p-6, -0x1.ca19f110a7090p-62}},
    {0x1.059eea0000000p+0, {-0x1.63d615c690bd6p-6, 0x1.a0ed4d3ca1f1fp-60}},
    {0x1.04949c8000000p+0, {-0x1.228fa1eea2e08p-6, 0x1.e73dc905a3822p-60}},
    {0x1.038c6b0000000p+0, {-0x1.c316fd0c75e2bp-7, 0x1.1cf830aa81e05p-64}},
    {0x1.02864f8000000p+0, {-0x1.41927c36832a1p-7, -0x1.61ae46f748a74p-61}},
    {0x1.0182430000000p+0, {-0x1.8120bcc586a18p-8, -0x1.b0282984d692fp-62}},
    {0x1.0000000000000p+0, {0.0, 0.0}},
    {0x1.0000000000000p+0, {0.0, 0.0}},
    {0x1.fa11ca8000000p-1, {0x1.7dc47e1810a7bp-7, -0x1.4d76717a84751p-66}},
    {0x1.f6310a8000000p-1, {0x1.3cea4da46a580p-6, 0x1.154a68804eb59p-62}},
    {0x1.f25f640000000p-1, {0x1.b9fc0afaf91a1p-6, 0x1.ea334206f1a7fp-65}},
    {0x1.ee9c7f8000000p-1, {0x1.1b0d98da3d980p-5, -0x1.c12e889b6f881p-60}},
    {0x1.eae8078000000p-1, {0x1.58a5bdd48e4d7p-5, -0x1.b815c23a3bec7p-59}},
    {0x1.e741aa0000000p-1, {0x1.95c836cc8e3f4p-5, 0x1.e683b0fa78541p-61}},
    {0x1.e3a9178000000p-1, {0x1.d276baa5b0b53p-5, 0x1.3e78a79094a8fp-62}},
    {0x1.e01e018000000p-1, {0x1.0759868d8e476p-4, 0x1.458d2c56fbf38p-58}},
    {0x1.dca01d8000000p-1, {0x1.253f656ca141ap-4, 0x1.e06d3f1918194p-61}},
    {0x1.d92f220000000p-1, {0x1.42edcd9a646f2p-4, -0x1.5f1582feaf49bp-58}},
    {0x1.d5cac80000000p-1, {0x1.60658ad3750c4p-4, -0x1.188458ebcc614p-58}},
    {0x1.d272ca0000000p-1, {0x1.7da76907b12cfp-4, -0x1.73b7eff915a12p-60}},
    {0x1.cf26e58000000p-1, {0x1.9ab426be033b0p-4, -0x1.6e2cefc8924f0p-58}},
    {0x1.cbe6d90000000p-1, {0x1.b78c86130eda7p-4, -0x1.8270e3020d2dfp-58}},
    {0x1.c8b2658000000p-1, {0x1.d4313f12cb35fp-4, -0x1.dfa44c94ea6b5p-59}},
    {0x1.c5894d0000000p-1, {0x1.f0a30c99162a7p-4, -0x1.c58cda35cd289p-58}},
    {0x1.c26b538000000p-1, {0x1.06715182a596ep-3, 0x1.1bf323f8ff577p-57}},
    {0x1.bf583e8000000p-1, {0x1.14785a24742b0p-3, -0x1.ad9fa7c362475p-59}},
    {0x1.bc4fd60000000p-1, {0x1.2266f328a5acep-3, 0x1.e47c0717be8bbp-61}},
    {0x1.b951e28000000p-1, {0x1.303d727447fd4p-3, -0x1.963ce370eb63ap-58}},
    {0x1.b65e2e0000000p-1, {0x1.3dfc2c26cc62bp-3, -0x1.93a8d9e3256b5p-62}},
    {0x1.b374848000000p-1, {0x1.4ba3700fa55e6p-3, 0x1.a140dff07a95dp-60}},
    {0x1.b094b30000000p-1, {0x1.59338e2582086p-3, 0x1.fd5baae678b0ep-59}},
    {0x1.adbe878000000p-1, {0x1.66acd6692ad56p-3, -0x1.038374d66210cp-60}},
    {0x1.aaf1d28000000p-1, {0x1.740f9196037aap-3, -0x1.d487fcfc658d8p-59}},
    {0x1.a82e650000000p-1, {0x1.815c0a70357ebp-3, -0x1.0d9201aed2039p-60}},
    {0x1.a574100000000p-1, {0x1.8e92902886d46p-3, -0x1.169d814e56763p-57}},
    {0x1.a2c2a80000000p-1, {0x1.9bb36547dfb89p-3, -0x1.8a1c998d17394p-61}},
    {0x1.a01a018000000p-1, {0x1.a8bed06682f19p-3, 0x1.235c870f5c06bp-58}},
    {0x1.9d79f10000000p-1, {0x1.b5b51c34fb5aap-3, -0x1.2b97fe345ba52p-57}},
    {0x1.9ae24e8000000p-1, {0x1.c2968612c18c1p-3, 0x1.5162392cf602ap-58}},
    {0x1.9852f08000000p-1, {0x1.cf63569e9c5dfp-3, 0x1.47aa099897bc5p-57}},
    {0x1.95cbb08000000p-1, {0x1.dc1bcb44bec7fp-3, -0x1.e08eb723f4b60p-59}},
    {0x1.934c678000000p-1, {0x1.e8c02794a5a66p-3, -0x1.0bf0e4367da96p-57}},
    {0x1.90d4f10000000p-1, {0x1.f550a608b7b37p-3, 0x1.c09f6e1370f6ep-57}},
    {0x1.8e65278000000p-1, {0x1.00e6c4d3d501dp-2, 0x1.c77a9748a5d7ep-57}},
    {0x1.8bfce80000000p-1, {0x1.071b860cd590dp-2, 0x1.f1707f98133d5p-58}},
    {0x1.899c0f0000000p-1, {0x1.0d46b673ab74dp-2, 0x1.18b210fe51111p-59}},
    {0x1.87427b8000000p-1, {0x1.136870f03a8b2p-2, -0x1.af11d5d0ce11fp-56}},
    {0x1.84f00c0000000p-1, {0x1.1980d34542370p-2, -0x1.10c2e4dad040fp-56}},
    {0x1.82a4a00000000p-1, {0x1.1f8ffa248a2f3p-2, -0x1.49fdf99b6f5b1p-56}},
    {0x1.8060180000000p-1, {0x1.2596011df763ap-2, -0x1.deed8ae041291p-59}},
    {0x1.7e22550000000p-1, {0x1.2b9303e589d25p-2, -0x1.204b5fd45a77fp-56}},
    {0x1.7beb390000000p-1, {0x1.31871cf344185p-2, 0x1.fe0a6789b883cp-57}},
    {0x1.79baa68000000p-1, {0x1.377266ccfd85cp-2, -0x1.0ca4535b3b252p-56}},
    {0x1.7790810000000p-1, {0x1.3d54faa21f710p-2, -0x1.4a065c6322238p-56}},
    {0x1.756cac0000000p-1, {0x1.432ef2f84e814p-2, -0x1.bc98b83e79d6fp-59}},
};
// Starting the range at 0.6875 instead of at a power of two gives k = 0 to arguments on both sides
// of 1. With a start at 1, an x just below 1 would get k = -1, and -ln2 would nearly cancel
// against log z.
constexpr uint64_t kLogTableStart = 0x3FE6000000000000;  // the bits of 0.6875
// The index is the top 7 bits of the 52-bit fraction field, taken by a shift of 45. The step in z
// doubles at 1 because the exponent of z changes there, hence the two widths.
constexpr int kLogTableBits = 7;
// The masked index runs from 0 to 127, so this size check is what keeps the lookup inside the
// table without a test at run time.
static_assert(std::size(kLogTable) == 1u << kLogTableBits);
// log(1 + r) = r - r^2/2 + r^3 L(r), L the Taylor polynomial 1/3 - r/4 + ... - r^7/10: on |r| < 2^-7 the terms
// left out stay below 2^-73 relative.
constexpr double kLog1pTail[] = {
    0x1.5555555555555p-2, -0x1.0000000000000p-2, 0x1.999999999999ap-3, -0x1.5555555555555p-3,
    0x1.2492492492492p-3, -0x1.0000000000000p-3, 0x1.c71c71c71c71cp-4, -0x1.999999999999ap-4,
};

// x = 2^k z, z = c (1 + r): the exponent, the table entry of c and r exactly at double length.
struct TLogReduction {
    // For positive finite doubles k runs from -1074, for the smallest subnormal, to 1024, for
    // values just below the overflow limit, whose z lies just below 1.
    int k;
    const TLogEntry* entry;
    TDouble2 r;
};

// Splits x with integer arithmetic on its bits. The argument must be positive and finite, as
// nothing is screened here. Example: x = 1.5 has the bits 0x3FF8..., the offset is 0x0012..., so k
// = 1, the index is 16 and z = 0.75. Entry 16 has 1/c near 1.32987, which gives r near -0.0026,
// and ln2 - 0.28508 - 0.0026 is log 1.5, near 0.40547.
[[gnu::always_inline]] inline TLogReduction ReduceLogArgument(double x) {
    int k = 0;
    // A subnormal has no implicit leading bit, so its exponent field does not tell its magnitude.
    // Multiplying by 2^54 makes it normal without rounding, and k starts at -54 to make up for it:
    // 2^-1074 becomes 2^-1020, and -1020 - 54 gives back -1074.
    if (x < DBL_MIN) {
        x *= 0x1p54;
        k = -54;
    }
    // Subtracting the bits of 0.6875 moves the borders between exponents from powers of two to
    // 0.6875 times powers of two. For smaller x the difference wraps, which the signed shift below
    // relies on.
    const uint64_t offset = BitsOf(x) - kLogTableStart;
    const TLogEntry& entry = kLogTable[(offset >> (52 - kLogTableBits)) & ((1u << kLogTableBits) - 1)];
    // The shift has to be signed so that arguments below 0.6875 get a negative k: x = 0.5 gives
    // the offset 0xFFFA..., which shifts to -1. The sum keeps the -54 of a scaled subnormal.
    k += static_cast<int>(static_cast<int64_t>(offset) >> 52);
    // Taking only the exponent part of the offset from the bits of x divides by 2^k exactly, with
    // no rounding. For x = 8 the part is 0x0030..., and 0x4020... becomes 0x3FF0..., so z = 1.
    const double z = FromBits(BitsOf(x) - (offset & ~kMantissaMask));
    // z = zHi + zLo with 26 and 27 significant bits: both products with 1/c are exact.
    const double zHi = FromBits(BitsOf(z) & ~((uint64_t{1} << 27) - 1));
    // The first product lies close to 1, so subtracting 1 from it is exact as well. What is left
    // may be smaller than the second product, or zero, so the sum needs TwoSum, which does not ask
    // for the larger operand first as FastTwoSum does.
    return {k, &entry, TwoSum(zHi * entry.inverse - 1.0, (z - zHi) * entry.inverse)};
}

// Adds up k ln2 + log c + r - r^2/2 + r^3 L(r), keeping at double length every term whose rounding
// would show in the low part of the result.
TDouble2 LogDouble2(const TLogReduction& a) {
    const TDouble2 square = TwoProduct(a.r.hi, a.r.hi);
    // The square of hi + lo is hi^2 + 2 hi lo + lo^2. The cross term joins the low part, and lo^2
    // is dropped as far too small to matter. Scaling by -0.5 only changes exponent and sign, so it
    // costs no accuracy.
    const TDouble2 minusHalfSquare = FastTwoSum(-0.5 * square.hi, -0.5 * (square.lo + 2.0 * a.r.hi * a.r.lo));
    // Plain precision and r.hi alone are enough here: the term is about r^3/3, less than 2^-15 of
    // r, so its rounding errors land far below the last bit of a plain double result.
    const double tail = a.r.hi * square.hi * PolynomialByHalves(a.r.hi, kLog1pTail);
    const double dk = a.k;
    // For k = 0 and c = 1 this sum is zero, and the result rests on r and its powers alone.
    const TDouble2 logC = Add({dk * kLn2.hi, dk * kLn2.lo}, a.entry->log);
    // The table part and r are joined first and the small corrections come last, after being
    // summed among themselves, so that their low bits are not lost one by one against a large
    // logC.
    return Add(Add(logC, a.r), Add(minusHalfSquare, {tail, 0.0}));
}

}  // namespace

// Takes subnormals too, through the scaling in the reduction, but has none of the special cases of
// Log: the caller must pass a positive finite x.
TDouble2 LogDouble2(double x) { return LogDouble2(ReduceLogArgument(x)); }

namespace {

// The results that every logarithm fixes outside the finite positive numbers: NaN stays NaN, a negative argument
// is invalid, zero is a pole, +Infinity maps to itself; a subnormal takes the kernel. Out of line, so that the
// common path keeps no stack frame for the faults' operands.
template <ELogBase B>
[[gnu::noinline]] EXPRCALC_MATH_CALL TMathResult LogOfSpecialArgument(double x) {
    // This test must come first, because every comparison below is false for a NaN, which would
    // then fall through to the kernel. The addition hands back a quiet NaN.
    if (IsNaN(x)) return x + x;
    if (x < 0.0) return InvalidOperation();
    // -0.0 is not less than 0.0, so it passes the test above and both zeros end here.
    if (x == 0.0) return DivisionByZero(-1.0);
    // With NaN already gone, only +Infinity is above DBL_MAX.
    if (x > DBL_MAX) return x;
    // Called from LogInBase, only positive subnormals get this far, the normal numbers having been
    // answered there.
    return LogKernel<B>(x);
}

template <ELogBase B>
[[gnu::always_inline]] inline double LogInBase(double x) {
    // Positive normal numbers, the common case, by one integer comparison.
    constexpr uint64_t kSmallestNormal = 0x0010000000000000, kNormalSpan = 0x7FE0000000000000;
    // The unsigned difference turns two bounds into one. Zero and subnormals wrap to huge values;
    // +Infinity gives 0x7FF0... - 0x0010... = 0x7FE0..., just outside the span; NaNs with a clear
    // sign bit lie above that, and a set sign bit gives at least 0x7FF0.... For 1.0 the difference
    // is 0x3FE0..., which is inside.
    if (LogWordOf(x) - LogWord(kSmallestNormal) < LogWord(kNormalSpan)) [[likely]] return LogKernel<B>(x);
    return LogOfSpecialArgument<B>(x);
}

}  // namespace

// One plain sum each, within about 0.55 ulp of the exact value (0.5 of it the last rounding): no rounding test and
// no double-length path.
EXPRCALC_MATH_CALL TMathResult Log(double x) { return LogInBase<ELogBase::Natural>(x); }
// The base is a template argument, so it is settled at compile time, and each of the three
// functions gets its own inlined range test with the same treatment of special arguments.
EXPRCALC_MATH_CALL TMathResult Log2(double x) { return LogInBase<ELogBase::Binary>(x); }
EXPRCALC_MATH_CALL TMathResult Log10(double x) { return LogInBase<ELogBase::Decimal>(x); }

}  // namespace CalcMath
