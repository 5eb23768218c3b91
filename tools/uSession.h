// A run of expressions, from the command line or from standard input, one a line: each evaluated and printed,
// the last result kept as "ans", names given to values with ":=", comment lines, and at the prompt the commands.
#ifndef EXPRCALC_TOOLS_USESSION_H
#define EXPRCALC_TOOLS_USESSION_H

#include <cstddef>
#include <string>
#include <vector>

#include "uEvaluation.h"
#include "uLineReader.h"
#include "uToolOptions.h"

// The parameter the tool keeps for the last result.
inline constexpr const char* kLastResultName = "ans";

class TSession {
public:
    explicit TSession(const TToolOptions& options);

    // One expression (or NAME := EXPR) of the command line; true when it failed.
    bool RunArgument(const std::string& text);
    // One line of standard input as the reader gave it; true when it failed. At the prompt (interactive) a
    // command may end the session: Ended then tells.
    bool RunLine(TReadResult read, const std::string& line, bool interactive);
    bool Ended() const { return FEnded; }

    // The words that Tab completes: the operators' names, the parameters' and the commands.
    std::vector<std::string> Words() const;

private:
    bool RunText(const std::string& text);
    bool Evaluate(const std::string& expression);
    // whole is the line NAME := EXPR, as the messages show it.
    bool Define(const std::string& whole, const std::string& name, const std::string& expression);
    void KeepResult(double value);
    // With --keep-lines, a line that gives no result still gives its line.
    void KeepPlace();

    TEvaluationSettings FSettings;  // Params: the -p ones, then the names given with :=, then ans
    std::size_t FGivenParams;       // how many of FSettings.Params come from -p
    bool FKeepLines;
    bool FEnded = false;
};

#endif
