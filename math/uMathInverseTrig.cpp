// Inverse tangent, sine and cosine as plain sums ordered so that only the last addition rounds at the result's
// scale: the inverse tangent from a table of atan c and a short series of the reduced argument, the inverse sine
// and cosine from one series of asin, beyond 1/2 through the half-angle root. The table and the polynomials come
// from tools/mathcheck/coefficients.py.
#include <cstdint>

#include "uMathDouble2.h"
#include "uMathPolynomial.h"
#include "uMathReduction.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

// atan c at double length for the centres c = 2^e (1 + (2k + 1)/32) of sixteen subintervals of each binade
// 2^e, e = -6..5, in the order of the bits of a double.
constexpr TDouble2 kAtanOfCentres[] = {
    {0x1.07fa26dbb46dbp-6, -0x1.d69b7cc286f51p-60}, {0x1.17f905dacabecp-6, -0x1.ad1e891a14cf4p-60},
    {0x1.27f7c1df1e80cp-6, 0x1.b74a33a1b2e9ap-61}, {0x1.37f658e9a2b38p-6, 0x1.d89d66c47fca2p-60},
    {0x1.47f4c8fb660b2p-6, 0x1.e62270f7c2d07p-60}, {0x1.57f31015946e3p-6, -0x1.66101c3b5ddd9p-61},
    {0x1.67f12c3978735p-6, 0x1.7d37126c8ab1ep-60}, {0x1.77ef1b687cdf3p-6, -0x1.d2f413c7eb9e0p-60},
    {0x1.87ecdba42e215p-6, -0x1.2d373627008afp-61}, {0x1.97ea6aee3bd1ap-6, 0x1.e6e294c2ad53dp-60},
    {0x1.a7e7c7487a2d3p-6, -0x1.1e641e313f225p-60}, {0x1.b7e4eeb4e3927p-6, 0x1.b4ceb31f0ccb6p-61},
    {0x1.c7e1df3599fe1p-6, -0x1.7f46672e87c88p-60}, {0x1.d7de96cce8867p-6, -0x1.cf6a84a7669f0p-61},
    {0x1.e7db137d44d7cp-6, -0x1.57f2444070467p-62}, {0x1.f7d7534950af3p-6, 0x1.3fc3d93c947a1p-62},
    {0x1.07e89e3abee7ep-5, -0x1.487ba8ef8f523p-62}, {0x1.17e41b2bdeb61p-5, -0x1.ec808e6941860p-61},
    {0x1.27df0c70b94dfp-5, 0x1.edc1fc47f3298p-60}, {0x1.37d96a1875a50p-5, 0x1.14630cae354c7p-59},
    {0x1.47d32c33f3cb4p-5, 0x1.a00db0726717dp-59}, {0x1.57cc4ad5e46d1p-5, 0x1.af5b692e5208cp-59},
    {0x1.67c4be12e0476p-5, 0x1.edbefc2789435p-61}, {0x1.77bc7e017f8dbp-5, -0x1.1b2746d8fa6a3p-60},
    {0x1.87b382ba71414p-5, 0x1.438cb47badbd9p-60}, {0x1.97a9c4589278dp-5, -0x1.3a5d9acededc3p-59},
    {0x1.a79f3af90597cp-5, 0x1.fc19bde1816d2p-61}, {0x1.b793debb49750p-5, 0x1.aad654cd739d1p-61},
    {0x1.c787a7c1506fdp-5, 0x1.993ff6d7d0532p-64}, {0x1.d77a8e2f9772cp-5, -0x1.f361e817d1ba4p-62},
    {0x1.e76c8a2d3ce3cp-5, -0x1.dd1a3cdadc8b8p-59}, {0x1.f75d93e417809p-5, 0x1.91c5384f38a8dp-59},
    {0x1.07a2a58a0c16fp-4, 0x1.286a0aa8fbfd2p-58}, {0x1.1790a88aca931p-4, 0x1.c57fd08281008p-58},
    {0x1.277c80c02ec4dp-4, 0x1.869be03c4d7f0p-58}, {0x1.37660f1a6b5d8p-4, 0x1.00c2bea115ef0p-58},
    {0x1.474d34a4bbb9dp-4, -0x1.0d3965910af34p-62}, {0x1.5731d286c4ecbp-4, -0x1.e6e754b5c9fd0p-59},
    {0x1.6713ca05f38b3p-4, 0x1.8844be8e0089bp-61}, {0x1.76f2fc86d613dp-4, -0x1.0517b6267cdb9p-59},
    {0x1.86cf4b8e73cbfp-4, -0x1.dcdd915cf736bp-58}, {0x1.96a898c39fefbp-4, -0x1.1cfa6eef407cep-58},
    {0x1.a67ec5f04910ap-4, 0x1.9eda51bd12082p-58}, {0x1.b651b502c480ap-4, -0x1.c46fc87331ba0p-58},
    {0x1.c621480f15a6ap-4, -0x1.cfccaa3f66870p-60}, {0x1.d5ed6150311dcp-4, 0x1.eb3fd6855286cp-59},
    {0x1.e5b5e3293b7cfp-4, 0x1.d4aae80ff2fd5p-59}, {0x1.f57ab026c3a90p-4, -0x1.c26c3afc8b17ap-59},
    {0x1.068d584212b3ep-3, -0x1.9e2d283019bfdp-57}, {0x1.1646541060850p-3, 0x1.6bcee8ae7ea92p-57},
    {0x1.25f6e171a535cp-3, 0x1.7c6d7bde1a310p-57}, {0x1.359e8edeb99a4p-3, -0x1.a5fd74e4604c6p-57},
    {0x1.453cec6092a9ep-3, 0x1.1f653b3a5a78bp-57}, {0x1.54d18ba11570ap-3, 0x1.18282f2884073p-57},
    {0x1.645bfffb3aa74p-3, -0x1.f536b677c2cb4p-60}, {0x1.73dbde8a7d202p-3, -0x1.5ad0f6d4a665dp-58},
    {0x1.8350be398ebc8p-3, -0x1.5a91332b9c90dp-58}, {0x1.92ba37d050272p-3, -0x1.0d3ded0ff4764p-57},
    {0x1.a217e601081a6p-3, -0x1.0def8a60af374p-57}, {0x1.b1696574d780cp-3, -0x1.85ab8fc15a673p-58},
    {0x1.c0ae54d768467p-3, -0x1.04cdbf55f26dcp-57}, {0x1.cfe654e1d5395p-3, 0x1.47b9a3f71eafbp-57},
    {0x1.df110864c9d9ep-3, -0x1.5818b53bf4781p-60}, {0x1.ee2e1451d980dp-3, -0x1.9a7708c46ba91p-58},
    {0x1.025fa510665b6p-2, -0x1.672df6832fa48p-56}, {0x1.1151a362431cap-2, -0x1.4dc8dc9077b9fp-56},
    {0x1.2025567e47c96p-2, -0x1.1832328f4290ep-57}, {0x1.2ed987a823cfep-2, 0x1.b91258ea012cap-57},
    {0x1.3d6d129271134p-2, 0x1.137ca41cc958ap-56}, {0x1.4bdee586890e7p-2, -0x1.e4dc77c22a757p-57},
    {0x1.5a2e0175e0f4ep-2, 0x1.13b7a8f82e457p-56}, {0x1.685979f5fa6fep-2, -0x1.257814d1ada9cp-59},
    {0x1.7660752817502p-2, -0x1.dd11791cc7600p-59}, {0x1.84422b8df95d7p-2, 0x1.d76a0299b41b6p-56},
    {0x1.91fde7cd0c662p-2, 0x1.1074188054b53p-56}, {0x1.9f93066168002p-2, -0x1.c827047c9439ap-56},
    {0x1.ad00f5422058bp-2, 0x1.fc4c33891d2e8p-56}, {0x1.ba473378624a5p-2, 0x1.519a1b46e4affp-56},
    {0x1.c76550aad71f9p-2, -0x1.74b8bff7043e4p-56}, {0x1.d45aec9ec862bp-2, 0x1.89421163ef92dp-57},
    {0x1.e77eb7f175a34p-2, 0x1.0e53dc1bf3435p-56}, {0x1.0039c73c1a40cp-1, -0x1.b32c949c9d593p-55},
    {0x1.0c6145b5b43dap-1, 0x1.974fa13b5404fp-58}, {0x1.1835a88be7c13p-1, 0x1.c621cec00c301p-55},
    {0x1.23b71e2cc9e6ap-1, 0x1.c421c9f38224ep-57}, {0x1.2ee628406cbcap-1, 0x1.c5d5e9ff0cf8dp-55},
    {0x1.39c391cd4171ap-1, -0x1.2304331d8bf46p-55}, {0x1.445065b795b56p-1, -0x1.f76d0163f79c8p-56},
    {0x1.4e8de5bb6ec04p-1, 0x1.4a33dbeb3796cp-55}, {0x1.587d81f732fbbp-1, -0x1.5e5c9d8c5a950p-56},
    {0x1.6220d115d7b8ep-1, -0x1.2b785350ee8c1p-57}, {0x1.6b798920b3d99p-1, -0x1.a80386188c50ep-55},
    {0x1.748978fba8e0fp-1, 0x1.7b2a6165884a1p-59}, {0x1.7d528289fa093p-1, 0x1.560821e2f3aa9p-55},
    {0x1.85d69576cc2c5p-1, 0x1.6b66e7fc8b8c3p-57}, {0x1.8e17aa99cc05ep-1, -0x1.ec182ab042f61p-56},
    {0x1.9a000a935bd8ep-1, 0x1.59411df0dccefp-56}, {0x1.a908afa5b1d4ap-1, -0x1.5d7be5d5f808bp-56},
    {0x1.b7291b4e25bdap-1, -0x1.c49cc26e63660p-56}, {0x1.c470abf2d3d01p-1, 0x1.6a61dbf199479p-56},
    {0x1.d0ee2253886a6p-1, 0x1.2c9f73793ddedp-55}, {0x1.dcaf82dc1a6f4p-1, -0x1.f99cb3ddd4790p-55},
    {0x1.e7c2042350f87p-1, -0x1.0e14d8d5a7dd8p-57}, {0x1.f232073aeb172p-1, -0x1.5f5b3a2cdfc2cp-55},
    {0x1.fc0b171ec926cp-1, -0x1.3337369af334fp-58}, {0x1.02abf692f6d0cp+0, -0x1.7e03a29351e05p-54},
    {0x1.07113c6a93a21p+0, 0x1.c2bc4d3a3e69fp-56}, {0x1.0b39f4eca23aep+0, 0x1.25934545c016cp-54},
    {0x1.0f2a5d9fff026p+0, 0x1.e6ac2e9161719p-55}, {0x1.12e65fa32aaedp+0, -0x1.f25b08b14d8d6p-54},
    {0x1.167195a203265p+0, 0x1.1a5aca105c6aep-54}, {0x1.19cf51b0603ddp+0, -0x1.4b79cf12e503dp-55},
    {0x1.1e8d473c5d5cap+0, 0x1.40b5b2505c143p-54}, {0x1.245b4faf23111p+0, -0x1.bcadba0fe318bp-54},
    {0x1.29a33f97bdbeap+0, 0x1.20768f82d028dp-54}, {0x1.2e75728833a54p+0, 0x1.16e3ef7326bdap-56},
    {0x1.32dfe01c11c21p+0, 0x1.cb1af39d75eb5p-54}, {0x1.36ee7f2a24644p+0, -0x1.2c820975621fbp-54},
    {0x1.3aab98641f26bp+0, -0x1.dc349cc175bc7p-55}, {0x1.3e200aea00d99p+0, -0x1.4794dda3dc8fbp-54},
    {0x1.41538521b2f98p+0, 0x1.b0a24edb2ee98p-57}, {0x1.444cb3d7d780cp+0, 0x1.84edbdae1963fp-54},
    {0x1.4711695fedde2p+0, -0x1.369e22089162cp-55}, {0x1.49a6be20c3a52p+0, 0x1.61f86cbdae1abp-54},
    {0x1.4c112bb9f7c63p+0, 0x1.f746650006c33p-57}, {0x1.4e54a3b8e6cf8p+0, -0x1.546673bfb75f0p-55},
    {0x1.5074a2a612ac3p+0, -0x1.70b6f0046b390p-55}, {0x1.5274400eea72bp+0, -0x1.c8ca264844338p-54},
    {0x1.553ce48a04765p+0, -0x1.fb2a15b01af76p-55}, {0x1.58990974dfc9bp+0, -0x1.38724877fdf56p-54},
    {0x1.5b9c9494c0d73p+0, -0x1.dbb3cb11f72aep-56}, {0x1.5e545b9b1a4c8p+0, -0x1.b1f8afb3dd31dp-54},
    {0x1.60cadf03e444dp+0, -0x1.1cafc7209e76bp-54}, {0x1.6308ca2a1ee29p+0, 0x1.69afbaa88c2dcp-55},
    {0x1.6515542adf35bp+0, 0x1.1abca6117c655p-54}, {0x1.66f689fe6ecd7p+0, 0x1.296b3ad3ab6dap-56},
    {0x1.68b187b9d2c61p+0, -0x1.e65414ed76ae6p-54}, {0x1.6a4aa53aac449p+0, -0x1.4371a18cdc2a7p-55},
    {0x1.6bc59952bf3b1p+0, 0x1.977d7c13d209cp-56}, {0x1.6d2595b4f5943p+0, 0x1.6d3e45139467ep-54},
    {0x1.6e6d5d4f4d24bp+0, 0x1.bc3dadd1ee93fp-58}, {0x1.6f9f5650fd3efp+0, 0x1.9b070ed3f43e4p-54},
    {0x1.70bd98cd96433p+0, 0x1.a965f981024a8p-58}, {0x1.71c9fab4414b2p+0, 0x1.ed22abd9c91bcp-54},
    {0x1.733e83ec95ff3p+0, 0x1.daa1cb741b5afp-54}, {0x1.74fe3c2f08578p+0, -0x1.85702971de777p-55},
    {0x1.768e250aec6fcp+0, 0x1.7d3c945f7481bp-55}, {0x1.77f57d148f11cp+0, -0x1.2113a4a1ff42dp-56},
    {0x1.793a1f5a56d14p+0, -0x1.436a317c1ec50p-54}, {0x1.7a60d4728e3dap+0, -0x1.3ccc36faf1683p-54},
    {0x1.7b6d8e630ad5ep+0, 0x1.8a1b0e4f4fe5bp-55}, {0x1.7c63958a05d02p+0, -0x1.47cce616ff378p-54},
    {0x1.7d45aab9c6633p+0, -0x1.8eca10bf2b832p-54}, {0x1.7e16216f80625p+0, 0x1.df2f346b6593dp-56},
    {0x1.7ed6f431b596fp+0, -0x1.cc4ff0c22192ep-57}, {0x1.7f89d48cc7f43p+0, 0x1.eb24ac99c7f13p-56},
    {0x1.803037bd17135p+0, -0x1.d61a03be8ededp-54}, {0x1.80cb60cd9f7edp+0, -0x1.e3611150d62acp-54},
    {0x1.815c68beac681p+0, 0x1.733b941c0a1c0p-54}, {0x1.81e445233973dp+0, -0x1.5943116be80adp-55},
    {0x1.82a0ae7eef9ffp+0, 0x1.a66d9699385eap-56}, {0x1.8382dca698943p+0, -0x1.7059a8c1fe6b2p-54},
    {0x1.844caa6e36176p+0, -0x1.b87e5ac7e2cd4p-55}, {0x1.8501d43dec744p+0, -0x1.978349c4bab71p-54},
    {0x1.85a55cb2f0384p+0, 0x1.f0fb0a6f20ff2p-55}, {0x1.8639b79e21172p+0, 0x1.e89b524089f11p-54},
    {0x1.86c0e99b54aa8p+0, 0x1.0fdfd986dcdbdp-54}, {0x1.873c9fa1e3b82p+0, 0x1.1e6af79236efbp-54},
    {0x1.87ae40d675cb3p+0, 0x1.d61a71dadc304p-54}, {0x1.8816fc2fd657ap+0, 0x1.890d9a056105ep-54},
    {0x1.8877d307f1995p+0, -0x1.ee5d82c86da8dp-54}, {0x1.88d1a160b268fp+0, -0x1.a7444820f31c2p-55},
    {0x1.8925246ca8b4cp+0, 0x1.1373d282bba8bp-54}, {0x1.8972ffc482372p+0, -0x1.b05c71dab7260p-56},
    {0x1.89bbc196ec7fep+0, 0x1.c232ab696e88fp-54}, {0x1.89ffe60cd476ep+0, -0x1.f3ca250b7d564p-55},
    {0x1.8a5e605023121p+0, 0x1.d8fd1b8c0ba6ap-54}, {0x1.8acfc29bfd496p+0, 0x1.ab90a256eee99p-54},
    {0x1.8b34e55aadb0bp+0, 0x1.363eeb95499bap-55}, {0x1.8b8faa7b0a723p+0, 0x1.16810fed9dc02p-55},
    {0x1.8be195fd5d56cp+0, -0x1.59cf0623e9060p-61}, {0x1.8c2be3c4b60d8p+0, 0x1.515de92ddf0a4p-55},
    {0x1.8c6f9798d1971p+0, 0x1.32642664559e2p-54}, {0x1.8cad891303322p+0, -0x1.ea07cc8a6828ep-54},
    {0x1.8ce66ca04c5b0p+0, -0x1.97335c3967b63p-54}, {0x1.8d1ada6566ed2p+0, -0x1.58febcbef293ap-57},
    {0x1.8d4b5393c8053p+0, -0x1.e740e340636f9p-57}, {0x1.8d7846951342fp+0, -0x1.e134d10f18b09p-55},
    {0x1.8da21256028f4p+0, -0x1.b8321f8acd947p-54}, {0x1.8dc908e5fe989p+0, -0x1.05df57376e4d1p-54},
    {0x1.8ded7192b0f61p+0, 0x1.e21b0f53af0e4p-59}, {0x1.8e0f8a9ce0f88p+0, -0x1.daba15818f0a1p-58},
};
constexpr int kAtanFirstExponent = -6;
constexpr uint64_t kAtanCentreBits = 48;  // the exponent and the first four bits of the mantissa pick the centre
// Below 2^-6 atan x is its series; from 2^6 on pi/2 - atan(1/x).
constexpr double kAtanTableStart = 0x1p-6;
constexpr double kAtanTableEnd = 0x1p6;
// atan t = t + t^3 A(t^2), A the Taylor polynomial -1/3 + t^2/5 - t^4/7 + t^6/9: for |t| <= 2^-6 the terms left
// out stay below 2^-63 relative.
constexpr double kAtanTail[] = {-0x1.5555555555555p-2, 0x1.999999999999ap-3, -0x1.2492492492492p-3,
                                0x1.c71c71c71c71cp-4};
