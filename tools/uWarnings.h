// Warnings for silent wrong answers: an expression or a parameter that the language reads other than its writer
// most likely meant, although nothing fails.
#ifndef EXPRCALC_TOOLS_UWARNINGS_H
#define EXPRCALC_TOOLS_UWARNINGS_H

#include <string>
#include <string_view>
#include <vector>

#include "uEvaluation.h"
#include "uToolOptions.h"

// What the text of an expression alone shows: bytes from 0x80 up, which are operator codes or name characters,
// never the UTF-8 text (x, a typographic minus) that they most often come from.
std::vector<std::string> ExpressionWarnings(std::string_view expression);

// The names that the expression reads and no parameter holds, which it skips without a failure ('sqrt(16)' is
// Sqr of 16 and the name 't'; 'e' gives 0): one warning naming them.
std::vector<std::string> UnknownNameWarnings(const std::vector<std::string>& unknownNames);

// The -p and --table names that no expression can reach, each with the reason: a name of an earlier parameter
// (INF and PI included, unless --no-defaults), a space, an operator character, code or name inside it, or a
// name that reads as a number.
std::vector<std::string> ParameterWarnings(const TToolOptions& options);

// Reports the expression's warnings, of its text and of its unknown names; with Strict they are failures, and then
// the result is true: the expression must not be evaluated. Quiet reports no warnings.
bool ReportExpressionWarnings(std::string_view expression, const std::vector<std::string>& unknownNames,
                              const TEvaluationSettings& settings);

// Reports the parameters' warnings (none with --quiet); with --strict they are errors of the command line, and
// then the result is true.
bool ReportParameterWarnings(const TToolOptions& options);

#endif
