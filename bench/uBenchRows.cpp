#include "uBenchRows.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "uBenchExpressions.h"
#include "uBenchPeers.h"
#include "uMathRoutines.h"

namespace {

// Rows per iteration: each figure is the time of this many rows (bench_table.py divides), and of a million in the
// family RowsMillion, whose columns no longer fit the processor's caches.
constexpr size_t kRowCount = 10000;
constexpr size_t kMillionRows = 1000000;
constexpr int kThreads = 4;

// Five columns whose values vary from row to row and stay where every expression is defined (positive).
struct TRowData {
    std::array<std::vector<double>, 5> Columns;
    std::vector<double> Results;

    explicit TRowData(size_t rows = kRowCount) : Results(rows) {
        const TBenchParams base = kFirstValues;
        const double starts[] = {base.a, base.b, base.c, base.d, base.e};
        for (size_t k = 0; k < Columns.size(); ++k) {
            Columns[k].resize(rows);
            for (size_t i = 0; i < rows; ++i) Columns[k][i] = starts[k] + static_cast<double>(i % 97) * 0.01;
        }
    }
    size_t Rows() const { return Results.size(); }
    TRowColumns View(size_t first = 0) const {
        return {Columns[0].data() + first, Columns[1].data() + first, Columns[2].data() + first,
                Columns[3].data() + first, Columns[4].data() + first};
    }
};

const TRowData& Data() {
    static const TRowData data;
    return data;
}
const TRowData& MillionRowsData() {
    static const TRowData data(kMillionRows);
    return data;
}

// One calculator of ours with the five parameters, its second interface, and the columns bound to them.
class TOurRows {
public:
    TOurRows(const char* text, const TRowData& data, size_t first, size_t count) : FCount(count) {
        SetOurParams(FCalc.Get(), kFirstValues);
        FCalc->SetExpression(text);
        void* rows = nullptr;
        FCalc->QueryInterface(IID_ICalculatorRows, &rows);
        FRows = static_cast<ICalculatorRows*>(rows);
        for (size_t k = 0; k < kParamNames.size(); ++k)
            FColumns[k] = {FRows->ParamIndex(kParamNames[k]), 1, data.Columns[k].data() + first};
        FResults.resize(count);
    }
    ~TOurRows() { FRows->Release(); }
    TOurRows(const TOurRows&) = delete;
    TOurRows& operator=(const TOurRows&) = delete;