constexpr TDouble2 kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};

// atan(x) - atan(c) = atan t with t = (x - c) / (1 + c x), for the centre c of the subinterval of x in
// [2^-6, 2^6): x - c is exact (Sterbenz), |t| <= 2^-6, and at most 2^-5 of the result, so that its rounding
// reaches the result only as a twentieth of an ulp.
struct TAtanStep {
    TDouble2 head;  // atan c, pi/2 or 0
    double t;
};

TAtanStep AtanStep(double ax) {
    if (ax < kAtanTableStart) return {{0.0, 0.0}, ax};
    if (ax >= kAtanTableEnd) return {kHalfPi, -1.0 / ax};
    const uint64_t bits = BitsOf(ax);
    const auto i = static_cast<int>(bits >> kAtanCentreBits) - ((kExponentBias + kAtanFirstExponent) << 4);
    const double c = FromBits(((bits >> kAtanCentreBits) << kAtanCentreBits) | (uint64_t{1} << (kAtanCentreBits - 1)));
    return {kAtanOfCentres[i], (ax - c) / (1.0 + c * ax)};
}

// From here on pi/2 - 1/x rounds to pi/2.
constexpr double kAtanSaturated = 0x1p60;

// asin s = s + s z P(z), z = s^2, for s in [0, 1/2]: P minimax, s z P within 2^-56.2 of its exact value relative
// to asin s.
constexpr double kAsinSeries[] = {
    0x1.5555555555577p-3, 0x1.333333332de4dp-4, 0x1.6db6db725f187p-5, 0x1.f1c71a65f8d03p-6, 0x1.6e8be6415947ep-6,
    0x1.1c4941c124288p-6, 0x1.ca33f1a9dda71p-7, 0x1.74bdc4e3ec656p-7, 0x1.664fb23c18e4ap-7, 0x1.8f30833de5b04p-9,
    0x1.80e148dd67a48p-6, -0x1.852e8cb9002e5p-6, 0x1.1a7cd2da22aecp-5,
};

