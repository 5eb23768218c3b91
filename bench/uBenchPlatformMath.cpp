// Ln and Pow through the library on this platform: the time of one Calculate of "Ln(x)" and of "Pow(x,y)" over a
// spread of arguments, less that of "x+y" (the call and the evaluation around the row). Built natively against the
// shared object and for Windows against ExprCalc.dll, so that the two builds' figures compare (bench/README.md).
// No Google Benchmark here: it has no Windows build in the cross toolchain.
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "uCalcIntf.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

using TCalcIntfFunction = void(CALC_EXPORT_CALL*)(ICalculator** Intf);

TCalcIntfFunction LoadCalcIntf() {
#if defined(_WIN32)
    const HMODULE module = LoadLibraryA("ExprCalc.dll");
    if (module == nullptr) return nullptr;
    return reinterpret_cast<TCalcIntfFunction>(reinterpret_cast<void*>(GetProcAddress(module, "CalcIntf")));
#else
    return &CalcIntf;
#endif
}

constexpr int kCalculators = 64;  // each holds its own arguments: the expression is set once per calculator
constexpr int kRounds = 20000;

// Nanoseconds per Calculate of `expression`, the best of five runs, over calculators whose x and y are spread.
double NanosecondsPerCalculate(TCalcIntfFunction calcIntf, const char* expression) {
    std::mt19937_64 random(15);
    std::vector<ICalculator*> calcs;
    for (int i = 0; i < kCalculators; ++i) {
        ICalculator* calc = nullptr;
        calcIntf(&calc);
        calc->AddParam("x", std::uniform_real_distribution<double>(0.1, 10.0)(random));
        calc->AddParam("y", std::uniform_real_distribution<double>(-10.0, 10.0)(random));
        calc->SetExpression(expression);
        calc->Calculate();
        calcs.push_back(calc);
    }
    double best = 1e30, sum = 0.0;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int round = 0; round < kRounds; ++round)
            for (ICalculator* calc : calcs) sum += calc->Calculate();
        const auto end = std::chrono::steady_clock::now();
        const double ns = std::chrono::duration<double, std::nano>(end - start).count() / (kRounds * kCalculators);
        if (ns < best) best = ns;
    }
    for (ICalculator* calc : calcs) calc->Release();
    volatile double kept = sum;
    (void)kept;
    return best;
}

}  // namespace

int main() {
    const TCalcIntfFunction calcIntf = LoadCalcIntf();
    if (calcIntf == nullptr) {
        std::fprintf(stderr, "the library did not load\n");
        return 1;
    }
    const double base = NanosecondsPerCalculate(calcIntf, "x+y");
    std::printf("Calculate of x+y: %.1f ns\n", base);
    for (const char* expression : {"Ln(x)", "Pow(x,y)", "Log10(x)", "Sin(x)"}) {
        const double ns = NanosecondsPerCalculate(calcIntf, expression);
        std::printf("%-9s %.1f ns, the row %.1f ns\n", expression, ns, ns - base);
    }
    return 0;
}
