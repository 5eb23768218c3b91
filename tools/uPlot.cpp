#include "uPlot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "uNumberText.h"

namespace {

// About this many steps between the labelled rows of the y axis: a label every four or five rows.
constexpr int kYTicks = 4;

struct TSpan {
    double Low;
    double High;
};

// Half the distance from Low to High: finite for any two finite ends, where the distance itself may overflow
// (from -1e308 to 1e308), so that every scale is computed from it.
double HalfWidth(TSpan span) { return span.High / 2 - span.Low / 2; }

// The interval a point's coordinate is scaled from; a flat one is widened so the points sit mid-height, as far
// as the double range goes.
TSpan ValueSpan(const std::vector<TPlotPoint>& points) {
    TSpan span{INFINITY, -INFINITY};
    for (const TPlotPoint& p : points) {
        span.Low = std::min(span.Low, p.Y);
        span.High = std::max(span.High, p.Y);
    }
    if (span.Low == span.High) {
        const double margin = span.Low != 0 ? std::fabs(span.Low) / 2 : 1;
        constexpr double kLargest = std::numeric_limits<double>::max();
        span = {std::max(span.Low - margin, -kLargest), std::min(span.High + margin, kLargest)};
    }
    return span;
}

// A step of 1, 2 or 5 times a power of ten that cuts the span into about kYTicks parts.
double RoundStep(TSpan span) {
    const double raw = HalfWidth(span) / kYTicks * 2;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * power) return factor * power;
    return 10 * power;
}

// The span widened to whole steps, so that the labelled rows are round values; kept as it is where widening
// would overflow or the step is too fine to count.
TSpan RoundSpan(TSpan span, double step) {
    const TSpan rounded{std::floor(span.Low / step) * step, std::ceil(span.High / step) * step};
    if (!std::isfinite(rounded.Low) || !std::isfinite(rounded.High) || !std::isfinite(step) || step <= 0) return span;
    if (!(HalfWidth(rounded) / step * 2 <= 4 * kYTicks)) return span;
    return rounded;
}

// Position of value within span on a scale of cells cells, 0 at span.Low.
int Cell(double value, TSpan span, int cells) {
    if (span.High == span.Low) return 0;
    const double scaled = std::round((value / 2 - span.Low / 2) / HalfWidth(span) * (cells - 1));
    if (!(scaled > 0)) return 0;  // NaN included: it is never converted to an integer
    return static_cast<int>(std::min(scaled, static_cast<double>(cells - 1)));
}

std::string PadLeft(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// "FROM      NAME      TO" across the width of the plot area.
std::string XAxisLabels(const TRange& range) {
    std::string line(kPlotWidth, ' ');
    const std::string from = FormatAxisLabel(range.From);
    const std::string to = FormatAxisLabel(range.To);
    if (range.Name.size() < kPlotWidth) line.replace((kPlotWidth - range.Name.size()) / 2, range.Name.size(), range.Name);
    line.replace(0, from.size(), from);
    line.replace(kPlotWidth - to.size(), to.size(), to);
    return line;
}

// The label of each row: the round values at their rows, empty elsewhere.
std::vector<std::string> RowLabels(TSpan span, double step) {
    std::vector<std::string> labels(kPlotHeight);
    const double count = HalfWidth(span) / step * 2;
    if (!(count <= 4 * kYTicks)) return labels;
    const int steps = static_cast<int>(std::lround(count));
    for (int k = 0; k <= steps; ++k) {
        const double value = k == steps ? span.High : span.Low + k * step;
        std::string& label = labels[kPlotHeight - 1 - Cell(value, span, kPlotHeight)];
        if (label.empty()) label = FormatAxisLabel(std::fabs(value) < step / 2 ? 0.0 : value);
    }
    return labels;
}

std::size_t Widest(const std::vector<std::string>& texts) {
    std::size_t widest = 0;
    for (const std::string& text : texts) widest = std::max(widest, text.size());
    return widest;
}

}  // namespace

std::vector<std::string> DrawPlot(const TRange& range, const std::vector<TPlotPoint>& allPoints) {
    std::vector<TPlotPoint> points;
    std::copy_if(allPoints.begin(), allPoints.end(), std::back_inserter(points),
                 [](const TPlotPoint& p) { return std::isfinite(p.Y); });
    const std::size_t leftOut = allPoints.size() - points.size();
    std::string leftOutNote = "(";
    leftOutNote.append(std::to_string(leftOut)).append(leftOut == 1 ? " point" : " points");
    leftOutNote.append(" left out: failed or not finite)");
    if (points.empty()) return {"(no finite result to plot)"};

    const TSpan found = ValueSpan(points);
    const double step = RoundStep(found);
    const TSpan ySpan = RoundSpan(found, step);
    const TSpan xSpan{range.From, range.To};
    std::vector<std::string> grid(kPlotHeight, std::string(kPlotWidth, ' '));
    if (ySpan.Low < 0 && ySpan.High > 0) grid[kPlotHeight - 1 - Cell(0, ySpan, kPlotHeight)].assign(kPlotWidth, '-');
    for (const TPlotPoint& p : points)
        grid[kPlotHeight - 1 - Cell(p.Y, ySpan, kPlotHeight)][Cell(p.X, xSpan, kPlotWidth)] = '*';

    const std::vector<std::string> labels = RowLabels(ySpan, step);
    const std::size_t margin = Widest(labels);
    std::vector<std::string> lines;
    for (int row = 0; row < kPlotHeight; ++row) lines.push_back(PadLeft(labels[row], margin) + " |" + grid[row]);
    lines.push_back(std::string(margin + 1, ' ') + '+' + std::string(kPlotWidth, '-'));
    lines.push_back(std::string(margin + 2, ' ') + XAxisLabels(range));
    if (leftOut > 0) lines.push_back(leftOutNote);
    return lines;
}
