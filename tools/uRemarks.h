// What the library says of an expression, shown where it applies: the findings of its text and the notes of its
// evaluation, each a warning with the expression and the marks of its place (a failure with --strict).
#ifndef EXPRCALC_TOOLS_UREMARKS_H
#define EXPRCALC_TOOLS_UREMARKS_H

#include <string_view>
#include <vector>

#include "uEvaluation.h"

// Reports the findings (none with --quiet); with --strict they are failures, and then the result is true: the
// expression must not be evaluated.
bool ReportFindings(std::string_view expression, const std::vector<TRemark>& findings,
                    const TEvaluationSettings& settings);

// Reports the notes of an evaluation likewise, but for the one that says again what a finding said (the count of
// values); with --strict the result is true when any was reported: the result must not be printed.
bool ReportNotes(std::string_view expression, const std::vector<TRemark>& notes, const std::vector<TRemark>& findings,
                 const TEvaluationSettings& settings);

// The notes worth showing: those that no finding says already.
std::vector<TRemark> NewNotes(const std::vector<TRemark>& notes, const std::vector<TRemark>& findings);

#endif
