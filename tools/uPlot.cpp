#include "uPlot.h"

#include <algorithm>
#include <cmath>

#include "uNumberText.h"

namespace {

struct TSpan {
    double Low;
    double High;
};

// The interval a point's coordinate is scaled from; a flat one is widened so the points sit mid-height.
TSpan ValueSpan(const std::vector<TPlotPoint>& points) {
    TSpan span{INFINITY, -INFINITY};
    for (const TPlotPoint& p : points) {
        span.Low = std::min(span.Low, p.Y);
        span.High = std::max(span.High, p.Y);
    }
    if (span.Low == span.High) {
        const double margin = span.Low != 0 ? std::fabs(span.Low) / 2 : 1;
        span = {span.Low - margin, span.High + margin};
    }
    return span;
}

// Position of value within span on a scale of cells cells, 0 at span.Low.
int Cell(double value, TSpan span, int cells) {
    if (span.High == span.Low) return 0;
    const double scaled = std::round((value - span.Low) / (span.High - span.Low) * (cells - 1));
    return std::clamp(static_cast<int>(scaled), 0, cells - 1);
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

}  // namespace

std::vector<std::string> DrawPlot(const TRange& range, const std::vector<TPlotPoint>& allPoints) {
    std::vector<TPlotPoint> points;
    std::copy_if(allPoints.begin(), allPoints.end(), std::back_inserter(points),
                 [](const TPlotPoint& p) { return std::isfinite(p.Y); });
    if (points.empty()) return {"(no finite result to plot)"};

    const TSpan ySpan = ValueSpan(points);
    const TSpan xSpan{range.From, range.To};
    std::vector<std::string> grid(kPlotHeight, std::string(kPlotWidth, ' '));
    for (const TPlotPoint& p : points)
        grid[kPlotHeight - 1 - Cell(p.Y, ySpan, kPlotHeight)][Cell(p.X, xSpan, kPlotWidth)] = '*';

    const std::string top = FormatAxisLabel(ySpan.High);
    const std::string bottom = FormatAxisLabel(ySpan.Low);
    const std::size_t margin = std::max(top.size(), bottom.size());
    std::vector<std::string> lines;
    for (int row = 0; row < kPlotHeight; ++row) {
        const std::string label = row == 0 ? top : row == kPlotHeight - 1 ? bottom : "";
        lines.push_back(PadLeft(label, margin) + " |" + grid[row]);
    }
    lines.push_back(std::string(margin + 1, ' ') + '+' + std::string(kPlotWidth, '-'));
    lines.push_back(std::string(margin + 2, ' ') + XAxisLabels(range));
    return lines;
}
