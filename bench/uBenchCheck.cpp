/*
 * Evaluates each benchmark expression in three ways for both parameter sets and holds the two
 * libraries' results against the C++ value. An error text from either library counts as a
 * disagreement, even when the numbers match.
 */
#include "uBenchCheck.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "uBenchPeers.h"

namespace {

// The forms may round differently in the last bits (muparser turns x^3 into x*x*x, for one), so the
// agreement is relative.
constexpr double kRelativeTolerance = 1e-12;

bool Close(double x, double y) {
    // Equal infinities must be accepted here, because their difference below would be NaN and fail
    // the comparison.
    if (x == y) return true;
    // The floor of 1.0 makes the tolerance absolute for small values: 0.001 may be off by 1e-12,
    // while 5000 may be off by 5e-9.
    const double scale = std::max({1.0, std::fabs(x), std::fabs(y)});
    return std::fabs(x - y) <= kRelativeTolerance * scale;
}

// A fresh calculator each time, so that an error text can only come from this evaluation.
double OurValue(const TBenchExpression& expr, const TBenchParams& values, std::string& error) {
    TOurCalculator calc;
    SetOurParams(calc.Get(), values);
    const double value = calc->CalcExpression(expr.Ours);
    error = calc->GetErrorText();
    return value;
}

double MuparserValue(const TBenchExpression& expr, const TBenchParams& values, std::string& error) {
    try {
        TMuparser muparser(values);
        muparser.Prepare(expr.Muparser);
        return muparser.Parser().Eval();
    } catch (const mu::Parser::exception_type& failure) {
        // The NaN returned with this message fails every comparison in Close, so a failed
        // evaluation cannot pass as agreement.
        error = failure.GetMsg();
        return std::nan("");
    }
}

bool Agrees(const TBenchExpression& expr, const TBenchParams& values, std::FILE* out) {
    std::string ourError, muparserError;
    const double ours = OurValue(expr, values, ourError);
    const double muparser = MuparserValue(expr, values, muparserError);
    const double native = expr.Native.Value(values);
    if (ourError.empty() && muparserError.empty() && Close(ours, native) && Close(muparser, native)) return true;
    std::fprintf(out, "bench: %s disagrees at a=%g: ours %.17g%s%s, muparser %.17g%s%s, C++ %.17g\n  ours:     %s\n"
                      "  muparser: %s\n",
                 expr.Id, values.a, ours, ourError.empty() ? "" : " error ", ourError.c_str(), muparser,
                 muparserError.empty() ? "" : " error ", muparserError.c_str(), native, expr.Ours, expr.Muparser);
    return false;
}

}  // namespace

bool AllFormsAgree(std::FILE* out) {
    bool all = true;
    // Agrees stands before "&& all" so that it still runs, and prints, after an earlier
    // disagreement.
    for (const TBenchExpression& expr : BenchExpressions())
        for (const TBenchParams& values : {kFirstValues, kSecondValues}) all = Agrees(expr, values, out) && all;
    return all;
}
