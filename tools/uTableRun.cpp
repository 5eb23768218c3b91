#include "uTableRun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

#include "uMessages.h"
#include "uNumberText.h"
#include "uPlot.h"
#include "uRemarks.h"

namespace {

using TRowSink = std::function<void(double x, const TOutcome& outcome)>;

// The rows that share one message (a failure's, or a note's kind): how many, and the first of them.
struct TRowCount {
    std::string Message;
    int32_t Kind = 0;
    std::size_t Rows = 0;
    double FirstX = 0;
    TTextPlace Place;
};

// One line per distinct message or kind, in the order they first came, so that a million rows make one line.
class TRowTally {
public:
    // Counts a row under message (a failure, kind 0) or under the kind of a note.
    void Add(const std::string& message, int32_t kind, double x, TTextPlace place = {}) {
        for (TRowCount& count : FCounts)
            if (count.Kind == kind && (kind != 0 || count.Message == message)) {
                ++count.Rows;
                return;
            }
        FCounts.push_back({message, kind, 1, x, place});
    }
    bool Any() const { return !FCounts.empty(); }
    std::vector<TRowCount>& Counts() { return FCounts; }

    // "1 row failed, at x=0: MESSAGE" or, for notes, "3 rows, the first at x=0: TEXT", each with its place.
    void Report(const std::string& name, const std::string& expression, bool notes) const {
        for (const TRowCount& count : FCounts) {
            const std::string rows = std::to_string(count.Rows) + (count.Rows == 1 ? " row" : " rows") +
                                     (notes ? "" : " failed") + (count.Rows == 1 ? ", at " : ", the first at ");
            ReportAt(rows + name + "=" + FormatNumber(count.FirstX) + ": " + count.Message, expression, count.Place,
                     notes);
        }
    }

private:
    std::vector<TRowCount> FCounts;
};

// Rows evaluated per CalculateRows call: few enough that the buffers stay small and the output goes out as it comes.
constexpr std::size_t kRowsPerCall = 4096;

// Evaluates every row of the range through CalculateRows; each outcome goes to the sink. The failures are reported
// after the last row.
bool EvaluateRows(const TToolOptions& options, TExpressionRunner& runner, const TRowSink& sink) {
    const TRange& range = *options.Table;
    TRowTally failures;
    std::vector<double> values;
    std::vector<TOutcome> outcomes;
    for (std::size_t first = 0; first < range.Rows && std::cout; first += kRowsPerCall) {
        values.resize(std::min(kRowsPerCall, range.Rows - first));
        for (std::size_t row = 0; row < values.size(); ++row) values[row] = range.ValueAt(first + row);
        runner.RunRows(values.data(), values.size(), outcomes);
        for (std::size_t row = 0; row < values.size() && std::cout; ++row) {
            if (outcomes[row].Failed()) failures.Add(outcomes[row].Error, 0, values[row]);
            sink(values[row], outcomes[row]);
        }
    }
    // Each failure at the place where its first row failed, which that row alone tells again.
    for (TRowCount& count : failures.Counts()) count.Place = runner.ExplainRow(count.FirstX).Place;
    failures.Report(range.Name, options.Expressions.front(), false);
    return failures.Any();
}

// A name holding a comma, a quote or a line break is quoted, so the header stays two CSV fields.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

bool PrintCsv(const TToolOptions& options, const TEvaluationSettings& settings, TExpressionRunner& runner) {
    std::cout << CsvField(options.Table->Name) << ",result\n";
    return EvaluateRows(options, runner, [&](double x, const TOutcome& outcome) {
        // A failed row keeps its place with an empty result, which plotting tools read as a gap.
        std::cout << FormatNumber(x, settings.Form) << ',' << (outcome.Failed() ? "" : FormatOutcome(outcome, settings))
                  << '\n';
    });
}

bool PrintPlot(const TToolOptions& options, TExpressionRunner& runner) {
    std::vector<TPlotPoint> points;
    const bool anyFailed = EvaluateRows(options, runner, [&](double x, const TOutcome& outcome) {
        points.push_back({x, outcome.Failed() ? NAN : outcome.Value});  // a failed row is left out like a NaN
    });
    for (const std::string& line : DrawPlot(*options.Table, points)) std::cout << line << '\n';
    return anyFailed;
}

// The notes of every row, by kind: each row through Explain, which gives the values of CalculateRows too.
TRowTally NoteTally(const TRange& range, TExpressionRunner& runner, const std::vector<TRemark>& findings) {
    TRowTally tally;
    for (std::size_t row = 0; row < range.Rows; ++row) {
        const double x = range.ValueAt(row);
        std::vector<int32_t> kinds;  // a row counts once for each kind, however often it applied there
        for (const TRemark& note : NewNotes(runner.ExplainRow(x).Notes, findings)) {
            if (std::find(kinds.begin(), kinds.end(), note.Kind) != kinds.end()) continue;
            kinds.push_back(note.Kind);
            tally.Add(note.Text, note.Kind, x, note.Place);
        }
    }
    return tally;
}

}  // namespace

int RunTable(const TToolOptions& options) {
    const TEvaluationSettings settings = SettingsFrom(options);
    const std::string& expression = options.Expressions.front();
    const TRange& range = *options.Table;
    const TParamSetting leading{range.Name, range.ValueAt(0)};
    TExpressionRunner runner(expression, settings, &leading);
    const std::vector<TRemark> findings = runner.Findings();
    if (ReportFindings(expression, findings, settings)) return 1;
    const bool showNotes = !settings.Quiet || settings.Strict;
    const TRowTally notes = showNotes ? NoteTally(range, runner, findings) : TRowTally();
    if (settings.Strict && notes.Any()) {
        notes.Report(range.Name, expression, false);
        return 1;
    }
    const bool anyFailed = options.Plot ? PrintPlot(options, runner) : PrintCsv(options, settings, runner);
    notes.Report(range.Name, expression, true);
    return anyFailed ? 1 : 0;
}
