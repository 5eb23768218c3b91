// Warnings of the command line: a -p or --table name that no expression can reach, as the library reads names.
#ifndef EXPRCALC_TOOLS_UPARAMETERWARNINGS_H
#define EXPRCALC_TOOLS_UPARAMETERWARNINGS_H

#include <string>
#include <vector>

#include "uToolOptions.h"

// The -p and --table names that no expression can reach, each with the reason: an expression that names it reads
// other names (a space, an operator inside it, a number), or finds an earlier entry of the same name (INF and PI
// included, unless --no-defaults).
std::vector<std::string> ParameterWarnings(const TToolOptions& options);

// Reports the parameters' warnings (none with --quiet); with --strict they are errors of the command line, and
// then the result is true.
bool ReportParameterWarnings(const TToolOptions& options);

#endif
