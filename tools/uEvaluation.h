// Evaluations whose failures are told apart from a result of 0: each goes through ICalculatorRows, which gives
// every evaluation its own message (the calculator's error text is never cleared, so it cannot tell them apart).
#ifndef EXPRCALC_TOOLS_UEVALUATION_H
#define EXPRCALC_TOOLS_UEVALUATION_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "uCalcHost.h"
#include "uMessages.h"
#include "uNumberText.h"
#include "uToolOptions.h"

// What the library says of a place in the expression: a finding of its text or a note of an evaluation.
struct TRemark {
    int32_t Kind;
    TTextPlace Place;
    std::string Text;
};

struct TOutcome {
    double Value = 0;   // read as a truth value (1 or 0, as CalculateBool) when evaluated as one
    std::string Error;  // the calculator's message; empty when the evaluation succeeded
    TTextPlace Place;   // where it failed
    std::vector<TRemark> Notes;  // the rules of the language that changed a value, from Explain

    bool Failed() const { return !Error.empty(); }
};

struct TEvaluationSettings {
    bool NoDefaults = false;
    bool AsBool = false;
    bool Strict = false;
    bool Quiet = false;
    TNumberForm Form = TNumberForm::Plain;
    std::vector<TParamSetting> Params;  // after INF and PI, in this order
};

// One expression on one calculator holding the settings' parameters: prepared once, evaluated any number of times.
class TExpressionRunner {
public:
    // A leading parameter, if given, is added before the settings' ones, so that it hides one of the same name;
    // RunRows gives it a value per row.
    TExpressionRunner(const std::string& expression, const TEvaluationSettings& settings,
                      const TParamSetting* leading = nullptr);

    TOutcome Run();
    // Run through Explain: the same outcome, with its notes.
    TOutcome Explain();
    // The findings of the expression's text with the parameters held.
    std::vector<TRemark> Findings() const;
    // Row of RunRows alone, with value in the leading parameter: through Explain.
    TOutcome ExplainRow(double value);
    // Row r with values[r] in the leading parameter: outcomes[r].
    void RunRows(const double* values, std::size_t rows, std::vector<TOutcome>& outcomes);
    // Every name the expression reads, in order of first appearance, and the position a name finds.
    std::vector<std::string> NamesRead() const;
    int32_t PositionOf(const std::string& name) const;

private:
    TOutcome OutcomeOf(const exprcalc::Result& result) const;
    TOutcome OutcomeOf(double value, const char* error) const;

    exprcalc::Evaluator FEvaluator;
    bool FAsBool = false;
    int32_t FLeadingPosition = -1;
    std::vector<double> FResults;       // RunRows' buffers, kept for the next call
    std::vector<const char*> FErrors;
};

// The settings that the command line gives.
TEvaluationSettings SettingsFrom(const TToolOptions& options);

// The position of the first of settings.Params in the calculator's list: after INF and PI, unless NoDefaults.
int32_t FirstPosition(const TEvaluationSettings& settings);

// Where an expression finds the value of name among the settings' parameters, as the library reads it: the
// position, -1 when no parameter holds it, or nothing when no expression can read name as that one name (it
// holds a space, an operator or reads as a number).
std::optional<int32_t> PositionOfName(const std::string& name, const TEvaluationSettings& settings);

// The text of an outcome that did not fail: the number, or true/false for a truth value.
std::string FormatOutcome(const TOutcome& outcome, const TEvaluationSettings& settings);

#endif
