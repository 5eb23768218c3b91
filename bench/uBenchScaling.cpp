#include "uBenchScaling.h"

#include <string>

#include <benchmark/benchmark.h>

#include "uBenchPeers.h"

namespace {

struct THostileText {
    std::string Text;
    double Value;
};

THostileText Terms(size_t n) {
    std::string text;
    text.reserve(2 * n);
    text += "1";
    for (size_t i = 1; i < n; ++i) text += "+1";
    return {text, static_cast<double>(n)};
}

// Every level opens a parenthesis and leaves an operator and an operand waiting, so both stacks grow to n.
THostileText Nested(size_t n) {
    std::string text;
    text.reserve(4 * n + 1);
    for (size_t i = 0; i < n; ++i) text += "(1+";
    text += "1";
    text.append(n, ')');
    return {text, static_cast<double>(n + 1)};
}

// A wrong result or an error ends the run of this size with the message, in place of a figure.
bool Evaluates(benchmark::State& state, ICalculator* calc, const THostileText& input) {
    const double value = calc->Calculate();
    if (value == input.Value && *calc->GetErrorText() == '\0') return true;
    state.SkipWithError(("gave " + std::to_string(value) + " " + calc->GetErrorText()).c_str());
    return false;
}

template <THostileText (*Make)(size_t)>
void ScalingSetExpression(benchmark::State& state) {
    const THostileText input = Make(static_cast<size_t>(state.range(0)));
    TOurCalculator calc;
    for (auto _ : state) calc->SetExpression(input.Text.c_str());
    if (Evaluates(state, calc.Get(), input)) state.SetComplexityN(state.range(0));
}

template <THostileText (*Make)(size_t)>
void ScalingCalculate(benchmark::State& state) {
    const THostileText input = Make(static_cast<size_t>(state.range(0)));
    TOurCalculator calc;
    calc->SetExpression(input.Text.c_str());
    if (!Evaluates(state, calc.Get(), input)) return;
    for (auto _ : state) benchmark::DoNotOptimize(calc->Calculate());
    state.SetComplexityN(state.range(0));
}

void HostileSizes(benchmark::internal::Benchmark* family) {
    family->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

}  // namespace

void RegisterScaling() {
    benchmark::RegisterBenchmark("Scaling/Terms/SetExpression", ScalingSetExpression<Terms>)->Apply(HostileSizes);
    benchmark::RegisterBenchmark("Scaling/Terms/Calculate", ScalingCalculate<Terms>)->Apply(HostileSizes);
    benchmark::RegisterBenchmark("Scaling/Nested/SetExpression", ScalingSetExpression<Nested>)->Apply(HostileSizes);
    benchmark::RegisterBenchmark("Scaling/Nested/Calculate", ScalingCalculate<Nested>)->Apply(HostileSizes);
}
