// A text chart of a table, for a quick look in the terminal.
#ifndef EXPRCALC_TOOLS_UPLOT_H
#define EXPRCALC_TOOLS_UPLOT_H

#include <string>
#include <vector>

#include "uRange.h"

struct TPlotPoint {
    double X;
    double Y;
};

inline constexpr int kPlotWidth = 72;
inline constexpr int kPlotHeight = 20;

// The chart's lines: kPlotHeight rows of the plot area, labelled on the left at round values (1, 2 or 5 times a
// power of ten) and crossed by a line of '-' at 0 where 0 lies inside, then the x axis, then a line with FROM,
// NAME and TO under it. Points whose Y is not finite (a failed row is given as NaN) are left out, and a last
// line counts them; with none left to draw, a line says so.
std::vector<std::string> DrawPlot(const TRange& range, const std::vector<TPlotPoint>& points);

#endif
