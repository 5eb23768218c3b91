#include "uEvaluation.h"

#include "uNumberText.h"

namespace {

void AddParam(ICalculator& calculator, const TParamSetting& param) {
    calculator.AddParam(param.Name.c_str(), param.Value);
}

}  // namespace

TOutcome TExpressionRunner::Run(const TParamSetting* leading) {
    if (!FCalculator) {
        FCalculator = exprcalc::NewCalculator(&CalcIntf);
        FCalculator->SetExpression(FExpression.c_str());
    }
    FCalculator->ClearParams(!FSettings.NoDefaults);
    if (leading != nullptr) AddParam(*FCalculator, *leading);
    for (const TParamSetting& param : FSettings.Params) AddParam(*FCalculator, param);

    TOutcome outcome;
    outcome.Value = FSettings.AsBool ? (FCalculator->CalculateBool() ? 1.0 : 0.0) : FCalculator->Calculate();
    outcome.Error = FCalculator->GetErrorText();
    if (outcome.Failed()) FCalculator.reset();  // its text now holds a message that no later success clears
    return outcome;
}

std::string FormatOutcome(const TOutcome& outcome, bool asBool) {
    if (asBool) return outcome.Value != 0 ? "true" : "false";
    return FormatNumber(outcome.Value);
}

