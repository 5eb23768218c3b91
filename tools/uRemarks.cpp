/*
 * Prints remarks on an expression as warnings, or as errors when the settings are strict, and
 * returns true only in the strict case with something reported; notes that a finding already
 * covers are dropped first.
 */
#include "uRemarks.h"

#include <algorithm>

#include "uCalcIntf.h"

namespace {

bool ReportAll(std::string_view expression, const std::vector<TRemark>& remarks, const TEvaluationSettings& settings) {
    // Strict outweighs Quiet, because a run that fails over a remark has to print it.
    if (settings.Quiet && !settings.Strict) return false;
    for (const TRemark& remark : remarks) ReportAt(remark.Text, expression, remark.Place, !settings.Strict);
    return settings.Strict && !remarks.empty();
}

}  // namespace

std::vector<TRemark> NewNotes(const std::vector<TRemark>& notes, const std::vector<TRemark>& findings) {
    // The note on the value count is dropped only beside a finding of it; alone it stays.
    const bool countFound = std::any_of(findings.begin(), findings.end(),
                                        [](const TRemark& f) { return f.Kind == CALC_FINDING_VALUE_COUNT; });
    std::vector<TRemark> shown;
    for (const TRemark& note : notes)
        if (!(countFound && note.Kind == CALC_NOTE_VALUE_COUNT)) shown.push_back(note);
    return shown;
}

bool ReportFindings(std::string_view expression, const std::vector<TRemark>& findings,
                    const TEvaluationSettings& settings) {
    return ReportAll(expression, findings, settings);
}

bool ReportNotes(std::string_view expression, const std::vector<TRemark>& notes, const std::vector<TRemark>& findings,
                 const TEvaluationSettings& settings) {
    return ReportAll(expression, NewNotes(notes, findings), settings);
}
