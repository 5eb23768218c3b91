// exprcalc: evaluates expressions with the ExprCalc library, from the command line or from standard input.
#include <unistd.h>

#include <exception>
#include <iostream>

#include "uEvaluation.h"
#include "uHelp.h"
#include "uLineReader.h"
#include "uTableRun.h"
#include "uToolOptions.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Evaluates one expression and prints its result or its failure; true when it failed.
bool EvaluateAndPrint(const std::string& expression, const TEvaluationSettings& settings) {
    const TOutcome outcome = TExpressionRunner(expression, settings).Run();
    if (outcome.Failed()) {
        ReportFailure(outcome, expression);
        return true;
    }
    std::cout << FormatOutcome(outcome, settings.AsBool) << '\n';
    return false;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

int RunExpressions(const TToolOptions& options, const TEvaluationSettings& settings) {
    bool anyFailed = false;
    for (const std::string& expression : options.Expressions)
        anyFailed = EvaluateAndPrint(expression, settings) || anyFailed;
    return anyFailed ? kExitFailed : 0;
}

int RunStandardInput(const TEvaluationSettings& settings) {
    TLineReader reader(isatty(STDIN_FILENO) == 1);
    bool anyFailed = false;
    std::string line;
    while (reader.ReadLine(line))
        if (!IsBlank(line)) anyFailed = EvaluateAndPrint(line, settings) || anyFailed;
    return anyFailed ? kExitFailed : 0;
}

int Run(const TToolOptions& options) {
    switch (options.Action) {
        case TToolAction::ShowHelp: std::cout << kHelpText; return 0;
        case TToolAction::ShowVersion: std::cout << kVersionText; return 0;
        case TToolAction::Evaluate: break;
    }
    const TEvaluationSettings settings{options.NoDefaults, options.AsBool, options.Params};
    if (options.Table) return RunTable(options, settings);
    if (!options.Expressions.empty()) return RunExpressions(options, settings);
    return RunStandardInput(settings);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(ParseOptions(argc, argv));
    } catch (const TUsageError& error) {
        std::cerr << "exprcalc: " << error.what() << "\nTry 'exprcalc --help' for more information.\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        std::cerr << "exprcalc: " << error.what() << '\n';
        return kExitFailed;
    }
}
