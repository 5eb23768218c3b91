// Compares every CalcMath function with the native C library (glibc: correctly rounded in practice) over
// millions of arguments drawn across all exponents, plus the arguments where reduction or rounding is hardest.
// Prints, per function, the largest distance in ulps, how many results differ at all and by more than one ulp,
// and the calls whose fault flags differ. Usage: sweep [samples per function, default 4000000] [file]
// With a file, every call whose results differ is written to it (function, x, y, own, library, in hex floats),
// for truth.py to measure both against an exact reference.
#include <bit>
#include <cfenv>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "uMathRoutines.h"
#include "uMathSample.h"

namespace {

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

// Neighbours of multiples of pi/2, where the reduction cancels most.
double NearQuarterTurn(uint64_t& s) {
    const double k = std::nearbyint(Scattered(s, 0, 60));
    const double v = k * 1.5707963267948966;
    const int step = static_cast<int>(Next(s) % 9) - 4;
    return std::nextafter(v, step < 0 ? -INFINITY : INFINITY) + 0 * step;
}

double TrigArgument(uint64_t& s) {
    switch (Next(s) % 5) {
        case 0: return AnyFinite(s);
        case 1: return Uniform(s, -8.0, 8.0);
        case 2: return Scattered(s, -30, 70);
        case 3: return NearQuarterTurn(s);
        default: return Uniform(s, -1e6, 1e6);
    }
}

double LogArgument(uint64_t& s) {
    switch (Next(s) % 3) {
        case 0: return std::fabs(AnyFinite(s));
        case 1: return Uniform(s, 0.5, 2.0);
        default: return 1.0 + Scattered(s, -60, -1);
    }
}

double AcoshArgument(uint64_t& s) {
    switch (Next(s) % 3) {
        case 0: return 1.0 + std::fabs(Scattered(s, -60, 2));
        case 1: return Uniform(s, 1.0, 10.0);
        default: return std::fabs(Scattered(s, 0, 1023));
    }
}

double AtanhArgument(uint64_t& s) {
    switch (Next(s) % 3) {
        case 0: return Uniform(s, -1.0, 1.0);
        case 1: return Scattered(s, -60, -1);
        default: return std::copysign(1.0 - std::fabs(Scattered(s, -53, -2)), Uniform(s, -1.0, 1.0));
    }
}

void PowArguments(uint64_t& s, double& x, double& y) {
    switch (Next(s) % 6) {
        case 0: x = std::fabs(AnyFinite(s)); y = Uniform(s, -4.0, 4.0); break;
        case 1: x = std::fabs(Scattered(s, -30, 30)); y = Uniform(s, -40.0, 40.0); break;
        case 2: x = Uniform(s, 0.0, 4.0); y = Uniform(s, -1100.0, 1100.0); break;
        case 3: x = -std::fabs(Scattered(s, -12, 12)); y = std::nearbyint(Uniform(s, -80.0, 80.0)); break;
        case 4: x = 1.0 + Scattered(s, -52, -1); y = Scattered(s, 0, 62); break;
        default:  // results near the ends of the range, where y log x is largest
            x = std::fabs(Scattered(s, -1022, 1023));
            y = (Next(s) & 1 ? 709.0 : -744.0) / std::log(x) * Uniform(s, 0.98, 1.01);
            break;
    }
}

struct TStats {
    const char* name;
    long calls = 0, differ = 0, beyondOne = 0, flagDiffs = 0;
    uint64_t worstUlps = 0;
    double worstX = 0, worstY = 0;
};

int64_t Ordered(double v) {
    const uint64_t b = Bits(v);
    return b >> 63 ? -static_cast<int64_t>(b & ~(uint64_t{1} << 63)) : static_cast<int64_t>(b);
}

uint64_t UlpDistance(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : UINT64_MAX;
    const int64_t d = Ordered(a) - Ordered(b);
    return static_cast<uint64_t>(d < 0 ? -d : d);
}

FILE* gDifferences = nullptr;

template <class TCall>
double Flagged(TCall call, int& flags) {
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile double r = call();
    flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    return r;
}

// The library's functions are called through these, so that the compiler can neither merge sin and cos of one
// argument into one call nor move a call across the reading of the flags.
double (*volatile gSin)(double) = std::sin;
double (*volatile gCos)(double) = std::cos;
double (*volatile gTan)(double) = std::tan;
double (*volatile gLog)(double) = std::log;
double (*volatile gAcosh)(double) = std::acosh;
double (*volatile gAtanh)(double) = std::atanh;
double (*volatile gPow)(double, double) = std::pow;

template <class TOwn, class TLib>
void Check(TStats& st, double x, double y, TOwn own, TLib lib) {
    int ownFlags, libFlags;
    const double a = Flagged(own, ownFlags);
    const double b = Flagged(lib, libFlags);
    const uint64_t d = UlpDistance(a, b);
    ++st.calls;
    if (d) ++st.differ;
    if (d && gDifferences) std::fprintf(gDifferences, "%s %a %a %a %a\n", st.name, x, y, a, b);
    if (d > 1) ++st.beyondOne;
    if (d > st.worstUlps) st.worstUlps = d, st.worstX = x, st.worstY = y;
    if (d > 1 && st.beyondOne <= 20) std::printf("  %s(%a, %a): %a, library %a\n", st.name, x, y, a, b);
    if (ownFlags != libFlags) {
        if (st.flagDiffs++ < 5)
            std::printf("  %s(%a, %a): flags %d, library %d\n", st.name, x, y, ownFlags, libFlags);
    }
}

void Report(const TStats& st) {
    std::printf("%-6s %10ld calls, max %" PRIu64 " ulp at (%.17g, %.17g), %ld differ, %ld beyond 1 ulp, %ld flag "
                "differences\n",
                st.name, st.calls, st.worstUlps, st.worstX, st.worstY, st.differ, st.beyondOne, st.flagDiffs);
}

const double kHard[] = {
    0.0, -0.0, 0x1p-1074, -0x1p-1074, 0x1p-1022, 0x1.fffffffffffffp-1023, 0x1p-27, 0x1.fffffffffffffp-28,
    0.7853981633974483, 0.78539816339744839, 0.6744, 1.5707963267948966, 3.141592653589793, 4.71238898038469,
    6.283185307179586, 355.0, 103993.0, 104348.0, 208341.0, 823549.6, 823550.0, 1647099.3, 3e9, 1e15, 1e16, 1e22,
    1e100, 1e200, 1e300, 1e308, 0x1p1023, DBL_MAX, 0x1.6ac5b262ca1ffp+849, 6381956970095103.0 * 0x1p797,
    5319372648. * 0x1p-30, 0x1.921fb54442d18p+1000, 1.0, 2.0, 0.5, 10.0, 0.1, 0.9999999999999999,
    1.0000000000000002, 709.782712893384, -745.1332191019411,
};

}  // namespace

