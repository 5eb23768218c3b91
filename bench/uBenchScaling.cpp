#include "uBenchScaling.h"

#include <charconv>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "uBenchPeers.h"

namespace {

struct THostileText {
    std::string Text;
    double Value;
};

// The operand of the hostile texts: the literal 1, or the parameter x of value 1, which an engine that folds
// literals when it prepares cannot fold, so that the evaluation itself has n steps to make.
constexpr const char* kLiteralOne = "1";
constexpr const char* kParamOne = "x";

THostileText Terms(size_t n, std::string_view one) {
    std::string text;
    text.reserve((one.size() + 1) * n);
    text += one;
    for (size_t i = 1; i < n; ++i) (text += '+') += one;
    return {text, static_cast<double>(n)};
}

// Every level opens a parenthesis and leaves an operator and an operand waiting, so both stacks grow to n.
THostileText Nested(size_t n, std::string_view one) {
    std::string text;
    text.reserve((one.size() + 2) * n + one.size() + n);
    for (size_t i = 0; i < n; ++i) ((text += '(') += one) += '+';
    text += one;
    text.append(n, ')');
    return {text, static_cast<double>(n + 1)};
}

THostileText TermsOfLiterals(size_t n) { return Terms(n, kLiteralOne); }
THostileText TermsOfParams(size_t n) { return Terms(n, kParamOne); }
THostileText NestedOfLiterals(size_t n) { return Nested(n, kLiteralOne); }
THostileText NestedOfParams(size_t n) { return Nested(n, kParamOne); }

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
    calc->AddParam(kParamOne, 1.0);
    for (auto _ : state) calc->SetExpression(input.Text.c_str());
    if (Evaluates(state, calc.Get(), input)) state.SetComplexityN(state.range(0));
}

template <THostileText (*Make)(size_t)>
void ScalingCalculate(benchmark::State& state) {
    const THostileText input = Make(static_cast<size_t>(state.range(0)));
    TOurCalculator calc;
    calc->AddParam(kParamOne, 1.0);
    calc->SetExpression(input.Text.c_str());
    if (!Evaluates(state, calc.Get(), input)) return;
    for (auto _ : state) benchmark::DoNotOptimize(calc->Calculate());
    state.SetComplexityN(state.range(0));
}

void HostileSizes(benchmark::internal::Benchmark* family) {
    family->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

template <THostileText (*Make)(size_t)>
void RegisterFamily(const char* input) {
    const std::string name = std::string("Scaling/") + input;
    benchmark::RegisterBenchmark((name + "/SetExpression").c_str(), ScalingSetExpression<Make>)->Apply(HostileSizes);
    benchmark::RegisterBenchmark((name + "/Calculate").c_str(), ScalingCalculate<Make>)->Apply(HostileSizes);
}

// The i-th of the distinct names, p0, p1, ... (to_chars: GCC 12 warns falsely on a literal joined to a string).
std::string NameOf(size_t i) {
    char name[24] = {'p'};
    return std::string(name, std::to_chars(name + 1, name + sizeof name, i).ptr);
}

// n distinct names, each a parameter of its own number: their sum is n(n-1)/2.
std::string SumOfNames(size_t n) {
    std::string text = NameOf(0);
    for (size_t i = 1; i < n; ++i) (text += '+') += NameOf(i);
    return text;
}

void AddNamedParams(ICalculator* calc, size_t n) {
    for (size_t i = 0; i < n; ++i) calc->AddParam(NameOf(i).c_str(), static_cast<double>(i));
}

// SetExpression of a sum of n distinct parameters: each name found in a list of n.
void NamesSetExpression(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const THostileText input{SumOfNames(n), static_cast<double>(n) * static_cast<double>(n - 1) / 2};
    TOurCalculator calc;
    AddNamedParams(calc.Get(), n);
    for (auto _ : state) calc->SetExpression(input.Text.c_str());
    if (Evaluates(state, calc.Get(), input)) state.SetComplexityN(state.range(0));
}

// GetNameCount of an expression of n distinct names, none a parameter; the SetExpression before it, which the
// count needs so as not to be the answer kept from the last question, is not timed.
void NamesGetNameCount(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    const std::string text = SumOfNames(n);
    TOurCalculator calc;
    void* found = nullptr;
    calc->QueryInterface(IID_ICalculatorRows, &found);
    auto* rows = static_cast<ICalculatorRows*>(found);
    uint32_t count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        calc->SetExpression(text.c_str());
        state.ResumeTiming();
        count = rows->GetNameCount();
    }
    rows->Release();
    if (count != n) {
        state.SkipWithError("another count of names");
        return;
    }
    state.SetComplexityN(state.range(0));
}

void NameCounts(benchmark::internal::Benchmark* family) {
    family->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond)->Complexity(
        benchmark::oN);
}

}  // namespace

void RegisterScaling() {
    benchmark::RegisterBenchmark("Scaling/Names/SetExpression", NamesSetExpression)->Apply(NameCounts);
    benchmark::RegisterBenchmark("Scaling/Names/GetNameCount", NamesGetNameCount)->Apply(NameCounts);
    RegisterFamily<TermsOfLiterals>("Terms");
    RegisterFamily<NestedOfLiterals>("Nested");
    RegisterFamily<TermsOfParams>("ParamTerms");
    RegisterFamily<NestedOfParams>("ParamNested");
}
