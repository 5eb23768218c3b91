// The plain logarithm in the natural, binary and decimal base, rounded once from a sum whose error stays near
// 0.02 ulp: what the logarithms answer and what the inverse hyperbolic functions build on. The table and the
// constants come from tools/mathcheck/coefficients.py.
#ifndef EXPRCALC_UMATHLOGKERNEL_H
#define EXPRCALC_UMATHLOGKERNEL_H

#include <cstdint>

#include "uMathBits.h"
#include "uMathDouble2.h"

namespace CalcMath {

enum class ELogBase { Natural, Binary, Decimal };

// x = 2^k z with z in [0.6875, 1.375), c the centre of one of 128 subintervals of z (width 2^-8 below 1, 2^-7
// above): 1/c to 26 significant bits, so that z/c - 1 is the sum of two exact products, and log c in each base,
// its head on the grid of 2^-42, so that k log 2 + head is exact for every exponent k.
struct TLogKernelEntry {
    double inverse;
    TDouble2 logs[3];
};
inline constexpr TLogKernelEntry kLogKernelTable[] = {
    {0x1.734f0c8000000p+0, {{-0x1.7cc7f85447000p-2, 0x1.7cb4dc00218d1p-44}, {-0x1.12acef4716000p-1, 0x1.f5a936be6e3f1p-47}, {-0x1.4abe06b2c6000p-3, -0x1.937775544d0f4p-44}}},
    {0x1.7137870000000p+0, {{-0x1.76feed2347000p-2, -0x1.7463d49858d44p-46}, {-0x1.0e8096642b000p-1, 0x1.8454491325a93p-45}, {-0x1.45b79ba1da000p-3, -0x1.731e75a0ab236p-45}}},
    {0x1.6f26018000000p+0, {{-0x1.713e33d36a000p-2, -0x1.7b89e417e9ce5p-46}, {-0x1.0a5a3de35c800p-1, 0x1.d96ce7487078bp-45}, {-0x1.40b86a8e50000p-3, 0x1.fdb2d396990fbp-45}}},
    {0x1.6d1a628000000p+0, {{-0x1.6b85b512fa000p-2, -0x1.fe55c7d373140p-45}, {-0x1.0639d4f26e800p-1, 0x1.c8c499b9b70c3p-45}, {-0x1.3bc05f36ee000p-3, 0x1.bc09887755db0p-44}}},
    {0x1.6b14908000000p+0, {{-0x1.65d5585dce000p-2, -0x1.467b92db49950p-51}, {-0x1.021f49e215800p-1, -0x1.e29ac09ff9d36p-45}, {-0x1.36cf64504c000p-3, 0x1.06bcc6550de9fp-44}}},
    {0x1.6914738000000p+0, {{-0x1.602d083c09000p-2, -0x1.eb81c56dec3a0p-46}, {-0x1.fc151a6bca000p-2, -0x1.cb44ffd80bdeap-44}, {-0x1.31e56734c6000p-3, 0x1.8db845b30df29p-46}}},
    {0x1.6719f38000000p+0, {{-0x1.5a8cae16ee000p-2, 0x1.7d7c78af6f7aap-48}, {-0x1.f3f71d44ff000p-2, -0x1.7e0df7b3e53c5p-45}, {-0x1.2d02544588000p-3, -0x1.e557583135f13p-44}}},
    {0x1.6524f88000000p+0, {{-0x1.54f43236be000p-2, -0x1.a8174a091b004p-46}, {-0x1.ebe47a181d000p-2, 0x1.634153e4e89c3p-44}, {-0x1.282616e8bc000p-3, 0x1.4b8b1db9a293bp-44}}},
    {0x1.63356b8000000p+0, {{-0x1.4f637ea2aa000p-2, 0x1.fc16c5331250bp-44}, {-0x1.e3dd11323f000p-2, -0x1.f2782bbf98c71p-45}, {-0x1.23509c08b6000p-3, -0x1.369dbe28948eep-44}}},
    {0x1.614b368000000p+0, {{-0x1.49da7f32cc000p-2, -0x1.07b30c5af4b96p-44}, {-0x1.dbe0c57f41000p-2, -0x1.bc57e42b76fdbp-48}, {-0x1.1e81d223a8000p-3, 0x1.6ab46da608962p-46}}},
    {0x1.5f66438000000p+0, {{-0x1.44591eb83a000p-2, 0x1.708a2d28e980bp-47}, {-0x1.d3ef786f82000p-2, -0x1.bc8a6866e3ab0p-47}, {-0x1.19b9a6d344000p-3, -0x1.86e472af28502p-45}}},
    {0x1.5d867c0000000p+0, {{-0x1.3edf458417000p-2, 0x1.f0a9e297faafcp-44}, {-0x1.cc0907d827000p-2, 0x1.ca8bd0b8dc460p-45}, {-0x1.14f805856a000p-3, -0x1.d81c382f7a929p-46}}},
    {0x1.5babcc8000000p+0, {{-0x1.396ce3aabc000p-2, 0x1.58a0496630fbep-47}, {-0x1.c42d5cc144000p-2, -0x1.12a1f73380b24p-44}, {-0x1.103ce0660a000p-3, 0x1.9c86c40e33f28p-44}}},
    {0x1.59d61f0000000p+0, {{-0x1.3401e0f4ed000p-2, 0x1.17cce756e2c51p-44}, {-0x1.bc5c543b3d000p-2, -0x1.ef0954aa7910dp-44}, {-0x1.0b88226c8a000p-3, 0x1.ea48a1e49e8b6p-46}}},
    {0x1.5805600000000p+0, {{-0x1.2e9e2b8e12000p-2, -0x1.42f0c128d1317p-45}, {-0x1.b495d48cc3000p-2, -0x1.077679e5eaeb6p-44}, {-0x1.06d9bc1c2c000p-3, 0x1.887e6c2af7e07p-45}}},
    {0x1.56397b8000000p+0, {{-0x1.2941af3a87000p-2, 0x1.2127d3f3104d4p-44}, {-0x1.acd9c0852f000p-2, -0x1.0eb54265d21f2p-46}, {-0x1.02319be1f2000p-3, -0x1.c6aa8ace6fed7p-44}}},
    {0x1.54725e8000000p+0, {{-0x1.23ec59ceec000p-2, 0x1.6dc5890a2e084p-44}, {-0x1.a527fdedff000p-2, 0x1.3f75f93bc6f9ep-44}, {-0x1.fb1f63eb7c000p-4, -0x1.347aadb4adb35p-44}}},
    {0x1.52aff58000000p+0, {{-0x1.1e9e16b98a000p-2, 0x1.82f32dbc8b0c8p-44}, {-0x1.9d806f1a60000p-2, 0x1.b0fcddbdf967fp-44}, {-0x1.f1e7d8f3a0000p-4, -0x1.2da67de6fc8aep-44}}},
    {0x1.50f22e0000000p+0, {{-0x1.1956d385bc000p-2, -0x1.7d24e3ad1a45cp-45}, {-0x1.95e2f96a1a000p-2, 0x1.193e1523848c6p-45}, {-0x1.e8bc76ccc8000p-4, 0x1.b86cd29450cedp-44}}},
    {0x1.4f38f60000000p+0, {{-0x1.14167e6767000p-2, -0x1.e09a3024d7322p-44}, {-0x1.8e4f83301a000p-2, -0x1.70bf897a157f3p-45}, {-0x1.df9d1e8c28000p-4, 0x1.0dc442bb25845p-44}}},
    {0x1.4d843c0000000p+0, {{-0x1.0edd064378000p-2, -0x1.016a52d84528bp-47}, {-0x1.86c5f3beb5000p-2, 0x1.2191db0648681p-44}, {-0x1.d689b27a88000p-4, 0x1.7c11c9af64e04p-45}}},
    {0x1.4bd3ee0000000p+0, {{-0x1.09aa57a26c000p-2, -0x1.b4efd61736304p-44}, {-0x1.7f462f003c000p-2, 0x1.47a5f334d30dbp-44}, {-0x1.cd8210c6ac000p-4, 0x1.34884cd03be2ap-44}}},
    {0x1.4a27fb0000000p+0, {{-0x1.047e614be8000p-2, -0x1.dba10cd39d0a2p-45}, {-0x1.77d01c1cc3000p-2, -0x1.966f45aa65507p-44}, {-0x1.c4861b8678000p-4, 0x1.f49dbff6a857cp-44}}},
    {0x1.4880520000000p+0, {{-0x1.feb22276a0000p-3, -0x1.f31a7de006adbp-45}, {-0x1.7063a115b6000p-2, -0x1.4390f0f312704p-44}, {-0x1.bb95b36d00000p-4, 0x1.f2f3dab8ef2b3p-44}}},
    {0x1.46dce38000000p+0, {{-0x1.f474b2a2e0000p-3, 0x1.bb26079defeaep-44}, {-0x1.6900a98b70000p-2, -0x1.b737fd4167f13p-44}, {-0x1.b2b0bff200000p-4, -0x1.f95063c8a33e3p-45}}},
    {0x1.453d9e0000000p+0, {{-0x1.ea4448d84a000p-3, -0x1.5e6b1e372f262p-44}, {-0x1.61a71700c7000p-2, -0x1.9db82a6e6672ep-44}, {-0x1.a9d71c5f24000p-4, 0x1.666d07db5e2edp-47}}},
    {0x1.43a2730000000p+0, {{-0x1.e020cc1e36000p-3, 0x1.52b48edb915bdp-45}, {-0x1.5a56d77264000p-2, 0x1.6386ae07e5431p-44}, {-0x1.a108b303cc000p-4, 0x1.653703d4c56a9p-44}}},
    {0x1.420b528000000p+0, {{-0x1.d60a189f04000p-3, 0x1.5d7b7b7c20197p-44}, {-0x1.530fd106e8000p-2, -0x1.732251adc78b6p-44}, {-0x1.984564bfdc000p-4, -0x1.d7e88308e0fadp-48}}},
    {0x1.40782d0000000p+0, {{-0x1.cc000c31b4000p-3, 0x1.d6ec4dd57bcc9p-46}, {-0x1.4bd1eb1a27000p-2, 0x1.f1f3e61ce9a87p-44}, {-0x1.8f8d13e788000p-4, -0x1.fd0c5912166d0p-45}}},
    {0x1.3ee8f40000000p+0, {{-0x1.c20289a180000p-3, 0x1.93292e55ce120p-45}, {-0x1.449d109ac3000p-2, 0x1.9c8c694cbdcf7p-48}, {-0x1.86dfa71c90000p-4, -0x1.d3b7a759fab79p-44}}},
    {0x1.3d5d990000000p+0, {{-0x1.b811725f82000p-3, -0x1.e8ccbbb9ca3a5p-46}, {-0x1.3d712b7db7000p-2, -0x1.fc9f19f75b46bp-44}, {-0x1.7e3d03d414000p-4, -0x1.baa4668f6d233p-44}}},
    {0x1.3bd60d8000000p+0, {{-0x1.ae2ca68072000p-3, -0x1.7a868e654f123p-44}, {-0x1.364e24bcae000p-2, -0x1.58ad89c4e897ap-47}, {-0x1.75a50e5498000p-4, 0x1.89e94ee185f9ep-47}}},
    {0x1.3a52438000000p+0, {{-0x1.a45407fc6a000p-3, -0x1.60a64401f711fp-44}, {-0x1.2f33e6ae01000p-2, 0x1.83abb14cba90cp-45}, {-0x1.6d17ac8878000p-4, -0x1.6270b338e4ab1p-50}}},
    {0x1.38d22d0000000p+0, {{-0x1.9a87777aba000p-3, -0x1.46d1c1efe50d2p-44}, {-0x1.28225ab51a000p-2, 0x1.c0751cc5c7b94p-44}, {-0x1.6494c33590000p-4, 0x1.a91ef8de70edcp-45}}},
    {0x1.3755bd0000000p+0, {{-0x1.90c6dae3cc000p-3, 0x1.93a45f7191b62p-46}, {-0x1.21196dffaa000p-2, -0x1.cc94af5b1f823p-45}, {-0x1.5c1c3bb20c000p-4, -0x1.9bd02d14da493p-50}}},
    {0x1.35dce60000000p+0, {{-0x1.8712139d0e000p-3, -0x1.328dec2f9af9fp-44}, {-0x1.1a190a7a42000p-2, 0x1.cbb45618f49ccp-46}, {-0x1.53adfb68ec000p-4, 0x1.8984db5ce8419p-45}}},
    {0x1.34679b0000000p+0, {{-0x1.7d690516f6000p-3, 0x1.4c72557c247b6p-45}, {-0x1.13211b8ab5000p-2, -0x1.bb1f6ed3d5c6bp-48}, {-0x1.4b49e98b70000p-4, -0x1.02ced7c0be599p-44}}},
    {0x1.32f5cf0000000p+0, {{-0x1.73cb9188fe000p-3, 0x1.d68fc2cffd02fp-44}, {-0x1.0c318bb517000p-2, 0x1.e1eb64f48772ap-45}, {-0x1.42efec3b0c000p-4, 0x1.17dfed7a91bb5p-45}}},
    {0x1.3187758000000p+0, {{-0x1.6a399d49be000p-3, 0x1.8f97fee6a180bp-44}, {-0x1.054a470540000p-2, 0x1.f97c742e2e05ap-45}, {-0x1.3a9feb70e8000p-4, 0x1.e85815bb30db8p-44}}},
    {0x1.301c828000000p+0, {{-0x1.60b30ee10a000p-3, 0x1.7170c91893b61p-44}, {-0x1.fcd67637c0000p-3, -0x1.7f914ef1d99d8p-46}, {-0x1.3259d10da8000p-4, 0x1.35008431785c7p-44}}},
    {0x1.2eb4ea0000000p+0, {{-0x1.5737cbb818000p-3, -0x1.9b93b26b86e55p-44}, {-0x1.ef28a995d2000p-3, -0x1.be57a42803919p-44}, {-0x1.2a1d85f900000p-4, -0x1.9f4d6b2d067e2p-44}}},
    {0x1.2d50a00000000p+0, {{-0x1.4dc7b817bc000p-3, -0x1.c75b60ae1d464p-47}, {-0x1.e18b002886000p-3, -0x1.d1428b281afc1p-44}, {-0x1.21eaf22028000p-4, -0x1.a7be6e7773021p-44}}},
    {0x1.2bef990000000p+0, {{-0x1.4462ba909c000p-3, 0x1.84955c711a18dp-44}, {-0x1.d3fd553dfa000p-3, -0x1.c7732749086c7p-46}, {-0x1.19c1ff6b70000p-4, -0x1.04a81b92419d6p-45}}},
    {0x1.2a91c90000000p+0, {{-0x1.3b08b53180000p-3, 0x1.ab11d1293777ap-44}, {-0x1.c67f7da39c000p-3, 0x1.f81e954957123p-45}, {-0x1.11a293d8ec000p-4, 0x1.9ef3982c43966p-44}}},
    {0x1.2937258000000p+0, {{-0x1.31b99339a4000p-3, -0x1.f046d9ba458c9p-44}, {-0x1.b9115b68b8000p-3, -0x1.f02e460ae5510p-44}, {-0x1.098c9d61fc000p-4, -0x1.36938e1aa8ee7p-47}}},
    {0x1.27dfa38000000p+0, {{-0x1.28753b7b1a000p-3, -0x1.74927ed930207p-44}, {-0x1.abb2ca39ca000p-3, -0x1.764ea589775ebp-46}, {-0x1.01800627c4000p-4, -0x1.64343023c0eb9p-44}}},
    {0x1.268b380000000p+0, {{-0x1.1f3b93bf26000p-3, 0x1.6066e9b067a88p-46}, {-0x1.9e63a44546000p-3, -0x1.6e4c5ad9e7fb7p-47}, {-0x1.f2f96ecad0000p-5, -0x1.427b9086a0d1ap-45}}},
    {0x1.2539d80000000p+0, {{-0x1.160c80c4b2000p-3, -0x1.ec142a900b313p-45}, {-0x1.9123c23962000p-3, 0x1.926cb8b250781p-44}, {-0x1.e30532dd60000p-5, 0x1.f929e1997ee98p-46}}},
    {0x1.23eb798000000p+0, {{-0x1.0ce7ed42cc000p-3, -0x1.463e88bff5f12p-46}, {-0x1.83f30560ee000p-3, 0x1.5ce64fdbdb71bp-44}, {-0x1.d323338d68000p-5, 0x1.f386b1de915e4p-45}}},
    {0x1.22a0120000000p+0, {{-0x1.03cdbf7d1e000p-3, -0x1.817f07169ba68p-44}, {-0x1.76d1489af8000p-3, 0x1.0d3275582e8efp-44}, {-0x1.c3534425d0000p-5, 0x1.7bb04cdf050d2p-44}}},
    {0x1.2157980000000p+0, {{-0x1.f57bc79900000p-4, -0x1.76a4c9ea8aff8p-46}, {-0x1.69be6f8d10000p-3, -0x1.82bd30550593dp-47}, {-0x1.b395428290000p-5, 0x1.8f7bf8ea3af39p-44}}},
    {0x1.2012010000000p+0, {{-0x1.e3707d1b04000p-4, -0x1.0f358a6762e74p-45}, {-0x1.5cba525786000p-3, -0x1.eabeace3a0893p-44}, {-0x1.a3e8fea060000p-5, 0x1.3e6efce52819cp-44}}},
    {0x1.1ecf440000000p+0, {{-0x1.d1797ba218000p-4, -0x1.35f51b5f061b0p-44}, {-0x1.4fc4d71ad0000p-3, 0x1.ac4254ef61264p-44}, {-0x1.944e5957b0000p-5, -0x1.24e38a8ccd6bcp-44}}},
    {0x1.1d8f568000000p+0, {{-0x1.bf968825fc000p-4, -0x1.421027d8246bdp-45}, {-0x1.42ddd341b8000p-3, -0x1.3811960deb795p-45}, {-0x1.84c51f6238000p-5, 0x1.ddc914b9eed17p-44}}},
    {0x1.1c52300000000p+0, {{-0x1.adc78265b0000p-4, 0x1.579d209c2345ap-44}, {-0x1.36052f8818000p-3, 0x1.4f1e920d7a30dp-45}, {-0x1.754d34bbf0000p-5, -0x1.77df7b83218e1p-44}}},
    {0x1.1b17c68000000p+0, {{-0x1.9c0c32e0d4000p-4, 0x1.ab7c0e6838668p-44}, {-0x1.293ac3e4c2000p-3, -0x1.85312daa24dd4p-45}, {-0x1.65e6692fb8000p-5, 0x1.f678ffd14f88cp-44}}},
    {0x1.19e0118000000p+0, {{-0x1.8a6475f51c000p-4, -0x1.c274d679bbc86p-44}, {-0x1.1c7e76a362000p-3, 0x1.5e34f92394eabp-44}, {-0x1.56909dc9f0000p-5, -0x1.6164b24618c12p-44}}},
    {0x1.18ab080000000p+0, {{-0x1.78d01f23d8000p-4, -0x1.6711794b0e70cp-47}, {-0x1.0fd027ab4a000p-3, 0x1.83cfa998172b7p-44}, {-0x1.474babe4d8000p-5, 0x1.f818390834fdfp-44}}},
    {0x1.1778a18000000p+0, {{-0x1.674f078f64000p-4, -0x1.a7915449d2d6bp-44}, {-0x1.032fbaf35a000p-3, 0x1.b965a65f7c9c7p-48}, {-0x1.381771be38000p-5, -0x1.182c6b8ab1bd1p-45}}},
    {0x1.1648d50000000p+0, {{-0x1.55e0ff68e0000p-4, -0x1.c1a2b0c53a76dp-47}, {-0x1.ed3a1bfe28000p-4, 0x1.3f3460cf2d3e5p-45}, {-0x1.28f3c5cf90000p-5, 0x1.2a37008c7bcb5p-46}}},
    {0x1.151b9a0000000p+0, {{-0x1.4485dc8dbc000p-4, -0x1.fa67a68d15f4bp-44}, {-0x1.d43004d33c000p-4, -0x1.5f2973d82c80bp-44}, {-0x1.19e0837fc8000p-5, 0x1.3e0c79f0e8c2dp-44}}},
    {0x1.13f0e90000000p+0, {{-0x1.333d821984000p-4, 0x1.6fe5aa80fe639p-49}, {-0x1.bb4106b718000p-4, -0x1.2f553a5d09b64p-46}, {-0x1.0add91b658000p-5, -0x1.898d57f6dc751p-44}}},
    {0x1.12c8b88000000p+0, {{-0x1.2207b3fb84000p-4, -0x1.49befb410a8cep-44}, {-0x1.a26ccb01dc000p-4, -0x1.c066b27a479d8p-44}, {-0x1.f7d5788ea0000p-6, 0x1.49140e349261ap-44}}},
    {0x1.11a3018000000p+0, {{-0x1.10e459b0b0000p-4, 0x1.7d09b704a4822p-44}, {-0x1.89b32e5688000p-4, -0x1.5d76ef338a4b2p-46}, {-0x1.da0fdbd050000p-6, 0x1.a3f0f6a3598f2p-45}}},
    {0x1.107fbc0000000p+0, {{-0x1.ffa694dab8000p-5, -0x1.2fd08983860dfp-45}, {-0x1.7113f5da1c000p-4, -0x1.9537c9833b527p-46}, {-0x1.bc6a065350000p-6, -0x1.c96e9ffdee324p-44}}},
    {0x1.0f5edf8000000p+0, {{-0x1.dda8a8ae80000p-5, 0x1.1b828f4da9467p-45}, {-0x1.588ed9a078000p-4, -0x1.cd010791a511cp-44}, {-0x1.9ee3a17d50000p-6, -0x1.a688c89219923p-46}}},
    {0x1.0e40658000000p+0, {{-0x1.bbcec47e90000p-5, 0x1.7caa8ac3063fap-46}, {-0x1.4023bb19d0000p-4, 0x1.ef38dcf4e1c4ep-44}, {-0x1.817c888170000p-6, 0x1.7785efeaabf09p-44}}},
    {0x1.0d24458000000p+0, {{-0x1.9a187ebf40000p-5, 0x1.0c3a196c4beb4p-44}, {-0x1.27d24e2388000p-4, 0x1.d8f07898c59c2p-44}, {-0x1.64345fb2a0000p-6, -0x1.91710447e31f7p-45}}},
    {0x1.0c0a788000000p+0, {{-0x1.7885986b58000p-5, 0x1.08eeb283b00edp-46}, {-0x1.0f9a6547fc000p-4, -0x1.224173b879b7cp-44}, {-0x1.470af053e0000p-6, 0x1.07331dc572877p-45}}},
    {0x1.0af2f70000000p+0, {{-0x1.5715c09040000p-5, 0x1.88abeffc4a71cp-44}, {-0x1.eef78c45f8000p-5, -0x1.b9f67f22617f6p-45}, {-0x1.29fff415b0000p-6, 0x1.886bafce7ea49p-44}}},
    {0x1.09ddba8000000p+0, {{-0x1.35c8c23210000p-5, -0x1.834b056f9f605p-44}, {-0x1.beec94f888000p-5, -0x1.1c83076fa9527p-46}, {-0x1.0d133cf2a0000p-6, 0x1.c90072ec45ff1p-45}}},
    {0x1.08cabb0000000p+0, {{-0x1.149e379008000p-5, 0x1.2bf21ba423060p-44}, {-0x1.8f1351db20000p-5, -0x1.5c67474f2e45fp-44}, {-0x1.e088e51200000p-7, 0x1.fc28746675829p-45}}},
    {0x1.07b9f28000000p+0, {{-0x1.e72bebd140000p-6, 0x1.8da1cd9777f20p-45}, {-0x1.5f6b853ed0000p-5, -0x1.5a2ca8dfb14e8p-45}, {-0x1.a726df6b60000p-7, 0x1.78980891bbde7p-45}}},
    {0x1.06ab5a0000000p+0, {{-0x1.a55f624c60000p-6, 0x1.dec419f2b5285p-45}, {-0x1.2ff4c15f38000p-5, -0x1.1221c022b7589p-46}, {-0x1.6dffe4c520000p-7, -0x1.5b1a37e101998p-44}}},
    {0x1.059eea0000000p+0, {{-0x1.63d615c690000p-6, -0x1.7ab2f895961afp-47}, {-0x1.00ae7e0d00000p-5, -0x1.1a567247ddcffp-44}, {-0x1.35135123c0000p-7, -0x1.9e31c7f7833e5p-45}}},
    {0x1.04949d0000000p+0, {{-0x1.228fc15ea0000p-6, -0x1.7051ce84befbep-45}, {-0x1.a331133100000p-6, -0x1.073c1b9f5f9f7p-45}, {-0x1.f8c1d16640000p-8, -0x1.117fd1f8387ebp-44}}},
    {0x1.038c6b8000000p+0, {{-0x1.c3173c2c80000p-7, 0x1.41f5204efb962p-44}, {-0x1.4564a8ed20000p-6, -0x1.8a1ed5108fa83p-44}, {-0x1.87cffd36c0000p-8, 0x1.e78a645c97a65p-46}}},
    {0x1.0286500000000p+0, {{-0x1.4192bb9680000p-7, -0x1.95f4755d3a613p-46}, {-0x1.cfee992b00000p-7, -0x1.694cf97669648p-44}, {-0x1.17509dfd80000p-8, -0x1.1aedd88d5926bp-44}}},
    {0x1.0182438000000p+0, {{-0x1.81213c0580000p-8, -0x1.acf6c6297a2d9p-46}, {-0x1.15cffc36c0000p-7, 0x1.39edce191fd8bp-44}, {-0x1.4e84fecf80000p-9, -0x1.eab8f99521288p-44}}},
    {0x1.0080400000000p+0, {{-0x1.003fd55d80000p-9, 0x1.3bd10c7cc9b33p-44}, {-0x1.71b08dee00000p-9, 0x1.bce687dfb3361p-44}, {-0x1.bd26952e00000p-11, -0x1.0a6bc9bb6fdffp-47}}},
    {0x1.fe01fe0000000p-1, {{0x1.ff00ac2b00000p-9, 0x1.0bc05a086b56ap-45}, {0x1.709c484900000p-8, -0x1.846fc314222b0p-49}, {0x1.bbd9eb0500000p-10, -0x1.d5e21ead1074bp-46}}},
    {0x1.fa11ca8000000p-1, {{0x1.7dc47e1820000p-7, -0x1.eb0a0535d9c5fp-44}, {0x1.1363175700000p-6, -0x1.2e5b99b5e9a74p-46}, {0x1.4b995d4bc0000p-8, 0x1.45c6934f496fep-44}}},
    {0x1.f6310b0000000p-1, {{0x1.3cea3d5470000p-6, -0x1.6a14a12d6bf1fp-44}, {0x1.c93631bd30000p-6, -0x1.da44f5146b966p-45}, {0x1.1344d4aa20000p-7, -0x1.c0f8d68fa1554p-51}}},
    {0x1.f25f648000000p-1, {{0x1.b9fbfa8b00000p-6, -0x1.b980902e6bbd7p-44}, {0x1.3ed3038cc0000p-5, -0x1.92db634ee4809p-45}, {0x1.7fe715e760000p-7, -0x1.53896fb6e5572p-44}}},
    {0x1.ee9c7f8000000p-1, {{0x1.1b0d98da40000p-5, -0x1.3401c12e889b7p-44}, {0x1.985bfc9c78000p-5, -0x1.92b91ea449ea5p-44}, {0x1.ebb6afe260000p-7, -0x1.c4e79b297d650p-44}}},
    {0x1.eae8078000000p-1, {{0x1.58a5bdd490000p-5, -0x1.b296e05708e8fp-45}, {0x1.f1389c4d70000p-5, -0x1.4aadfe39206d9p-44}, {0x1.2b5b613870000p-6, 0x1.735baa5c5d562p-44}}},
    {0x1.e741aa8000000p-1, {{0x1.95c82e6490000p-5, -0x1.c12e887c61458p-45}, {0x1.24b5b60dc8000p-4, -0x1.41e59a2cd0c47p-44}, {0x1.60752dd0d0000p-6, 0x1.a53f537556d12p-47}}},
    {0x1.e3a9178000000p-1, {{0x1.d276baa5b0000p-5, 0x1.6a613e78a7909p-46}, {0x1.507b84cbc4000p-4, -0x1.200e147c66a62p-44}, {0x1.952a50d890000p-6, -0x1.5fb5d58337e1ep-44}}},
    {0x1.e01e020000000p-1, {{0x1.0759824990000p-4, -0x1.b8e3f64b59fedp-44}, {0x1.7beee7e320000p-4, 0x1.a9a39fab3e6f1p-46}, {0x1.c97c355d60000p-6, 0x1.2513023c21c10p-44}}},
    {0x1.dca01e0000000p-1, {{0x1.253f6120a0000p-4, 0x1.4189d7b69873fp-44}, {0x1.a7111b55e0000p-4, -0x1.9a229e3b07e7dp-45}, {0x1.fd6c57e240000p-6, 0x1.34e027f29c3a3p-44}}},
    {0x1.d92f220000000p-1, {{0x1.42edcd9a64000p-4, 0x1.bc6a0ea7d0151p-46}, {0x1.d1e350a4f8000p-4, -0x1.4a8ebaaf7a781p-44}, {0x1.187e142210000p-5, 0x1.8293e110896eap-44}}},
    {0x1.d5cac80000000p-1, {{0x1.60658ad374000p-4, 0x1.0c3b9dee9c50dp-44}, {0x1.fc66a14d04000p-4, 0x1.27de6b8979c28p-44}, {0x1.32167cba58000p-5, -0x1.9e1dc6f645e04p-44}}},
    {0x1.d272ca0000000p-1, {{0x1.7da76907b0000p-4, 0x1.2cee8c481006fp-44}, {0x1.134e1cdc84000p-3, 0x1.88cc140695ce9p-44}, {0x1.4b801a9888000p-5, -0x1.03de25185dd8ep-47}}},
    {0x1.cf26e60000000p-1, {{0x1.9ab4225204000p-4, -0x1.8a2072678cdf7p-45}, {0x1.284293339c000p-3, -0x1.6be7d44f14fb0p-44}, {0x1.64bb8f62c8000p-5, 0x1.46c9f5705cf3fp-47}}},
    {0x1.cbe6d98000000p-1, {{0x1.b78c819f10000p-4, -0x1.25e5a34398f2fp-44}, {0x1.3d11460ccc000p-3, -0x1.9ade3a7897674p-46}, {0x1.7dc98b5b18000p-5, 0x1.1fe8dfa09ca5fp-44}}},
    {0x1.c8b2658000000p-1, {{0x1.d4313f12cc000p-4, -0x1.94277e913253bp-45}, {0x1.51baba3c62000p-3, 0x1.8e77494ca436ap-45}, {0x1.96aaae72c0000p-5, -0x1.7df61dbc54dfbp-45}}},
    {0x1.c5894d0000000p-1, {{0x1.f0a30c9918000p-4, -0x1.d597163368d73p-44}, {0x1.663f701a36000p-3, 0x1.1229910e27f45p-45}, {0x1.af5f933418000p-5, -0x1.8b2f5320264c1p-44}}},
    {0x1.c26b538000000p-1, {{0x1.06715182a6000p-3, -0x1.a46e40cdc0701p-45}, {0x1.7a9fecf918000p-3, 0x1.ed8be53d94347p-46}, {0x1.c7e8da28b8000p-5, -0x1.aadf48dbc511ap-45}}},
    {0x1.bf583f0000000p-1, {{0x1.147857da74000p-3, 0x1.564b19027ba7fp-46}, {0x1.8edcade784000p-3, -0x1.d656da4d19711p-44}, {0x1.e04719e5e8000p-5, 0x1.107ed883eb943p-45}}},
    {0x1.bc4fd68000000p-1, {{0x1.2266f0daa6000p-3, -0x1.4d005284106a0p-45}, {0x1.a2f6312b7a000p-3, -0x1.0acd0158dd564p-44}, {0x1.f87aea7810000p-5, 0x1.242da4c4867ddp-44}}},
    {0x1.b951e28000000p-1, {{0x1.303d727448000p-3, -0x1.61963ce370eb6p-50}, {0x1.b6ecf2c1cc000p-3, -0x1.7e109b8630017p-44}, {0x1.0842709578000p-4, 0x1.cc85ca3dac875p-46}}},
    {0x1.b65e2e0000000p-1, {{0x1.3dfc2c26cc000p-3, 0x1.8abf362b930e7p-45}, {0x1.cac1655b66000p-3, -0x1.83e0fa14a11d3p-44}, {0x1.1432c40c4c000p-4, 0x1.161e473e05127p-46}}},
    {0x1.b374848000000p-1, {{0x1.4ba3700fa6000p-3, -0x1.433e5ebf200f8p-44}, {0x1.de73ff6fd2000p-3, -0x1.c831399272769p-44}, {0x1.200eb6f384000p-4, -0x1.0d7f0c7840c63p-47}}},
    {0x1.b094b30000000p-1, {{0x1.59338e2582000p-3, 0x1.0c3fab755ccf1p-48}, {0x1.f205345c04000p-3, -0x1.b99ec94bff7a6p-44}, {0x1.2bd68ebfbc000p-4, -0x1.1cd1a0a378209p-45}}},
    {0x1.adbe880000000p-1, {{0x1.66acd4072a000p-3, 0x1.aa1c5bfc6c770p-44}, {0x1.02baba0dbb000p-2, 0x1.ed6b421a77ce1p-46}, {0x1.378a8edc7c000p-4, 0x1.f6cc98f9accfap-44}}},
    {0x1.aaf1d30000000p-1, {{0x1.740f8f3004000p-3, -0x1.0b66279018ac0p-44}, {0x1.0c62973b4b000p-2, -0x1.1d9d1b4e1b85fp-44}, {0x1.432afa9698000p-4, 0x1.55d05458c0524p-46}}},
    {0x1.a82e650000000p-1, {{0x1.815c0a7036000p-3, -0x1.02a10d9201aedp-44}, {0x1.15fa67ae0e000p-2, -0x1.0b1835b073738p-44}, {0x1.4eb812e964000p-4, 0x1.e01903aafe289p-44}}},
    {0x1.a574108000000p-1, {{0x1.8e928dba86000p-3, 0x1.a8165393d7295p-44}, {0x1.1f825f4c5a000p-2, 0x1.2a46bd80c431cp-44}, {0x1.5a32165340000p-4, -0x1.90cadba898cb9p-44}}},
    {0x1.a2c2a88000000p-1, {{0x1.9bb362d5e0000p-3, -0x1.1f2a391ce1004p-45}, {0x1.28fab34e36000p-2, 0x1.c035596f7b938p-44}, {0x1.659944e918000p-4, -0x1.c9c92af13b5d6p-46}}},
    {0x1.a01a018000000p-1, {{0x1.a8bed06682000p-3, 0x1.e3248d721c3d7p-44}, {0x1.326396a8ac000p-2, -0x1.b07995bde8425p-44}, {0x1.70eddc06bc000p-4, -0x1.5f982a0f84797p-45}}},
    {0x1.9d79f18000000p-1, {{0x1.b5b519bafc000p-3, -0x1.4b71264011f70p-44}, {0x1.3bbd39e8ef000p-2, 0x1.c842485406d4dp-45}, {0x1.7c3016226c000p-4, 0x1.394993ff9f287p-51}}},
    {0x1.9ae24e8000000p-1, {{0x1.c2968612c2000p-3, -0x1.cfb574ee36985p-45}, {0x1.4507d07401000p-2, -0x1.53123802fa1d1p-44}, {0x1.8760311ec4000p-4, 0x1.620e1c6a0c9c3p-48}}},
    {0x1.9852f10000000p-1, {{0x1.cf63541c9c000p-3, 0x1.7737bda07af0fp-45}, {0x1.4e4387812d000p-2, 0x1.856b552571341p-44}, {0x1.927e636dd0000p-4, 0x1.2724f067aa465p-44}}},
    {0x1.95cbb08000000p-1, {{0x1.dc1bcb44be000p-3, 0x1.8fdc3ee291b81p-44}, {0x1.57709295b8000p-2, 0x1.6534a234a1ceep-44}, {0x1.9d8aeb1908000p-4, -0x1.5cd9a64fa255dp-45}}},
    {0x1.934c680000000p-1, {{0x1.e8c0250aa6000p-3, -0x1.6804b80e8e72ap-45}, {0x1.608f1b2b7f000p-2, 0x1.0dd1c6a1e011bp-44}, {0x1.a885fa1194000p-4, 0x1.d6c39bd861d06p-44}}},
    {0x1.90d4f10000000p-1, {{0x1.f550a608b8000p-3, -0x1.3223f6091ec8fp-45}, {0x1.699f52bf1a000p-2, 0x1.65c71fa6a8db9p-44}, {0x1.b36fcbee00000p-4, -0x1.40948d3ca7de4p-44}}},
    {0x1.8e65278000000p-1, {{0x1.00e6c4d3d5000p-2, 0x1.d38ef52e914bbp-50}, {0x1.72a1642b4d000p-2, 0x1.082b2b0b036f6p-48}, {0x1.be48944860000p-4, -0x1.b6e7f6720568ap-46}}},
    {0x1.8bfce80000000p-1, {{0x1.071b860cd6000p-2, -0x1.bcb83a3e019fbp-44}, {0x1.7b957adc30000p-2, -0x1.8aa6036ebbdb3p-47}, {0x1.c9108769d4000p-4, 0x1.749c16c4160dfp-44}}},
    {0x1.899c0f8000000p-1, {{0x1.0d46b526ab000p-2, 0x1.d2d593e40d644p-44}, {0x1.847bc2c5c8000p-2, -0x1.25eded5bebae4p-44}, {0x1.d3c7da3f28000p-4, -0x1.b964e1bccd4f9p-49}}},
    {0x1.87427c0000000p-1, {{0x1.13686fa13b000p-2, -0x1.d3c4299d6a450p-44}, {0x1.8d54667727000p-2, 0x1.612f25e7b81c7p-44}, {0x1.de6ec00750000p-4, 0x1.1a2775f2a8708p-44}}},
    {0x1.84f00c0000000p-1, {{0x1.1980d34542000p-2, 0x1.b7dde7a364a5fp-45}, {0x1.961f90e87e000p-2, 0x1.674822cd72bd0p-44}, {0x1.e9056c7fdc000p-4, -0x1.7249726c58014p-52}}},
    {0x1.82a4a00000000p-1, {{0x1.1f8ffa248a000p-2, 0x1.7956c040cc921p-45}, {0x1.9edd67b607000p-2, 0x1.ee40799ad2fa0p-44}, {0x1.f38c0cf254000p-4, -0x1.da68a51592a18p-47}}},
    {0x1.8060180000000p-1, {{0x1.2596011df7000p-2, 0x1.8e7c4224ea3f8p-44}, {0x1.a78e148691000p-2, 0x1.b5540e6f3bcaap-45}, {0x1.fe02d38604000p-4, 0x1.a3d738c6ba8fep-45}}},
    {0x1.7e22550000000p-1, {{0x1.2b9303e58a000p-2, -0x1.6da4096bfa8b5p-45}, {0x1.b031bf51b3000p-2, 0x1.985e098e06ca3p-44}, {0x1.0434f82d80000p-3, -0x1.f0f15e92e8d41p-53}}},
    {0x1.7beb390000000p-1, {{0x1.31871cf344000p-2, 0x1.853fc14cf1371p-46}, {0x1.b8c88e4725000p-2, 0x1.ac4831d14edb4p-44}, {0x1.0960c8b634000p-3, -0x1.822563ebdb15cp-49}}},
    {0x1.79baa68000000p-1, {{0x1.377266ccfe000p-2, -0x1.e910ca4535b3bp-44}, {0x1.c152a7aa93000p-2, -0x1.993daa50c3fbdp-45}, {0x1.0e84f266b4000p-3, -0x1.d49a7187b939dp-44}}},
    {0x1.7790810000000p-1, {{0x1.3d54faa21f000p-2, 0x1.c3eb5f9a39cdep-44}, {0x1.c9d02fd1a2000p-2, -0x1.b192d7ff63767p-44}, {0x1.13a18b1f24000p-3, -0x1.49aeb0861f3dbp-46}}},
    {0x1.756cac0000000p-1, {{0x1.432ef2f84f000p-2, -0x1.fb037931707cfp-44}, {0x1.d2414cffb4000p-2, 0x1.8438299e14239p-45}, {0x1.18b6a9e8ee000p-3, 0x1.f4138de3e728cp-44}}},
};
static_assert(sizeof kLogKernelTable / sizeof kLogKernelTable[0] == 128);

struct TLogBaseConstants {
    TDouble2 logTwo;       // log 2 in the base, its head on the grid of 2^-42
    TDouble2 inverseLn;    // 1/ln b, its head of 32 bits: times 21 bits it is exact
    double series[5];      // log_b(1 + r) = r/ln b + r^2 P(r) for |r| < 2^-8 (r the reduced argument)
};

inline constexpr TLogBaseConstants kLogBases[] = {
    {{0x1.62e42fefa3800p-1, 0x1.ef35793c76730p-45}, {1.0, 0.0},
     {-0x1.0000000000001p-1, 0x1.555555550b274p-2, -0x1.fffffffebc35cp-3, 0x1.999b49dca1849p-3,
      -0x1.55576198a9a61p-3}},
    {{1.0, 0.0}, {0x1.7154765200000p+0, 0x1.705fc2eefa200p-33},
     {-0x1.71547652b82ffp-1, 0x1.ec709dc3353afp-2, -0x1.71547651ce9f4p-2, 0x1.2777fcde97d95p-2,
      -0x1.ec73921da5305p-3}},
    {{0x1.34413509f8000p-2, -0x1.80433b83b532ap-44}, {0x1.bcb7b15000000p-2, 0x1.37287195355bbp-33},
     {-0x1.bcb7b1526e510p-3, 0x1.287a7636b3c76p-3, -0x1.bcb7b15155136p-4, 0x1.63c79eea5b956p-4,
      -0x1.287c3d956ef64p-4}},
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
inline constexpr uint64_t kLogNearOneSpan = 0x3FF1000000000000 - kLogNearOneLow;  // to 1 + 2^-4
inline constexpr uint64_t kLogKernelTableStart = 0x3FE6000000000000;  // the bits of 0.6875

// v with its low 32 bits cleared: 21 significant bits, whose product with a 32-bit head is exact.
[[gnu::always_inline]] inline double HighBitsOf(double v) {
    return FromBits(BitsOf(v) & ~((uint64_t{1} << 32) - 1));
}

// v/ln b as an unevaluated sum, the head exact; for the natural base v itself.
template <ELogBase B>
[[gnu::always_inline]] inline TDouble2 OverLnOfBase(double v) {
    if constexpr (B == ELogBase::Natural) {
        return {v, 0.0};
    } else {
        constexpr TDouble2 inverse = kLogBases[static_cast<int>(B)].inverseLn;
        const double vHi = HighBitsOf(v);
        return {vHi * inverse.hi, (v - vHi) * inverse.hi + v * inverse.lo};
    }
}

// log_b(1 + r), r = x - 1 exact with at most 49 significant bits: r - r^2/2 at double length (r^2 from halves
// whose products are exact), the series' tail in plain doubles, then scaled to the base.
template <ELogBase B, bool kWithTail>
[[gnu::always_inline]] inline double LogNearOne(double r, double tail) {
    const double rHi = FromBits(BitsOf(r) & ~((uint64_t{1} << 27) - 1));
    const double rLo = r - rHi;
    const double halfSquare = -0.5 * (rHi * rHi);
    const double head = r + halfSquare;
    const double r2 = r * r;
    const double r4 = r2 * r2;
    const double* q = kLog1pNearOne;
    const double series = ((q[0] + r * q[1]) + r2 * (q[2] + r * q[3])) +
                          r4 * (((q[4] + r * q[5]) + r2 * (q[6] + r * q[7])) + r4 * (q[8] + r * q[9]));
    const double rest = (((r - head) + halfSquare) - 0.5 * (rLo * (rHi + r))) + r2 * r * series;
    if constexpr (B == ELogBase::Natural) {
        return head + (kWithTail ? rest + tail : rest);
    } else {
        constexpr TDouble2 inverse = kLogBases[static_cast<int>(B)].inverseLn;
        const TDouble2 scaled = OverLnOfBase<B>(head);
        return scaled.hi + (scaled.lo + rest * (inverse.hi + inverse.lo));
    }
}

// log_b x + tail for finite x > 0, tail far below an ulp of the result (a correction of the argument): the sum
// k log 2 + log c + r/ln b, the large terms exact, then r^2 P(r), rounded once. 2^exponentOffset joins x's own
// power of two (log 2x without forming 2x).
template <ELogBase B, bool kWithTail>
[[gnu::always_inline]] inline double LogKernelWithTail(double x, double tail, int exponentOffset) {
    constexpr const TLogBaseConstants& base = kLogBases[static_cast<int>(B)];
    uint64_t bits = BitsOf(x);
    if (bits - kLogNearOneLow < kLogNearOneSpan && exponentOffset == 0) return LogNearOne<B, kWithTail>(x - 1.0, tail);
    int k = exponentOffset;
    if (bits < (uint64_t{1} << 52)) {  // subnormal
        bits = BitsOf(x * 0x1p54);
        k -= 54;
    }
    const uint64_t offset = bits - kLogKernelTableStart;
    const TLogKernelEntry& entry = kLogKernelTable[(offset >> 45) & 127];
    k += static_cast<int>(static_cast<int64_t>(offset) >> 52);
    const uint64_t zBits = bits - (offset & ~kMantissaMask);
    const double z = FromBits(zBits);
    // z = zHi + zLo with 26 and 27 significant bits: both products with 1/c are exact, only their sum rounds.
    const double zHi = FromBits(zBits & ~((uint64_t{1} << 27) - 1));
    const double r = (zHi * entry.inverse - 1.0) + (z - zHi) * entry.inverse;
    const double dk = k;
    const TDouble2 logC = entry.logs[static_cast<int>(B)];
    const double w = dk * base.logTwo.hi + logC.hi;
    // r/ln b rounded once: off by 2^-61 at most, 0.03 ulp where the result is smallest (2^-4).
    const double scaled = B == ELogBase::Natural ? r : r * (base.inverseLn.hi + base.inverseLn.lo);
    const double hi = w + scaled;
    double lo = ((w - hi) + scaled) + logC.lo;
    if constexpr (B != ELogBase::Binary) lo += dk * base.logTwo.lo;
    if constexpr (kWithTail) lo += tail;
    const double r2 = r * r;
    const double* p = base.series;
    const double series = ((p[0] + r * p[1]) + r2 * (p[2] + r * p[3])) + (r2 * r2) * p[4];
    return (lo + r2 * series) + hi;
}

template <ELogBase B>
[[gnu::always_inline]] inline double LogKernel(double x) { return LogKernelWithTail<B, false>(x, 0.0, 0); }

// log(2^exponentOffset x) + tail, for the inverse hyperbolic functions.
[[gnu::always_inline]] inline double NaturalLogKernel(double x, double tail, int exponentOffset = 0) {
    return LogKernelWithTail<ELogBase::Natural, true>(x, tail, exponentOffset);
}

}  // namespace CalcMath

#endif