// asin x and acos x for x = 1 - w, w in [1/32, 1/2), without a root: w's binade split into eight pieces, each
// with asin and acos of its centre c at double length and asin(1 - (c + d)) - asin(1 - c) = d S(d), S a Chebyshev
// fit of ten terms, within 2^-58.5 of the result. d = w - c is exact (Sterbenz), and d S at most a twentieth of the
// result, so that its rounding reaches the result only as a tenth of an ulp.
struct TAsinPiece {
    TDouble2 asin;
    TDouble2 acos;
    double series[10];
};
constexpr TAsinPiece kAsinPieces[] = {
    {{0x1.4ff862e5965a2p+0, 0x1.356ca97d88584p-54},
     {0x1.089d497ab1dd8p-2, -0x1.b0a464c4297d5p-58},
     {-0x1.f4e35c169b52fp+1, 0x1.cf77329e8698fp+4, -0x1.b6d37fc185a73p+8, 0x1.0265513876369p+13,
      -0x1.54a1f4e1f261dp+17, 0x1.e104a72c2290cp+21, -0x1.63c3ed1d0216cp+26, 0x1.10164073acf6fp+31,
      -0x1.ad91612147951p+35, 0x1.57bda410ceaf8p+40}},
    {{0x1.4c29faa786f36p+0, -0x1.e9e87519b7641p-55},
     {0x1.17d6ea72ef78ap-2, 0x1.ead3b7c42e4eap-59},
     {-0x1.da43912aaf9a8p+1, 0x1.87d4662f25105p+4, -0x1.4c3393f134e9ep+8, 0x1.5e1436620b92bp+12,
      -0x1.9cf04732115cfp+16, 0x1.04e10546345afp+21, -0x1.5948d0dbb2ac4p+25, 0x1.d88e139de0325p+29,
      -0x1.4d58110ea9c13p+34, 0x1.dd506c984485fp+38}},
    {{0x1.488cb8fa7391fp+0, 0x1.ef54a92e565b3p-54},
     {0x1.264bf1273cfe3p-2, 0x1.586dd0177b2a3p-57},
     {-0x1.c39084bd1c064p+1, 0x1.50d8826c39ffcp+4, -0x1.0296b69d3eebbp+8, 0x1.ed279d7ff3c9fp+11,
      -0x1.072a8fcf563b0p+16, 0x1.2cdb9481dbc42p+20, -0x1.6848475d2db27p+24, 0x1.be2085bc116dbp+28,
      -0x1.1c780f4f634d0p+33, 0x1.70879424cb0f3p+37}},
    {{0x1.4519b155fb22ep+0, 0x1.b1d76b9a3aca8p-54},
     {0x1.34180fb91eba7p-2, 0x1.a22bde5c2bd7ap-56},
     {-0x1.afea6a364196fp+1, 0x1.258f30b19a2ebp+4, -0x1.9bda52520b1edp+7, 0x1.669bc8f680ac7p+11,
      -0x1.5d78cbfd80a0fp+15, 0x1.6ccb41ce2a0c7p+19, -0x1.8ede6634b1f4fp+23, 0x1.c2f70fb1da375p+27,
      -0x1.065e8eeb1a450p+32, 0x1.3656ce8790172p+36}},
    {{0x1.41cb72183e810p+0, -0x1.c2e2ce2bb8644p-54},
     {0x1.41510cb011423p-2, -0x1.15d675180eda8p-57},
     {-0x1.9eb186562d1e0p+1, 0x1.02c31756512ffp+4, -0x1.4e431336e4655p+7, 0x1.0bca6a02efa88p+11,
      -0x1.e034d90f7c838p+14, 0x1.cd2c60e88f3bdp+18, -0x1.cfeb8d15044d5p+22, 0x1.e28eecc68a7aep+26,
      -0x1.022793e6d8e1cp+31, 0x1.18ec52f77f2aep+35}},
    {{0x1.3e9d9c088bd28p+0, -0x1.e267535e99acap-54},
     {0x1.4e0864eedbfc3p-2, -0x1.9b24b810497a2p-61},
     {-0x1.8f706285640bbp+1, 0x1.cc96b3b2b7da4p+3, -0x1.13adfc534152fp+7, 0x1.9908d16b45b32p+10,
      -0x1.539867c861d5bp+14, 0x1.2dfc7813a065ep+18, -0x1.1949b1a3cd5fbp+22, 0x1.0eeb4b1a6c73fp+26,
      -0x1.0c492d3797cbcp+30, 0x1.0e522472743fep+34}},
    {{0x1.3b8c9c35d33e6p+0, 0x1.d2175f92e97bcp-56},
     {0x1.5a4c6439be4c9p-2, -0x1.688dd2cdd27a0p-56},
     {-0x1.81ce6e1c37e57p+1, 0x1.9d4f3d3dc997bp+3, -0x1.cd074e309524fp+6, 0x1.3e764c5a8bd02p+10,
      -0x1.ec5ae3c76f8d7p+13, 0x1.97a5318048c9ep+17, -0x1.61867fecb2063p+21, 0x1.3d0407b5ac195p+25,
      -0x1.24303be23b27dp+29, 0x1.1219af2c408d4p+33}},
    {{0x1.38957b510476ep+0, -0x1.9df8d433838bdp-54},
     {0x1.6628e7ccf96abp-2, -0x1.1e93226cdacf0p-56},
     {-0x1.7587741d1dbf9p+1, 0x1.758a8f58521bdp+3, -0x1.861ee65c0f55ap+6, 0x1.f83c0d2bcab28p+9,
      -0x1.6ca7c43d0dcf5p+13, 0x1.1a723af9ef9ffp+17, -0x1.ca4c7b920ac8dp+20, 0x1.8075b905ca0d4p+24,
      -0x1.4b66e8a10458cp+28, 0x1.22d43bbbba325p+32}},
    {{0x1.344df237486d7p+0, -0x1.105049112deabp-55},
     {0x1.77470c33e9906p-2, -0x1.75d5e1188d28ep-56},
     {-0x1.65359b04f16e0p+1, 0x1.44a6a27d4470cp+3, -0x1.358ca1788fa6cp+6, 0x1.6cd659222d0fap+9,
      -0x1.e12aef18b31f5p+12, 0x1.53d27495b914dp+16, -0x1.f6c0b9bf20a61p+19, 0x1.808badcf6caeep+23,
      -0x1.2f95761d9572ap+27, 0x1.e5e32f84f5c32p+30}},
    {{0x1.2edf6fac7f5b7p+0, 0x1.fe586497e8072p-54},
     {0x1.8d01165f0dd83p-2, 0x1.c09fe995db94ep-58},
     {-0x1.529228e58921bp+1, 0x1.121fcfc72749ap+3, -0x1.d490a0e13a5e2p+5, 0x1.ee321a6d81608p+8,
      -0x1.239d0deb0ac90p+12, 0x1.709081c218cc2p+15, -0x1.e7e63b905a282p+18, 0x1.4de92eab8e9dep+22,
      -0x1.d72185a06f9d3p+25, 0x1.5154593d3344bp+29}},
    {{0x1.29b5b338b7c8dp+0, -0x1.29ee8244e2e71p-55},
     {0x1.a1a8082e2c22ep-2, -0x1.42996eb123302p-56},
     {-0x1.42b34f4154d52p+1, 0x1.d6b3dd25d1787p+2, -0x1.6ca83ddc30eb6p+5, 0x1.5c055d911b6f5p+8,
      -0x1.73a44da648804p+11, 0x1.a9004281e2623p+14, -0x1.fd0c42340f330p+17, 0x1.3b36a830f1d28p+21,
      -0x1.92071ec0e34dep+24, 0x1.046f1ec8011edp+28}},
    {{0x1.24c6f8f6affb2p+0, -0x1.4d24b56040246p-54},
     {0x1.b562f1364b59ap-2, 0x1.9e1c624617933p-56},
     {-0x1.34fb1a188b093p+1, 0x1.99aab48069adbp+2, -0x1.2255f6e18265bp+5, 0x1.fa0c5cfd40badp+7,
      -0x1.ed74ed205f17bp+10, 0x1.01a1f8efe28f5p+14, -0x1.19c25f184820bp+17, 0x1.3e9bc4820f624p+20,
      -0x1.72c58d66749aap+23, 0x1.b699447612659p+26}},
    {{0x1.200b93cc5a540p+0, 0x1.dd6dc1bfe865ap-55},
     {0x1.c85085dfa1f60p-2, 0x1.5d5c128a8c6d1p-57},
     {-0x1.28f8d294ef2f8p+1, 0x1.689c4d5134458p+2, -0x1.d7308311eb099p+4, 0x1.79d21d800b4bcp+7,
      -0x1.52fb99044fdacp+10, 0x1.45aa75c4fcb7cp+13, -0x1.47aedeb000b5fp+16, 0x1.54e77b2a612b2p+19,
      -0x1.6ccad181b53fbp+22, 0x1.8d00c9c35e27bp+25}},
    {{0x1.1b7d59dd40ba3p+0, -0x1.9c1b38bc78058p-54},
     {0x1.da896d9c085d7p-2, -0x1.2609904908e85p-56},
     {-0x1.1e59996ec98ddp+1, 0x1.407c0d5f50950p+2, -0x1.848b4b2044cc0p+4, 0x1.207ed764241cdp+7,
      -0x1.df629578ab1a3p+9, 0x1.aa762cd645930p+12, -0x1.8d5538be8b8efp+15, 0x1.7ec131dd80acep+18,
      -0x1.7b1598ac98e31p+21, 0x1.7dff92fff76dep+24}},
    {{0x1.1717418520341p+0, -0x1.47b19b599d108p-54},
     {0x1.ec21cefc8a75ep-2, 0x1.884ffa2b8b43bp-56},
     {-0x1.14def5bbefc93p+1, 0x1.1f2b5a005acbap+2, -0x1.44d6bcc36efc6p+4, 0x1.c124c4d8a3fa9p+6,
      -0x1.5b77c68c67030p+9, 0x1.1fce66ec478c6p+12, -0x1.f35444b991747p+14, 0x1.bfd8eb7b592a9p+17,
      -0x1.9cd507a4039f3p+20, 0x1.83514292d9242p+23}},
    {{0x1.12d51caa6b58bp+0, 0x1.79d2e90e736b6p-54},
     {0x1.fd2a62675de34p-2, -0x1.7dc21774b6abcp-56},
     {-0x1.0c58cd1ce256ep+1, 0x1.03268fcbf5247p+2, -0x1.12d7427abb63cp+4, 0x1.6381c00d2f9bbp+6,
      -0x1.015044664aff5p+9, 0x1.8ec8eb8c784ccp+11, -0x1.43a11dec73189p+14, 0x1.0f8b001f2bbacp+17,
      -0x1.d4350b17f3710p+19, 0x1.9aeecf0610cc7p+22}},
    {{0x1.0cadc3d4378b1p+0, -0x1.26855440b2ee0p-54},
     {0x1.0ae3e2e0168cfp-1, 0x1.039eddc7e2b9dp-56},
     {-0x1.01099b22e0f41p+1, 0x1.c16b96f7dd5ffp+1, -0x1.b415a8c784ed9p+3, 0x1.0126ee7afe979p+6,
      -0x1.5376a0b477f5ep+8, 0x1.dfb83021a9659p+10, -0x1.62f9b53153423p+13, 0x1.0f92efb2874adp+16,
      -0x1.acdd822838ffbp+18, 0x1.573e674fa05dap+21}},
    {{0x1.04da77ac5c9e5p+0, -0x1.49da952bf9d3ep-55},
     {0x1.1a8a7b2fcc667p-1, -0x1.02c148e2f5568p-56},
     {-0x1.e850528461832p+0, 0x1.7a3ec927d5bccp+1, -0x1.4a006910fd74ap+3, 0x1.5c318019fca3ep+5,
      -0x1.9b5ca47ddb314p+7, 0x1.041807cf43e69p+10, -0x1.586df4007cb4bp+12, 0x1.d78fa54a914acp+14,
      -0x1.4cbc4494d34f2p+17, 0x1.dc8b2d813f8e4p+19}},
    {{0x1.facc258c4aaf9p-1, -0x1.45f9d16a09b89p-56},
     {0x1.297344fc3af38p-1, -0x1.283e50e86fa2ep-55},
     {-0x1.d2738bd27d00ap+0, 0x1.43a213ed1496ep+1, -0x1.00ce35d3431f3p+3, 0x1.ea35e1b7e8962p+4,
      -0x1.060fb07adc690p+7, 0x1.2bdc0bdf2a5a6p+9, -0x1.674c6e49a23dap+11, 0x1.bd1784d6ec702p+13,
      -0x1.1be54f1ae9af1p+16, 0x1.6fdf741ff8861p+18}},
    {{0x1.ec85a7ee191dap-1, -0x1.d5dc8adfe3b51p-56},
     {0x1.37b9c29a6c857p-1, -0x1.c099e85b05493p-56},
     {-0x1.bf9e57f7a9be8p+0, 0x1.18a628277c572p+1, -0x1.98f1e6c68b540p+2, 0x1.6440b3bd0eb4bp+4,
      -0x1.5bdfa5866a183p+6, 0x1.6b78bdaae2679p+8, -0x1.8dadb3c14126cp+10, 0x1.c1d233a321e8cp+12,
      -0x1.05ca868f56a3cp+15, 0x1.35bbeee6fc000p+17}},
    {{0x1.decbd6cf77786p-1, 0x1.059cf25fd72ebp-56},
     {0x1.457393b90e2aap-1, 0x1.b1f64d329fe98p-55},
     {-0x1.af31fa1f3b605p+0, 0x1.ec327c97cad8cp+0, -0x1.4be2f29e44350p+2, 0x1.09ddadb3330a8p+4,
      -0x1.ddd5731f15a7fp+5, 0x1.cb5c48163df04p+7, -0x1.ce6b343544160p+9, 0x1.e13ae8b76f1dap+11,
      -0x1.01897be6e1569p+14, 0x1.185420faf4cadp+16}},
    {{0x1.d18d55010f295p-1, -0x1.30f9cfbf203d8p-55},
     {0x1.52b215877679cp-1, -0x1.3482d3bca8834p-56},
     {-0x1.a0b9c92b50a72p+0, 0x1.b3aa2c72ad2bdp+0, -0x1.11be37bdab58bp+2, 0x1.95d4ebcd7123fp+3,
      -0x1.51cb9f69b2453p+5, 0x1.2cb4f2e2e5ea7p+7, -0x1.184e93ac59981p+9, 0x1.0e1d7ef2ef9e2p+11,
      -0x1.0b97fde6b9a44p+13, 0x1.0db42c8cc540cp+15}},
    {{0x1.c4bbf09e19830p-1, 0x1.1f959f51dad92p-56},
     {0x1.5f8379ea6c200p-1, 0x1.a4f9f6b99e145p-55},
     {-0x1.93ddddb66efecp+0, 0x1.84b696296cbc6p+0, -0x1.c9e4384519acfp+1, 0x1.3bc12692459c1p+3,
      -0x1.e992c810228a2p+4, 0x1.95cb380782f7cp+6, -0x1.60344a54a0f38p+8, 0x1.3c01d55971885p+10,
      -0x1.2361459fd8ef2p+12, 0x1.116ddc5cd0287p+14}},
    {{0x1.b84be172438efp-1, -0x1.2ff083c66fba7p-56},
     {0x1.6bf3891642142p-1, -0x1.3342f7ba3ca1fp-55},
     {-0x1.885a909cf48f6p+0, 0x1.5d357b9bf47f3p+0, -0x1.839c44199b310p+1, 0x1.f39727bb4a7c2p+2,
      -0x1.6a78d347d80c1p+4, 0x1.1913ba57f2a49p+6, -0x1.c878e63c23d0bp+7, 0x1.7f2794e73affdp+9,
      -0x1.4a6c5a08fc1acp+11, 0x1.221199553f1d4p+13}},
    {{0x1.a645078c6a78cp-1, -0x1.0efc452fa22aep-55},
     {0x1.7dfa62fc1b2a5p-1, -0x1.787de8dba4a88p-56},
     {-0x1.792ad1b0b22aep+0, 0x1.2c9d4fe5b169fp+0, -0x1.33d2f46bc26d3p+1, 0x1.690f3000932c3p+2,
      -0x1.de0e5c01c7feap+3, 0x1.5204af930ee50p+5, -0x1.f490361599f58p+6, 0x1.7f1e0cfdfad89p+8,
      -0x1.2e9a87c72087bp+10, 0x1.e47f8d9a93c7bp+11}},
    {{0x1.8f3fb14e496b4p-1, 0x1.73d01b84833b2p-55},
     {0x1.94ffb93a3c37cp-1, 0x1.81e955bc108b7p-56},
     {-0x1.6805cff4083eap+0, 0x1.f4a8c7327a780p-1, -0x1.d2ca959d5af3dp+0, 0x1.e839ddaa6bcf0p+1,
      -0x1.218f959f2e549p+3, 0x1.6e60e188c0fe9p+4, -0x1.e5899032889a8p+5, 0x1.4c877d99456c2p+7,
      -0x1.d56f822e04637p+8, 0x1.50410eb345cb1p+10}},
    {{0x1.7935a501afa78p-1, -0x1.a585b7d2a71f2p-55},
     {0x1.ab09c586d5fb9p-1, -0x1.2dac0e566b001p-58},
     {-0x1.59a2b34dabb07p+0, 0x1.a750aa6216bf4p-1, -0x1.6c3c1776ca5c7p+0, 0x1.571cf8c3c1f28p+1,
      -0x1.70da5af502f87p+2, 0x1.a634dde7e42f1p+3, -0x1.fa576cb1938bfp+4, 0x1.39c6b0abcb261p+6,
      -0x1.906efb51d0189p+7, 0x1.0384c650b18cfp+9}},
    {{0x1.63ffed6d198f6p-1, 0x1.b5625ef0627b6p-55},
     {0x1.c03f7d1b6c13ap-1, 0x1.fd899dc8a4160p-57},
     {-0x1.4d6591e6bb7b9p+0, 0x1.6a3fee23168c0p-1, -0x1.230b2ed6ab674p+0, 0x1.f1b066a9d1f1ap+0,
      -0x1.e9994bee4d769p+1, 0x1.ff86a19eb92cfp+2, -0x1.1821c4942fcc9p+4, 0x1.3d05589f313bap+5,
      -0x1.712a96b8a9cbdp+6, 0x1.b4ea0bc968e4bp+7}},
    {{0x1.4f7fd2bc2fb34p-1, -0x1.d7c3a91e5f88bp-55},
     {0x1.d4bf97cc55efdp-1, 0x1.910df01d61316p-60},
     {-0x1.42df6920a61c1p+0, 0x1.38f7932320777p-1, -0x1.da8fa126341b6p-1, 0x1.727908f37cb18p+0,
      -0x1.504c551e44cafp+1, 0x1.430f2eeea572dp+2, -0x1.45a6033751c01p+3, 0x1.530f60aaefa18p+4,
      -0x1.6b14dc6c20542p+5, 0x1.8b597cfa50706p+6}},
    {{0x1.3b9c90c43296dp-1, -0x1.76eebb78fe641p-56},
     {0x1.e8a2d9c4530c4p-1, -0x1.0fc3dbe0f54d2p-55},
     {-0x1.39bed2afedefbp+0, 0x1.107121981c9fbp-1, -0x1.89a8d6839cf55p-1, 0x1.19d96d677801cp+0,
      -0x1.dbae7803a3df7p+0, 0x1.a6afa466e7110p+1, -0x1.8ab5ced663d09p+2, 0x1.7c845acbd6ab3p+3,
      -0x1.792c225ca1cccp+4, 0x1.7c4895b523d22p+5}},
    {{0x1.2841ce0862975p-1, -0x1.7ed81c0e02251p-55},
     {0x1.fbfd9c80230bcp-1, -0x1.318c763dc9683p-57},
     {-0x1.31c6a5882c14ep+0, 0x1.dd247f6741d80p-2, -0x1.4b8d4fe274b34p-1, 0x1.b4cec5e7d324fp-1,
      -0x1.58fe0571aea9dp+0, 0x1.1cf7bb1fa8b10p+1, -0x1.efdf0472f00f1p+1, 0x1.bd06407992c7dp+2,
      -0x1.9a9baa9658506p+3, 0x1.8173ea427b2dbp+4}},
    {{0x1.155e8b2a00052p-1, 0x1.bb9429fa5e8f6p-57},
     {0x1.07706faf42cefp+0, 0x1.c5dfbbe3f3dd0p-55},
     {-0x1.2ac7fad4f092ep+0, 0x1.a3b45f3e05674p-2, -0x1.1b0ddee8b788dp-1, 0x1.57caa6de89a7ep-1,
      -0x1.ff8e4d6ffcebcp-1, 0x1.8a5a1fe1da170p+0, -0x1.41516c23ef9c5p+1, 0x1.0db2556aae267p+2,
      -0x1.d188445d1cb23p+2, 0x1.98d1b1060d754p+3}},
};
constexpr int kAsinFirstExponent = -5;
constexpr uint64_t kAsinPieceBits = 49;  // the exponent and the first three bits of the mantissa of w pick the piece
constexpr double kAsinRootStart = 1.0 - 0x1p-5;  // beyond, the pieces would need more terms: the root takes it

