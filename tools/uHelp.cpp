#include "uHelp.h"

// Set by the build from the project's version, which is the library's.
#ifndef EXPRCALC_VERSION
#error "EXPRCALC_VERSION must be defined by the build"
#endif

const char* const kVersionText = "exprcalc " EXPRCALC_VERSION "\n";

const char* const kHelpText = R"help(Usage: exprcalc [options] [--] EXPR...
       exprcalc [options]            (expressions from standard input, one a line)

Evaluates each expression with the ExprCalc library and prints one result a line, in the
shortest form that reads back to the same double ("inf", "-inf", "nan" for the special values).
Without EXPR, each line of standard input is an expression; blank lines are skipped. On a
terminal there is a prompt and a line history; end the session with Ctrl-D.

Options:
  -p NAME=VALUE, --param NAME=VALUE
        Adds a parameter (repeatable). The first of equal names wins, and "INF" and "PI"
        come first unless --no-defaults is given.
          exprcalc -p rate=2 -p hours=7.5 "rate*hours"                     15
  --no-defaults
        Starts from an empty parameter list: no "INF" and no "PI".
          exprcalc --no-defaults -p PI=3 "PI*2"                            6
  --bool
        Prints the result as a truth value, true or false.
          exprcalc --bool "2>1 and 3>4"                                    false
  --table NAME=FROM:TO:STEP
        Evaluates the one expression for NAME = FROM, FROM+STEP, ... up to TO and prints
        CSV: a header line "NAME,result", then one "value,result" line per row (an empty
        result where the evaluation failed). At most a million rows.
          exprcalc --table x=0:1:0.25 "x^2"                                x,result / 0,0 / ...
  --plot
        With --table: draws the table as a text chart (72 x 20) instead of printing CSV.
          exprcalc --table x=0:6.3:0.1 --plot "Sin(x)"
  -h, --help
        Shows this text.
          exprcalc --help
  --version
        Prints the library's version.
          exprcalc --version                                               exprcalc )help" EXPRCALC_VERSION R"help(
  --
        Ends the options: what follows is an expression even if it starts with '-'.
          exprcalc -- "-3"                      (fails: there is no unary minus, write 0-3)

Exit status: 0 when every expression evaluated, 1 when any failed (each failure prints
"exprcalc: error: MESSAGE: EXPR" to standard error, and the tool goes on with the next one),
2 for a usage error: an unknown option, a malformed -p value, or a --table range whose step
is 0 or points away from TO, or that has more than a million rows.

The language (operators, functions, numbers, parameters, messages, quirks) is described in
docs/language.md of the ExprCalc sources.
)help";
