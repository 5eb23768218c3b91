// The error of every own math routine against MPFR, in ulps of the exact value: over hard arguments read from a
// file (tests/math/cases: worst cases for correct rounding and other libraries' test inputs) and a seeded random
// sample of each routine's domain (every magnitude, near multiples of pi/2, near 1 for the logarithms and the
// inverse functions, near overflow and underflow). Prints the table of math/README.md, then each routine's worst
// argument; fails if a routine reaches 1 ulp or, given the README, exceeds its bound there.
// Usage: mathcheck_accuracy [--sample N] [--bounds math/README.md] [hard arguments, "-" for standard input]
#include <gnu/libc-version.h>
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <math.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "uMathRoutines.h"
#include "uMathSample.h"

namespace {

using TDraw = std::function<void(uint64_t&, double&, double&)>;
using TReference = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr);

struct TFunction {
    const char* name;  // as in math/README.md's table; in lower case, the C library's name of the hard arguments
    double (*own)(double, double);
    double (*library)(double, double);
    TReference reference;
    TDraw draw;
};

// ---- Arguments

double NearOne(uint64_t& s) { return 1.0 + Scattered(s, -52, -1); }
// Takes a whole number of quarter turns, up to about 2^61 of them, and multiplies it by the double
// nearest pi/2. Up to two steps to neighbouring doubles and a random sign follow. Sin, Cos or Tan
// comes close to a zero or a pole there, where an error in argument reduction shows most.
double NearQuarterTurn(uint64_t& s) {
    const double turns = std::nearbyint(std::ldexp(Uniform(s, 0.0, 1.0), static_cast<int>(Next(s) % 62)));
    const double v = turns * 0x1.921fb54442d18p+0;
    const int steps = static_cast<int>(Next(s) % 3);
    double r = v;
    for (int i = 0; i < steps; ++i) r = std::nextafter(r, Next(s) & 1 ? INFINITY : -INFINITY);
    return Next(s) & 1 ? -r : r;
}
double Subnormal(uint64_t& s) { return Scattered(s, -1074, -1023); }

// One of the given kinds of argument, picked at random.
template <class... TKinds>
TDraw Unary(TKinds... kinds) {
    const std::vector<std::function<double(uint64_t&)>> list = {kinds...};
    return [list](uint64_t& s, double& x, double& y) {
        // Every kind in the list has the same chance, so naming a kind twice would double its
        // share. y is set to 0 because Measure converts it for unary functions too.
        x = list[Next(s) % list.size()](s);
        y = 0.0;
    };
}

auto Any = [](uint64_t& s) { return AnyFinite(s); };
auto Small = [](uint64_t& s) { return Scattered(s, -60, 3); };
auto Moderate = [](uint64_t& s) { return Uniform(s, -10.0, 10.0); };
auto Positive = [](uint64_t& s) { return std::fabs(AnyFinite(s)); };
auto AroundOne = [](uint64_t& s) { return Next(s) & 1 ? NearOne(s) : 2.0 - NearOne(s); };
auto Unit = [](uint64_t& s) { return Uniform(s, -1.0, 1.0); };
auto NearUnitEdge = [](uint64_t& s) { return (Next(s) & 1 ? 1.0 : -1.0) * (2.0 - NearOne(s)); };
auto AboveOne = [](uint64_t& s) { return NearOne(s); };
auto Large = [](uint64_t& s) { return std::fabs(Scattered(s, 0, 1023)); };
auto NearOverflow = [](uint64_t& s) { return (Next(s) & 1 ? 1.0 : -1.0) * Uniform(s, 700.0, 711.0); };
auto Tiny = [](uint64_t& s) { return Subnormal(s); };
auto PowArguments = [](uint64_t& s, double& x, double& y) {
    switch (Next(s) % 6) {
        case 0: x = std::fabs(Scattered(s, -30, 30)); y = Uniform(s, -40.0, 40.0); break;
        case 1: x = std::fabs(AnyFinite(s)); y = Uniform(s, -2.0, 2.0); break;
        case 2: x = -std::fabs(Scattered(s, -10, 10)); y = std::nearbyint(Uniform(s, -60.0, 60.0)); break;
        case 3: x = NearOne(s); y = Scattered(s, 0, 60); break;
        // y log x near the ends of the range, where the result overflows or underflows.
        case 4: x = std::fabs(Scattered(s, -20, 20)); y = (Next(s) & 1 ? 709.7 : -744.0) / std::log(x) * Uniform(s, 0.999, 1.001); break;
        default: x = Uniform(s, 0.0, 4.0); y = Uniform(s, -300.0, 300.0); break;
    }
};
// x 2^n: any finite x, a subnormal one too, and n from beyond the range on either side.
auto LdexpArguments = [](uint64_t& s, double& x, double& y) {
    x = Next(s) & 1 ? AnyFinite(s) : Subnormal(s);
    y = static_cast<double>(static_cast<int>(Next(s) % 4401) - 2200);
};
auto HypotArguments = [](uint64_t& s, double& x, double& y) {
    x = Scattered(s, -1074, 1023);
    y = Next(s) & 1 ? Scattered(s, -1074, 1023) : x * Uniform(s, -4.0, 4.0);
};

