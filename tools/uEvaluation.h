// Evaluations whose failures are told apart from a result of 0. A calculator's error text is never cleared, so
// the text read after an evaluation is that evaluation's message only on a calculator whose text was still
// empty before: a calculator is used until one of its evaluations fails, and then replaced by a fresh one.
#ifndef EXPRCALC_TOOLS_UEVALUATION_H
#define EXPRCALC_TOOLS_UEVALUATION_H

#include <string>
#include <vector>

#include "uCalcHost.h"
#include "uToolOptions.h"

struct TOutcome {
    double Value = 0;   // CalculateBool as 1 or 0 when evaluated as a truth value
    std::string Error;  // the calculator's message; empty when the evaluation succeeded

    bool Failed() const { return !Error.empty(); }
};

struct TEvaluationSettings {
    bool NoDefaults = false;
    bool AsBool = false;
    bool Strict = false;
    std::vector<TParamSetting> Params;
};

// One expression, evaluated any number of times with the settings' parameters. It is prepared once per
// calculator, so a table of many rows does not prepare it again for each row.
class TExpressionRunner {
public:
    TExpressionRunner(std::string expression, const TEvaluationSettings& settings)
        : FExpression(std::move(expression)), FSettings(settings) {}

    // A leading parameter, if given, is added before the settings' ones, so that it hides one of the same name.
    TOutcome Run(const TParamSetting* leading = nullptr);

private:
    std::string FExpression;
    const TEvaluationSettings& FSettings;
    exprcalc::CalcPtr FCalculator;  // null, or a calculator with FExpression set and an empty error text
};

// The text of an outcome that did not fail: the number, or true/false for a truth value.
std::string FormatOutcome(const TOutcome& outcome, bool asBool);

#endif