    void Run() {
        FRows->CalculateRows(static_cast<uint32_t>(FCount), FColumns.data(), static_cast<uint32_t>(FColumns.size()),
                             FResults.data(), nullptr);
    }
    ICalculatorRows* Rows() const { return FRows; }
    ICalculator* Calc() const { return FCalc.Get(); }
    const std::array<TCalcColumn, 5>& Columns() const { return FColumns; }

private:
    TOurCalculator FCalc;
    ICalculatorRows* FRows = nullptr;
    std::array<TCalcColumn, 5> FColumns{};
    std::vector<double> FResults;
    size_t FCount;
};

// muparser's bulk mode: variables defined on the columns, Eval(results, n).
class TMuparserRows {
public:
    TMuparserRows(const char* text, TRowData& data) : FData(data) {
        for (size_t k = 0; k < kParamNames.size(); ++k) FParser.DefineVar(kParamNames[k], data.Columns[k].data());
        FParser.SetExpr(text);
    }
    void Run() { FParser.Eval(FData.Results.data(), static_cast<int>(kRowCount)); }

private:
    TRowData& FData;
    mu::Parser FParser;
};

void PerRow(benchmark::State& state, size_t rows = kRowCount) {
    state.counters["rows"] = static_cast<double>(rows);
}

void OursRowsOf(benchmark::State& state, const TBenchExpression& expr, const TRowData& data) {
    TOurRows rows(expr.Ours, data, 0, data.Rows());
    for (auto _ : state) rows.Run();
    PerRow(state, data.Rows());
}
void OursRows(benchmark::State& state, const TBenchExpression& expr) { OursRowsOf(state, expr, Data()); }

void MuparserRows(benchmark::State& state, const TBenchExpression& expr, int threads) {
    omp_set_num_threads(threads);
    TRowData data;
    TMuparserRows rows(expr.Muparser, data);
    for (auto _ : state) rows.Run();
    omp_set_num_threads(1);
    PerRow(state);
}

void NativeRowsLoop(benchmark::State& state, const TBenchExpression& expr, size_t rowCount = kRowCount) {
    TRowData data(rowCount);
    const TRowColumns columns = data.View();
    for (auto _ : state) {
        expr.Native.Rows(columns, rowCount, data.Results.data());
        benchmark::DoNotOptimize(data.Results.data());
        benchmark::ClobberMemory();
    }
    PerRow(state, rowCount);
}

// What the constant row can at best cost: the results filled with one value.
void FillRows(benchmark::State& state, const TBenchExpression&, size_t rowCount = kRowCount) {
    TRowData data(rowCount);
    double value = -44.0909;
    benchmark::DoNotOptimize(value);
    for (auto _ : state) {
        std::fill(data.Results.begin(), data.Results.end(), value);
        benchmark::DoNotOptimize(data.Results.data());
        benchmark::ClobberMemory();
    }
    PerRow(state, rowCount);
}

// e04 and e10 spend their time in the library functions: the same loops with the project's own routines, which
// the rows compute with, beside the loops with glibc's.
double OwnNative04(const TRowColumns& c, size_t i) {
    return CalcMath::Sin(c.a[i]) * CalcMath::Cos(c.b[i]) + std::sqrt(std::fabs(c.c[i]));
}
double OwnNative10(const TRowColumns& c, size_t i) {
    return CalcMath::Log(c.a[i]) + CalcMath::Log10(c.b[i]) + CalcMath::Pow(c.e[i], c.c[i]) / c.e[i];
}

template <double (*Form)(const TRowColumns&, size_t)>
void OwnRowsLoop(benchmark::State& state, const TBenchExpression&) {
    TRowData data;
    const TRowColumns columns = data.View();
    for (auto _ : state) {
        for (size_t i = 0; i < kRowCount; ++i) data.Results[i] = Form(columns, i);
        benchmark::DoNotOptimize(data.Results.data());
        benchmark::ClobberMemory();
    }
    PerRow(state);
}

// Four threads, each with its own calculator on a quarter of the rows, started once and released together per
// iteration. They spin rather than sleep between iterations, so that the figure is the rows' time, not the time
// the system takes to wake a thread.
void OursRowsOnFourThreads(benchmark::State& state, const TBenchExpression& expr) {
    std::vector<std::unique_ptr<TOurRows>> quarters;
    for (int t = 0; t < kThreads; ++t)
        quarters.push_back(std::make_unique<TOurRows>(expr.Ours, Data(), t * kRowCount / kThreads, kRowCount / kThreads));
    std::atomic<int> round{0}, finished{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int seen = 0;; ++seen) {
                while (round.load(std::memory_order_acquire) == seen)
                    if (stop.load(std::memory_order_relaxed)) return;
                quarters[t]->Run();
                finished.fetch_add(1, std::memory_order_acq_rel);
            }
        });
    for (auto _ : state) {
        finished.store(0, std::memory_order_relaxed);
        round.fetch_add(1, std::memory_order_acq_rel);
        while (finished.load(std::memory_order_acquire) < kThreads) {
        }
    }
    stop.store(true);
    for (std::thread& worker : workers) worker.join();
    PerRow(state);
}

// Five SetParamValue and a Calculate: new values by position.
void OursUpdateByPosition(benchmark::State& state, const TBenchExpression& expr) {
    TOurRows rows(expr.Ours, Data(), 0, 1);
    const std::array<TBenchParams, 2> sets = {kFirstValues, kSecondValues};
    std::array<int32_t, 5> positions{};
    for (size_t k = 0; k < positions.size(); ++k) positions[k] = rows.Columns()[k].ParamIndex;
    ICalculatorRows* byPosition = rows.Rows();
    ICalculator* calc = rows.Calc();
    size_t next = 0;
    for (auto _ : state) {
        const TBenchParams& values = sets[next];
        next ^= 1;
        byPosition->SetParamValue(positions[0], values.a);
        byPosition->SetParamValue(positions[1], values.b);
        byPosition->SetParamValue(positions[2], values.c);
        byPosition->SetParamValue(positions[3], values.d);
        byPosition->SetParamValue(positions[4], values.e);
        benchmark::DoNotOptimize(calc->Calculate());
    }
}