// ---- The functions, as one shape

template <double (*F)(double)>
double Unary1(double x, double) { return F(x); }
template <double (*F)(double, double)>
double Binary(double x, double y) { return F(x, y); }
template <int (*F)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t)>
int Reference1(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr) { return F(r, x, MPFR_RNDN); }
template <int (*F)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
int Reference2(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr y) { return F(r, x, y, MPFR_RNDN); }
double OwnLdexp(double x, double n) { return CalcMath::Ldexp(x, static_cast<int32_t>(n)); }
double LibraryLdexp(double x, double n) { return ::ldexp(x, static_cast<int>(n)); }
int ReferenceLdexp(mpfr_ptr r, mpfr_srcptr x, mpfr_srcptr n) { return mpfr_mul_2si(r, x, mpfr_get_si(n, MPFR_RNDN), MPFR_RNDN); }

const TFunction kFunctions[] = {
    {"Sin", Unary1<CalcMath::Sin>, Unary1<::sin>, Reference1<mpfr_sin>, Unary(Any, Small, Moderate, NearQuarterTurn)},
    {"Cos", Unary1<CalcMath::Cos>, Unary1<::cos>, Reference1<mpfr_cos>, Unary(Any, Small, Moderate, NearQuarterTurn)},
    {"Tan", Unary1<CalcMath::Tan>, Unary1<::tan>, Reference1<mpfr_tan>, Unary(Any, Small, Moderate, NearQuarterTurn)},
    {"Atan", Unary1<CalcMath::Atan>, Unary1<::atan>, Reference1<mpfr_atan>, Unary(Any, Small, Moderate, Tiny)},
    {"Asin", Unary1<CalcMath::Asin>, Unary1<::asin>, Reference1<mpfr_asin>, Unary(Unit, Small, NearUnitEdge, Tiny)},
    {"Acos", Unary1<CalcMath::Acos>, Unary1<::acos>, Reference1<mpfr_acos>, Unary(Unit, Small, NearUnitEdge, Tiny)},
    {"Sinh", Unary1<CalcMath::Sinh>, Unary1<::sinh>, Reference1<mpfr_sinh>, Unary(Small, Moderate, NearOverflow, Tiny)},
    {"Cosh", Unary1<CalcMath::Cosh>, Unary1<::cosh>, Reference1<mpfr_cosh>, Unary(Small, Moderate, NearOverflow, Tiny)},
    {"Tanh", Unary1<CalcMath::Tanh>, Unary1<::tanh>, Reference1<mpfr_tanh>, Unary(Small, Moderate, Tiny)},
    {"Asinh", Unary1<CalcMath::Asinh>, Unary1<::asinh>, Reference1<mpfr_asinh>, Unary(Any, Small, Moderate, Tiny)},
    {"Acosh", Unary1<CalcMath::Acosh>, Unary1<::acosh>, Reference1<mpfr_acosh>, Unary(Large, AboveOne)},
    {"Atanh", Unary1<CalcMath::Atanh>, Unary1<::atanh>, Reference1<mpfr_atanh>, Unary(Unit, Small, NearUnitEdge, Tiny)},
    {"Log", Unary1<CalcMath::Log>, Unary1<::log>, Reference1<mpfr_log>, Unary(Positive, AroundOne)},
    {"Log2", Unary1<CalcMath::Log2>, Unary1<::log2>, Reference1<mpfr_log2>, Unary(Positive, AroundOne)},
    {"Log10", Unary1<CalcMath::Log10>, Unary1<::log10>, Reference1<mpfr_log10>, Unary(Positive, AroundOne)},
    {"Pow", Binary<CalcMath::Pow>, Binary<::pow>, Reference2<mpfr_pow>, PowArguments},
    {"Hypot", Binary<CalcMath::Hypot>, Binary<::hypot>, Reference2<mpfr_hypot>, HypotArguments},
    {"Ldexp", OwnLdexp, LibraryLdexp, ReferenceLdexp, LdexpArguments},
};

