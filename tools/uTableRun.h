// --table: one expression over a range of one parameter, as CSV or as a chart.
#ifndef EXPRCALC_TOOLS_UTABLERUN_H
#define EXPRCALC_TOOLS_UTABLERUN_H

#include "uEvaluation.h"
#include "uToolOptions.h"

// Prints the table of options.Expressions[0] over *options.Table; the exit status: 1 if any row failed, else 0.
int RunTable(const TToolOptions& options);

#endif
