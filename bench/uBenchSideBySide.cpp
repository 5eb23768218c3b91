#include "uBenchSideBySide.h"

#include <array>
#include <string>

#include "uBenchPeers.h"

namespace {

// Two texts of the same meaning (a trailing space makes the second), set in turn, so that a preparation
// measured here can never be skipped as a repeat of the one before.
std::array<std::string, 2> TwoSpellings(const char* text) { return {text, std::string(text) + " "}; }

void OursCalculate(benchmark::State& state, const TBenchExpression& expr) {
    TOurCalculator calc;
    SetOurParams(calc.Get(), kFirstValues);
    calc->SetExpression(expr.Ours);
    for (auto _ : state) benchmark::DoNotOptimize(calc->Calculate());
}

void MuparserCalculate(benchmark::State& state, const TBenchExpression& expr) {
    TMuparser muparser(kFirstValues);
    muparser.Prepare(expr.Muparser);
    for (auto _ : state) benchmark::DoNotOptimize(muparser.Parser().Eval());
}

void OursSetExpression(benchmark::State& state, const TBenchExpression& expr) {
    TOurCalculator calc;
    SetOurParams(calc.Get(), kFirstValues);
    const auto texts = TwoSpellings(expr.Ours);
    size_t next = 0;
    for (auto _ : state) {
        calc->SetExpression(texts[next].c_str());
        next ^= 1;
    }
}

// SetExpr only stores the text; the parse happens in the first Eval, so both are timed.
void MuparserSetExpression(benchmark::State& state, const TBenchExpression& expr) {
    TMuparser muparser(kFirstValues);
    const auto texts = TwoSpellings(expr.Muparser);
    size_t next = 0;
    for (auto _ : state) {
        muparser.Parser().SetExpr(texts[next]);
        next ^= 1;
        benchmark::DoNotOptimize(muparser.Parser().Eval());
    }
}

void OursNewParams(benchmark::State& state, const TBenchExpression& expr) {
    TOurCalculator calc;
    calc->SetExpression(expr.Ours);
    const std::array<TBenchParams, 2> sets = {kFirstValues, kSecondValues};
    size_t next = 0;
    for (auto _ : state) {
        SetOurParams(calc.Get(), sets[next]);
        next ^= 1;
        benchmark::DoNotOptimize(calc->Calculate());
    }
}

void MuparserNewParams(benchmark::State& state, const TBenchExpression& expr) {
    TMuparser muparser(kFirstValues);
    muparser.Prepare(expr.Muparser);
    const std::array<TBenchParams, 2> sets = {kFirstValues, kSecondValues};
    size_t next = 0;
    for (auto _ : state) {
        muparser.Bound() = sets[next];
        next ^= 1;
        benchmark::DoNotOptimize(muparser.Parser().Eval());
    }
}

using TPeerLoop = void (*)(benchmark::State&, const TBenchExpression&);

void NativeCalculateLoop(benchmark::State& state, const TBenchExpression& expr) { expr.Native.Calculate(state); }
void NativeNewParamsLoop(benchmark::State& state, const TBenchExpression& expr) { expr.Native.NewParams(state); }

void Register(const char* figure, const TBenchExpression& expr, const char* peer, TPeerLoop loop) {
    const std::string name = std::string(figure) + "/" + expr.Id + "/" + peer;
    benchmark::RegisterBenchmark(name.c_str(), [&expr, loop](benchmark::State& state) {
        state.SetLabel(expr.Ours);
        loop(state, expr);
    });
}

}  // namespace

void RegisterSideBySide() {
    // The table has static storage, so its rows outlive every registered benchmark.
    for (const TBenchExpression& expr : BenchExpressions()) {
        Register("Calculate", expr, "ours", OursCalculate);
        Register("Calculate", expr, "muparser", MuparserCalculate);
        Register("Calculate", expr, "cpp", NativeCalculateLoop);
        Register("SetExpression", expr, "ours", OursSetExpression);
        Register("SetExpression", expr, "muparser", MuparserSetExpression);
        Register("NewParams", expr, "ours", OursNewParams);
        Register("NewParams", expr, "muparser", MuparserNewParams);
        Register("NewParams", expr, "cpp", NativeNewParamsLoop);
    }
}
