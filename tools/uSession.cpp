/*
 * Evaluates one text after another and prints each value, carrying state between them in
 * FSettings.Params, whose last entry holds the latest result. Arguments go straight to RunText,
 * while input lines first pass RunLine, which settles unusable lines, blanks, comments and prompt
 * commands. RunText picks Evaluate or Define, and Define itself goes through Evaluate, so a
 * definition also prints its value and becomes the latest result. A true result means failure at
 * every level.
 */
#include "uSession.h"

#include <cctype>
#include <iostream>

#include "uHelp.h"
#include "uMessages.h"
#include "uCalcOperators.h"
#include "uAsciiCase.h"
#include "uCalcDefaults.h"
#include "uRemarks.h"

namespace {

constexpr std::string_view kDefineMark = ":=";
constexpr std::string_view kBlanks = " \t";

// Once a first character is found the search from the end succeeds too: two blanks, x and a blank
// give 2 - 2 + 1, one character.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

bool IsBlank(const std::string& line) { return line.find_first_not_of(kBlanks) == std::string::npos; }

// A line whose first character other than a blank is '#'.
bool IsComment(const std::string& line) {
    const auto first = line.find_first_not_of(kBlanks);
    return first != std::string::npos && line[first] == '#';
}

bool IsWord(const std::string& line, std::string_view word) { return SameTextIgnoringCase(Trimmed(line), word); }

}  // namespace

// FGivenParams counts options.Params, so the entry added below is not among the -p ones.
TSession::TSession(const TToolOptions& options)
    : FSettings(SettingsFrom(options)),
      FGivenParams(options.Params.size()),
      FKeepLines(options.KeepLines) {
    FSettings.Params.push_back({kLastResultName, 0});  // after -p, so that a -p ans= hides it
}

bool TSession::RunArgument(const std::string& text) { return RunText(text); }

bool TSession::RunLine(TReadResult read, const std::string& line, bool interactive) {
    if (read == TReadResult::TooLong) {
        ReportMessage("a line of more than " + std::to_string(kMaxLineBytes) + " bytes is not read; it fails");
        KeepPlace();
        return true;
    }
    // Tested before comments, so a comment line with a NUL fails too.
    if (line.find('\0') != std::string::npos) {
        ReportFailure("the line holds a NUL byte, which would end the expression there", line);
        KeepPlace();
        return true;
    }
    if (IsBlank(line) || IsComment(line)) {
        KeepPlace();
        return false;
    }
    // Away from the prompt these words are read as expressions.
    if (interactive && (IsWord(line, "quit") || IsWord(line, "exit"))) {
        FEnded = true;
        return false;
    }
    if (interactive && IsWord(line, "help")) {
        std::cout << kPromptHelpText;
        return false;
    }
    return RunText(line);
}

// Splits at the first mark only: "x := 2+3" gives x and 2+3. Evaluate and Define leave KeepPlace
// to this method, so a failed text gives one empty line.
bool TSession::RunText(const std::string& text) {
    const auto mark = text.find(kDefineMark);
    const bool failed = mark == std::string::npos
                            ? Evaluate(text)
                            : Define(text, Trimmed(std::string_view(text).substr(0, mark)),
                                     Trimmed(std::string_view(text).substr(mark + kDefineMark.size())));
    if (failed) KeepPlace();
    return failed;
}

bool TSession::Evaluate(const std::string& expression) {
    TExpressionRunner runner(expression, FSettings);
    const std::vector<TRemark> findings = runner.Findings();
    if (ReportFindings(expression, findings, FSettings)) return true;
    const TOutcome outcome = runner.Explain();
    if (outcome.Failed()) {
        // The result is ignored, since the evaluation has failed already.
        ReportNotes(expression, outcome.Notes, findings, FSettings);
        ReportAt(outcome.Error, expression, outcome.Place, false);
        return true;
    }
    // Strict notes stop here, before printing and KeepResult, so ans keeps its earlier value.
    if (ReportNotes(expression, outcome.Notes, findings, FSettings)) return true;
    std::cout << FormatOutcome(outcome, FSettings) << '\n';
    KeepResult(outcome.Value);
    return false;
}

// NAME := EXPR: the value of EXPR, printed, and held by NAME for the lines after (as the last -p would be).
bool TSession::Define(const std::string& whole, const std::string& name, const std::string& expression) {
    if (name.empty()) {
        ReportFailure(":= wants a name before it", whole);
        return true;
    }
    if (IsWord(name, kLastResultName)) {
        ReportFailure("ans is the last result; := gives a value another name", whole);
        return true;
    }
    // Empty when the name cannot be read as one name; a negative position means no entry holds it
    // yet.
    const std::optional<int32_t> position = PositionOfName(name, FSettings);
    if (!position) {
        ReportFailure("no expression can read \"" + name + "\" as one name", whole);
        return true;
    }
    // With 2 predefined entries and one -p, firstKept is 3: positions 0 to 2 are refused, and
    // those from 3 on can be redefined.
    const int32_t firstKept = FirstPosition(FSettings) + static_cast<int32_t>(FGivenParams);
    if (*position >= 0 && *position < firstKept) {
        const bool predefined = *position < FirstPosition(FSettings);
        const std::string held = predefined ? std::string("the predefined ") + kDefaultParams[*position].Name
                                            : "-p " + FSettings.Params[*position - FirstPosition(FSettings)].Name;
        ReportFailure(held + " cannot be changed with :=", whole);
        return true;
    }
    // Runs before the name is stored, so x := x + 1 reads the old x, and a failure leaves the name
    // as it was.
    if (Evaluate(expression)) return true;
    const double value = FSettings.Params.back().Value;  // the result just kept as ans
    // Positions count the predefined entries, which Params does not hold, hence the subtraction. A
    // new name goes in before the last entry, because KeepResult writes to back().
    if (*position >= 0) FSettings.Params[static_cast<std::size_t>(*position - FirstPosition(FSettings))].Value = value;
    else FSettings.Params.insert(FSettings.Params.end() - 1, {name, value});
    return false;
}

void TSession::KeepResult(double value) { FSettings.Params.back().Value = value; }

void TSession::KeepPlace() {
    if (FKeepLines) std::cout << '\n';
}

std::vector<std::string> TSession::Words() const {
    std::vector<std::string> words = {"help", "quit", "exit"};
    if (!FSettings.NoDefaults)
        for (const TDefaultParam& param : kDefaultParams) words.emplace_back(param.Name);
    for (const TParamSetting& param : FSettings.Params) words.push_back(param.Name);
    // Only operators that start with a letter are offered; the cast keeps isalpha defined for
    // negative char values.
    for (const TCalcOperatorInfo& row : kCalcOperators)
        if (!row.Name.empty() && std::isalpha(static_cast<unsigned char>(row.Name.front()))) words.emplace_back(row.Name);
    return words;
}