// The piece of x in [1/2, 1 - 1/32) and d S(d), which asin adds to the piece's asin and acos subtracts from its acos.
struct TAsinStep {
    const TAsinPiece& piece;
    double change;
};

TAsinStep AsinStep(double ax) {
    const double w = 1.0 - ax;  // exact
    const uint64_t bits = BitsOf(w);
    const auto i = static_cast<int>(bits >> kAsinPieceBits) - ((kExponentBias + kAsinFirstExponent) << 3);
    const double c = FromBits(((bits >> kAsinPieceBits) << kAsinPieceBits) | (uint64_t{1} << (kAsinPieceBits - 1)));
    const TAsinPiece& piece = kAsinPieces[i];
    const double d = w - c;
    return {piece, d * PolynomialByEstrin(d, piece.series)};
}

// An angle as a head that later steps double or subtract exactly and a tail at most about a twentieth of it.
struct TAngle {
    double head;
    double tail;
};

// s z P(z) for z = s^2.
double AsinTail(double s, double z) { return s * (z * PolynomialByEstrin(z, kAsinSeries)); }

// asin s for s = |x| <= 1/2: the series, its tail at most 0.047 s.
TAngle AsinBySeries(double s) { return {s, AsinTail(s, s * s)}; }

// asin sqrt(z) for z = (1 - |x|) / 2 in (0, 1/4], exact: the root's head of 26 bits, whose square is exact, and
// the rest of the root, (z - head^2) / (root + head), in the tail, so that the root's rounding does not reach the
// result (doubled and subtracted from pi/2, it would cost up to an ulp).
inline __attribute__((always_inline)) TAngle AsinOfRoot(double z) {
    const double root = std::sqrt(z);  // one correctly rounded instruction
    const double head = Split(root).hi;
    const double rest = (z - head * head) / (root + head);
    return {head, rest + AsinTail(root, z)};
}

