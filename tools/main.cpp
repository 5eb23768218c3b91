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

#include "uFunctionList.h"
#include "uHelp.h"
#include "uLineReader.h"
#include "uMessages.h"
#include "uSession.h"
#include "uTableRun.h"
#include "uToolOptions.h"
#include "uParameterWarnings.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

bool IsTerminal(int fd) {
#if defined(_WIN32)
    return _isatty(fd) != 0;
#else
    return isatty(fd) == 1;
#endif
}

int RunExpressions(const TToolOptions& options) {
    TSession session(options);
    bool anyFailed = false;
    for (const std::string& expression : options.Expressions) {
        anyFailed = session.RunArgument(expression) || anyFailed;
        if (!std::cout) break;  // nothing more can be written
    }
    return anyFailed ? kExitFailed : 0;
}

// At the prompt a failed line has been seen and mended; the session ends well. A script that pipes lines in
// learns from the status that one failed.
int RunStandardInput(const TToolOptions& options) {
    const bool interactive = IsTerminal(0);
    TLineReader reader(interactive, interactive && !options.NoHistory ? HistoryFilePath() : std::string());
    TSession session(options);
    bool anyFailed = false;
    std::string line;
    TReadResult read = TReadResult::End;
    while (!session.Ended() && std::cout) {
        if (interactive) reader.SetWords(session.Words());
        read = reader.ReadLine(line);
        if (read == TReadResult::End || read == TReadResult::Failed) break;
        anyFailed = session.RunLine(read, line, interactive) || anyFailed;
    }
    if (read == TReadResult::Failed) {
        ReportMessage(std::string("cannot read standard input: ") + std::strerror(reader.ReadError()));
        return kExitFailed;
    }
    return anyFailed && !interactive ? kExitFailed : 0;
}

int Run(const TToolOptions& options) {
    switch (options.Action) {
        case TToolAction::ShowHelp: std::cout << kHelpText; return 0;
        case TToolAction::ShowVersion: std::cout << VersionText(); return 0;
        case TToolAction::ShowFunctions: std::cout << FunctionList(); return 0;
        case TToolAction::Evaluate: break;
    }
    if (ReportParameterWarnings(options)) return kExitUsage;
    if (options.Table) return RunTable(options);
    if (!options.Expressions.empty()) return RunExpressions(options);
    return RunStandardInput(options);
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
        ReportMessage(error.what());
        std::cerr << "Try 'exprcalc --help' for more information.\n";
        return kExitUsage;
    } catch (const std::exception& error) {
        ReportMessage(error.what());
        return kExitFailed;
    }
}
