/*
 * Runs one expression on a calculator loaded with the command line's parameters and turns what
 * comes back into outcomes that own their text. The constructor fixes the parameter order, and the
 * positions worked out from it are how a table's changing value reaches the right entry. Single
 * runs, explained runs and whole batches of rows all end in the same conversion, so a truth value
 * or an error reads alike whichever path produced it. The free functions build the settings, find
 * names and format results.
 */
#include "uEvaluation.h"

#include <cmath>
#include <new>

#include "uCalcDefaults.h"
#include "uNumberText.h"

namespace {

// The calculator with the parameters in the order the tool documents: the defaults, the leading one, then -p.
exprcalc::CalcPtr CalculatorWith(const TEvaluationSettings& settings, const TParamSetting* leading) {
    // Lookup takes the first of equal names, so the order of these calls decides which value wins.
    // With INF and PI at 0 and 1, a leading parameter lands at 2 and the settings' own start at 3.
    exprcalc::CalcPtr calculator = exprcalc::NewCalculator(&CalcIntf);
    calculator->ClearParams(!settings.NoDefaults);
    if (leading != nullptr) calculator->AddParam(leading->Name.c_str(), leading->Value);
    for (const TParamSetting& param : settings.Params) calculator->AddParam(param.Name.c_str(), param.Value);
    return calculator;
}

// CalculateBool's reading of a result: true when it is more than 1e-10 from zero; NaN is false.
bool IsTrue(double result) { return std::isgreaterequal(std::fabs(result), 1e-10); }

}  // namespace

// Without a leading parameter FLeadingPosition stays -1, so RunRows and ExplainRow need a runner
// built with one.
TExpressionRunner::TExpressionRunner(const std::string& expression, const TEvaluationSettings& settings,
                                     const TParamSetting* leading)
    : FEvaluator(CalculatorWith(settings, leading), expression.c_str()), FAsBool(settings.AsBool) {
    // The leading parameter's own entry, right after INF and PI: by name, a shadowed one would find another.
    if (leading != nullptr) FLeadingPosition = FirstPosition(settings);
}

namespace {

std::vector<TRemark> Remarks(const std::vector<TCalcFinding>& found) {
    std::vector<TRemark> remarks;
    for (const TCalcFinding& f : found) remarks.push_back({f.Kind, {f.Start, f.Length}, f.Text != nullptr ? f.Text : ""});
    return remarks;
}

}  // namespace

TOutcome TExpressionRunner::Run() { return OutcomeOf(FEvaluator.Evaluate()); }

TOutcome TExpressionRunner::Explain() {
    TOutcome outcome = OutcomeOf(FEvaluator.Explain());
    outcome.Notes = Remarks(FEvaluator.Notes());
    return outcome;
}

std::vector<TRemark> TExpressionRunner::Findings() const { return Remarks(FEvaluator.Findings()); }

TOutcome TExpressionRunner::ExplainRow(double value) {
    FEvaluator.Set(FLeadingPosition, value);
    return Explain();
}

void TExpressionRunner::RunRows(const double* values, std::size_t rows, std::vector<TOutcome>& outcomes) {
    FResults.resize(rows);
    FErrors.resize(rows);
    const TCalcColumn column{FLeadingPosition, 1, values};
    // The leading entry lies outside the list only when memory ran out adding it.
    if (!FEvaluator.EvaluateRows(&column, 1, FResults.data(), FErrors.data(), rows)) throw std::bad_alloc();
    // Each element is replaced whole, so no error or note of an earlier batch survives. Messages
    // are copied out of FErrors, which the next call overwrites. Place and Notes stay empty here;
    // ExplainRow supplies them for a single row.
    outcomes.resize(rows);
    for (std::size_t row = 0; row < rows; ++row) outcomes[row] = OutcomeOf(FResults[row], FErrors[row]);
}

std::vector<std::string> TExpressionRunner::NamesRead() const {
    std::vector<std::string> names;
    ICalculatorRows& rows = FEvaluator.Rows();
    for (uint32_t i = 0, count = rows.GetNameCount(); i < count; ++i)
        if (const char* name = rows.GetName(i)) names.emplace_back(name);
    return names;
}

int32_t TExpressionRunner::PositionOf(const std::string& name) const { return FEvaluator.Rows().ParamIndex(name.c_str()); }

TOutcome TExpressionRunner::OutcomeOf(const exprcalc::Result& result) const {
    TOutcome outcome = OutcomeOf(result.value(), result.error());
    outcome.Place = {result.place().start, result.place().length};
    return outcome;
}

TOutcome TExpressionRunner::OutcomeOf(double value, const char* error) const {
    TOutcome outcome;
    if (error != nullptr) outcome.Error = error;
    else outcome.Value = FAsBool ? (IsTrue(value) ? 1.0 : 0.0) : value;
    return outcome;
}

// The values are matched to the fields by position; swapping two of the bools would still compile.
TEvaluationSettings SettingsFrom(const TToolOptions& options) {
    return {options.NoDefaults, options.AsBool, options.Strict, options.Quiet,
            options.Exponent ? TNumberForm::Compact : TNumberForm::Plain, options.Params};
}

int32_t FirstPosition(const TEvaluationSettings& settings) {
    return settings.NoDefaults ? 0 : static_cast<int32_t>(std::size(kDefaultParams));
}

// The library's own reading of the text decides, and nothing is evaluated. "cost" is read as Cos
// and "t", so the one name found differs and the answer is nothing; "2" yields no name at all.
std::optional<int32_t> PositionOfName(const std::string& name, const TEvaluationSettings& settings) {
    TExpressionRunner probe(name, settings);
    const std::vector<std::string> read = probe.NamesRead();
    if (read.size() != 1 || read.front() != name) return std::nullopt;
    return probe.PositionOf(name);
}

std::string FormatOutcome(const TOutcome& outcome, const TEvaluationSettings& settings) {
    if (settings.AsBool) return outcome.Value != 0 ? "true" : "false";
    return FormatNumber(outcome.Value, settings.Form);
}