// from - 2 angle for |from| >= 2 angle.head (pi/2 or pi), its head's difference exact.
double SubtractedTwice(TDouble2 from, TAngle angle) {
    const TDouble2 difference = FastTwoSum(from.hi, -2.0 * angle.head);
    return difference.hi + (difference.lo + (from.lo - 2.0 * angle.tail));
}

constexpr double kAsinHalf = 0.5;

// Whether 2^-27 <= |x| < 1, with one comparison of the bits (NaN above): the arguments that the series and the
// root take; the rest are special.
bool IsWithinSeriesRange(double x) {
    constexpr uint64_t kLow = 0x3E40000000000000;  // 2^-27
    constexpr uint64_t kOne = 0x3FF0000000000000;
    return (BitsOf(x) & ~kSignBit) - kLow < kOne - kLow;
}

}  // namespace

// atan x = atan c + atan t: the head from the table, t and its series added below it.
EXPRCALC_MATH_CALL TMathResult Atan(double x) {
    if (IsNaN(x)) return x + x;
    const double ax = Magnitude(x);
    if (ax < kCubeNegligible) return x;
    if (ax > kAtanSaturated) return WithSignOf(kHalfPi.hi, x);
    const TAtanStep step = AtanStep(ax);
    const double t2 = step.t * step.t;
    const double series = step.t * t2 * Polynomial(t2, kAtanTail);
    return WithSignOf(step.head.hi + (step.t + (step.head.lo + series)), x);
}

