// The plain logarithm in the natural, binary and decimal base, rounded once from a sum whose own error stays
// below about 0.05 ulp: what the logarithms answer and what the inverse hyperbolic functions build on. The table
// and the constants come from tools/mathcheck/coefficients.py.
#ifndef EXPRCALC_UMATHLOGKERNEL_H
#define EXPRCALC_UMATHLOGKERNEL_H

#include <cstdint>
#include <type_traits>

#include "uMathBits.h"
#include "uMathDouble2.h"
#include "uMathPowBits.h"  // the word and mask operations in SSE registers, shared with the power

namespace CalcMath {

// Computes the logarithm of a finite x > 0 in base e, 2 or 10, and can add a small term to it.
// LogKernelWithTail routes the argument: near 1 to LogNearOne, a series in x - 1; otherwise the
// bits of x give an exponent k, a table entry for c and a remainder r, which LogOfRemainder sums
// with the constants of the base. Large terms are kept exact and small ones gathered first, so the
// additions must be done in the written order. The enumerators index both logs and kLogBases, so
// the three orders must agree.
enum class ELogBase { Natural, Binary, Decimal };

// x = 2^k z with z in [0.6875, 1.375), c near the centre of one of 128 subintervals of z (width 2^-8 below 1,
// 2^-7 above): 1/c, a double, and c = 1/(1/c) as a double and a multiple of 2^-60, to 2^-72, so that z - c
// rounds not at all and z/c - 1 = (z - c)/c only once; log c in each base, its head on the grid of 2^-42, so that
// k log 2 + head is exact for every exponent k.
struct TLogKernelEntry {
    // The factor that turns z - c into r without a division. It belongs to this very centre: (z -
    // c) * inverse equals z/c - 1 because c is the reciprocal of this double. For z = 0.75, entry
    // 16 holds an inverse of about 1.3298 and a centre of about 0.751953, so r = -0.001953 *
    // 1.3298, about -0.0025974.
    double inverse;
    // LogRemainder subtracts the two parts one after the other, the large one first, so that the
    // nearly equal z and centre cancel before the small tail comes in. Adding the parts to each
    // other first would round the tail away.
    double centre, centreTail;
    // Indexed by ELogBase. The tail holds what the grid of 2^-42 cuts from the head, less than
    // 2^-43. LogOfRemainder adds the head to k log 2 and keeps the tail for the small terms, so a
    // head with finer bits would spoil the exactness of that first sum.
    TDouble2 logs[3];
};
// Ordered by rising z, since the lookup takes the index straight from the bits: entries 0 to 79
// cover [0.6875, 1) and entries 80 to 127 cover [1, 1.375). The step doubles at 1 because the
// index is seven bits of the mantissa, and a mantissa step is worth twice as much one binade up.
// Entry 0 is centred near 0.689453 = 0.6875 + 2^-9, entry 80 near 1.003906 = 1 + 2^-8.
inline constexpr TLogKernelEntry kLogKernelTable[] = {
    {0x1.734f0c5420000p+0, 0x1.60ffffffffe9fp-1, 0.0, {{-0x1.7cc7f7db47000p-2, 0x1.f2610e008f571p-46}, {-0x1.12aceeefcd800p-1, -0x1.83142c80225f0p-44}, {-0x1.4abe0649ae000p-3, 0x1.a03c52753e603p-45}}},
    {0x1.713786d9c7c00p+0, 0x1.6300000000008p-1, 0x1.4800000000000p-55, {{-0x1.76feecb947000p-2, -0x1.5cbb9c9852c57p-46}, {-0x1.0e809617b4800p-1, 0x1.5d56ee9e8c3f5p-45}, {-0x1.45b79b45c8000p-3, -0x1.4f231aed4f1a1p-45}}},
    {0x1.6f26016f26000p+0, 0x1.6500000000016p-1, 0x1.4000000000000p-55, {{-0x1.713e33a46a000p-2, -0x1.3b9b2617e9470p-46}, {-0x1.0a5a3dc175000p-1, -0x1.eaab7e50b5f80p-45}, {-0x1.40b86a657c000p-3, -0x1.40a774dc321e7p-44}}},
    {0x1.6d1a62681c800p+0, 0x1.670000000005fp-1, 0x1.7000000000000p-55, {{-0x1.6b85b4cffa000p-2, -0x1.766750d3724f1p-45}, {-0x1.0639d4c21a000p-1, 0x1.b24eaefbeda1cp-44}, {-0x1.3bc05efcbc000p-3, 0x1.ecf67f56d8417p-44}}},
    {0x1.6b1490aa31c00p+0, 0x1.68ffffffffe40p-1, -0x1.b800000000000p-55, {{-0x1.65d558d4ce000p-2, -0x1.40a89fa5b8ab6p-44}, {-0x1.021f4a37ed000p-1, 0x1.be0ff9dd2b81bp-47}, {-0x1.36cf64b7a8000p-3, -0x1.cdaf331299a7cp-45}}},
    {0x1.691473a88d000p+0, 0x1.6b000000000c1p-1, -0x1.4000000000000p-56, {{-0x1.602d08af09000p-2, 0x1.a0b7449060960p-49}, {-0x1.fc151b11b3000p-2, -0x1.97a40f88a0750p-45}, {-0x1.31e56798a8000p-3, -0x1.e634c85a53ae2p-44}}},
    {0x1.6719f36016800p+0, 0x1.6cfffffffff16p-1, 0x1.6000000000000p-56, {{-0x1.5a8cadbbee000p-2, -0x1.1870c9ea101f8p-45}, {-0x1.f3f71cc1b6000p-2, -0x1.937acf3d6e5d3p-44}, {-0x1.2d0253f67e000p-3, -0x1.c11ef925d29d1p-45}}},
    {0x1.6524f853b4c00p+0, 0x1.6effffffffe9ap-1, -0x1.9800000000000p-55, {{-0x1.54f431b7be000p-2, -0x1.64255302441dap-44}, {-0x1.ebe47960e4000p-2, -0x1.ab31d31845d52p-46}, {-0x1.2826167a6c000p-3, -0x1.d84b506e36e5ap-56}}},
    {0x1.63356b88ac000p+0, 0x1.71000000000e7p-1, -0x1.8000000000000p-55, {{-0x1.4f637ebba9000p-2, -0x1.63ea734cedb15p-44}, {-0x1.e3dd115650000p-2, -0x1.10a15eb667cb1p-44}, {-0x1.23509c1e6e000p-3, 0x1.1e8d610ed7808p-44}}},
    {0x1.614b36831b000p+0, 0x1.72ffffffffe81p-1, 0x1.a000000000000p-55, {{-0x1.49da7f3bcd000p-2, 0x1.f04ccb250b4eep-44}, {-0x1.dbe0c58c3d000p-2, -0x1.7948749c9dc23p-44}, {-0x1.1e81d22b7a000p-3, 0x1.72c9c83aa5d86p-44}}},
    {0x1.5f66434292c00p+0, 0x1.750000000021bp-1, 0x1.a000000000000p-57, {{-0x1.44591e053a000p-2, 0x1.9fd2b125248bcp-44}, {-0x1.d3ef776d43000p-2, -0x1.e73027957fb40p-44}, {-0x1.19b9a637ca000p-3, 0x1.387e6eff9aa08p-46}}},
    {0x1.5d867c3ece400p+0, 0x1.76ffffffffe8cp-1, -0x1.2000000000000p-57, {{-0x1.3edf463c17000p-2, 0x1.e4cf852fe597ap-45}, {-0x1.cc0908e19c000p-2, 0x1.448dc6f72f57fp-45}, {-0x1.14f806253c000p-3, -0x1.d7cd2b1d46204p-45}}},
    {0x1.5babcc647fc00p+0, 0x1.78ffffffffe72p-1, 0x1.8800000000000p-55, {{-0x1.396ce359bc000p-2, -0x1.c5f18ea672554p-45}, {-0x1.c42d5c4c69000p-2, 0x1.3614a16c14b79p-46}, {-0x1.103ce01fae000p-3, -0x1.734c4dfed5cd4p-45}}},
    {0x1.59d61f123cc00p+0, 0x1.7b000000000bbp-1, -0x1.d800000000000p-55, {{-0x1.3401e12aed000p-2, 0x1.95c73556e293cp-44}, {-0x1.bc5c548925000p-2, -0x1.f47f1524cb415p-46}, {-0x1.0b88229b72000p-3, 0x1.f1e0e652303b9p-44}}},
    {0x1.5805601580400p+0, 0x1.7d00000000186p-1, -0x1.2000000000000p-57, {{-0x1.2e9e2bce12000p-2, 0x1.91fe7dae5c694p-46}, {-0x1.b495d4e918000p-2, -0x1.ec25d06b73507p-51}, {-0x1.06d9bc53c2000p-3, -0x1.6c9fbe1f10cdfp-45}}},
    {0x1.56397ba7c5400p+0, 0x1.7effffffffec0p-1, -0x1.5000000000000p-56, {{-0x1.2941afb187000p-2, 0x1.2c30adcc38b91p-46}, {-0x1.acd9c130de000p-2, 0x1.7b6c5f03c89bdp-44}, {-0x1.02319c4950000p-3, 0x1.e3aef55652182p-46}}},
    {0x1.54725e6bb8400p+0, 0x1.80ffffffffedcp-1, 0x1.f000000000000p-56, {{-0x1.23ec5991ec000p-2, 0x1.577c89145cad7p-45}, {-0x1.a527fd95fe000p-2, 0x1.50a0a5f8c9a10p-45}, {-0x1.fb1f638184000p-4, -0x1.c37dfe84c5635p-44}}},
    {0x1.52aff56a80400p+0, 0x1.830000000017ap-1, -0x1.2000000000000p-57, {{-0x1.1e9e167889000p-2, -0x1.831512c374928p-44}, {-0x1.9d806ebc99000p-2, 0x1.c392e953d0d4dp-45}, {-0x1.f1e7d882b8000p-4, 0x1.e2eeb373b88bap-44}}},
    {0x1.50f22e111c400p+0, 0x1.85000000000e4p-1, -0x1.2000000000000p-57, {{-0x1.1956d3b9bc000p-2, -0x1.44bdceb46a6f1p-47}, {-0x1.95e2f9b51f000p-2, 0x1.89b7677283bc7p-45}, {-0x1.e8bc77271c000p-4, 0x1.531562f5db431p-45}}},
    {0x1.4f38f62dd4c00p+0, 0x1.87000000000b4p-1, 0x1.d000000000000p-56, {{-0x1.14167ef367000p-2, -0x1.6ac07824daadap-44}, {-0x1.8e4f83fa14000p-2, -0x1.a25e0709fb477p-45}, {-0x1.df9d1f7f5c000p-4, 0x1.97f3727fd0eabp-45}}},
    {0x1.4d843bedc2c00p+0, 0x1.8900000000059p-1, 0x1.4000000000000p-58, {{-0x1.0edd060b78000p-2, 0x1.9cc95a4f7947fp-48}, {-0x1.86c5f36dea000p-2, -0x1.4682ee4cd1f83p-45}, {-0x1.d689b21940000p-4, 0x1.0600ab8b47f3cp-44}}},
    {0x1.4bd3edda69000p+0, 0x1.8afffffffffdbp-1, -0x1.0000000000000p-58, {{-0x1.09aa572e6c000p-2, -0x1.cd0a1e1734341p-44}, {-0x1.7f462e58e1000p-2, -0x1.c4a9f47fe85f1p-44}, {-0x1.cd820ffd28000p-4, 0x1.99a7bad828245p-46}}},
    {0x1.4a27fad760000p+0, 0x1.8d0000000018dp-1, 0.0, {{-0x1.047e60cde8000p-2, 0x1.2107796340e1dp-48}, {-0x1.77d01b66fb000p-2, -0x1.dc54b0d662775p-44}, {-0x1.c4861aab94000p-4, 0x1.9a098e5235834p-45}}},
    {0x1.4880522014800p+0, 0x1.8f0000000009cp-1, -0x1.2000000000000p-56, {{-0x1.feb2233ea0000p-3, -0x1.2b418de009364p-45}, {-0x1.7063a1a5fb000p-2, -0x1.5892bffe77377p-45}, {-0x1.bb95b41ab4000p-4, -0x1.a2eae3868d2cdp-44}}},
    {0x1.46dce34596000p+0, 0x1.910000000007dp-1, 0x1.4000000000000p-55, {{-0x1.f474b134de000p-3, -0x1.f51b60e208496p-44}, {-0x1.6900a8836d000p-2, 0x1.f144896302094p-47}, {-0x1.b2b0beb418000p-4, -0x1.8a4453394baecp-44}}},
    {0x1.453d9e2c77800p+0, 0x1.92ffffffffe80p-1, -0x1.c000000000000p-57, {{-0x1.ea4449f04c000p-3, 0x1.ad6e99c8cd63ep-44}, {-0x1.61a717cac2000p-2, 0x1.f9b93bc571eaep-47}, {-0x1.a9d71d5258000p-4, -0x1.6467b15eea8c9p-45}}},
    {0x1.43a2730abf000p+0, 0x1.94ffffffffde0p-1, -0x1.c000000000000p-56, {{-0x1.e020cc6236000p-3, -0x1.5d4ff5246ea0ep-45}, {-0x1.5a56d7a371000p-2, -0x1.6ba204b165293p-44}, {-0x1.a108b33edc000p-4, 0x1.a90d825a9a65ep-46}}},
    {0x1.420b5265e5800p+0, 0x1.97000000001aap-1, 0x1.4000000000000p-57, {{-0x1.d60a17f902000p-3, -0x1.9691f903df23bp-44}, {-0x1.530fd08f2a000p-2, 0x1.98e1f7b1f8baep-44}, {-0x1.9845642fac000p-4, -0x1.aa292f1278d83p-48}}},
    {0x1.40782d10e6400p+0, 0x1.99000000001c9p-1, -0x1.2000000000000p-57, {{-0x1.cc000c9db4000p-3, 0x1.93b561755ec9ep-44}, {-0x1.4bd1eb680e000p-2, 0x1.2ac8fdc78c49dp-46}, {-0x1.8f8d144558000p-4, 0x1.7c8a8a09bd44cp-45}}},
    {0x1.3ee8f42a5b000p+0, 0x1.9affffffffebfp-1, -0x1.8000000000000p-57, {{-0x1.c2028ab180000p-3, 0x1.70772ae3db0f0p-52}, {-0x1.449d115ef8000p-2, -0x1.04ca36999451cp-45}, {-0x1.86dfa808d4000p-4, 0x1.f947e86fc1e11p-47}}},
    {0x1.3d5d991aa7400p+0, 0x1.9d0000000024ep-1, 0x1.d800000000000p-55, {{-0x1.b811730b82000p-3, 0x1.e77cbe2319657p-45}, {-0x1.3d712bf9c9000p-2, -0x1.6bac57638534dp-44}, {-0x1.7e3d04697c000p-4, 0x1.2eb74a3cfcc98p-44}}},
    {0x1.3bd60d9232800p+0, 0x1.9f000000001bfp-1, 0x1.b000000000000p-55, {{-0x1.ae2ca6f672000p-3, -0x1.9a356b953d2eep-46}, {-0x1.364e2511cc000p-2, -0x1.e812c9d94487bp-46}, {-0x1.75a50ebb14000p-4, -0x1.acc646a8f53dfp-44}}},
    {0x1.3a524387ac800p+0, 0x1.a10000000002ep-1, -0x1.9000000000000p-55, {{-0x1.a454082e6a000p-3, -0x1.44a77c81f716fp-44}, {-0x1.2f33e6d212000p-2, -0x1.3fefd32e51c3dp-48}, {-0x1.6d17acb3e4000p-4, -0x1.e9b2517117bd1p-44}}},
    {0x1.38d22d3660800p+0, 0x1.a3000000000bep-1, -0x1.2000000000000p-56, {{-0x1.9a8778deba000p-3, -0x1.a61f47dfd86ebp-45}, {-0x1.28225bb5e6000p-2, -0x1.033fea1d68ccfp-45}, {-0x1.6494c46ac8000p-4, 0x1.4d8a1ab9731a3p-44}}},
    {0x1.3755bd1c94400p+0, 0x1.a50000000029cp-1, -0x1.4800000000000p-55, {{-0x1.90c6db9fcc000p-3, 0x1.fad7d5dc63735p-44}, {-0x1.21196e8747000p-2, 0x1.558f379fa9cacp-44}, {-0x1.5c1c3c5558000p-4, 0x1.36bfd0e19ef18p-44}}},
    {0x1.35dce5f9f2c00p+0, 0x1.a6ffffffffe98p-1, -0x1.b000000000000p-56, {{-0x1.8712137510000p-3, 0x1.f3714bd0650e8p-44}, {-0x1.1a190a5d68000p-2, 0x1.9d63e1c8c65f4p-44}, {-0x1.53adfb462c000p-4, -0x1.401093cf273a9p-44}}},
    {0x1.34679ace01400p+0, 0x1.a8fffffffff00p-1, 0x1.5800000000000p-55, {{-0x1.7d6903caf6000p-3, 0x1.806b17c302338p-49}, {-0x1.13211a9b38000p-2, -0x1.e745ddd28f22ep-44}, {-0x1.4b49e86b14000p-4, 0x1.d7339be738831p-44}}},
    {0x1.32f5ced6a1c00p+0, 0x1.ab000000002c0p-1, -0x1.e000000000000p-57, {{-0x1.73cb9074fc000p-3, -0x1.072ade5fff1fbp-45}, {-0x1.0c318aedff000p-2, 0x1.70b3a1564962bp-44}, {-0x1.42efeb4b50000p-4, 0x1.22efc9b8f38b5p-46}}},
    {0x1.3187758e9ec00p+0, 0x1.acfffffffff98p-1, 0x1.a000000000000p-57, {{-0x1.6a399dabbe000p-3, 0x1.51934e66a15aep-44}, {-0x1.054a474bf1000p-2, -0x1.d494e28bd370cp-50}, {-0x1.3a9febc604000p-4, -0x1.5b87d9fda320bp-44}}},
    {0x1.301c82ac40400p+0, 0x1.aeffffffffdb3p-1, -0x1.0800000000000p-55, {{-0x1.60b3100b0a000p-3, 0x1.3456c988f9034p-48}, {-0x1.fcd677e5ae000p-3, 0x1.03730f0c0e3b3p-44}, {-0x1.3259d21080000p-4, 0x1.b2b7ebfdeb884p-44}}},
    {0x1.2eb4ea1fed000p+0, 0x1.b1000000001dap-1, -0x1.a000000000000p-55, {{-0x1.5737cc9018000p-3, -0x1.0754f4d710ebap-45}, {-0x1.ef28aacd72000p-3, 0x1.4dd048a57f9afp-44}, {-0x1.2a1d86b4a0000p-4, 0x1.5b7423f73340bp-44}}},
    {0x1.2d50a012d5000p+0, 0x1.b3000000000e7p-1, 0x1.8000000000000p-57, {{-0x1.4dc7b897bc000p-3, 0x1.3c324fa8f0109p-46}, {-0x1.e18b00e130000p-3, -0x1.836bef1fbda7cp-44}, {-0x1.21eaf28f58000p-4, 0x1.4df3c423c8225p-45}}},
    {0x1.2bef98e5a3800p+0, 0x1.b4ffffffffea4p-1, -0x1.e000000000000p-56, {{-0x1.4462b9dc9c000p-3, 0x1.710b14e236166p-45}, {-0x1.d3fd543a4c000p-3, 0x1.2e2167fcf1a3dp-44}, {-0x1.19c1fecf18000p-4, -0x1.1a7228e285548p-46}}},
    {0x1.2a91c92f3c000p+0, 0x1.b700000000180p-1, 0x1.0000000000000p-56, {{-0x1.3b08b6757e000p-3, -0x1.752170d6cdea3p-44}, {-0x1.c67f7f770a000p-3, 0x1.cdb773a1e4f2fp-46}, {-0x1.11a294f258000p-4, 0x1.c1ef5a572dd80p-44}}},
    {0x1.293725bb80400p+0, 0x1.b9000000000f5p-1, -0x1.8800000000000p-55, {{-0x1.31b994d3a4000p-3, -0x1.6298ee3a507e8p-44}, {-0x1.b9115db83a000p-3, 0x1.44dccbf1938f8p-46}, {-0x1.098c9ec61c000p-4, 0x1.fb6cbebfdbfbfp-45}}},
    {0x1.27dfa38a1d000p+0, 0x1.baffffffffd75p-1, 0x1.6000000000000p-55, {{-0x1.28753bc11c000p-3, 0x1.136b1ca6cfe2ep-44}, {-0x1.abb2ca9ec8000p-3, -0x1.5980cf19417f0p-45}, {-0x1.0180066494000p-4, 0x1.b6821b531729ep-45}}},
    {0x1.268b37cd60000p+0, 0x1.bd000000001bdp-1, 0.0, {{-0x1.1f3b925f26000p-3, 0x1.57dd3a6c20e0dp-44}, {-0x1.9e63a24972000p-3, 0x1.88971d053ab86p-44}, {-0x1.f2f96c6750000p-5, -0x1.e84176716fa00p-44}}},
    {0x1.2539d7e917800p+0, 0x1.befffffffff89p-1, 0x1.1000000000000p-55, {{-0x1.160c8024b2000p-3, -0x1.3a16954804f16p-44}, {-0x1.9123c1528c000p-3, -0x1.3bd8591f94b81p-44}, {-0x1.e30531c770000p-5, 0x1.c8269a5b238b5p-44}}},
    {0x1.23eb797176000p+0, 0x1.c10000000008cp-1, 0x1.4000000000000p-55, {{-0x1.0ce7ecdccc000p-3, -0x1.94b6affd50535p-52}, {-0x1.83f304cdc6000p-3, 0x1.1e934b6249d42p-44}, {-0x1.d32332dc38000p-5, 0x1.b4d2e9f70b8e3p-44}}},
    {0x1.22a0122a01400p+0, 0x1.c2ffffffffd27p-1, -0x1.6800000000000p-55, {{-0x1.03cdc0a520000p-3, 0x1.c0ac61d2c09e6p-45}, {-0x1.76d14a4602000p-3, -0x1.33e248ab7913ep-45}, {-0x1.c353462800000p-5, -0x1.6ab2337d3a25fp-44}}},
    {0x1.2157980485400p+0, 0x1.c5000000002f9p-1, -0x1.a000000000000p-57, {{-0x1.f57bc7d900000p-4, 0x1.50564d855d556p-44}, {-0x1.69be6fbb3a000p-3, 0x1.1e6ed1fe1d456p-44}, {-0x1.b39542ba20000p-5, -0x1.30da429bac0d4p-44}}},
    {0x1.2012012012000p+0, 0x1.c70000000001cp-1, 0x1.c000000000000p-55, {{-0x1.e3707ee304000p-4, -0x1.ded09ccecd578p-46}, {-0x1.5cba53a076000p-3, -0x1.1a4570d692e9cp-46}, {-0x1.a3e9002c70000p-5, -0x1.0f3fbf0279c5dp-45}}},
    {0x1.1ecf43c7fb800p+0, 0x1.c900000000079p-1, 0x1.9000000000000p-55, {{-0x1.d179788218000p-4, -0x1.e48676bdf7dc9p-45}, {-0x1.4fc4d4d9bc000p-3, 0x1.ffae8e0c6d57cp-44}, {-0x1.944e56a0d0000p-5, -0x1.84f4df7add860p-44}}},
    {0x1.1d8f5672e4c00p+0, 0x1.caffffffffdf8p-1, 0x1.4000000000000p-58, {{-0x1.bf968769fc000p-4, -0x1.c30c646c1209dp-44}, {-0x1.42ddd2ba1c000p-3, -0x1.bc5f9a13487bcp-47}, {-0x1.84c51ebee8000p-5, -0x1.cd395cd5638f4p-45}}},
    {0x1.1c522fc1ce000p+0, 0x1.cd00000000090p-1, 0x1.0000000000000p-57, {{-0x1.adc77ee5b0000p-4, 0x1.a73b209c31911p-44}, {-0x1.36052d01c4000p-3, 0x1.711ba0a5e97d1p-45}, {-0x1.754d31b1b0000p-5, -0x1.3447216cb8b1dp-45}}},
    {0x1.1b17c67f2bc00p+0, 0x1.ceffffffffe2dp-1, 0x1.8800000000000p-55, {{-0x1.9c0c32d4d4000p-4, 0x1.52f813d070dd4p-45}, {-0x1.293ac3dc1c000p-3, 0x1.bebc240fd27a0p-44}, {-0x1.65e6692548000p-5, -0x1.49fd4c1544f45p-46}}},
    {0x1.19e0119e01000p+0, 0x1.d1000000002abp-1, -0x1.0000000000000p-58, {{-0x1.8a6477a91c000p-4, -0x1.2a302be6f572dp-46}, {-0x1.1c7e77dde2000p-3, -0x1.73f55463ba211p-46}, {-0x1.56909f44a8000p-5, 0x1.0b5c93f093c6ap-44}}},
    {0x1.18ab083902c00p+0, 0x1.d2fffffffffc2p-1, -0x1.8000000000000p-59, {{-0x1.78d02263d8000p-4, -0x1.3cdabca5b4fd2p-46}, {-0x1.0fd02a0372000p-3, -0x1.2e444d1ba0defp-44}, {-0x1.474baeb780000p-5, 0x1.5238e6b571b8ap-45}}},
    {0x1.1778a191bd800p+0, 0x1.d4ffffffffd82p-1, 0x1.d000000000000p-55, {{-0x1.674f089368000p-4, 0x1.f8ccd66c59bd6p-45}, {-0x1.032fbbaee8000p-3, 0x1.753e7b2da6686p-46}, {-0x1.381772a010000p-5, 0x1.c5eecc15292d2p-47}}},
    {0x1.1648d50fc3400p+0, 0x1.d6ffffffffc9fp-1, 0x1.1800000000000p-55, {{-0x1.55e10050e4000p-4, 0x1.f1c517e7588cap-44}, {-0x1.ed3a1d4ce0000p-4, 0x1.6e44ada36282cp-44}, {-0x1.28f3c69918000p-5, 0x1.e03fe8c5bb055p-44}}},
    {0x1.151b9a3fdd400p+0, 0x1.d90000000030cp-1, -0x1.2800000000000p-55, {{-0x1.4485e03dbc000p-4, -0x1.5351ba349a56cp-46}, {-0x1.d4300a2524000p-4, 0x1.8cb9cfd7a061cp-44}, {-0x1.19e086b3b8000p-5, 0x1.3b55e32c68831p-45}}},
    {0x1.13f0e8d344800p+0, 0x1.daffffffffe85p-1, 0x1.f000000000000p-55, {{-0x1.333d7f8184000p-4, -0x1.816d4957e46d9p-45}, {-0x1.bb4102f928000p-4, 0x1.a0744b6743d5cp-44}, {-0x1.0add8f75a0000p-5, 0x1.3abe238894059p-44}}},
    {0x1.12c8b89edc000p+0, 0x1.dd0000000012ap-1, 0x1.0000000000000p-56, {{-0x1.2207b5c784000p-4, -0x1.53b19f8218f1ap-45}, {-0x1.a26ccd9980000p-4, -0x1.3ca79e9d95675p-45}, {-0x1.f7d57badb0000p-6, -0x1.ec44fad52c65cp-45}}},
    {0x1.11a3019a74800p+0, 0x1.df00000000043p-1, 0x1.7000000000000p-55, {{-0x1.10e45b3cb0000p-4, 0x1.a0f69284a3467p-44}, {-0x1.89b33091d8000p-4, 0x1.356e91ff59c53p-44}, {-0x1.da0fde8040000p-6, 0x1.d7ffbfa1b3cc5p-44}}},
    {0x1.107fbbe011000p+0, 0x1.e1000000000e1p-1, 0x1.e000000000000p-55, {{-0x1.ffa6911ab8000p-5, -0x1.0023260e0695cp-47}, {-0x1.7113f3259c000p-4, -0x1.5a7bd4f7be669p-44}, {-0x1.bc6a031180000p-6, 0x1.0b82a7281ec12p-45}}},
    {0x1.0f5edfab32400p+0, 0x1.e3000000002e7p-1, 0x1.7800000000000p-55, {{-0x1.dda8adc678000p-5, -0x1.e8729cd930cb9p-44}, {-0x1.588edd4d1c000p-4, 0x1.4dc56bf43a3dap-44}, {-0x1.9ee3a5e9f0000p-6, -0x1.69071414c87dfp-45}}},
    {0x1.0e40655826000p+0, 0x1.e50000000001ep-1, 0x1.4000000000000p-55, {{-0x1.bbcebfc690000p-5, 0x1.bbf868c317c2cp-46}, {-0x1.4023b7b26c000p-4, 0x1.4d390f792c400p-44}, {-0x1.817c846830000p-6, 0x1.d7fd16951280cp-44}}},
    {0x1.0d2445635a000p+0, 0x1.e6ffffffffccap-1, 0x1.8000000000000p-56, {{-0x1.9a187b5740000p-5, -0x1.47ba362764b0cp-45}, {-0x1.27d24bae84000p-4, -0x1.79d54f6b6ccd4p-45}, {-0x1.64345cbd40000p-6, 0x1.64400831259dcp-45}}},
    {0x1.0c0a7868b4000p+0, 0x1.e9000000002a0p-1, 0x1.8000000000000p-55, {{-0x1.788595a358000p-5, 0x1.a22c3420ecf85p-44}, {-0x1.0f9a634660000p-4, -0x1.b1f89aaf56159p-44}, {-0x1.470aede970000p-6, 0x1.f22f48566fc12p-45}}},
    {0x1.0af2f722eec00p+0, 0x1.eb0000000014ep-1, -0x1.1800000000000p-55, {{-0x1.5715c4c038000p-5, -0x1.c9772203b899dp-44}, {-0x1.eef7925088000p-5, -0x1.73c7429ab34dfp-45}, {-0x1.29fff7b8d0000p-6, 0x1.ad1c85991df95p-44}}},
    {0x1.09ddba6af8400p+0, 0x1.ecffffffffed7p-1, 0x1.b800000000000p-55, {{-0x1.35c8bfaa18000p-5, 0x1.e2a82a10614f9p-44}, {-0x1.beec9151b0000p-5, 0x1.c060a35016f89p-44}, {-0x1.0d133abfc0000p-6, -0x1.3f4be281255d0p-44}}},
    {0x1.08cabb3756400p+0, 0x1.ef00000000385p-1, 0x1.c000000000000p-58, {{-0x1.149e3e4000000p-5, -0x1.0267565be955bp-44}, {-0x1.8f135b8100000p-5, -0x1.28412aa1862d7p-44}, {-0x1.e088f0b000000p-7, 0x1.d0a08d9ff04f0p-47}}},
    {0x1.07b9f29b8ec00p+0, 0x1.f0ffffffffde4p-1, 0x1.2800000000000p-55, {{-0x1.e72bf28140000p-6, -0x1.3d15d6d116317p-46}, {-0x1.5f6b8a11c8000p-5, 0x1.17cac8da28a52p-45}, {-0x1.a726e53a60000p-7, -0x1.072e092a73930p-45}}},
    {0x1.06ab59c791400p+0, 0x1.f2ffffffffe11p-1, -0x1.a000000000000p-57, {{-0x1.a55f548c60000p-6, -0x1.df8f60d2fb3aap-49}, {-0x1.2ff4b77418000p-5, 0x1.467374fb319afp-45}, {-0x1.6dffd8d3c0000p-7, 0x1.2d00083688890p-48}}},
    {0x1.059eea0727400p+0, 0x1.f5000000002ecp-1, -0x1.a800000000000p-55, {{-0x1.63d6178690000p-6, 0x1.4ea818ed4d475p-44}, {-0x1.00ae7f5028000p-5, 0x1.8ff30294943fcp-48}, {-0x1.351352a8e0000p-7, -0x1.02602e92b0b62p-46}}},
    {0x1.04949cc166400p+0, 0x1.f70000000017dp-1, 0x1.7000000000000p-56, {{-0x1.228fb1fea0000p-6, 0x1.2c1cd7b66e94cp-49}, {-0x1.a330fd0290000p-6, 0x1.3a6762c21c80cp-44}, {-0x1.f8c1b6b0c0000p-8, -0x1.c8691e01f9d9fp-47}}},
    {0x1.038c6b7824800p+0, 0x1.f8ffffffffff8p-1, 0x1.c000000000000p-57, {{-0x1.c317384c80000p-7, 0x1.3df33fcefb9fep-44}, {-0x1.4564a62190000p-6, -0x1.4d2d95d362b6bp-45}, {-0x1.87cff9d900000p-8, -0x1.4961f3ec13133p-44}}},
    {0x1.02864fc772800p+0, 0x1.fb000000003bfp-1, -0x1.d000000000000p-55, {{-0x1.41929f9680000p-7, 0x1.7e20e2a8bfcefp-44}, {-0x1.cfee70c5c0000p-7, 0x1.dd15b120b22aap-45}, {-0x1.175085ab80000p-8, 0x1.c90a2cd3c681dp-46}}},
    {0x1.0182436517c00p+0, 0x1.fcffffffffc79p-1, 0x1.4800000000000p-55, {{-0x1.81212145c0000p-8, 0x1.ceabf1f5a31c9p-44}, {-0x1.15cfe8eb00000p-7, -0x1.f5bf282b35189p-48}, {-0x1.4e84e79380000p-9, -0x1.e8d0acb5c4907p-44}}},
    {0x1.0080402010000p+0, 0x1.ff00000000100p-1, -0x1.0000000000000p-54, {{-0x1.0040155d80000p-9, 0x1.bbb10c7cc70a9p-44}, {-0x1.71b0ea4300000p-9, 0x1.88bd281a7e320p-44}, {-0x1.bd27045c00000p-11, 0x1.ec93006713eedp-47}}},
    {0x1.fe01fe01fe000p-1, 0x1.0100000000010p+0, 0x1.0000000000000p-56, {{0x1.ff00aa2b00000p-9, 0x1.2bc04a086b56bp-45}, {0x1.709c46d7c0000p-8, -0x1.3c736dc117586p-44}, {0x1.bbd9e94800000p-10, 0x1.656a13cea5599p-45}}},
    {0x1.fa11caa01fa00p-1, 0x1.0300000000009p+0, 0x1.b000000000000p-56, {{0x1.7dc475f820000p-7, -0x1.e21245b5da1f5p-44}, {0x1.1363117a90000p-6, 0x1.f92d26f9522bfp-44}, {0x1.4b99563d40000p-8, -0x1.5a5a52d6bb9cap-44}}},
    {0x1.f6310aca0dc00p-1, 0x1.04fffffffffd9p+0, 0x1.0800000000000p-54, {{0x1.3cea443470000p-6, -0x1.902c432d6a408p-44}, {0x1.c9363ba850000p-6, 0x1.d1c40a6f2160bp-50}, {0x1.1344daa2e0000p-7, -0x1.25db9ad63729bp-44}}},
    {0x1.f25f644230a00p-1, 0x1.0700000000060p+0, -0x1.d400000000000p-54, {{0x1.b9fc027b00000p-6, -0x1.5ca010ae69219p-44}, {0x1.3ed3094688000p-5, -0x1.51469f932f263p-45}, {0x1.7fe71ccc40000p-7, 0x1.f5c4757fcda28p-44}}},
    {0x1.ee9c7f8458e00p-1, 0x1.0900000000001p+0, 0x1.2000000000000p-57, {{0x1.1b0d989240000p-5, -0x1.3301e9ae889bbp-44}, {0x1.985bfc3498000p-5, -0x1.71eba6828f9f5p-44}, {0x1.ebb6af6540000p-7, -0x1.cda325a6254afp-47}}},
    {0x1.eae807aba0200p-1, 0x1.0affffffffff5p+0, -0x1.e400000000000p-54, {{0x1.58a5bafc90000p-5, -0x1.c8b739570ad38p-45}, {0x1.f138983328000p-5, -0x1.72e192ad580c5p-44}, {0x1.2b5b5ec020000p-6, 0x1.142aee5dc4eddp-47}}},
    {0x1.e741aa5975000p-1, 0x1.0d0000000007ep+0, 0x1.8000000000000p-56, {{0x1.95c830ec90000p-5, -0x1.a29052f8bfcffp-46}, {0x1.24b5b7e138000p-4, -0x1.af17ce5c4655ap-44}, {0x1.60753003b0000p-6, -0x1.78250a960efe4p-44}}},
    {0x1.e3a9179dc1a00p-1, 0x1.0f00000000041p+0, -0x1.b400000000000p-54, {{0x1.d276b8adb0000p-5, 0x1.2f211e3c53267p-45}, {0x1.507b836034000p-4, 0x1.36e6f5eed9aabp-48}, {0x1.952a4f22c0000p-6, 0x1.862174cb8aa00p-44}}},
    {0x1.e01e01e01e000p-1, 0x1.1100000000011p+0, 0x1.0000000000000p-56, {{0x1.0759835990000p-4, -0x1.a8ecfe4b59987p-44}, {0x1.7beee96b8c000p-4, -0x1.c0d6f47ff159ap-44}, {0x1.c97c3735e0000p-6, 0x1.f71bda3829a1ep-44}}},
    {0x1.dca01dca01e00p-1, 0x1.12fffffffffe1p+0, -0x1.3800000000000p-55, {{0x1.253f62f0a0000p-4, 0x1.246f8fb69a703p-44}, {0x1.a7111df348000p-4, 0x1.f6822de230676p-48}, {0x1.fd6c5b0850000p-6, 0x1.925790eb0d5b0p-46}}},
    {0x1.d92f2231e8000p-1, 0x1.14fffffffffbbp+0, -0x1.0000000000000p-54, {{0x1.42edcbea64000p-4, 0x1.781ddd4f935d9p-47}, {0x1.d1e34e35b8000p-4, -0x1.75826708f6c81p-47}, {0x1.187e12aad8000p-5, -0x1.810455cede5a7p-48}}},
    {0x1.d5cac80757200p-1, 0x1.170000000006ap+0, -0x1.2400000000000p-54, {{0x1.60658a9374000p-4, 0x1.6d3b1dee9c50ap-44}, {0x1.fc66a0f0b0000p-4, 0x1.2c740b513c0a4p-45}, {0x1.32167c82c0000p-5, -0x1.de257dcc76944p-45}}},
    {0x1.d272ca3fc5c00p-1, 0x1.18fffffffff76p+0, -0x1.3800000000000p-54, {{0x1.7da766d7b0000p-4, 0x1.5d90889019174p-45}, {0x1.134e1b4890000p-3, 0x1.ff0a8ef96ba5ap-49}, {0x1.4b8018b220000p-5, -0x1.987c26bdda267p-45}}},
    {0x1.cf26e5c44c000p-1, 0x1.1afffffffffddp+0, -0x1.8000000000000p-54, {{0x1.9ab4246204000p-4, -0x1.ca6482678705dp-45}, {0x1.284294b07a000p-3, 0x1.338e400dfd1d7p-45}, {0x1.64bb912d68000p-5, -0x1.2dacc58da40c4p-44}}},
    {0x1.cbe6d9601cc00p-1, 0x1.1cffffffffff0p+0, 0x1.a800000000000p-54, {{0x1.b78c82bb10000p-4, -0x1.33ef7bc3987e6p-44}, {0x1.3d1146d9a8000p-3, 0x1.384b62ee5be2dp-44}, {0x1.7dc98c51c8000p-5, 0x1.7fbe5518c005dp-49}}},
    {0x1.c8b265afb8a00p-1, 0x1.1f00000000029p+0, 0x1.ec00000000000p-54, {{0x1.d4313d66cc000p-4, -0x1.4a5437913570ep-45}, {0x1.51bab907a6000p-3, -0x1.caada727c2aacp-47}, {0x1.96aaacff00000p-5, -0x1.761095f026bd3p-44}}},
    {0x1.c5894d10d4a00p-1, 0x1.20fffffffffb2p+0, 0x1.b000000000000p-56, {{0x1.f0a30c0114000p-4, 0x1.e56617cc97178p-44}, {0x1.663f6fac90000p-3, 0x1.ff43d5a624a81p-44}, {0x1.af5f92b010000p-5, -0x1.daf45384f502fp-45}}},
    {0x1.c26b5392ea000p-1, 0x1.2300000000012p+0, 0x1.8000000000000p-55, {{0x1.0671512ca6000p-3, -0x1.847579cdc0a3cp-45}, {0x1.7a9fec7d06000p-3, -0x1.6864468902f9ap-47}, {0x1.c7e8d99350000p-5, 0x1.5ae34139e4164p-46}}},
    {0x1.bf583ee868e00p-1, 0x1.24fffffffffb3p+0, 0x1.4400000000000p-54, {{0x1.1478584674000p-3, 0x1.28d14409f1dccp-48}, {0x1.8edcae8352000p-3, 0x1.0ccd9eb09cfedp-44}, {0x1.e0471aa188000p-5, -0x1.aae95d0d55cc4p-45}}},
    {0x1.bc4fd65883e00p-1, 0x1.2700000000052p+0, -0x1.7800000000000p-55, {{0x1.2266f190a6000p-3, -0x1.7e4157081cfc5p-46}, {0x1.a2f632320c000p-3, -0x1.1870983cd40a5p-45}, {0x1.f87aebb440000p-5, -0x1.70fb57ab820fbp-44}}},
    {0x1.b951e2b190000p-1, 0x1.28fffffffff6cp+0, -0x1.0000000000000p-53, {{0x1.303d718e48000p-3, -0x1.0b405ae71f618p-45}, {0x1.b6ecf175fa000p-3, -0x1.fb7cbd77c24f1p-44}, {0x1.08426fcdb0000p-4, 0x1.b6d73d1113862p-44}}},
    {0x1.b65e2e3beee00p-1, 0x1.2b00000000004p+0, -0x1.fc00000000000p-54, {{0x1.3dfc2b0ecc000p-3, 0x1.9072a62b8c140p-45}, {0x1.cac163c770000p-3, 0x1.bd66d5fc433ebp-44}, {0x1.1432c31918000p-4, -0x1.71a4c6aded755p-47}}},
    {0x1.b37484ad80600p-1, 0x1.2d0000000008ep+0, 0x1.1400000000000p-54, {{0x1.4ba36f39a6000p-3, -0x1.94a9767e43390p-45}, {0x1.de73fe3b14000p-3, 0x1.b06d23b5678aep-44}, {0x1.200eb639a4000p-4, -0x1.6894ae2a82b19p-45}}},
    {0x1.b094b31d92200p-1, 0x1.2f00000000073p+0, -0x1.8800000000000p-55, {{0x1.59338d9982000p-3, 0x1.c6e9a2dd5579cp-46}, {0x1.f20533920a000p-3, -0x1.8f2610855b4e0p-44}, {0x1.2bd68e4620000p-4, 0x1.6136e40ab4d39p-44}}},
    {0x1.adbe87f949000p-1, 0x1.3100000000043p+0, -0x1.2000000000000p-54, {{0x1.66acd4272a000p-3, 0x1.e21bdbfc6c78bp-44}, {0x1.02baba24d0000p-2, 0x1.e9b93fca73750p-44}, {0x1.378a8ef848000p-4, 0x1.8a3393fa46e12p-44}}},
    {0x1.aaf1d2f87ec00p-1, 0x1.32ffffffffffep+0, -0x1.9800000000000p-54, {{0x1.740f8f5404000p-3, -0x1.0d66c99018aa1p-44}, {0x1.0c62975543000p-2, -0x1.5f396a24bc6a5p-44}, {0x1.432afab5dc000p-4, 0x1.3f0d3ea42749bp-44}}},
    {0x1.a82e65130e200p-1, 0x1.34fffffffff86p+0, 0x1.7000000000000p-56, {{0x1.815c0a1436000p-3, -0x1.67a52f9201cd4p-44}, {0x1.15fa676bb0000p-2, 0x1.ae200cdf6ea5fp-44}, {0x1.4eb812997c000p-4, 0x1.64ba943e92652p-45}}},
    {0x1.a574107688a00p-1, 0x1.3700000000037p+0, -0x1.5400000000000p-54, {{0x1.8e928de886000p-3, 0x1.d5154b13d72d9p-44}, {0x1.1f825f6d89000p-2, -0x1.d24968ca050a3p-47}, {0x1.5a32167b34000p-4, -0x1.f8a3a826cf6aap-45}}},
    {0x1.a2c2a87c51c00p-1, 0x1.3900000000078p+0, -0x1.7000000000000p-55, {{0x1.9bb362e7e0000p-3, -0x1.6caa287383f5ap-47}, {0x1.28fab35b33000p-2, -0x1.d1c4e9cbfaeb7p-44}, {0x1.659944f8bc000p-4, -0x1.d2a6e1f9d72eep-44}}},
    {0x1.a01a01a01a000p-1, 0x1.3b00000000014p+0, -0x1.4000000000000p-54, {{0x1.a8becfc882000p-3, 0x1.f3185cf21b9d0p-44}, {0x1.32639636b3000p-2, -0x1.db83ffa1e441ap-44}, {0x1.70eddb7d80000p-4, -0x1.5896f184b6209p-44}}},
    {0x1.9d79f176b6800p-1, 0x1.3d00000000023p+0, -0x1.5000000000000p-54, {{0x1.b5b519e8fc000p-3, -0x1.2f722ec011f2fp-44}, {0x1.3bbd3a0a1e000p-2, -0x1.31eac496ff481p-45}, {0x1.7c30164a60000p-4, 0x1.1f131c1723ff6p-45}}},
    {0x1.9ae24ea551000p-1, 0x1.3f000000000a9p+0, 0x1.e000000000000p-54, {{0x1.c2968558c2000p-3, -0x1.7fae7bdc713efp-46}, {0x1.4507cfedd5000p-2, 0x1.6a34288833b7cp-45}, {0x1.8760307d34000p-4, 0x1.95beff24edbe2p-44}}},
    {0x1.9852f0d8ec000p-1, 0x1.41000000000c9p+0, -0x1.8000000000000p-54, {{0x1.cf6354e09c000p-3, 0x1.5b891cd03eae0p-44}, {0x1.4e43880e90000p-2, -0x1.f562357ee1611p-47}, {0x1.927e641810000p-4, -0x1.0613cc8fa02ddp-46}}},
    {0x1.95cbb0be37800p-1, 0x1.42fffffffffbep+0, 0x1.9000000000000p-54, {{0x1.dc1bca0abe000p-3, 0x1.5bac1a628cccbp-44}, {0x1.577091b337000p-2, 0x1.e7a719d79dd1cp-44}, {0x1.9d8aea084c000p-4, -0x1.6cd69d46fa484p-44}}},
    {0x1.934c67f9b2c00p-1, 0x1.45000000000b9p+0, 0x1.6800000000000p-54, {{0x1.e8c0252aa6000p-3, -0x1.1016e03a39aafp-47}, {0x1.608f1b4295000p-2, -0x1.01f8188135a8dp-44}, {0x1.a885fa2d60000p-4, 0x1.9140bbeeba950p-44}}},
    {0x1.90d4f12019000p-1, 0x1.47000000000aep+0, -0x1.2000000000000p-54, {{0x1.f550a564b8000p-3, -0x1.11f1d049015b2p-48}, {0x1.699f5248cd000p-2, 0x1.f24f102e06e9ep-44}, {0x1.b36fcb5f8c000p-4, 0x1.1d4de70a40464p-47}}},
    {0x1.8e6527af13800p-1, 0x1.48fffffffff61p+0, -0x1.7000000000000p-54, {{0x1.00e6c45ad5000p-2, -0x1.d33972ad1fe68p-46}, {0x1.72a1637cbc000p-2, -0x1.48ff7066b02f5p-46}, {0x1.be4893762c000p-4, 0x1.131ec50b24cfep-45}}},
    {0x1.8bfce80630000p-1, 0x1.4afffffffff5bp+0, -0x1.0000000000000p-53, {{0x1.071b85fcd5000p-2, 0x1.c34745c1fe60fp-44}, {0x1.7b957ac51a000p-2, 0x1.f86b9db298e66p-44}, {0x1.c910874e08000p-4, 0x1.c1efc21dc3e73p-44}}},
    {0x1.899c0f6018a00p-1, 0x1.4cfffffffffabp+0, 0x1.cc00000000000p-54, {{0x1.0d46b579ab000p-2, 0x1.91c81f640e1eep-44}, {0x1.847bc33d86000p-2, 0x1.6adf868ebd768p-50}, {0x1.d3c7dacf58000p-4, -0x1.371bdc711c977p-45}}},
    {0x1.87427bcc09200p-1, 0x1.4f0000000009ep+0, 0x1.5c00000000000p-54, {{0x1.136870293b000p-2, -0x1.5ae8499d67106p-44}, {0x1.8d54673b5c000p-2, 0x1.8afbbb2f627cap-44}, {0x1.de6ec0f394000p-4, -0x1.1b27bb195963fp-44}}},
    {0x1.84f00c2780600p-1, 0x1.5100000000011p+0, 0x1.d000000000000p-56, {{0x1.1980d2dd42000p-2, 0x1.d1b3a7a361c9bp-45}, {0x1.961f905274000p-2, 0x1.cd243b4c908c8p-47}, {0x1.e9056bcb30000p-4, 0x1.64206212e22afp-44}}},
    {0x1.82a4a0182a400p-1, 0x1.530000000008cp+0, 0x1.7800000000000p-54, {{0x1.1f8ff9e48a000p-2, 0x1.26a3602065f51p-44}, {0x1.9edd6759b3000p-2, -0x1.ef30d03a81488p-44}, {0x1.f38c0c8328000p-4, -0x1.f99c25cb457ccp-44}}},
    {0x1.8060180601800p-1, 0x1.5500000000005p+0, 0x1.5000000000000p-54, {{0x1.2596010df7000p-2, 0x1.927bc224ea3e3p-44}, {0x1.a78e146f7c000p-2, -0x1.e9306d2a5618dp-47}, {0x1.fe02d36a38000p-4, 0x1.5892f598ab58bp-44}}},
    {0x1.7e225515a5000p-1, 0x1.56fffffffff34p+0, 0x1.6000000000000p-54, {{0x1.2b9303ab8a000p-2, -0x1.4ed896b5fd826p-44}, {0x1.b031befe06000p-2, 0x1.8e7b8e249ab34p-47}, {0x1.0434f7fb20000p-3, -0x1.e12b447b942a5p-44}}},
    {0x1.7beb3922e0200p-1, 0x1.58fffffffff88p+0, 0x1.e000000000000p-57, {{0x1.31871c9544000p-2, 0x1.07d5ca67680b9p-49}, {0x1.b8c88dbf88000p-2, 0x1.1dff70549626ep-44}, {0x1.0960c8648e000p-3, 0x1.689069fbea984p-46}}},
    {0x1.79baa6bb63a00p-1, 0x1.5afffffffff95p+0, -0x1.5000000000000p-56, {{0x1.3772662bfd000p-2, 0x1.c7bc953ac4fe9p-44}, {0x1.c152a6c24d000p-2, -0x1.b8890710f402ep-44}, {0x1.0e84f1dadc000p-3, -0x1.7d84718329995p-44}}},
    {0x1.77908119ac600p-1, 0x1.5d0000000000cp+0, 0x1.1400000000000p-54, {{0x1.3d54fa5c1f000p-2, 0x1.cce1cd9a395e4p-44}, {0x1.c9d02f6ca4000p-2, 0x1.f9f0d81ad163dp-44}, {0x1.13a18ae256000p-3, 0x1.76fc3efdd3990p-44}}},
    {0x1.756cac2017600p-1, 0x1.5efffffffff76p+0, -0x1.ec00000000000p-54, {{0x1.432ef2a04e000p-2, 0x1.9fed66ce8ea67p-44}, {0x1.d2414c80bf000p-2, 0x1.b3c6582250278p-49}, {0x1.18b6a99c80000p-3, -0x1.5cc477dbdf2ecp-44}}},
};
// The lookup masks its index with 127, so a shorter table would be read past its end, and in a
// longer one the added rows would stay unreached.
static_assert(sizeof kLogKernelTable / sizeof kLogKernelTable[0] == 128);

// What differs between the bases besides the logs in the table: the weight of k, the scale of r,
// and the series with that scale already multiplied in. The fields of a row belong together, as
// LogOfRemainder combines them without further scaling.
struct TLogBaseConstants {
    // k times the head plus an entry's head is a multiple of 2^-42, and for k from -1074 to 1024
    // it stays below 2^11 in magnitude, so 11 + 42 = 53 bits hold it exactly. An exponentOffset
    // that took the sum past 2^11 would break this. The tail restores the digits cut from the head
    // and is added with the small terms.
    TDouble2 logTwo;       // log 2 in the base, its head on the grid of 2^-42
    // Used in two ways: near 1 the head and the tail stay apart for OverLnOfBase's exact product,
    // while LogOfRemainder first adds them to a plain double, since there r is small next to the
    // table's terms.
    TDouble2 inverseLn;    // 1/ln b, its head of 32 bits: times 21 bits it is exact
    // Coefficients from r^2 upwards, the scale of the base included: series[0] is close to -1/(2
    // ln b), which is -0.5 in the natural base, about -0.7213 in the binary and about -0.2171 in
    // the decimal. The linear term is not among them because LogOfRemainder adds it separately, to
    // recover the rounding error of that addition.
    double series[5];      // log_b(1 + r) = r/ln b + r^2 P(r) for |r| < 2^-8 (r the reduced argument)
};

// One row for each enumerator, in the same order. The natural row's inverseLn and the binary row's
// logTwo are exactly 1 with a zero tail, which is why LogOfRemainder can skip a multiplication for
// the one and a tail for the other.
inline constexpr TLogBaseConstants kLogBases[] = {
    {{0x1.62e42fefa3800p-1, 0x1.ef35793c76730p-45}, {1.0, 0.0},
     {-0x1.0000000000001p-1, 0x1.555555550b274p-2, -0x1.fffffffebc3e4p-3, 0x1.999b49dca1874p-3,
      -0x1.55576190a96cep-3}},
    {{1.0, 0.0}, {0x1.7154765200000p+0, 0x1.705fc2eefa200p-33},
     {-0x1.71547652b82ffp-1, 0x1.ec709dc3353afp-2, -0x1.71547651cea55p-2, 0x1.2777fcde97db4p-2,
      -0x1.ec7392121a3a2p-3}},
    {{0x1.34413509f8000p-2, -0x1.80433b83b532ap-44}, {0x1.bcb7b15000000p-2, 0x1.37287195355bbp-33},
     {-0x1.bcb7b1526e510p-3, 0x1.287a7636b3c76p-3, -0x1.bcb7b151551abp-4, 0x1.63c79eea5b97bp-4,
      -0x1.287c3d8e7be5dp-4}},
};

// log(1 + r) = r - r^2/2 + r^3 Q(r) for |r| < 2^-4, relative error 2^-61.9.
inline constexpr double kLog1pNearOne[] = {
    0x1.5555555555575p-2, -0x1.0000000000052p-2, 0x1.9999999961f32p-3, -0x1.55555554fa979p-3,
    0x1.24924a248e5aep-3, -0x1.0000014a0344cp-3, 0x1.c7186e7572f8cp-4, -0x1.9995231f4d537p-4,
    0x1.7803dc1c1c44bp-4, -0x1.58fee7312684dp-4,
};

// Arguments in (1 - 2^-4, 1 + 2^-4) take the series in x - 1: there log x may be far smaller than the table's
// terms, whose rounding would then show.
inline constexpr uint64_t kLogNearOneLow = 0x3FEE000000000000;  // the bits of 1 - 2^-4
// A length, not an end: the test subtracts kLogNearOneLow and makes one unsigned comparison with
// this. x = 1 gives 0x0002000000000000, below the span of 0x0003000000000000, and takes the
// series; x = 0.9 lies under the low end, wraps to a huge value and takes the table. The low end 1
// - 2^-4 itself passes the test, 1 + 2^-4 does not.
inline constexpr uint64_t kLogNearOneSpan = 0x3FF1000000000000 - kLogNearOneLow;  // to 1 + 2^-4
// A range that starts here has 1 inside it with k = 0, so k log 2 and log c need not cancel to a
// tiny result. The neighbours stay well away from 0: k = 1 begins at x = 1.375, whose natural
// logarithm is about 0.318, and k = -1 ends just below 0.6875, at about -0.375.
inline constexpr uint64_t kLogKernelTableStart = 0x3FE6000000000000;  // the bits of 0.6875

// The tests, the table index and the exponent read the argument's bits as one word: all 64 on a 64-bit machine,
// the high 32 on 32-bit x86 (the bounds' low words are zero), where a 64-bit value takes two general registers.
#if defined(__i386__) && defined(__SSE2__)
using TLogWord = uint32_t;
// Shift counts and constants are written for the 64-bit pattern and reduced by this, so the same
// expressions serve both word sizes: here the index shift 45 becomes 13 and the exponent shift 52
// becomes 20.
inline constexpr int kLogWordShift = 32;
// Dropping the low word changes no decision: against a bound whose low word is zero the high word
// settles the order, and the exponent and the seven index bits lie in the top 19 bits of the
// argument.
[[gnu::always_inline]] inline TLogWord LogWordOf(double x) { return HighWordOf(x); }
#else
using TLogWord = uint64_t;
// Without a shift LogWord hands its constant through unchanged, and the counts 45 and 52 apply as
// written.
inline constexpr int kLogWordShift = 0;
[[gnu::always_inline]] inline TLogWord LogWordOf(double x) { return BitsOf(x); }
#endif
// Brings a 64-bit pattern, at compile time, to the word that LogWordOf yields. A constant that is
// compared with such a word or subtracted from it has to pass through here: on the 32-bit path a
// raw pattern would widen the comparison to 64 bits, and a plain conversion would keep the low
// half, which is zero, instead of the high one.
consteval TLogWord LogWord(uint64_t bits) { return static_cast<TLogWord>(bits >> kLogWordShift); }
// Guards the 32-bit path: LogWord would cut nonzero low bits from a bound, and the two word sizes
// would then send some arguments near it different ways. One OR of the three constants checks them
// together. MantissaOnTableExponent depends on the same property of the table's start.
static_assert(static_cast<uint32_t>(kLogNearOneLow | kLogNearOneSpan | kLogKernelTableStart) == 0);
using TSignedLogWord = std::make_signed_t<TLogWord>;

// z = 2^-k x in [0.6875, 1.375) for a normal x: x's mantissa, offset from the table's start, on the start's
// exponent.
[[gnu::always_inline]] inline double MantissaOnTableExponent(double x) {
#if defined(__i386__) && defined(__SSE2__)
    // 32 bits a lane, in the SSE register: the start's low word is zero, so no borrow or carry crosses the lanes.
    const __m128i start = _mm_set_epi32(0, 0, static_cast<int>(kLogKernelTableStart >> 32), 0);
    // The low lane is kept whole, as its 32 bits all belong to the mantissa. The high lane keeps
    // its mantissa bits and loses the sign and exponent bits, which in the offset hold k.
    const __m128i mantissa = _mm_set_epi32(0, 0, static_cast<int>(kMantissaMask >> 32), -1);
    const __m128i offset = _mm_sub_epi32(_mm_castpd_si128(_mm_set_sd(x)), start);
    // Adding the start brings the masked offset into the table's range. For x = 2 the high lane's
    // offset is 0x001A0000, masked to 0x000A0000, and 0x3FE60000 + 0x000A0000 = 0x3FF00000, the
    // high word of 1.0. The carry into the exponent field is intended: it takes z from the binade
    // below 1 to the one above.
    return _mm_cvtsd_f64(_mm_castsi128_pd(_mm_add_epi32(_mm_and_si128(offset, mantissa), start)));
#else
    // For x below 0.6875 the unsigned difference wraps, and its upper 12 bits are then a negative
    // k in two's complement. The subtraction below wraps back in the same way, so small arguments
    // need no case of their own.
    const uint64_t offset = BitsOf(x) - kLogKernelTableStart;
    // Without its mantissa bits the offset is k * 2^52, and taking that from the bits of x divides
    // x by 2^k with no rounding. For x = 3 the offset is 0x0022000000000000, the part kept
    // 0x0020000000000000, and 0x4008000000000000 less that is 0x3FE8000000000000, which is 0.75
    // with k = 2. A subnormal x has to be scaled beforehand, since its exponent field does not
    // tell its power of two.
    return FromBits(BitsOf(x) - (offset & ~kMantissaMask));
#endif
}

// v with its low 32 bits cleared: 21 significant bits, whose product with a 32-bit head is exact.
template <class T>
[[gnu::always_inline]] inline T HighBitsOf(T v) { return WithLowBitsCleared(v, 32); }

// v/ln b as an unevaluated sum, the head exact; for the natural base v itself.
template <class T>
struct TScaledLog {
    // The value is hi + lo, but a caller should join lo with its other small terms and add hi
    // last; summing the two at once would round the product too early.
    T hi, lo;
};
// Splits v/ln b into vHi * inverse.hi, which carries nearly all of the value without rounding
// error, and two small products whose own rounding falls far below the last place of the result.
// LogNearOne needs this for its head, where the rounding of a plain product would come on top of
// that of the final addition.
template <ELogBase B, class T>
[[gnu::always_inline]] inline TScaledLog<T> OverLnOfBase(T v) {
    if constexpr (B == ELogBase::Natural) {
        return {v, T{}};
    } else {
        constexpr TDouble2 inverse = kLogBases[static_cast<int>(B)].inverseLn;
        const T vHi = HighBitsOf(v);
        // v - vHi is exact, being just the bits that were cleared. Taking all of v with
        // inverse.lo, not vHi, brings in the product of the two small parts as well.
        return {vHi * inverse.hi, (v - vHi) * inverse.hi + v * inverse.lo};
    }
}

// log_b(1 + r), r = x - 1 exact with at most 49 significant bits: r - r^2/2 at double length (r^2 from halves
// whose products are exact), the series' tail in plain doubles, then scaled to the base.
template <ELogBase B, bool kWithTail, class T>
[[gnu::always_inline]] inline T LogNearOne(T r, T tail) {
    // Clearing 27 of the 52 stored bits leaves 26 significant ones, so rHi * rHi needs at most 52
    // bits and halfSquare is exact. The subtraction that gives rLo is exact too, as rHi and rLo
    // share out the bits of r.
    const T rHi = WithLowBitsCleared(r, 27);
    const T rLo = r - rHi;
    const T halfSquare = -0.5 * (rHi * rHi);
    // This addition rounds, but its loss can be recovered: |r| is no smaller than r^2/2 here, so
    // (r - head) + halfSquare yields exactly what was dropped. An algebraic simplification of that
    // expression would turn it into zero and lose the correction.
    const T head = r + halfSquare;
    const T r2 = r * r;
    const T r4 = r2 * r2;
    const double* q = kLog1pNearOne;
    // Evaluated in pairs joined by r2 and r4 instead of one long chain, which lets independent
    // operations overlap. Plain doubles are enough: even at |r| = 2^-4 the term r^3/3 is 1/768 of
    // r, so the rounding in this sum hardly reaches the result.
    const T series = ((q[0] + r * q[1]) + r2 * (q[2] + r * q[3])) +
                     r4 * (((q[4] + r * q[5]) + r2 * (q[6] + r * q[7])) + r4 * (q[8] + r * q[9]));
    // Three parts: what head lost in rounding, the remainder of the half square by r^2 - rHi^2 =
    // (r - rHi)(r + rHi), and the terms from r^3 on. For x = 1.03125, r = 0.03125 has rLo = 0,
    // head is 0.03076171875 and rest about 0.00000994, together 0.03077166, the natural logarithm.
    const T rest = (((r - head) + halfSquare) - 0.5 * (rLo * (rHi + r))) + r2 * r * series;
    if constexpr (B == ELogBase::Natural) {
        // rest and tail meet before head is added, so one rounding happens at the size of the
        // result; adding from the left would make it two.
        return head + (kWithTail ? rest + tail : rest);
    } else {
        constexpr TDouble2 inverse = kLogBases[static_cast<int>(B)].inverseLn;
        const TScaledLog<T> scaled = OverLnOfBase<B>(head);
        // rest is so small that the rounded 1/ln b will do for it, while head needed the split
        // product. The small parts again meet first and scaled.hi comes last. For x = 1 each of
        // these terms is zero, so the result is exactly 0.
        return scaled.hi + (scaled.lo + rest * (inverse.hi + inverse.lo));
    }
}

// The sum k log 2 + log c + r/ln b + r^2 P(r) from r = z/c - 1, log c (in the base) and k, for a double or for
// lanes.
template <ELogBase B, bool kWithTail, class T>
[[gnu::always_inline]] inline T LogOfRemainder(T r, T logHi, T logLo, T dk, T tail) {
    constexpr const TLogBaseConstants& base = kLogBases[static_cast<int>(B)];
    // No rounding happens here, since both terms lie on the grid of 2^-42. For the natural
    // logarithm of 3, with k = 2 and entry 16, w is about 1.386294 - 0.285081 = 1.101213.
    const T w = dk * base.logTwo.hi + logHi;
    // r/ln b rounded once: off by 2^-61 at most, 0.03 ulp where the result is smallest (2^-4).
    T scaled = r;
    if constexpr (B != ELogBase::Natural) scaled = r * (base.inverseLn.hi + base.inverseLn.lo);
    // (w - hi) + scaled on the next line returns the rounding error of this addition exactly,
    // provided w is the larger term. With a zero exponentOffset that holds because arguments near
    // 1 have gone to LogNearOne: ln 1.0625 is about 0.0606, while |r| stays below 2^-8, about
    // 0.0039. For x = 3, r = -0.0025974 makes hi about 1.098616.
    const T hi = w + scaled;
    T lo = ((w - hi) + scaled) + logLo;
    // The binary base has nothing to add, its log 2 being exactly 1. In the others the omission
    // would cost more as the exponent grows: the natural tail is about 2^-44, so at k = 1000 the
    // error would be about 2^-34.
    if constexpr (B != ELogBase::Binary) lo += dk * base.logTwo.lo;
    // Added after the scaling by 1/ln b, so tail counts in units of the result. It joins lo, not
    // hi, to keep the large terms down to a single rounding.
    if constexpr (kWithTail) lo += tail;
    const T r2 = r * r;
    const double* p = base.series;
    const T series = ((p[0] + r * p[1]) + r2 * (p[2] + r * p[3])) + (r2 * r2) * p[4];
    // The small terms are summed first and hi is added last, which leaves one rounding at the size
    // of the result. For x = 3, r^2 P(r) is about -0.00000338, and 1.098616 less that amount gives
    // 1.098612, the natural logarithm of 3.
    return (lo + r2 * series) + hi;
}

// r = z/c - 1 = (z - c)/c rounded once, from z = 2^-k x and c's entry.
template <class T>
[[gnu::always_inline]] inline T LogRemainder(T z, T centre, T centreTail, T inverse) {
    // z lies within a subinterval's width of centre, so the differences are exact and the
    // multiplication is the one step that rounds. Written as z * inverse - 1, the product would be
    // rounded before the cancellation, and r would keep fewer good digits.
    return ((z - centre) - centreTail) * inverse;
}

// log_b x + tail for finite x > 0, |tail| at most about 2^-7 of the result (the tail of a double-length argument,
// or a small second term), so that its own rounding stays far below an ulp: the sum k log 2 + log c + r/ln b, the
// large terms exact, then r^2 P(r), rounded once. 2^exponentOffset joins x's own
// power of two (log 2x without forming 2x).
template <ELogBase B, bool kWithTail>
[[gnu::always_inline]] inline double LogKernelWithTail(double x, double tail, int exponentOffset) {
    // With a nonzero exponentOffset the logarithm of an x near 1 is about exponentOffset log 2,
    // far from 0, so the table's sum serves it and the series is left to the plain case. The
    // subtraction x - 1.0 is exact throughout this range.
    if (LogWordOf(x) - LogWord(kLogNearOneLow) < LogWord(kLogNearOneSpan) && exponentOffset == 0)
        return LogNearOne<B, kWithTail>(x - 1.0, tail);
    // k gathers up to three parts: the caller's offset, -54 for a subnormal, and the exponent read
    // from the bits. Starting from the offset costs no floating-point operation and cannot
    // overflow near the largest double, where forming 2x would.
    int k = exponentOffset;
    // The scaling is exact and must come before the offset is read from the bits. The smallest
    // subnormal 2^-1074 becomes 2^-1020, a normal number whose bits give -1020, so k ends at
    // -1074. The test relies on x > 0: zero would pass it, stay zero and come out as a finite
    // number, so a caller has to answer zero, like infinity and NaN, beforehand.
    if (LogWordOf(x) < LogWord(uint64_t{1} << 52)) {  // subnormal
        x *= 0x1p54;
        k -= 54;
    }
    // Measured from 0.6875, so that one subtraction yields both fields: k in the top 12 bits and
    // the table index in the 7 below them. For x = 3 the 64-bit offset is 0x0022000000000000;
    // shifted right by 45 it is 272, and the mask leaves entry 16, which covers z from 0.75 to
    // 0.75390625.
    const TLogWord offset = LogWordOf(x) - LogWord(kLogKernelTableStart);
    const TLogKernelEntry& entry = kLogKernelTable[(offset >> (45 - kLogWordShift)) & 127];
    // The signed type makes the shift carry the sign, which arguments below 0.6875 need. x = 0.5
    // gives 0xFFFA000000000000, hence k = -1 with entry 80 and z = 1, where an unsigned shift
    // would give 4095. The += keeps what the offset and the subnormal case have put into k.
    k += static_cast<int>(static_cast<TSignedLogWord>(offset) >> (52 - kLogWordShift));
    // Takes the same, possibly scaled, x as the offset above, so the power of two removed from z
    // is exactly the one added to k. Reading one of them before the scaling and the other after it
    // would put the two out of step.
    const double r = LogRemainder(MantissaOnTableExponent(x), entry.centre, entry.centreTail, entry.inverse);
    // r and k do not depend on the base; from here on the base enters, through the entry's
    // logarithm and through the row that LogOfRemainder picks.
    const TDouble2 logC = entry.logs[static_cast<int>(B)];
    return LogOfRemainder<B, kWithTail>(r, logC.hi, logC.lo, static_cast<double>(k), tail);
}

// With kWithTail false the 0.0 passed as tail takes part in no operation. The flag is a template
// parameter because strict floating-point rules do not let a compiler drop the addition of a zero
// by itself: -0.0 + 0.0 is +0.0.
template <ELogBase B>
[[gnu::always_inline]] inline double LogKernel(double x) { return LogKernelWithTail<B, false>(x, 0.0, 0); }

// log(2^exponentOffset x) + tail, for the inverse hyperbolic functions.
[[gnu::always_inline]] inline double NaturalLogKernel(double x, double tail, int exponentOffset = 0) {
    // tail is a term of the logarithm, not of the argument: for a double-length argument x + e it
    // would be about e/x. With exponentOffset = 1 and x = 3, k becomes 3 in place of 2 and the
    // result is ln 6, about 1.791759, plus tail.
    return LogKernelWithTail<ELogBase::Natural, true>(x, tail, exponentOffset);
}

}  // namespace CalcMath

#endif
