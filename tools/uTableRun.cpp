#include "uTableRun.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>

#include "uMessages.h"
#include "uNumberText.h"
#include "uPlot.h"
#include "uWarnings.h"

namespace {

using TRowSink = std::function<void(double x, const TOutcome& outcome)>;

// The rows that failed with one message: how many, and the first of them.
struct TFailureCount {
    std::string Message;
    std::size_t Rows = 0;
    double FirstX = 0;
};

// One line per distinct message, in the order they first came, so that a million failing rows make one line.
class TFailureTally {
public:
    void Add(const std::string& message, double x) {
        for (TFailureCount& count : FCounts)
            if (count.Message == message) {
                ++count.Rows;
                return;
            }
        FCounts.push_back({message, 1, x});
    }
    bool Any() const { return !FCounts.empty(); }

    void Report(const std::string& name, const std::string& expression) const {
        for (const TFailureCount& count : FCounts) {
            const std::string where = count.Rows == 1 ? "1 row failed, at " : std::to_string(count.Rows) + " rows failed, the first at ";
            ReportFailure(where + name + "=" + FormatNumber(count.FirstX) + ": " + count.Message, expression);
        }
    }

private:
    std::vector<TFailureCount> FCounts;
};

// Rows evaluated per CalculateRows call: few enough that the buffers stay small and the output goes out as it comes.
constexpr std::size_t kRowsPerCall = 4096;

// Evaluates every row of the range through CalculateRows; each outcome goes to the sink. The failures are reported
// after the last row.
bool EvaluateRows(const TToolOptions& options, TExpressionRunner& runner, const TRowSink& sink) {
    const TRange& range = *options.Table;
    TFailureTally failures;
    std::vector<double> values;
    std::vector<TOutcome> outcomes;
    for (std::size_t first = 0; first < range.Rows && std::cout; first += kRowsPerCall) {
        values.resize(std::min(kRowsPerCall, range.Rows - first));
        for (std::size_t row = 0; row < values.size(); ++row) values[row] = range.ValueAt(first + row);
        runner.RunRows(values.data(), values.size(), outcomes);
        for (std::size_t row = 0; row < values.size() && std::cout; ++row) {
            if (outcomes[row].Failed()) failures.Add(outcomes[row].Error, values[row]);
            sink(values[row], outcomes[row]);
        }
    }
    failures.Report(range.Name, options.Expressions.front());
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

}  // namespace

int RunTable(const TToolOptions& options) {
    const TEvaluationSettings settings = SettingsFrom(options);
    const std::string& expression = options.Expressions.front();
    const TRange& range = *options.Table;
    const TParamSetting leading{range.Name, range.ValueAt(0)};
    TExpressionRunner runner(expression, settings, &leading);
    if (ReportExpressionWarnings(expression, runner.UnknownNames(), settings)) return 1;
    const bool anyFailed = options.Plot ? PrintPlot(options, runner) : PrintCsv(options, settings, runner);
    return anyFailed ? 1 : 0;
}