// asin x: the series up to 1/2, beyond pi/2 - 2 asin sqrt((1 - |x|) / 2).
EXPRCALC_MATH_CALL TMathResult Asin(double x) {
    if (!IsWithinSeriesRange(x)) {
        if (IsNaN(x)) return x + x;
        const double ax = Magnitude(x);
        if (ax > 1.0) return InvalidOperation();
        if (ax < kCubeNegligible) return x;
        return WithSignOf(kHalfPi.hi, x);  // at 1 the root's correction would divide 0 by 0
    }
    const double ax = Magnitude(x);
    if (ax <= kAsinHalf) {
        const TAngle angle = AsinBySeries(ax);
        return WithSignOf(angle.head + angle.tail, x);
    }
    if (ax < kAsinRootStart) {
        const TAsinStep step = AsinStep(ax);
        return WithSignOf(step.piece.asin.hi + (step.piece.asin.lo + step.change), x);
    }
    return WithSignOf(SubtractedTwice(kHalfPi, AsinOfRoot((1.0 - ax) * 0.5)), x);
}

// acos x = pi/2 - asin x up to 1/2; beyond, 2 asin sqrt((1 - x) / 2), and below -1/2 pi minus that of -x.
EXPRCALC_MATH_CALL TMathResult Acos(double x) {
    if (!IsWithinSeriesRange(x)) {
        if (IsNaN(x)) return x + x;
        const double ax = Magnitude(x);
        if (ax > 1.0) return InvalidOperation();
        if (ax < kCubeNegligible) return kHalfPi.hi + (kHalfPi.lo - x);  // 0 would divide 0 by 0 below
        return IsNegative(x) ? kPi.hi : 0.0;  // at 1 the root's correction would divide 0 by 0
    }
    const double ax = Magnitude(x);
    if (ax <= kAsinHalf) {
        const TAngle angle = AsinBySeries(ax);
        const TDouble2 difference = FastTwoSum(kHalfPi.hi, -x);
        return difference.hi + (difference.lo + (kHalfPi.lo - WithSignOf(angle.tail, x)));
    }
    if (ax < kAsinRootStart) {
        const TAsinStep step = AsinStep(ax);
        if (!IsNegative(x)) return step.piece.acos.hi + (step.piece.acos.lo - step.change);
        // acos(-ax) = pi/2 + asin ax
        const TDouble2 sum = FastTwoSum(kHalfPi.hi, step.piece.asin.hi);
        return sum.hi + (sum.lo + ((kHalfPi.lo + step.piece.asin.lo) + step.change));
    }
    const TAngle angle = AsinOfRoot((1.0 - ax) * 0.5);
    if (IsNegative(x)) return SubtractedTwice(kPi, angle);
    return 2.0 * angle.head + 2.0 * angle.tail;
}

}  // namespace CalcMath
