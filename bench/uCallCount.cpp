// Runs one figure of one bench expression a given number of times, for callgrind to count the instructions of:
// the difference between two counts over the difference of their repetitions is the cost of one call, free of
// start-up (bench/callcount.sh).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "uBenchExpressions.h"
#include "uBenchPeers.h"

namespace {

const TBenchExpression* FindExpression(std::string_view id) {
    for (const TBenchExpression& expr : BenchExpressions())
        if (id == expr.Id) return &expr;
    return nullptr;
}

// The calculator with the five parameters and the expression set, and its second interface (one reference).
ICalculatorRows* PreparedRows(TOurCalculator& calc, const TBenchExpression& expr) {
    SetOurParams(calc.Get(), kFirstValues);
    calc->SetExpression(expr.Ours);
    void* found = nullptr;
    calc->QueryInterface(IID_ICalculatorRows, &found);
    return static_cast<ICalculatorRows*>(found);
}

double Repeat(const char* figure, const TBenchExpression& expr, long count) {
    double sum = 0;
    if (std::strcmp(figure, "ours") == 0) {
        TOurCalculator calc;
        SetOurParams(calc.Get(), kFirstValues);
        calc->SetExpression(expr.Ours);
        for (long i = 0; i < count; ++i) sum += calc->Calculate();
    } else if (std::strcmp(figure, "ours-set") == 0) {
        TOurCalculator calc;
        SetOurParams(calc.Get(), kFirstValues);
        for (long i = 0; i < count; ++i) calc->SetExpression(expr.Ours);
    } else if (std::strcmp(figure, "ours-position") == 0) {
        TOurCalculator calc;
        ICalculatorRows* rows = PreparedRows(calc, expr);
        const char* const names[] = {"a", "b", "c", "d", "e"};
        int32_t positions[5];
        for (int k = 0; k < 5; ++k) positions[k] = rows->ParamIndex(names[k]);
        for (long i = 0; i < count; ++i) {
            const TBenchParams& values = (i & 1) ? kSecondValues : kFirstValues;
            rows->SetParamValue(positions[0], values.a);
            rows->SetParamValue(positions[1], values.b);
            rows->SetParamValue(positions[2], values.c);
            rows->SetParamValue(positions[3], values.d);
            rows->SetParamValue(positions[4], values.e);
            sum += calc->Calculate();
        }
        rows->Release();
    } else if (std::strcmp(figure, "ours-address") == 0) {
        // The host's own five variables bound by address: one CalculateRows of one row whose columns of stride 0
        // point at them, the variables changed before each call as muparser-assign changes its bound ones.
        TOurCalculator calc;
        ICalculatorRows* rows = PreparedRows(calc, expr);
        TBenchParams bound = kFirstValues;
        const double* const addresses[] = {&bound.a, &bound.b, &bound.c, &bound.d, &bound.e};
        TCalcColumn columns[5];
        for (size_t k = 0; k < 5; ++k) columns[k] = {rows->ParamIndex(kParamNames[k]), 0, addresses[k]};
        for (long i = 0; i < count; ++i) {
            bound = (i & 1) ? kSecondValues : kFirstValues;
            double result;
            const char* error;
            rows->CalculateRows(1, columns, 5, &result, &error);
            sum += result;
        }
        rows->Release();
    } else if (std::strcmp(figure, "ours-rows") == 0) {
        // One CalculateRows over count rows of five columns whose values vary per row; the columns always hold
        // kMostRows, so that filling them cancels out of the difference of two counts.
        constexpr long kMostRows = 20000;
        if (count > kMostRows) return 0;
        TOurCalculator calc;
        ICalculatorRows* rows = PreparedRows(calc, expr);
        const double starts[] = {kFirstValues.a, kFirstValues.b, kFirstValues.c, kFirstValues.d, kFirstValues.e};
        std::vector<std::vector<double>> columns(5, std::vector<double>(static_cast<size_t>(kMostRows)));
        TCalcColumn bound[5];
        for (size_t k = 0; k < 5; ++k) {
            for (long i = 0; i < kMostRows; ++i)
                columns[k][static_cast<size_t>(i)] = starts[k] + static_cast<double>(i % 97) * 0.01;
            bound[k] = {rows->ParamIndex(kParamNames[k]), 1, columns[k].data()};
        }
        std::vector<double> results(static_cast<size_t>(kMostRows));
        rows->CalculateRows(static_cast<uint32_t>(count), bound, 5, results.data(), nullptr);
        sum = results[0];
        rows->Release();
    } else if (std::strcmp(figure, "muparser") == 0) {
        TMuparser parser(kFirstValues);
        parser.Prepare(expr.Muparser);
        for (long i = 0; i < count; ++i) sum += parser.Parser().Eval();
    } else if (std::strcmp(figure, "cpp") == 0) {
        // Through the function pointer, as a host would call compiled code it was handed.
        TBenchParams values = kFirstValues;
        for (long i = 0; i < count; ++i) {
            sum += expr.Native.Value(values);
            values.a = (i & 1) ? kFirstValues.a : kSecondValues.a;
        }
    } else if (std::strcmp(figure, "muparser-assign") == 0) {
        TMuparser parser(kFirstValues);
        parser.Prepare(expr.Muparser);
        for (long i = 0; i < count; ++i) {
            parser.Bound() = (i & 1) ? kSecondValues : kFirstValues;
            sum += parser.Parser().Eval();
        }
    }
    return sum;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: exprcalc_callcount ours|ours-set|ours-position|ours-address|ours-rows|muparser|muparser-assign|cpp EXPRESSION-ID COUNT\n");
        return 2;
    }
    const TBenchExpression* expr = FindExpression(argv[2]);
    if (expr == nullptr) return 2;
    std::printf("%g\n", Repeat(argv[1], *expr, std::atol(argv[3])));
    return 0;
}
