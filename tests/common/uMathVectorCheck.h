// The forms over many arguments (math/uMathVector.h) held to the scalar routines: the same bits lane by lane and
// the same fault flags, at every width that runs here, for the arguments of the math table and for seeded random
// ones. Shared by the Linux tests, the Windows host test of the math objects and the bench's long run.
#ifndef EXPRCALC_TESTS_UMATHVECTORCHECK_H
#define EXPRCALC_TESTS_UMATHVECTORCHECK_H

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "uMathRoutines.h"
#include "uMathTable.h"
#include "uMathVector.h"

namespace VectorCheck {

inline constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

struct TForm {
    const char* Name;
    CalcMath::TUnaryRowsFn CalcMath::TVectorRoutines::*Unary;
    CalcMath::TBinaryRowsFn CalcMath::TVectorRoutines::*Binary;
    double (*Scalar)(double x, double y);
};

inline const TForm kForms[] = {
    {"Sin", &CalcMath::TVectorRoutines::Sin, nullptr, [](double x, double) -> double { return CalcMath::Sin(x); }},
    {"Cos", &CalcMath::TVectorRoutines::Cos, nullptr, [](double x, double) -> double { return CalcMath::Cos(x); }},
    {"Tan", &CalcMath::TVectorRoutines::Tan, nullptr, [](double x, double) -> double { return CalcMath::Tan(x); }},
    {"Asin", &CalcMath::TVectorRoutines::Asin, nullptr, [](double x, double) -> double { return CalcMath::Asin(x); }},
    {"Acos", &CalcMath::TVectorRoutines::Acos, nullptr, [](double x, double) -> double { return CalcMath::Acos(x); }},
    {"Atan", &CalcMath::TVectorRoutines::Atan, nullptr, [](double x, double) -> double { return CalcMath::Atan(x); }},
    {"Sinh", &CalcMath::TVectorRoutines::Sinh, nullptr, [](double x, double) -> double { return CalcMath::Sinh(x); }},
    {"Cosh", &CalcMath::TVectorRoutines::Cosh, nullptr, [](double x, double) -> double { return CalcMath::Cosh(x); }},
    {"Tanh", &CalcMath::TVectorRoutines::Tanh, nullptr, [](double x, double) -> double { return CalcMath::Tanh(x); }},
    {"Asinh", &CalcMath::TVectorRoutines::Asinh, nullptr,
     [](double x, double) -> double { return CalcMath::Asinh(x); }},
    {"Acosh", &CalcMath::TVectorRoutines::Acosh, nullptr,
     [](double x, double) -> double { return CalcMath::Acosh(x); }},
    {"Atanh", &CalcMath::TVectorRoutines::Atanh, nullptr,
     [](double x, double) -> double { return CalcMath::Atanh(x); }},
    {"Log", &CalcMath::TVectorRoutines::Log, nullptr, [](double x, double) -> double { return CalcMath::Log(x); }},
    {"Log2", &CalcMath::TVectorRoutines::Log2, nullptr, [](double x, double) -> double { return CalcMath::Log2(x); }},
    {"Log10", &CalcMath::TVectorRoutines::Log10, nullptr,
     [](double x, double) -> double { return CalcMath::Log10(x); }},
    {"Pow", nullptr, &CalcMath::TVectorRoutines::Pow, [](double x, double y) -> double { return CalcMath::Pow(x, y); }},
    {"Hypot", nullptr, &CalcMath::TVectorRoutines::Hypot,
     [](double x, double y) -> double { return CalcMath::Hypot(x, y); }},
};

inline uint64_t Bits(double v) { return BitsOf(v); }
inline double FromBits(uint64_t b) { return DoubleOf(b); }

// The results of one run over arrays of arguments, and the fault flags it raised.
struct TRun {
    std::vector<double> Results;
    int Faults;
};

inline TRun RunForm(const CalcMath::TVectorRoutines& routines, const TForm& form, const std::vector<double>& x,
                    const std::vector<double>& y) {
    TRun run{std::vector<double>(x.size()), 0};
    std::feclearexcept(FE_ALL_EXCEPT);
    if (form.Unary != nullptr) (routines.*form.Unary)(x.data(), run.Results.data(), static_cast<uint32_t>(x.size()));
    else (routines.*form.Binary)(x.data(), y.data(), run.Results.data(), static_cast<uint32_t>(x.size()));
    run.Faults = std::fetestexcept(kFaults);
    return run;
}

// The same with the results over the first operand, as the header allows: the lanes read their arguments' bits
// from memory too (each lane's table offset), which a result stored before its block's last read would change.
inline TRun RunFormInPlace(const CalcMath::TVectorRoutines& routines, const TForm& form, const std::vector<double>& x,
                           const std::vector<double>& y) {
    TRun run{x, 0};
    double* results = run.Results.data();
    std::feclearexcept(FE_ALL_EXCEPT);
    if (form.Unary != nullptr) (routines.*form.Unary)(results, results, static_cast<uint32_t>(x.size()));
    else (routines.*form.Binary)(results, y.data(), results, static_cast<uint32_t>(x.size()));
    run.Faults = std::fetestexcept(kFaults);
    return run;
}

inline TRun RunScalar(const TForm& form, const std::vector<double>& x, const std::vector<double>& y) {
    TRun run{std::vector<double>(x.size()), 0};
    std::feclearexcept(FE_ALL_EXCEPT);
    for (size_t i = 0; i < x.size(); ++i) run.Results[i] = form.Scalar(x[i], y[i]);
    run.Faults = std::fetestexcept(kFaults);
    return run;
}

inline std::string Hex(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(Bits(v)));
    return text;
}

