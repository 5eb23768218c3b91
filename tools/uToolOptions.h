// The command line of exprcalc.
#ifndef EXPRCALC_TOOLS_UTOOLOPTIONS_H
#define EXPRCALC_TOOLS_UTOOLOPTIONS_H

#include <optional>
#include <string>
#include <vector>

#include "uRange.h"
#include "uUsageError.h"

struct TParamSetting {
    std::string Name;
    double Value;
};

enum class TToolAction { Evaluate, ShowHelp, ShowVersion, ShowFunctions };

struct TToolOptions {
    TToolAction Action = TToolAction::Evaluate;
    std::vector<TParamSetting> Params;  // in command-line order; the first of equal names wins
    bool NoDefaults = false;            // start from ClearParams(false): no "INF", no "PI"
    bool AsBool = false;                // print CalculateBool as true or false
    bool Plot = false;                  // draw the table as a chart instead of CSV
    bool Strict = false;                // a warning fails its expression (or, for a parameter, the command line)
    bool NoHistory = false;             // the prompt neither reads nor writes the history file
    bool KeepLines = false;             // one output line per expression or input line, empty where none
    bool Exponent = false;              // results in the compact form: exponent form outside 1e-7 to 1e21
    bool Quiet = false;                 // no warnings
    std::optional<TRange> Table;
    std::vector<std::string> Expressions;  // none: read them from standard input
};

// Throws TUsageError for an unknown option, a missing or malformed value, or options that do not go together.
TToolOptions ParseOptions(int argc, const char* const* argv);

#endif
