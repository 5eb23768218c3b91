#include "uTableRun.h"

#include <functional>
#include <iostream>

#include "uNumberText.h"
#include "uPlot.h"

namespace {

using TRowSink = std::function<void(double x, const TOutcome& outcome)>;

// Evaluates every row of the range; each outcome goes to the sink, each failure to standard error as well.
bool EvaluateRows(const TToolOptions& options, const TEvaluationSettings& settings, const TRowSink& sink) {
    const TRange& range = *options.Table;
    const std::string& expression = options.Expressions.front();
    TExpressionRunner runner(expression, settings);
    bool anyFailed = false;
    for (std::size_t row = 0; row < range.Rows; ++row) {
        const TParamSetting point{range.Name, range.ValueAt(row)};
        const TOutcome outcome = runner.Run(&point);
        if (outcome.Failed()) {
            anyFailed = true;
            ReportFailure(outcome, expression);
        }
        sink(point.Value, outcome);
    }
    return anyFailed;
}

// A name holding a comma, a quote or a line break is quoted, so the header stays two CSV fields.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

bool PrintCsv(const TToolOptions& options, const TEvaluationSettings& settings) {
    std::cout << CsvField(options.Table->Name) << ",result\n";
    return EvaluateRows(options, settings, [&](double x, const TOutcome& outcome) {
        // A failed row keeps its place with an empty result, which plotting tools read as a gap.
        std::cout << FormatNumber(x) << ',' << (outcome.Failed() ? "" : FormatOutcome(outcome, settings.AsBool))
                  << '\n';
    });
}

bool PrintPlot(const TToolOptions& options, const TEvaluationSettings& settings) {
    std::vector<TPlotPoint> points;
    const bool anyFailed = EvaluateRows(options, settings, [&](double x, const TOutcome& outcome) {
        if (!outcome.Failed()) points.push_back({x, outcome.Value});
    });
    for (const std::string& line : DrawPlot(*options.Table, points)) std::cout << line << '\n';
    return anyFailed;
}

}  // namespace

int RunTable(const TToolOptions& options, const TEvaluationSettings& settings) {
    const bool anyFailed = options.Plot ? PrintPlot(options, settings) : PrintCsv(options, settings);
    return anyFailed ? 1 : 0;
}
