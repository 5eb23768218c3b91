// exprcalc: evaluates expressions with the ExprCalc library, from the command line or from standard input.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "uEvaluation.h"
#include "uFunctionList.h"
#include "uHelp.h"
#include "uLineReader.h"
#include "uMessages.h"
#include "uTableRun.h"
#include "uToolOptions.h"
#include "uWarnings.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Evaluates one expression and prints its result or its failure; true when it failed.
bool EvaluateAndPrint(const std::string& expression, const TEvaluationSettings& settings) {
    TExpressionRunner runner(expression, settings);
    if (ReportExpressionWarnings(expression, runner.UnknownNames(), settings.Strict)) return true;
    const TOutcome outcome = runner.Run();
    if (outcome.Failed()) {
        ReportFailure(outcome.Error, expression);
        return true;
    }
    std::cout << FormatOutcome(outcome, settings.AsBool) << '\n';
    return false;
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// At the prompt, these leave the session as Ctrl-D does.
bool IsQuitCommand(const std::string& line) {
    if (IsBlank(line)) return false;
    const auto first = line.find_first_not_of(" \t");
    const auto last = line.find_last_not_of(" \t");
    const std::string word = line.substr(first, last - first + 1);
    return word == "quit" || word == "exit";
}

bool IsTerminal(int fd) {
#if defined(_WIN32)
    return _isatty(fd) != 0;
#else
    return isatty(fd) == 1;
#endif
}

int RunExpressions(const TToolOptions& options, const TEvaluationSettings& settings) {
    bool anyFailed = false;
    for (const std::string& expression : options.Expressions) {
        anyFailed = EvaluateAndPrint(expression, settings) || anyFailed;
        if (!std::cout) break;  // nothing more can be written
    }
    return anyFailed ? kExitFailed : 0;
}

// One line of standard input: blank ones are skipped, and a line the library would read other than it was
// given (cut at a NUL byte, or not kept whole) fails without an evaluation.
bool EvaluateLine(TReadResult read, const std::string& line, const TEvaluationSettings& settings) {
    if (read == TReadResult::TooLong) {
        ReportMessage("a line of more than " + std::to_string(kMaxLineBytes) + " bytes is not read; it fails");
        return true;
    }
    if (line.find('\0') != std::string::npos) {
        ReportFailure("the line holds a NUL byte, which would end the expression there", line);
        return true;
    }
    if (IsBlank(line)) return false;
    return EvaluateAndPrint(line, settings);
}

int RunStandardInput(const TToolOptions& options, const TEvaluationSettings& settings) {
    const bool interactive = IsTerminal(0);
    TLineReader reader(interactive, interactive && !options.NoHistory ? HistoryFilePath() : std::string());
    bool anyFailed = false;
    std::string line;
    for (TReadResult read; (read = reader.ReadLine(line)) != TReadResult::End && std::cout;) {
        if (interactive && read == TReadResult::Line && IsQuitCommand(line)) break;
        anyFailed = EvaluateLine(read, line, settings) || anyFailed;
    }
    return anyFailed ? kExitFailed : 0;
}

int Run(const TToolOptions& options) {
    switch (options.Action) {
        case TToolAction::ShowHelp: std::cout << kHelpText; return 0;
        case TToolAction::ShowVersion: std::cout << kVersionText; return 0;
        case TToolAction::ShowFunctions: std::cout << FunctionList(); return 0;
        case TToolAction::Evaluate: break;
    }
    if (ReportParameterWarnings(options)) return kExitUsage;
    const TEvaluationSettings settings{options.NoDefaults, options.AsBool, options.Strict, options.Params};
    if (options.Table) return RunTable(options, settings);
    if (!options.Expressions.empty()) return RunExpressions(options, settings);
    return RunStandardInput(options, settings);
}

// Results that could not all be written (a full disk, a closed pipe) make the run a failure.
int CheckOutput(int status) {
    std::cout.flush();
    if (std::cout) return status;
    const int error = errno;
    ReportMessage(std::string("cannot write to standard output: ") + std::strerror(error));
    return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // The same bytes on every platform: one "\n" a line, which every Windows console and tool reads, and input
    // read as it is (a carriage return before a line break is dropped by the reader, Ctrl-Z is no end).
    for (FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
#endif
    try {
        return CheckOutput(Run(ParseOptions(argc, argv)));
    } catch (const TUsageError& error) {
        std::cerr << "exprcalc: " << error.what() << "\nTry 'exprcalc --help' for more information.\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        ReportMessage(error.what());
        return kExitFailed;
    }
}