int main(int argc, char** argv) {
    const long samples = argc > 1 ? std::atol(argv[1]) : 4000000;
    if (argc > 2) gDifferences = std::fopen(argv[2], "w");
    uint64_t s = 0xC0FFEE;
    TStats sin{"sin"}, cos{"cos"}, tan{"tan"}, log{"log"}, acosh{"acosh"}, atanh{"atanh"}, pow{"pow"};
    auto trig = [&](double x) {
        Check(sin, x, 0, [x] { return CalcMath::Sin(x); }, [x] { return gSin(x); });
        Check(cos, x, 0, [x] { return CalcMath::Cos(x); }, [x] { return gCos(x); });
        Check(tan, x, 0, [x] { return CalcMath::Tan(x); }, [x] { return gTan(x); });
    };
    auto logs = [&](double x) {
        Check(log, x, 0, [x] { return CalcMath::Log(x); }, [x] { return gLog(x); });
        Check(acosh, x, 0, [x] { return CalcMath::Acosh(x); }, [x] { return gAcosh(x); });
        Check(atanh, x, 0, [x] { return CalcMath::Atanh(x); }, [x] { return gAtanh(x); });
    };
    for (double h : kHard) {
        for (double v : {h, -h, std::nextafter(h, INFINITY), std::nextafter(h, -INFINITY)}) {
            trig(v);
            logs(v);
            for (double y : {0.5, -1.0, 2.0, 3.0, -0.5, 1e-300, 1e300, 1023.0, -1074.0})
                Check(pow, v, y, [v, y] { return CalcMath::Pow(v, y); }, [v, y] { return gPow(v, y); });
        }
    }
    for (long i = 0; i < samples; ++i) {
        trig(TrigArgument(s));
        const double l = LogArgument(s);
        Check(log, l, 0, [l] { return CalcMath::Log(l); }, [l] { return gLog(l); });
        const double c = AcoshArgument(s);
        Check(acosh, c, 0, [c] { return CalcMath::Acosh(c); }, [c] { return gAcosh(c); });
        const double t = AtanhArgument(s);
        Check(atanh, t, 0, [t] { return CalcMath::Atanh(t); }, [t] { return gAtanh(t); });
        double x, y;
        PowArguments(s, x, y);
        Check(pow, x, y, [x, y] { return CalcMath::Pow(x, y); }, [x, y] { return gPow(x, y); });
    }
    // Exact powers must stay exact.
    for (int b = -40; b <= 40; ++b)
        for (int e = -40; e <= 40; ++e)
            Check(pow, b, e, [b, e] { return CalcMath::Pow(b, e); }, [b, e] { return gPow(b, e); });
    for (const TStats* st : {&sin, &cos, &tan, &log, &acosh, &atanh, &pow}) Report(*st);
    if (gDifferences) std::fclose(gDifferences);
    return 0;
}
