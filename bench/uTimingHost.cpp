// The same figures on every platform, without Google Benchmark or muparser, so that the Linux library and the
// Windows DLL (under Wine) are timed side by side by one program: Calculate, SetExpression, new values by name and
// by position, and rows through CalculateRows, for the ten bench expressions, plus the floor of one call (the
// expression `a`: the frame and the floating-point guard around one step).
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "uBenchTexts.h"
#include "uCalcIntf.h"

namespace {

using TClock = std::chrono::steady_clock;

// The median over five runs of the time per operation in nanoseconds, each run long enough to read the clock well.
template <class TRun>
double NanosecondsPerOperation(long operations, TRun run) {
    std::array<double, 5> samples{};
    for (double& sample : samples) {
        const auto start = TClock::now();
        run(operations);
        const auto stop = TClock::now();
        sample = std::chrono::duration<double, std::nano>(stop - start).count() / static_cast<double>(operations);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

constexpr double kFirst[] = {1.1, 2.2, 3.3, 4.4, 5.5};
constexpr double kSecond[] = {1.2, 2.3, 3.4, 4.5, 5.6};
constexpr const char* kNames[] = {"a", "b", "c", "d", "e"};
constexpr size_t kRows = 10000;
volatile double gSink;

struct TCalc {
    TCalc() {
        CalcIntf(&Calc);
        void* rows = nullptr;
        Calc->QueryInterface(IID_ICalculatorRows, &rows);
        Rows = static_cast<ICalculatorRows*>(rows);
        SetByName(kFirst);
        for (size_t k = 0; k < 5; ++k) Positions[k] = Rows->ParamIndex(kNames[k]);
    }
    ~TCalc() {
        Rows->Release();
        Calc->Release();
    }
    void SetByName(const double* values) {
        Calc->ClearParams(true);
        for (size_t k = 0; k < 5; ++k) Calc->AddParam(kNames[k], values[k]);
    }
    ICalculator* Calc = nullptr;
    ICalculatorRows* Rows = nullptr;
    int32_t Positions[5] = {};
};

struct TFigures {
    double Calculate, SetExpression, NewParams, ByPosition, RowNs;
};

TFigures Measure(const char* text) {
    TCalc calc;
    calc.Calc->SetExpression(text);
    TFigures f{};
    f.Calculate = NanosecondsPerOperation(2000000, [&](long n) {
        double sum = 0;
        for (long i = 0; i < n; ++i) sum += calc.Calc->Calculate();
        gSink = sum;
    });
    f.SetExpression = NanosecondsPerOperation(20000, [&](long n) {
        for (long i = 0; i < n; ++i) calc.Calc->SetExpression((i & 1) ? text : text);
    });
    f.NewParams = NanosecondsPerOperation(500000, [&](long n) {
        double sum = 0;
        for (long i = 0; i < n; ++i) {
            calc.SetByName((i & 1) ? kSecond : kFirst);
            sum += calc.Calc->Calculate();
        }
        gSink = sum;
    });
    f.ByPosition = NanosecondsPerOperation(1000000, [&](long n) {
        double sum = 0;
        for (long i = 0; i < n; ++i) {
            const double* values = (i & 1) ? kSecond : kFirst;
            for (size_t k = 0; k < 5; ++k) calc.Rows->SetParamValue(calc.Positions[k], values[k]);
            sum += calc.Calc->Calculate();
        }
        gSink = sum;
    });
    std::vector<std::vector<double>> columns(5, std::vector<double>(kRows));
    for (size_t k = 0; k < 5; ++k)
        for (size_t i = 0; i < kRows; ++i) columns[k][i] = kFirst[k] + static_cast<double>(i % 97) * 0.01;
    TCalcColumn table[5];
    for (size_t k = 0; k < 5; ++k) table[k] = {calc.Positions[k], 1, columns[k].data()};
    std::vector<double> results(kRows);
    f.RowNs = NanosecondsPerOperation(50, [&](long n) {
                  for (long i = 0; i < n; ++i)
                      calc.Rows->CalculateRows(kRows, table, 5, results.data(), nullptr);
              }) /
              static_cast<double>(kRows);
    return f;
}

// Only Calculate, for each expression given (names a to e): to find what a step costs on either platform.
int CalculateOnly(int count, char** texts) {
    std::printf("| expression | Calculate ns |\n|---|---|\n");
    for (int i = 0; i < count; ++i) {
        TCalc calc;
        calc.Calc->SetExpression(texts[i]);
        const double ns = NanosecondsPerOperation(2000000, [&](long n) {
            double sum = 0;
            for (long k = 0; k < n; ++k) sum += calc.Calc->Calculate();
            gSink = sum;
        });
        std::printf("| `%s` | %.1f |\n", texts[i], ns);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return CalculateOnly(argc - 1, argv + 1);
#if defined(_WIN32)
    const char* platform = "Windows DLL";
#else
    const char* platform = "Linux library";
#endif
    std::printf("%s, ns per operation (rows: per row)\n\n", platform);
    std::printf("| expression | Calculate | SetExpression | NewParams | UpdateByPosition | Rows |\n");
    std::printf("|---|---|---|---|---|---|\n");
    const TFigures floor = Measure("a");
    std::printf("| floor (`a`) | %.1f | %.1f | %.1f | %.1f | %.2f |\n", floor.Calculate, floor.SetExpression,
                floor.NewParams, floor.ByPosition, floor.RowNs);
    for (const TBenchText& expr : kBenchTexts) {
        const TFigures f = Measure(expr.Ours);
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.2f |\n", expr.Id, f.Calculate, f.SetExpression,
                    f.NewParams, f.ByPosition, f.RowNs);
    }
    return 0;
}