// ---- Error in ulps of the exact value

constexpr mpfr_prec_t kPrecision = 256;

// |v - exact| / ulp(exact), ulp taken at the exact value's binade (subnormal: 2^-1074). Both infinite or both
// NaN: 0; exact beyond the double range and v infinite: 0.
double UlpError(double v, mpfr_srcptr exact) {
    if (mpfr_nan_p(exact)) return std::isnan(v) ? 0.0 : INFINITY;
    if (std::isnan(v)) return INFINITY;
    // An infinite v is right only if the exact value, rounded to double, gives the same infinity.
    // A finite v against an infinite exact value, or the wrong sign, counts as an infinite error.
    if (mpfr_inf_p(exact) || std::isinf(v)) {
        const double rounded = mpfr_get_d(exact, MPFR_RNDN);
        return std::isinf(rounded) && rounded == v ? 0.0 : INFINITY;
    }
    // Zero has no binade to take an ulp from, so only a zero will do; its sign is not compared.
    if (mpfr_zero_p(exact)) return v == 0.0 ? 0.0 : INFINITY;
    // For exact = 1 MPFR's exponent is 1, so the ulp is 2^(1-53) = 2^-52, the spacing of doubles
    // from 1 up. The floor of -1074 keeps the subnormal spacing.
    const long exponent = std::max<long>(mpfr_get_exp(exact) - 53, -1074);  // exact = m 2^e, 1/2 <= m < 1
    mpfr_t d;
    mpfr_init2(d, kPrecision);
    mpfr_set_d(d, v, MPFR_RNDN);
    mpfr_sub(d, d, exact, MPFR_RNDN);
    mpfr_abs(d, d, MPFR_RNDN);
    // Multiplying by 2^-exponent divides the difference by the ulp without rounding its digits.
    mpfr_mul_2si(d, d, -exponent, MPFR_RNDN);
    const double ulps = mpfr_get_d(d, MPFR_RNDN);
    mpfr_clear(d);
    return ulps;
}

// The worst error and how many arguments lie above 0.5 ulp, over some of one function's arguments.
struct TTally {
    long count = 0, aboveHalf = 0;
    double max = 0.0, worstX = 0.0, worstY = 0.0, libraryMax = 0.0;

    void add(double own, double library, double x, double y) {
        ++count;
        if (own > 0.5) ++aboveHalf;
        if (own > max) {
            max = own;
            worstX = x;
            worstY = y;
        }
        libraryMax = std::max(libraryMax, library);
    }
    void merge(const TTally& other) {
        count += other.count;
        aboveHalf += other.aboveHalf;
        if (other.max > max) {
            max = other.max;
            worstX = other.worstX;
            worstY = other.worstY;
        }
        libraryMax = std::max(libraryMax, other.libraryMax);
    }
};

// MPFR's numbers for one thread, with its exponent range wide enough for every exact value.
class TScorer {
public:
    TScorer() {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_inits2(kPrecision, FX, FY, FExact, static_cast<mpfr_ptr>(nullptr));
    }
    ~TScorer() { mpfr_clears(FX, FY, FExact, static_cast<mpfr_ptr>(nullptr)); }
    TScorer(const TScorer&) = delete;
    TScorer& operator=(const TScorer&) = delete;

    // A signaling NaN operand gives NaN, also where C answers a quiet one with a number (x^0, 1^y, hypot beside an
    // infinity): MPFR has no signaling NaN.
    void score(const TFunction& f, double x, double y, TTally& tally) {
        mpfr_set_d(FX, x, MPFR_RNDN);
        mpfr_set_d(FY, y, MPFR_RNDN);
        if (CalcMath::IsSignalingNaN(x) || CalcMath::IsSignalingNaN(y)) mpfr_set_nan(FExact);
        else f.reference(FExact, FX, FY);
        tally.add(UlpError(f.own(x, y), FExact), UlpError(f.library(x, y), FExact), x, y);
    }

private:
    mpfr_t FX, FY, FExact;
};

struct TArgument {
    double x, y;
};

// A piece of the work: a run of one function's hard arguments, or its whole random sample, one seeded stream.
struct TUnit {
    size_t function;
    bool hard;
    size_t begin, end;  // hard: indexes of the arguments; random: 0 and the sample's size
};