// The first difference between the lanes' run and the scalar one, or "".
inline std::string Compare(const TForm& form, int lanes, const std::vector<double>& x, const std::vector<double>& y,
                           const TRun& got, const TRun& expected) {
    for (size_t i = 0; i < x.size(); ++i)
        if (Bits(got.Results[i]) != Bits(expected.Results[i]))
            return std::string(form.Name) + " in " + std::to_string(lanes) + " lanes of x=" + Hex(x[i]) +
                   " y=" + Hex(y[i]) + ": " + Hex(got.Results[i]) + ", the routine " + Hex(expected.Results[i]);
    if (got.Faults != expected.Faults)
        return std::string(form.Name) + " in " + std::to_string(lanes) + " lanes: flags " +
               std::to_string(got.Faults) + ", the routine's " + std::to_string(expected.Faults);
    return "";
}

// Each argument pair alone, repeated over two blocks of the widest lanes and a tail, so that every width meets it
// in lanes and in the scalar tail: its flags are then its own.
inline std::string CheckEachAlone(const CalcMath::TVectorRoutines& routines, const TForm& form, double x, double y) {
    constexpr size_t kCopies = 2 * 8 + 3;
    const std::vector<double> xs(kCopies, x), ys(kCopies, y);
    return Compare(form, routines.Lanes, xs, ys, RunForm(routines, form, xs, ys), RunScalar(form, xs, ys));
}

// Arguments of the kinds each routine meets: any bits (every magnitude, infinities, NaNs), its usual range, the
// edges where its lanes hand over to the scalar path.
inline double RandomArgument(std::mt19937_64& random, const TForm& form, bool second) {
    const uint64_t bits = random();
    const int kind = static_cast<int>(bits % 8);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double u = unit(random);
    const bool binary = form.Binary != nullptr;  // the power (and hypot): y of its own kinds
    const bool trig = form.Name[0] == 'S' || form.Name[0] == 'C' || form.Name[0] == 'T' || form.Name[0] == 'A';
    switch (kind) {
        case 0: return FromBits(random());  // any double
        case 1: return trig ? (u - 0.5) * 20.0 : std::exp2((u - 0.5) * 40.0);
        case 2: return trig ? (u - 0.5) * 2e6 : 1.0 + (u - 0.5) * 0.2;  // near 1 for the logarithms
        case 3: return trig ? std::ldexp(u, -static_cast<int>(random() % 40)) : std::exp2((u - 0.5) * 2040.0);
        case 4: return trig ? (u - 0.5) * 1.7e6 * 2 : FromBits(random() % (uint64_t{1} << 52));  // subnormal
        case 5: return binary && second ? std::round((u - 0.5) * 40.0) : (u - 0.5) * 8.0;  // integers, negatives
        case 6: return binary && second ? (u - 0.5) * 2400.0 : 1.0 + u;  // y log x near and beyond the ends
        default:  // for one operand [-1, 1)
            return binary ? (second ? (u - 0.5) * 60.0 : std::exp2((u - 0.5) * 20.0)) : (u - 0.5) * 2.0;
    }
}

// count random argument pairs per routine, in runs of a few hundred, at each width that runs here; each run also
// in place where asked.
inline std::vector<std::string> CheckRandom(uint64_t seed, size_t count, bool inPlaceToo = false) {
    std::vector<std::string> failures;
    std::mt19937_64 random(seed);
    constexpr size_t kRun = 509;  // odd, so that the tail of every width is met
    for (int lanes = 2; lanes <= 8; lanes *= 2) {
        const CalcMath::TVectorRoutines* routines = CalcMath::VectorRoutinesOfWidth(lanes);
        if (routines == nullptr) continue;
        for (const TForm& form : kForms) {
            std::vector<double> x(kRun), y(kRun);
            for (size_t done = 0; done < count && failures.size() < 20; done += kRun) {
                for (size_t i = 0; i < kRun; ++i) {
                    x[i] = RandomArgument(random, form, false);
                    y[i] = RandomArgument(random, form, true);
                }
                const TRun expected = RunScalar(form, x, y);
                std::string failure = Compare(form, lanes, x, y, RunForm(*routines, form, x, y), expected);
                if (failure.empty() && inPlaceToo)
                    failure = Compare(form, lanes, x, y, RunFormInPlace(*routines, form, x, y), expected);
                if (!failure.empty()) failures.push_back(failure);
            }
        }
    }
    return failures;
}

}  // namespace VectorCheck

#endif
