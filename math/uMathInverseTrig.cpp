// Inverse tangent, sine and cosine as plain sums ordered so that only the last addition rounds at the result's
// scale: the inverse tangent from a table of atan c and a short series of the reduced argument, the inverse sine
// and cosine from a short series of asin, pieces of a fit beyond it, and near 1 the half-angle root. The tables
// and the polynomials come from tools/mathcheck/coefficients.py.
#include <cstdint>

#include "uMathAtanKernel.h"
#include "uMathDouble2.h"
#include "uMathPolynomial.h"
#include "uMathReduction.h"
#include "uMathRoutines.h"

namespace CalcMath {

namespace {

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


// asin s = s + s z P(z), z = s^2, for s in [0, 1/4]: P a Chebyshev fit, s z P within 2^-57.2 of its exact value
// relative to asin s.
constexpr double kAsinSeries[] = {
    0x1.5555555555552p-3, 0x1.3333333336591p-4, 0x1.6db6db657b536p-5, 0x1.f1c724a12ab43p-6,
    0x1.6e89a4d088bfbp-6, 0x1.1c91e5194eb94p-6, 0x1.bfe5f06a5ec41p-7, 0x1.d5fc67f48c986p-7,
};
constexpr double kAsinSeriesEnd = 0.25;

// asin x and acos x for x = 1 - w in (1/4, 1 - 1/32), without a root: each binade of w from 2^-5 split into
// sixteen pieces, each with 1 - c for its centre c, asin and acos of 1 - c at double length, and
// asin(1 - (c + d)) - asin(1 - c) = d S(d), S a Chebyshev fit of eight terms, within 2^-56.8 of the result.
// d = (1 - c) - x is exact (Sterbenz), and d S at most a twelfth of the result, so that its rounding reaches the
// result only as a tenth of an ulp.
struct TAsinPiece {
    double centre;
    TDouble2 asin;
    TDouble2 acos;
    double series[8];
};
constexpr TAsinPiece kAsinPieces[] = {
    {0x1.ef80000000000p-1,
     {0x1.50f4ab071d195p+0, -0x1.3eebee2a57192p-55},
     {0x1.04ac28f496e0ep-2, -0x1.189e96e63acc1p-56},
     {-0x1.fc4b65efe30c8p+1, 0x1.e4d1ca03262f2p+4, -0x1.d8dd88d2462ecp+8, 0x1.1ede75f8c3d83p+13,
      -0x1.859f38724f69ap+17, 0x1.1b6ed534e2c76p+22, -0x1.b081a9a899f91p+26, 0x1.54d205b2e372cp+31}},
    {0x1.ee80000000000p-1,
     {0x1.4effb9f315b18p+0, -0x1.6a5fd6075d887p-54},
     {0x1.0c7fed44b4803p-2, -0x1.ecf71b1d72dc8p-56},
     {-0x1.edcda7360a82bp+1, 0x1.bba0a40e9cde7p+4, -0x1.981e9140bccbap+8, 0x1.d2e8d2f96d4fcp+12,
      -0x1.2af6ff0a7e29cp+17, 0x1.9a1e5b9b8a705p+21, -0x1.26fe34ee753e8p+26, 0x1.b659846f4bb1bp+30}},
    {0x1.ed80000000000p-1,
     {0x1.4d18a98b9b5e5p+0, 0x1.fc568af1abda5p-55},
     {0x1.141c2ee29dcccp-2, 0x1.c371db86fd345p-58},
     {-0x1.e082bac4cea03p+1, 0x1.97ee408726d61p+4, -0x1.6321800f40d37p+8, 0x1.8058c96773314p+12,
      -0x1.d19b2c087ba48p+16, 0x1.2e19a285898f6p+21, -0x1.9b0ed40a81c90p+25, 0x1.20e6a275c1f43p+30}},
    {0x1.ec80000000000p-1,
     {0x1.4b3e5b9805817p+0, 0x1.4251b03e51255p-54},
     {0x1.1b8566b0f5404p-2, -0x1.3f7a68685b274p-57},
     {-0x1.d442b94e2d814p+1, 0x1.78c1583198914p+4, -0x1.374a9136db89fp+8, 0x1.3fa3f4cfe3873p+12,
      -0x1.6f5f3332f215bp+16, 0x1.c448d9c0cd7dbp+20, -0x1.23e60f9f2c600p+25, 0x1.854400a73c9cbp+29}},
    {0x1.eb80000000000p-1,
     {0x1.496fd62f5ba0dp+0, 0x1.7c51e8f4de78ep-55},
     {0x1.22bf7c539cc2cp-2, 0x1.70e5badb5a0ffp-56},
     {-0x1.c8eca2d22856dp+1, 0x1.5d56ae6dbf1d1p+4, -0x1.12aa8141523fap+8, 0x1.0c49fed2d99e6p+12,
      -0x1.25518a385c971p+16, 0x1.578130d42b4a5p+20, -0x1.a5ba024645f78p+24, 0x1.0b7bc2b121230p+29}},
    {0x1.ea80000000000p-1,
     {0x1.47ac3d95652f5p+0, 0x1.dce5260073169p-54},
     {0x1.29cddebb7688bp-2, 0x1.ebe9e986954ecp-57},
     {-0x1.be64e80ebfb43p+1, 0x1.4513688d9aba0p+4, -0x1.e7988790392b4p+7, 0x1.c6255d520e2cap+11,
      -0x1.d96efa9114751p+15, 0x1.08541b3cf9618p+20, -0x1.356830eda430cp+24, 0x1.763bd2ca4a42fp+28}},
    {0x1.e980000000000p-1,
     {0x1.45f2cf5d5ce0ep+0, 0x1.b862f47d38e29p-55},
     {0x1.30b3979b97c28p-2, 0x1.f18747954a792p-57},
     {-0x1.b4945099665eep+1, 0x1.2f7b4b9f2c98ep+4, -0x1.b325d277512e6p+7, 0x1.834d5906a1cdbp+11,
      -0x1.81d110366bdabp+15, 0x1.9badc3fe31f41p+19, -0x1.cc71b28c93abbp+23, 0x1.0a1544f50aa0fp+28}},
    {0x1.e880000000000p-1,
     {0x1.4442de8365f19p+0, 0x1.55bf91c82b2e3p-54},
     {0x1.37735b03737fcp-2, -0x1.dae974b72b6dfp-57},
     {-0x1.ab6723b4d9c7fp+1, 0x1.1c29a59262ad4p+4, -0x1.864416522a1dap+7, 0x1.4c972ce09abbep+11,
      -0x1.3d398eb7560f8p+15, 0x1.441713fe93d18p+19, -0x1.5b0a1a938c8e6p+23, 0x1.8007c9e0f2d01p+27}},
    {0x1.e780000000000p-1,
     {0x1.429bd04383e00p+0, 0x1.d14a415a79d8dp-54},
     {0x1.3e0f9402fbc5fp-2, 0x1.2460875b2f9e7p-56},
     {-0x1.a2cc81fca9dcdp+1, 0x1.0acc12c6cf3fep+4, -0x1.5f9a6bd9048f7p+7, 0x1.1f6cd8f5c3d16p+11,
      -0x1.06f6a768e32b4p+15, 0x1.01b15ea6a8e06p+19, -0x1.08aac8fdc8444p+23, 0x1.18ecd01f1dfbap+27}},
    {0x1.e680000000000p-1,
     {0x1.40fd1983e55bdp+0, 0x1.3c4ce506869eep-55},
     {0x1.448a6f0175d6cp-2, 0x1.f0efc2b809c40p-56},
     {-0x1.9ab5e351f2564p+1, 0x1.f63d2aa40efe4p+3, -0x1.3e181b1441c2dp+7, 0x1.f3b1b175c5859p+10,
      -0x1.b740249963975p+14, 0x1.9d928c996267cp+18, -0x1.98181dedeb2bbp+22, 0x1.a02d7efb06898p+26}},
    {0x1.e580000000000p-1,
     {0x1.3f663cb2fdfffp+0, -0x1.98f78acedcdddp-54},
     {0x1.4ae5e24513467p-2, -0x1.329847ff75870p-56},
     {-0x1.9316b00d906d1p+1, 0x1.d9d13eb4623a6p+3, -0x1.20e3692a199d6p+7, 0x1.b4b5bfaec66bep+10,
      -0x1.71689b444c816p+14, 0x1.4eb17f200c1e7p+18, -0x1.3dc9be6c821c3p+22, 0x1.37dad2e5c6d13p+26}},
    {0x1.e480000000000p-1,
     {0x1.3dd6c80196355p+0, 0x1.3902b1e410efcp-56},
     {0x1.5123b50ab270dp-2, -0x1.9ef24a3df3dc1p-57},
     {-0x1.8be3eef57cc09p+1, 0x1.bff59db33b08bp+3, -0x1.074cf537dea4bp+7, 0x1.7f92b0cd58737p+10,
      -0x1.38ab9b1e2ee5cp+14, 0x1.10fd6139a5340p+18, -0x1.f389ed58b405dp+21, 0x1.d8637c23eba00p+25}},
    {0x1.e380000000000p-1,
     {0x1.3c4e53e690b72p+0, -0x1.686c10cd53e74p-54},
     {0x1.57458576c869bp-2, -0x1.f4c6300599614p-56},
     {-0x1.8514032d9bd96p+1, 0x1.a85a5910453ecp+3, -0x1.e18ca332dd550p+6, 0x1.527725da35ce4p+10,
      -0x1.0a3a24c1935dep+14, 0x1.c093839639d7cp+17, -0x1.8c02e8a6960cep+21, 0x1.695994adb8eb7p+25}},
    {0x1.e280000000000p-1,
     {0x1.3acc81de471bcp+0, 0x1.f94f3cd28dfa7p-55},
     {0x1.5d4ccd97eed70p-2, 0x1.dbac4c7fec33ap-58},
     {-0x1.7e9e76964a5d8p+1, 0x1.92bb99ba5c53ep+3, -0x1.b9b5e2581005bp+6, 0x1.2bf3f4767696bp+10,
      -0x1.c7e29bc7aff12p+13, 0x1.730e2c603454ap+17, -0x1.3c76e9baa05edp+21, 0x1.16fa7548d3f59p+25}},
    {0x1.e180000000000p-1,
     {0x1.3950fb5a75996p+0, -0x1.ae3b986adc3c2p-54},
     {0x1.633ae7a734e0bp-2, -0x1.bb10231ef01b6p-57},
     {-0x1.787bcdec97d40p+1, 0x1.7edf767edf4e3p+3, -0x1.96558d504837ep+6, 0x1.0ae4ff4222ba4p+10,
      -0x1.885a120683654p+13, 0x1.34e0ddd6295d3p+17, -0x1.fd9687965853fp+20, 0x1.b27fdddd87f2bp+24}},
    {0x1.e080000000000p-1,
     {0x1.37db70da03e38p+0, 0x1.1f54de76cf8b7p-59},
     {0x1.691111a8fbb81p-2, 0x1.167bc3d8f4413p-58},
     {-0x1.72a564a4655f5p+1, 0x1.6c943bbb3e1a0p+3, -0x1.76cc479a1fc36p+6, 0x1.dcc01b3103587p+9,
      -0x1.534f9c47a46dfp+13, 0x1.02a55334609c2p+17, -0x1.9d2989506072ap+20, 0x1.5519bd54e0462p+24}},
    {0x1.df00000000000p-1,
     {0x1.35b5bafa88354p+0, 0x1.2c0e6818ebec8p-60},
     {0x1.71a7e926ea711p-2, 0x1.5b22990e210bcp-58},
     {-0x1.6a65f5fcdf915p+1, 0x1.53b6e68321bf7p+3, -0x1.4d94970719db1p+6, 0x1.950ef4a663115p+9,
      -0x1.13318a4d772d3p+13, 0x1.907b21a232b73p+16, -0x1.319b59e4a4c7ap+20, 0x1.e1b26a141918cp+23}},
    {0x1.dd00000000000p-1,
     {0x1.32eb3c69d2d11p+0, -0x1.66257643c06fbp-54},
     {0x1.7cd1e369c001fp-2, -0x1.fde09a2be73f7p-56},
     {-0x1.603f53d2d8cf0p+1, 0x1.36a84ef4a110bp+3, -0x1.1fdf34ea44101p+6, 0x1.499b5d93ee25bp+9,
      -0x1.a64b7a3bde598p+12, 0x1.21b9f7b3125dep+16, -0x1.a0dce8d0a6293p+19, 0x1.35c220c74f38ep+23}},
    {0x1.db00000000000p-1,
     {0x1.30342d86bed75p+0, 0x1.09b6354831856p-57},
     {0x1.87ae1ef60fe8dp-2, -0x1.b518ddf01c0f8p-60},
     {-0x1.56f11d6373b8fp+1, 0x1.1d7acc3747dfdp+3, -0x1.f4ef36a039e09p+5, 0x1.0f4c45058afcfp+9,
      -0x1.48d15c4e33471p+12, 0x1.aacfe5a6c7311p+15, -0x1.226d1a0fe2cedp+19, 0x1.9849626343d66p+22}},
    {0x1.d900000000000p-1,
     {0x1.2d8efa8f4b027p+0, 0x1.aa983ea7fb5b1p-55},
     {0x1.9242ead3df3c4p-2, 0x1.14590f75204bap-56},
     {-0x1.4e5f27a99a835p+1, 0x1.077e515b02333p+3, -0x1.b70c1ee480320p+5, 0x1.c334a439be928p+8,
      -0x1.036d118c570bdp+12, 0x1.3f7b14e00e63ap+15, -0x1.9c745a08c7b91p+18, 0x1.130d8fd89408dp+22}},
    {0x1.d700000000000p-1,
     {0x1.2afa4304962afp+0, -0x1.cdc5f67d35068p-56},
     {0x1.9c95c8feb29a6p-2, -0x1.c8b07cbdb3f7dp-56},
     {-0x1.467227ba9a811p+1, 0x1.e851fcbc74742p+2, -0x1.83596f386c3c5p+5, 0x1.7aaebcd253324p+8,
      -0x1.9e3c84bff4737p+11, 0x1.e54212cb5fb1dp+14, -0x1.29f02b1328167p+18, 0x1.79fda3b7e9d17p+21}},
    {0x1.d500000000000p-1,
     {0x1.2874d10017b05p+0, 0x1.953687aeece43p-56},
     {0x1.a6ab9110ac84dp-2, -0x1.2bacfae9d5e28p-56},
     {-0x1.3f16aa2f65f8cp+1, 0x1.c61af36c03096p+2, -0x1.57c82533770ecp+5, 0x1.407a37fb59036p+8,
      -0x1.4e4765e32097dp+11, 0x1.75639297626a0p+14, -0x1.b527f321f07d6p+17, 0x1.08697ba9edbc5p+21}},
    {0x1.d300000000000p-1,
     {0x1.25fd9254e3f9bp+0, 0x1.a1baaa43d6c99p-54},
     {0x1.b0888bbd7b5f3p-2, 0x1.e29ee3b5bbdb8p-56},
     {-0x1.383c4c053c624p+1, 0x1.a7a816adbff32p+2, -0x1.32c5be2194174p+5, 0x1.1148430f2f2c7p+8,
      -0x1.10659c866651fp+11, 0x1.22c096d97e465p+14, -0x1.45434f792f3c4p+17, 0x1.77fbf93be0e26p+20}},
    {0x1.d100000000000p-1,
     {0x1.2393930d87c69p+0, -0x1.f7d9accb5efe1p-56},
     {0x1.ba3088daec2bep-2, -0x1.9e9cc66f8a003p-56},
     {-0x1.31d522a40ea5dp+1, 0x1.8c6b352b49480p+2, -0x1.131ae5d00d184p+5, 0x1.d54fb01618e63p+7,
      -0x1.bfe8affe5d16fp+10, 0x1.c9c28e315c720p+13, -0x1.ea48b87c187a1p+16, 0x1.0f505f2d28f10p+20}},
    {0x1.cf00000000000p-1,
     {0x1.2135f8f597306p+0, -0x1.87cf288ac0109p-54},
     {0x1.c3a6f13aae84bp-2, -0x1.7739d10fe8bc1p-56},
     {-0x1.2bd54664a8350p+1, 0x1.73eff945190a2p+2, -0x1.efa80c7cbf43dp+4, 0x1.958aa896d8211p+7,
      -0x1.734505b84567cp+10, 0x1.6bf5577cfa20ap+13, -0x1.75e53ea527930p+16, 0x1.8ced6897a57e9p+19}},
    {0x1.cd00000000000p-1,
     {0x1.1ee3fff35681bp+0, -0x1.0cc30c93cb71ep-55},
     {0x1.cceed543b13f6p-2, -0x1.7cf05a13521a8p-56},
     {-0x1.263276b3395aap+1, 0x1.5dd6633fb1469p+2, -0x1.c0610dcf300a9p+4, 0x1.607cec9d6b00ep+7,
      -0x1.360fbab816b92p+10, 0x1.240b4560551e4p+13, -0x1.203ec0f28214fp+16, 0x1.260112f4ee4a8p+19}},
    {0x1.cb00000000000p-1,
     {0x1.1c9cf704f5d26p+0, -0x1.0cbcad8f8464bp-55},
     {0x1.d60af8fd33fcap-2, -0x1.7cfd181be034fp-56},
     {-0x1.20e3d1757f6b1p+1, 0x1.49ce9ae890641p+2, -0x1.972d4d6171f31p+4, 0x1.340798c821fc9p+7,
      -0x1.04be6b2aa12e5p+10, 0x1.d8a99dc28f906p+12, -0x1.c0e6a1a0362bdp+15, 0x1.b898c0d136645p+18}},
    {0x1.c900000000000p-1,
     {0x1.1a603dbfaf235p+0, 0x1.d90b9a95a5e5fp-55},
     {0x1.defdde124eb8cp-2, 0x1.6ee4af33966bap-57},
     {-0x1.1be1991b4c8d8p+1, 0x1.3795bbe69bae6p+2, -0x1.73151cd6f67d8p+4, 0x1.0e864d869f51ep+7,
      -0x1.b95cc5a1f8224p+9, 0x1.8180ced1d8ebdp+12, -0x1.60cdd26ad0eeap+15, 0x1.4db07bbed38a4p+18}},
    {0x1.c700000000000p-1,
     {0x1.182d4236fe313p+0, 0x1.977ae74f815fap-54},
     {0x1.e7c9cc3512814p-2, -0x1.f4621078ee7cbp-56},
     {-0x1.172505f8f574bp+1, 0x1.26f35b566493ep+2, -0x1.534f595185449p+4, 0x1.dd60b947c9e88p+6,
      -0x1.77c775d01c203p+9, 0x1.3cb66b6ce5ea2p+12, -0x1.17acbf81b06a7p+15, 0x1.fe7ccbed01343p+17}},
    {0x1.c500000000000p-1,
     {0x1.16037f37ffedbp+0, -0x1.82f84ae10f8dep-54},
     {0x1.f070d8310b8f7p-2, -0x1.8a9547b6aac6bp-56},
     {-0x1.12a82068fbcb4p+1, 0x1.17b797fe89a60p+2, -0x1.37376d37f253bp+4, 0x1.a704edf3abd33p+6,
      -0x1.41b83efe2710ap+9, 0x1.05f759be94b23p+12, -0x1.bef94dd512f31p+14, 0x1.8a1ad982721cdp+17}},
    {0x1.c300000000000p-1,
     {0x1.13e27ac964da8p+0, -0x1.c40416b1f35fbp-54},
     {0x1.f8f4e9eb77dc3p-2, -0x1.0ccc30e636ff1p-57},
     {-0x1.0e65a1d1bdcc6p+1, 0x1.09b993503cccep+2, -0x1.1e45b7580dd8fp+4, 0x1.785ca18037c9dp+6,
      -0x1.14ddb87f972b4p+9, 0x1.b41d98181e160p+11, -0x1.67daece579d01p+14, 0x1.32e435128de8ap+17}},
    {0x1.c100000000000p-1,
     {0x1.11c9c4e3ade09p+0, 0x1.0293b242fbec4p-54},
     {0x1.00abe0c129e1ep-1, 0x1.7ceb0ee49d42ap-58},
     {-0x1.0a58db1fffa6dp+1, 0x1.f9ac74e7307c4p+1, -0x1.0809b5ea14e4dp+4, 0x1.501d05418977ep+6,
      -0x1.ded80b9fac7fep+8, 0x1.6d2bf47ba9b5fp+11, -0x1.23bff729586bep+14, 0x1.e1d3fe88af821p+16}},
    {0x1.be00000000000p-1,
     {0x1.0eb367c3fd618p+0, 0x1.53056184378fcp-58},
     {0x1.06d89b008ae01p-1, -0x1.f59be5cdfb712p-55},
     {-0x1.04a1674ff6251p+1, 0x1.d6a4537e0b315p+1, -0x1.d5f661e86ae48p+3, 0x1.1d876a8ff4e1bp+6,
      -0x1.845288222ca6ep+8, 0x1.1ab090dca451bp+11, -0x1.af93005245079p+13, 0x1.54325926e7b31p+16}},
    {0x1.ba00000000000p-1,
     {0x1.0aaf2613700b3p+0, -0x1.634b409ac4327p-54},
     {0x1.0ee11e61a58cbp-1, 0x1.f6b68f3027cb6p-56},
     {-0x1.fb356f404ce3ap+0, 0x1.adb505644ef0dp+1, -0x1.95871d06bc8c9p+3, 0x1.d0987dd7731b8p+5,
      -0x1.29e8de9d6335fp+8, 0x1.98fac151db457p+10, -0x1.2651bf4107271p+13, 0x1.b57fe59575ab8p+15}},
    {0x1.b600000000000p-1,
     {0x1.06c5c6f8ce9ccp+0, -0x1.c071c7c007fcep-54},
     {0x1.16b3dc96e8699p-1, 0x1.b5a855e29b7aap-55},
     {-0x1.ee58efe8fed1fp+0, 0x1.8a3d846fc23b1p+1, -0x1.60cf256d4e519p+3, 0x1.7e550207e0156p+5,
      -0x1.cfdf7e3b1ff0fp+7, 0x1.2d36dcd92841ep+10, -0x1.9a110e87661e1p+12, 0x1.204f25a67cd32p+15}},
    {0x1.b200000000000p-1,
     {0x1.02f511b223c0fp+0, -0x1.23dd0fa7ae083p-54},
     {0x1.1e5547243e213p-1, 0x1.f1fb96c79e453p-57},
     {-0x1.e2859d3d74294p+0, 0x1.6b457002861c0p+1, -0x1.35349d15336fbp+3, 0x1.3ddf5cd2410f4p+5,
      -0x1.6def1c316007cp+7, 0x1.c2e37533ab5ecp+9, -0x1.232851a3820b9p+12, 0x1.846d0bafd7d9bp+14}},
    {0x1.ae00000000000p-1,
     {0x1.fe762b77744d5p-1, 0x1.a3c535de7c9fbp-56},
     {0x1.25c93f111155bp-1, 0x1.62e22b734d310p-55},
     {-0x1.d79aa4a23b791p+0, 0x1.500a49bf70924p+1, -0x1.10c9bcac795f3p+3, 0x1.0aba0f05ad253p+5,
      -0x1.241d5c75ce252p+7, 0x1.5664338fc2fbfp+9, -0x1.a49a215a0ca64p+11, 0x1.0ae09dc58adcbp+14}},
    {0x1.aa00000000000p-1,
     {0x1.f72c3d2c5752ap-1, -0x1.ab1d00fbbf81ap-55},
     {0x1.2d132d5c2e507p-1, -0x1.00f1c50da7ec5p-58},
     {-0x1.cd7c9ecbc1dcap+0, 0x1.37f1d5793dcbdp+1, -0x1.e43549d9d5aadp+2, 0x1.c35e05f9d0955p+4,
      -0x1.d766ac54d29dap+6, 0x1.076e6594ca696p+9, -0x1.348aec3b77f42p+11, 0x1.7558605907f4cp+13}},
    {0x1.a600000000000p-1,
     {0x1.f009542b712f2p-1, 0x1.8fd79e8cb5650p-57},
     {0x1.3436165d1473ep-1, 0x1.d0cedebf5e27ap-55},
     {-0x1.c41476baceb59p+0, 0x1.22805d7241067p+1, -0x1.b016af18ec42cp+2, 0x1.80d104b37c8a7p+4,
      -0x1.80168cd909132p+6, 0x1.9a37d29259f79p+8, -0x1.cb197a7d5dd34p+10, 0x1.096c2e658e851p+13}},
    {0x1.a200000000000p-1,
     {0x1.e90ac13b18234p-1, -0x1.bad5d664e2d94p-56},
     {0x1.3b34a94d6d7fdp-1, -0x1.dba09cd606250p-56},
     {-0x1.bb4e93482d897p+0, 0x1.0f51a06f45471p+1, -0x1.838062d61d9d0p+2, 0x1.4a5adb68d1c33p+4,
      -0x1.3bbea431af697p+6, 0x1.42e3fa28be002p+8, -0x1.59fb6e470faadp+10, 0x1.7f0920c5e6694p+12}},
    {0x1.9e00000000000p-1,
     {0x1.e22e1da97bb17p-1, 0x1.188bbfc2fb896p-56},
     {0x1.42114cdf09f19p-1, 0x1.a87ee6810dbc3p-55},
     {-0x1.b31a3163570f4p+0, 0x1.fc273625e92b3p+0, -0x1.5d1abd08713f6p+2, 0x1.1d67825dc0213p+4,
      -0x1.05b02d7128531p+6, 0x1.00b3166b0ad03p+8, -0x1.07d3cfbe5f13ep+10, 0x1.182ac4d6e95b8p+12}},
    {0x1.9a00000000000p-1,
     {0x1.db714101e0a0ep-1, -0x1.2ef07f73606f9p-57},
     {0x1.48ce2986a5023p-1, -0x1.7f7f19c09c634p-55},
     {-0x1.ab68e2775befep+0, 0x1.dd054439a5af8p+0, -0x1.3bd60cdf4bca1p+2, 0x1.f006067e3e9c4p+3,
      -0x1.b50a5a8ab3eb5p+5, 0x1.9bea436d8ebf7p+7, -0x1.96bf7fb9bf871p+9, 0x1.9f028f27fd34dp+11}},
    {0x1.9600000000000p-1,
     {0x1.d4d2388f6360bp-1, -0x1.6013cb8af6293p-56},
     {0x1.4f6d31f922426p-1, -0x1.1b3153d7f96a9p-55},
     {-0x1.a42e2600255abp+0, 0x1.c0ccde388a24ep+0, -0x1.1ed97224a3fc3p+2, 0x1.b15c9e8dbd768p+3,
      -0x1.6f7bc937ecc8dp+5, 0x1.4d4d0b7aa2a42p+7, -0x1.3cb32c4135f95p+9, 0x1.36f23ddc04f10p+11}},
    {0x1.9200000000000p-1,
     {0x1.ce4f404e29b3ap-1, 0x1.a09a008995aa6p-56},
     {0x1.55f02a3a5bef6p-1, 0x1.6477c61dc0abbp-55},
     {-0x1.9d5f17d212edep+0, 0x1.a71fbc25b05b7p+0, -0x1.057642f29465bp+2, 0x1.7c81a028610efp+3,
      -0x1.36fc4891e4409p+5, 0x1.0fcff93186856p+7, -0x1.f1c4058497518p+8, 0x1.d6f633b0afea4p+10}},
    {0x1.8e00000000000p-1,
     {0x1.c7e6bd023da76p-1, -0x1.d015b3535342fp-60},
     {0x1.5c58ad8647fbbp-1, -0x1.bcba8c02d9e51p-55},
     {-0x1.96f22e4fa0a20p+0, 0x1.8fae5bbd2f064p+0, -0x1.de3d57a9b2b88p+1, 0x1.4fa54ae40e788p+3,
      -0x1.08bef9fe0c3f8p+5, 0x1.be92b6e3bd281p+6, -0x1.8a8e6973f9f13p+8, 0x1.6838409a6735bp+10}},
    {0x1.8a00000000000p-1,
     {0x1.c197373bc7bf1p-1, -0x1.c5092a8f3a25bp-55},
     {0x1.62a8334cbde40p-1, -0x1.8c83c38e965e3p-61},
     {-0x1.90df0501ef99dp+0, 0x1.7a3544e8aa0a8p+0, -0x1.b6bd44caaf8c3p+1, 0x1.2959c73b8db38p+3,
      -0x1.c5454149ce5d7p+4, 0x1.71577d58bfffep+6, -0x1.3b43262071041p+8, 0x1.161372533e126p+10}},
    {0x1.8600000000000p-1,
     {0x1.bb5f571cb0571p-1, -0x1.c445e6b2cf641p-56},
     {0x1.68e0136bd54c0p-1, -0x1.d2308c88199a4p-56},
     {-0x1.8b1e30ea29435p+0, 0x1.667ae21ce3f93p+0, -0x1.93ad11ba7c198p+1, 0x1.087c0ebdd69f7p+3,
      -0x1.860908c6ac0fep+4, 0x1.33679c1462e56p+6, -0x1.fb96bfbf0ffd0p+7, 0x1.b10c32c468e96p+9}},
    {0x1.8200000000000p-1,
     {0x1.b53de0bcffc24p-1, -0x1.e8dd04b8af625p-56},
     {0x1.6f0189cb85e0dp-1, -0x1.ad996e82399bfp-56},
     {-0x1.85a91c85890edp+0, 0x1.544dc9af33c6cp+0, -0x1.746e2134710ddp+1, 0x1.d8459fcc0388ep+2,
      -0x1.51405d6efe49ap+4, 0x1.015f4a544c9a4p+6, -0x1.9b7d7fbf4d2a7p+7, 0x1.53eca7db960c3p+9}},
    {0x1.7c00000000000p-1,
     {0x1.ac333ef06451ap-1, 0x1.e866a88c25067p-56},
     {0x1.780c2b9821516p-1, 0x1.4091721c78fdap-55},
     {-0x1.7dfadc0a8088cp+0, 0x1.3b976d2081925p+0, -0x1.4b9c72e4243dcp+1, 0x1.91060644aed18p+2,
      -0x1.1174eca1d2770p+4, 0x1.8e6ab7bb8e784p+5, -0x1.30505908cb94cp+7, 0x1.dff5a58f30247p+8}},
    {0x1.7400000000000p-1,
     {0x1.a0699b66a8718p-1, -0x1.b990a4b2642a3p-57},
     {0x1.83d5cf21dd319p-1, -0x1.5cd71070db749p-55},
     {-0x1.7494883cb620ap+0, 0x1.1eb24d5cf3cd7p+0, -0x1.1e601a08e7f36p+1, 0x1.460f32eeb0a86p+2,
      -0x1.a380090f0dc80p+3, 0x1.2024cf20a71c6p+5, -0x1.9eff3cce6948fp+6, 0x1.34934762a43a1p+8}},
    {0x1.6c00000000000p-1,
     {0x1.94e7b8da3cf7ap-1, 0x1.015e73034d791p-56},
     {0x1.8f57b1ae48ab6p-1, 0x1.b4158ce0e4c45p-55},
     {-0x1.6c057ff5685f2p+0, 0x1.05a397f71f833p+0, -0x1.f2c700333683cp+0, 0x1.0c24f724af330p+2,
      -0x1.468c2af5d9adep+3, 0x1.a859021a724b6p+4, -0x1.210e3af2fa32bp+6, 0x1.96a410433c70bp+7}},
    {0x1.6400000000000p-1,
     {0x1.89a74ffcc34a4p-1, -0x1.7cb92206fd8d3p-55},
     {0x1.9a981a8bc258dp-1, -0x1.3a085e59dbc7ep-57},
     {-0x1.6431e8995157fp+0, 0x1.df78dfcdddb0dp-1, -0x1.b5a31bd211e8fp+0, 0x1.bd8a90d5de79ep+1,
      -0x1.01911bbda61c2p+3, 0x1.3d89051f91cc3p+4, -0x1.9a68a1a9ddbedp+5, 0x1.11e2d727dfdd6p+7}},
    {0x1.5c00000000000p-1,
     {0x1.7ea2e42c9027ap-1, 0x1.e9341bdc29472p-55},
     {0x1.a59c865bf57b6p-1, 0x1.2e42aa1988e6dp-57},
     {-0x1.5d02bf11f671cp+0, 0x1.b8e7d9e279cf2p-1, -0x1.829cf5f43bea3p+0, 0x1.758bd9e2d0f61p+1,
      -0x1.9b2bc96dab6cap+2, 0x1.e225990cf850bp+3, -0x1.2863b7001a645p+5, 0x1.784eafc5fe84ep+6}},
    {0x1.5400000000000p-1,
     {0x1.73d5a107bde74p-1, 0x1.f01f843e1df48p-56},
     {0x1.b069c980c7bbcp-1, 0x1.3cb504437c86ap-55},
     {-0x1.5664d0c624c6ap+0, 0x1.96bb021f0e5dbp-1, -0x1.57a8d47fe8b2ep+0, 0x1.3bc71260b08e6p+1,
      -0x1.4bbd1e0740184p+2, 0x1.72df2d6546418p+3, -0x1.b2c80739c318ap+4, 0x1.072dbac8655a4p+6}},
    {0x1.4c00000000000p-1,
     {0x1.693b3f244ee17p-1, 0x1.50290ad3cbb0cp-55},
     {0x1.bb042b6436c19p-1, 0x1.c937771d7fa04p-56},
     {-0x1.5047f5b75e36cp+0, 0x1.784438c29a378p-1, -0x1.3336d82e17f3bp+0, 0x1.0cf1e42c3bc71p+1,
      -0x1.0e48b2572224ap+2, 0x1.20b17384319a6p+3, -0x1.436bdba4ca26ep+4, 0x1.7626a22a4fff4p+5}},
    {0x1.4400000000000p-1,
     {0x1.5ecfee31c96e7p-1, 0x1.56182aa2130a9p-59},
     {0x1.c56f7c56bc34ap-1, -0x1.e09cbc4795afdp-55},
     {-0x1.4a9e7986b9cd3p+0, 0x1.5cf663a74c33cp-1, -0x1.1411d1f720ca8p+0, 0x1.cd3d7c81c9998p+0,
      -0x1.bc62b3acd42b6p+1, 0x1.c65b11e8ccaa5p+2, -0x1.e765f2bb477a5p+3, 0x1.0deef5c504918p+5}},
    {0x1.3c00000000000p-1,
     {0x1.5490434275b92p-1, -0x1.053f8a02c4c61p-55},
     {0x1.cfaf27460fe9fp-1, -0x1.8bf75f355f723p-56},
     {-0x1.455ca6c9df68dp+0, 0x1.445e15a8ac0bfp-1, -0x1.f28fde6c91275p-1, 0x1.8df95ed7dc0f6p+0,
      -0x1.70546ce11a199p+1, 0x1.691db934b242fp+2, -0x1.739d1512090dfp+3, 0x1.8ad2b2f316cbdp+4}},
    {0x1.3400000000000p-1,
     {0x1.4a792a4f26152p-1, 0x1.ddd2008825ac5p-55},
     {0x1.d9c640395f8dep-1, 0x1.5bcb176997524p-57},
     {-0x1.40786bd77da57p+0, 0x1.2e1c10f125921p-1, -0x1.c4341c6492b47p-1, 0x1.5957291c1e05fp+0,
      -0x1.339c72d860643p+1, 0x1.21a5deed1f690p+2, -0x1.1e6d11ce509a9p+3, 0x1.2461d9f5f5240p+4}},
    {0x1.2c00000000000p-1,
     {0x1.4087da4473296p-1, -0x1.c940bb81a9429p-55},
     {0x1.e3b790441279bp-1, -0x1.fa7e1bcb3c8d7p-63},
     {-0x1.3be912ba7e73fp+0, 0x1.19e11f02de240p-1, -0x1.9bdf503c90335p-1, 0x1.2d3b54cb41873p+0,
      -0x1.02b5454915be9p+1, 0x1.d49591bc80012p+1, -0x1.bdfad596b79e5p+2, 0x1.b611e414dd3a0p+3}},
    {0x1.2400000000000p-1,
     {0x1.36b9cb13786e1p-1, -0x1.fd7fc43033fbep-58},
     {0x1.ed859f750d350p-1, -0x1.8b8b41176dffbp-55},
     {-0x1.37a707b8ce397p+0, 0x1.076ae219d44ebp-1, -0x1.789bdfd449debp-1, 0x1.080432cd85d04p+0,
      -0x1.b5fff2281d133p+0, 0x1.7dfff23cbf14dp+1, -0x1.5e71b43e89b18p+2, 0x1.4bb394cc72966p+3}},
    {0x1.1c00000000000p-1,
     {0x1.2d0cad5f90e20p-1, -0x1.68b79245cb110p-55},
     {0x1.f732bd28f4c11p-1, -0x1.8a0e9d5ea5b89p-57},
     {-0x1.33abab11e0bd1p+0, 0x1.ed02bdab373c8p-2, -0x1.59a26f351b97ep-1, 0x1.d0d67e79cf7eep-1,
      -0x1.75073b572c9dap+0, 0x1.39acc5abbc146p+1, -0x1.15c22f89f2925p+2, 0x1.fb546dc2bc7b7p+2}},
    {0x1.1400000000000p-1,
     {0x1.237e6379cdfc7p-1, -0x1.ac50afe6ca0cbp-55},
     {0x1.006083875bd35p+0, -0x1.eea89b6aa726dp-59},
     {-0x1.2ff12b75e25d9p+0, 0x1.cdea1f618ce0fp-2, -0x1.3e4ff13d2cfadp-1, 0x1.9addd79831a3dp-1,
      -0x1.3f806c47e90afp+0, 0x1.034eb5b61e310p+1, -0x1.bbd95b3c199ffp+1, 0x1.8792eae39ac0ap+2}},
    {0x1.0c00000000000p-1,
     {0x1.1a0cfb6c3e9ebp-1, -0x1.2a4e178b45f13p-56},
     {0x1.0519378e23823p+0, -0x1.36142dd7d1869p-55},
     {-0x1.2c7267552ceffp+0, 0x1.b13ac14acdd9ap-2, -0x1.261e1a842d3d5p-1, 0x1.6c84b3b1dabc8p-1,
      -0x1.131dd7b693905p+0, 0x1.af6abce00e445p+0, -0x1.654cd33012821p+1, 0x1.30d83492a51abp+2}},
    {0x1.0400000000000p-1,
     {0x1.10b6a9e43942fp-1, 0x1.1ae31b4e46cbap-56},
     {0x1.09c4605226301p+0, -0x1.2c5663a24bf28p-54},
     {-0x1.292ad39b0c606p+0, 0x1.96aef4be6065ap-2, -0x1.109d95beeaadep-1, 0x1.448298525e183p-1,
      -0x1.dc2d43f836e69p-1, 0x1.68fac04fe57c7p+0, -0x1.21a85224bbbb4p+1, 0x1.de7ce744732f8p+1}},
    {0x1.f000000000000p-2,
     {0x1.02e46075785a1p-1, 0x1.d1c9139aa7a36p-56},
     {0x1.10ad850986a48p+0, -0x1.5a0fe1b564287p-54},
     {-0x1.249e3af272a2ep+0, 0x1.725e9b73b49e0p-2, -0x1.e944a5baa7709p-2, 0x1.122c3716d7b3dp-1,
      -0x1.82bf2ceacd20ap-1, 0x1.17172b99ed380p+0, -0x1.ac793381772bcp+0, 0x1.51b105b2b54f6p+1}},
    {0x1.d000000000000p-2,
     {0x1.e18ddf7da106bp-2, -0x1.58029cecb4d7bp-58},
     {0x1.19bc3d64da8fep+0, -0x1.d01d72ffeef21p-54},
     {-0x1.1f2c6e07c5944p+0, 0x1.477e1764a53b4p-2, -0x1.aba673c3ce729p-2, 0x1.ba2d38398ba62p-2,
      -0x1.29928570bbc8bp-1, 0x1.92e48d2e24160p-1, -0x1.2445739af26e2p+0, 0x1.b1f9c864bfa46p+0}},
    {0x1.b000000000000p-2,
     {0x1.bdf6f47ae6904p-2, 0x1.e7bfe76547424p-56},
     {0x1.22a1f825892d7p+0, 0x1.40e4d2afe7dfcp-55},
     {-0x1.1a5b5cc659573p+0, 0x1.21d207ca4ca5dp-2, -0x1.79bc0b9f2dd81p-2, 0x1.67d914d41ccf5p-2,
      -0x1.d155d99dd368ep-2, 0x1.27d9684d27c66p-1, -0x1.977ad2d4cc7ddp-1, 0x1.1dba06559fe8fp+0}},
    {0x1.9000000000000p-2,
     {0x1.9af11f89ba61cp-2, 0x1.a884c2416dce8p-56},
     {0x1.2b636d61d4391p+0, 0x1.60826541d499ap-55},
     {-0x1.16183aeb573c3p+0, 0x1.0061dcc826882p-2, -0x1.50f64bcbf04bep-2, 0x1.2701f37c87d54p-2,
      -0x1.715198a13abeap-2, 0x1.b907f283c98ccp-2, -0x1.21b381cc3b125p-1, 0x1.807509f2c4d1dp-1}},
    {0x1.7000000000000p-2,
     {0x1.786ba074fef93p-2, -0x1.73b1910f90a93p-56},
     {0x1.3404cd2703134p+0, -0x1.88b1388ad6154p-54},
     {-0x1.1253af413d3b5p+0, 0x1.c4d3ea6338817p-3, -0x1.2f71138a0a64fp-2, 0x1.e661eb1c869bdp-3,
      -0x1.294d03ad68ebap-2, 0x1.4cf7ff7fbf8a4p-2, -0x1.a378dd1aebaf9p-2, 0x1.07a7e15dacd88p-1}},
    {0x1.5000000000000p-2,
     {0x1.565774cb66f02p-2, -0x1.c537759c5cce1p-56},
     {0x1.3c89d81169158p+0, -0x1.d13efd9e8c303p-56},
     {-0x1.0f011c89781dap+0, 0x1.8e9c25360fb82p-3, -0x1.13c18d3b3afebp-2, 0x1.9266aaace335ap-3,
      -0x1.e5481ee80df99p-3, 0x1.fc2d43c9e5ac2p-3, -0x1.34e72da0034d6p-2, 0x1.6fc81e922f6d6p-2}},
    {0x1.3000000000000p-2,
     {0x1.34a709597aab1p-2, -0x1.70f1371722985p-56},
     {0x1.44f5f2ede426cp+0, 0x1.da7ac3dc399a0p-56},
     {-0x1.0c16186135911p+0, 0x1.5d1f4f628f5f1p-3, -0x1.f9a90cf19e840p-3, 0x1.4d67fafd834dcp-3,
      -0x1.91817341e7deap-3, 0x1.87146ebb6e784p-3, -0x1.ce7a40d2ebdb7p-3, 0x1.044b354edb4f4p-2}},
    {0x1.1000000000000p-2,
     {0x1.134dfa9805147p-2, -0x1.bbe27a4ac52e2p-56},
     {0x1.4d4c369e418c7p+0, -0x1.76a4fe3c08f41p-54},
     {-0x1.098a035626467p+0, 0x1.2f8d908e98498p-3, -0x1.d3ae732e93194p-3, 0x1.13f03ff0f4268p-3,
      -0x1.50d65cbecd538p-3, 0x1.2ebc5ebe37b98p-3, -0x1.5fe3c3c04e16ap-3, 0x1.74f444a6effe4p-3}},
    {0x1.e000000000000p-3,
     {0x1.e481c0fce7134p-3, 0x1.c9bcb7ab7132bp-62},
     {0x1.558f7d24a5ef2p+0, -0x1.ceceb30ccb619p-55},
     {-0x1.0755b95b10b0dp+0, 0x1.0539db627862bp-3, -0x1.b44e1054d829bp-3, 0x1.c6c7a776533ebp-4,
      -0x1.1eb2c6362a55fp-3, 0x1.d5f2f7a7a2cdep-4, -0x1.104bab73b79a6p-3, 0x1.0dabdda040968p-3}},
};
constexpr int kAsinFirstExponent = -5;
constexpr uint64_t kAsinPieceBits = 48;  // the exponent and the first four bits of the mantissa of w pick the piece
constexpr double kAsinRootStart = 1.0 - 0x1p-5;  // beyond, the pieces would need more terms: the root takes it

// The piece of x and d S(d), which asin adds to the piece's asin and acos subtracts from its acos.
struct TAsinStep {
    const TAsinPiece& piece;
    double change;
};

[[gnu::always_inline]] inline TAsinStep AsinStep(double ax) {
    const uint64_t bits = BitsOf(1.0 - ax);  // rounded below 1/2, which may only move d a hair beyond its piece
    const auto i = static_cast<int>(bits >> kAsinPieceBits) - ((kExponentBias + kAsinFirstExponent) << 4);
    const TAsinPiece& piece = kAsinPieces[i];
    const double d = piece.centre - ax;
    return {piece, d * PolynomialByEstrin(d, piece.series)};
}

// An angle as a head that later steps double or subtract exactly and a tail at most about a twentieth of it.
struct TAngle {
    double head;
    double tail;
};

// s z P(z) for z = s^2.
double AsinTail(double s, double z) { return s * (z * PolynomialByEstrin(z, kAsinSeries)); }

// asin s for s = |x| <= 1/4: the series, its tail at most 0.011 s.
TAngle AsinBySeries(double s) { return {s, AsinTail(s, s * s)}; }

// asin sqrt(z) for z = (1 - |x|) / 2 in (0, 1/64], exact: the root's head of 26 bits, whose square is exact, and
// the rest of the root, (z - head^2) / (root + head), in the tail, so that the root's rounding does not reach the
// result (acos near 1 is twice the angle, and would carry the root's half ulp in full).
[[gnu::always_inline]] inline TAngle AsinOfRoot(double z) {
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
    return WithSignOf(AtanOfStep(step.head.hi, step.head.lo, step.t), x);
}

// asin x: the series up to 1/4, then the pieces, beyond them pi/2 - 2 asin sqrt((1 - |x|) / 2).
EXPRCALC_MATH_CALL TMathResult Asin(double x) {
    if (!IsWithinSeriesRange(x)) {
        if (IsNaN(x)) return x + x;
        const double ax = Magnitude(x);
        if (ax > 1.0) return InvalidOperation();
        if (ax < kCubeNegligible) return x;
        return WithSignOf(kHalfPi.hi, x);  // at 1 the root's correction would divide 0 by 0
    }
    const double ax = Magnitude(x);
    if (ax <= kAsinSeriesEnd) {
        const TAngle angle = AsinBySeries(ax);
        return WithSignOf(angle.head + angle.tail, x);
    }
    if (ax < kAsinRootStart) {
        const TAsinStep step = AsinStep(ax);
        return WithSignOf(step.piece.asin.hi + (step.piece.asin.lo + step.change), x);
    }
    return WithSignOf(SubtractedTwice(kHalfPi, AsinOfRoot((1.0 - ax) * 0.5)), x);
}

// acos x = pi/2 - asin x up to 1/4, then the pieces; beyond them 2 asin sqrt((1 - x) / 2), and below them pi
// minus that of -x.
EXPRCALC_MATH_CALL TMathResult Acos(double x) {
    if (!IsWithinSeriesRange(x)) {
        if (IsNaN(x)) return x + x;
        const double ax = Magnitude(x);
        if (ax > 1.0) return InvalidOperation();
        if (ax < kCubeNegligible) return kHalfPi.hi + (kHalfPi.lo - x);  // 0 would divide 0 by 0 below
        return IsNegative(x) ? kPi.hi : 0.0;  // at 1 the root's correction would divide 0 by 0
    }
    const double ax = Magnitude(x);
    if (ax <= kAsinSeriesEnd) {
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