constexpr size_t kChunk = 20000;

TTally RunUnit(const TUnit& unit, const std::vector<std::vector<TArgument>>& hard, TScorer& scorer) {
    const TFunction& f = kFunctions[unit.function];
    TTally tally;
    if (unit.hard) {
        for (size_t i = unit.begin; i < unit.end; ++i) scorer.score(f, hard[unit.function][i].x, hard[unit.function][i].y, tally);
        return tally;
    }
    uint64_t state = 0xACC0000u + std::hash<std::string>{}(f.name) % 1000;
    for (size_t i = unit.begin; i < unit.end; ++i) {
        double x, y;
        f.draw(state, x, y);
        scorer.score(f, x, y, tally);
    }
    return tally;
}

// The random samples first, the longest units, so that the hard arguments' short ones fill in beside them.
std::vector<TUnit> UnitsOf(const std::vector<std::vector<TArgument>>& hard, size_t sample) {
    std::vector<TUnit> units;
    for (size_t f = 0; f < std::size(kFunctions); ++f) units.push_back({f, false, 0, sample});
    for (size_t f = 0; f < std::size(kFunctions); ++f)
        for (size_t begin = 0; begin < hard[f].size(); begin += kChunk)
            units.push_back({f, true, begin, std::min(begin + kChunk, hard[f].size())});
    return units;
}