// The host's five variables bound by address: one CalculateRows of one row over columns of stride 0 that point at
// them, the variables changed before each call (compare NewParams/muparser: the bound variables assigned, Eval).
void OursByAddress(benchmark::State& state, const TBenchExpression& expr) {
    TOurRows rows(expr.Ours, Data(), 0, 1);
    const std::array<TBenchParams, 2> sets = {kFirstValues, kSecondValues};
    TBenchParams bound = kFirstValues;
    const std::array<const double*, 5> addresses = {&bound.a, &bound.b, &bound.c, &bound.d, &bound.e};
    std::array<TCalcColumn, 5> columns{};
    for (size_t k = 0; k < columns.size(); ++k) columns[k] = {rows.Columns()[k].ParamIndex, 0, addresses[k]};
    ICalculatorRows* byAddress = rows.Rows();
    size_t next = 0;
    for (auto _ : state) {
        bound = sets[next];
        next ^= 1;
        double result;
        const char* error;
        byAddress->CalculateRows(1, columns.data(), 5, &result, &error);
        benchmark::DoNotOptimize(result);
    }
}

void Register(const std::string& name, const TBenchExpression& expr,
              std::function<void(benchmark::State&, const TBenchExpression&)> loop) {
    benchmark::RegisterBenchmark(name.c_str(), [&expr, loop](benchmark::State& state) {
        state.SetLabel(expr.Ours);
        loop(state, expr);
    })->UseRealTime();
}

}  // namespace

void RegisterRows() {
    // muparser's bulk mode is parallel with OpenMP; a single thread is the fair comparison with one calculator.
    omp_set_num_threads(1);
    for (const TBenchExpression& expr : BenchExpressions()) {
        const std::string id = expr.Id;
        Register("Rows/" + id + "/ours", expr, OursRows);
        Register("Rows/" + id + "/muparser", expr,
                 [](benchmark::State& s, const TBenchExpression& e) { MuparserRows(s, e, 1); });
        Register("Rows/" + id + "/cpp", expr,
                 [](benchmark::State& s, const TBenchExpression& e) { NativeRowsLoop(s, e); });
        if (id == "e04") Register("Rows/e04/cpp-own-math", expr, OwnRowsLoop<OwnNative04>);
        if (id == "e10") Register("Rows/e10/cpp-own-math", expr, OwnRowsLoop<OwnNative10>);
        if (id == "e09")
            Register("Rows/e09/fill", expr, [](benchmark::State& s, const TBenchExpression& e) { FillRows(s, e); });
        Register("RowsMillion/" + id + "/ours", expr, [](benchmark::State& s, const TBenchExpression& e) {
            OursRowsOf(s, e, MillionRowsData());
        });
        Register("RowsMillion/" + id + "/cpp", expr,
                 [](benchmark::State& s, const TBenchExpression& e) { NativeRowsLoop(s, e, kMillionRows); });
        if (id == "e09")
            Register("RowsMillion/e09/fill", expr,
                     [](benchmark::State& s, const TBenchExpression& e) { FillRows(s, e, kMillionRows); });
        Register("Rows4Threads/" + id + "/ours", expr, OursRowsOnFourThreads);
        Register("Rows4Threads/" + id + "/muparser", expr,
                 [](benchmark::State& s, const TBenchExpression& e) { MuparserRows(s, e, kThreads); });
        Register("UpdateByPosition/" + id + "/ours", expr, OursUpdateByPosition);
        Register("ByAddress/" + id + "/ours", expr, OursByAddress);
    }
}
