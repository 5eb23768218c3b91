// The timing loops of the hand-written C++ forms. The form is a template argument so that the compiler inlines
// it, as it would in a program that computed the expression itself; the parameters pass through
// DoNotOptimize on every iteration, so that nothing is computed ahead of the loop.
#ifndef EXPRCALC_UBENCHNATIVE_H
#define EXPRCALC_UBENCHNATIVE_H

#include "uBenchExpressions.h"

template <TNativeValue Form>
void NativeCalculate(benchmark::State& state) {
    TBenchParams params = kFirstValues;
    for (auto _ : state) {
        benchmark::DoNotOptimize(params);
        benchmark::DoNotOptimize(Form(params));
    }
}

template <TNativeValue Form>
void NativeNewParams(benchmark::State& state) {
    const std::array<TBenchParams, 2> sets = {kFirstValues, kSecondValues};
    size_t next = 0;
    for (auto _ : state) {
        TBenchParams params = sets[next];
        next ^= 1;
        benchmark::DoNotOptimize(params);
        benchmark::DoNotOptimize(Form(params));
    }
}

// The loop a C++ programmer writes over columns of values.
template <TNativeValue Form>
void NativeRows(const TRowColumns& columns, size_t count, double* results) {
    for (size_t i = 0; i < count; ++i)
        results[i] = Form({columns.a[i], columns.b[i], columns.c[i], columns.d[i], columns.e[i]});
}

template <TNativeValue Form>
constexpr TNativeForm NativeForm() {
    return {Form, &NativeCalculate<Form>, &NativeNewParams<Form>, &NativeRows<Form>};
}

#endif
