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

// The chart's lines: kPlotHeight rows of the plot area, with the largest and the smallest value labelled on the
// left, then the x axis, then a line with FROM, NAME and TO under it. Points whose Y is not finite are left out;
// with none left, a single line says so.
std::vector<std::string> DrawPlot(const TRange& range, const std::vector<TPlotPoint>& points);

#endif