// Every unit on a few threads; the tallies merged in the units' order, so that the figures do not depend on them.
void Measure(const std::vector<std::vector<TArgument>>& hard, size_t sample, std::vector<TTally>& hardTallies,
             std::vector<TTally>& randomTallies) {
    const std::vector<TUnit> units = UnitsOf(hard, sample);
    std::vector<TTally> tallies(units.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> workers;
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    for (unsigned w = 0; w < count; ++w) {
        workers.emplace_back([&] {
            TScorer scorer;
            for (size_t i; (i = next++) < units.size();) tallies[i] = RunUnit(units[i], hard, scorer);
        });
    }
    for (std::thread& w : workers) w.join();
    hardTallies.assign(std::size(kFunctions), {});
    randomTallies.assign(std::size(kFunctions), {});
    for (size_t i = 0; i < units.size(); ++i)
        (units[i].hard ? hardTallies : randomTallies)[units[i].function].merge(tallies[i]);
}

// ---- The hard arguments: "name x-bits", "pow x-bits y-bits", "ldexp x-bits exponent"

std::string CNameOf(const TFunction& f) {
    std::string lower = f.name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool TakesTwoOperands(const std::string& cName) { return cName == "pow" || cName == "hypot" || cName == "ldexp"; }

std::optional<size_t> FunctionNamed(const std::string& cName) {
    for (size_t f = 0; f < std::size(kFunctions); ++f)
        if (CNameOf(kFunctions[f]) == cName) return f;
    return std::nullopt;
}

double FromBitsText(const std::string& hex) { return std::bit_cast<double>(std::stoull(hex, nullptr, 16)); }

bool ReadHardArguments(std::istream& in, std::vector<std::vector<TArgument>>& hard) {
    hard.assign(std::size(kFunctions), {});
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string name, x, y;
        fields >> name >> x >> y;
        const std::optional<size_t> f = FunctionNamed(name);
        const bool binary = TakesTwoOperands(name);
        if (!f || x.empty() || binary == y.empty()) {
            std::fprintf(stderr, "hard arguments, line %ld: cannot read '%s'\n", number, line.c_str());
            return false;
        }
        hard[*f].push_back({FromBitsText(x), !binary ? 0.0 : name == "ldexp" ? std::stod(y) : FromBitsText(y)});
    }
    return true;
}

// ---- The table of math/README.md and its bounds

// Each function's bound: the second cell of its row in the README's table.
std::optional<double> BoundOf(const std::string& readme, const char* name) {
    const std::string start = std::string("| ") + name + " | ";
    for (size_t at = readme.find(start); at != std::string::npos; at = readme.find(start, at + 1))
        if (at == 0 || readme[at - 1] == '\n') return std::strtod(readme.c_str() + at + start.size(), nullptr);
    return std::nullopt;
}

// An error rounded up at the fourth decimal, so that the printed figure bounds the measured one.
double RoundedUp(double ulps) { return std::ceil(ulps * 1e4) / 1e4; }

// 1234567 as "1 234 567", as the README writes counts.
std::string Grouped(long n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

void PrintTable(const std::vector<TTally>& hard, const std::vector<TTally>& random) {
    std::printf("| function | max error (ulp) | hard arguments: max (ulp) | above 0.5 ulp | random arguments: max (ulp) |"
                " above 0.5 ulp | glibc %s max error (ulp) |\n", gnu_get_libc_version());
    std::printf("|---|---|---|---|---|---|---|\n");
    for (size_t f = 0; f < std::size(kFunctions); ++f) {
        const TTally& h = hard[f];
        const TTally& r = random[f];
        std::printf("| %s | %.4f | %.4f | %s of %s | %.4f | %s of %s | %.4f |\n", kFunctions[f].name,
                    RoundedUp(std::max(h.max, r.max)), RoundedUp(h.max), Grouped(h.aboveHalf).c_str(),
                    Grouped(h.count).c_str(), RoundedUp(r.max), Grouped(r.aboveHalf).c_str(), Grouped(r.count).c_str(),
                    RoundedUp(std::max(h.libraryMax, r.libraryMax)));
    }
}

void PrintWorstArguments(const std::vector<TTally>& hard, const std::vector<TTally>& random) {
    std::printf("\nworst arguments:\n");
    for (size_t f = 0; f < std::size(kFunctions); ++f) {
        const TTally& worst = hard[f].max >= random[f].max ? hard[f] : random[f];
        std::printf("%s(%a", kFunctions[f].name, worst.worstX);
        const std::string cName = CNameOf(kFunctions[f]);
        if (cName == "ldexp") std::printf(", %.0f", worst.worstY);
        else if (TakesTwoOperands(cName)) std::printf(", %a", worst.worstY);
        std::printf("): %.4f ulp\n", worst.max);
    }
    std::fflush(stdout);
}

// Within one ulp everywhere; with a README, within each function's bound there.
bool WithinBounds(const std::vector<TTally>& hard, const std::vector<TTally>& random, const std::string* readme) {
    bool within = true;
    for (size_t f = 0; f < std::size(kFunctions); ++f) {
        const double max = std::max(hard[f].max, random[f].max);
        std::optional<double> bound = 1.0;
        if (readme != nullptr) bound = BoundOf(*readme, kFunctions[f].name);
        if (!bound) {
            std::fprintf(stderr, "%s: no bound in the README's table\n", kFunctions[f].name);
            within = false;
        } else if (max > *bound || max >= 1.0) {
            std::fprintf(stderr, "%s: %.4f ulp, beyond its bound %.4f\n", kFunctions[f].name, max, *bound);
            within = false;
        }
    }
    return within;
}

struct TOptions {
    size_t sample = 1000000;
    std::string bounds, hardArguments;
};

std::optional<TOptions> OptionsOf(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--sample" && i + 1 < argc) options.sample = std::strtoul(argv[++i], nullptr, 10);
        else if (a == "--bounds" && i + 1 < argc) options.bounds = argv[++i];
        else if (a.rfind("--", 0) != 0 && options.hardArguments.empty()) options.hardArguments = a;
        else return std::nullopt;
    }
    return options;
}

bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return static_cast<bool>(in);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<TOptions> options = OptionsOf(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: mathcheck_accuracy [--sample N] [--bounds README.md] [hard arguments | -]\n");
        return 2;
    }
    std::fesetenv(FE_DFL_ENV);
    std::vector<std::vector<TArgument>> hard(std::size(kFunctions));
    if (!options->hardArguments.empty()) {
        std::ifstream file;
        if (options->hardArguments != "-") file.open(options->hardArguments);
        std::istream& in = options->hardArguments == "-" ? std::cin : file;
        if (!in || !ReadHardArguments(in, hard)) {
            std::fprintf(stderr, "cannot read the hard arguments of %s\n", options->hardArguments.c_str());
            return 2;
        }
    }
    std::string readme;
    if (!options->bounds.empty() && !ReadText(options->bounds, readme)) {
        std::fprintf(stderr, "cannot read %s\n", options->bounds.c_str());
        return 2;
    }
    std::vector<TTally> hardTallies, randomTallies;
    Measure(hard, options->sample, hardTallies, randomTallies);
    PrintTable(hardTallies, randomTallies);
    PrintWorstArguments(hardTallies, randomTallies);
    return WithinBounds(hardTallies, randomTallies, options->bounds.empty() ? nullptr : &readme) ? 0 : 1;
}
