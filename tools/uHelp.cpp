/*
 * Supplies the texts that explain the tool: the version line, the short summary for the prompt and
 * the full usage text. The two help texts are constants joined at compile time, while the version
 * line asks a live calculator for the library's number. The tool's own number comes from the
 * build, so the two halves of that line have separate sources and can differ.
 */
#include "uHelp.h"

#include "uCalcHost.h"

// Set by the build from the project's version, which is the library's.
#ifndef EXPRCALC_VERSION
#error "EXPRCALC_VERSION must be defined by the build"
#endif

std::string VersionText() {
    // This text stands unless the query below succeeds, so a library without the diagnostics
    // interface still gives a complete version line instead of an error.
    std::string library = "unknown (no ICalculatorDiagnostics)";
    // The calculator exists only to be asked for its version; no parameter or expression is given
    // to it. Its smart pointer keeps it alive until the function returns, beyond the last use of
    // the diagnostics interface.
    const exprcalc::CalcPtr calculator = exprcalc::NewCalculator(&CalcIntf);
    void* found = nullptr;
    // Both the status and the pointer are checked before the cast, since the interface is
    // optional. The result arrives as a void pointer, so the interface id asked for here and the
    // type in the cast below must name the same interface.
    if (calculator->QueryInterface(IID_ICalculatorDiagnostics, &found) == CALC_S_OK && found != nullptr) {
        auto* diagnostics = static_cast<ICalculatorDiagnostics*>(found);
        // Starting from 0 keeps the printed text defined even for a part that GetVersion leaves
        // unwritten.
        uint32_t major = 0, minor = 0, patch = 0, build = 0;
        diagnostics->GetVersion(&major, &minor, &patch, &build);
        // A successful QueryInterface hands over a counted reference, which a raw pointer does not
        // give back by itself. The four numbers are already copied into locals, so the text can be
        // built after the release.
        diagnostics->Release();
        library = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + "." +
                  std::to_string(build);
    }
    // The adjacent literals are joined by the compiler before any + is applied, so
    // EXPRCALC_VERSION has to be a quoted string, not a bare number. The first + then has a
    // std::string on its right, which makes the whole expression a std::string.
    return "exprcalc " EXPRCALC_VERSION ", library " + library + "\n";
}

// The text begins right after the opening parenthesis and ends with a newline, so it prints
// without a blank line before it and needs none added after. It contains percent signs, so it must
// be written out as plain data and never passed as a printf format. The Sqr 3 example also closes
// the text of FunctionList; a change to how functions take their operand has to reach both.
const char* const kPromptHelpText = R"help(Numbers: 12, 0.5, .5 (no exponent form: 0.00000001, not 1e-8). Spaces are removed: "1 000" is 1000.
Operators: ^ (binds tightest, from the left), * / %, + -, < > <= >= = <>, not, and, or.
There is no unary minus: write 0-3. % is the remainder of the operands rounded to integers.
Functions take the operand after them: Sqr 3 is 9 (the square), Sqt 9 is 3 (the root),
Max(2,7) is 7; names ignore letter case. exprcalc --functions lists every operator.
Names: PI, INF, the -p ones, ans (the last result), and NAME := EXPR gives one for later lines.
Commands: help, quit, exit (or Ctrl-D). Lines that begin with # are comments. Tab completes.
)help";

// The delimiter word is needed because examples such as "sqrt(16)" contain a parenthesis followed
// by a quote, which would end a raw string without one. Backslashes stay as typed, so the printf
// example shows \n and the escape form shows \xNN. The literal is closed and reopened around
// EXPRCALC_VERSION because a macro is not expanded inside a string. Several statements here mirror
// code elsewhere and must change with it: INF and PI coming first follows kDefaultParams and
// CalculatorWith, and --exponent selects TNumberForm::Compact in SettingsFrom.
const char* const kHelpText = R"help(Usage: exprcalc [options] [--] EXPR...
       exprcalc [options]            (expressions from standard input, one a line)

Evaluates each expression with the ExprCalc library and prints one result a line: the shortest
digits that read back to the same double, written out in plain decimal at every magnitude
(100000, 0.0001, 0.00000001), and "inf", "-inf", "nan" for the special values. The language has
no exponent form, so any result can be pasted into the next expression.
Without EXPR, each line of standard input is an expression; blank lines and lines that begin
with '#' are skipped. "ans" is the last result (0 before the first; a -p ans= hides it), and
"NAME := EXPR" prints the value of EXPR and gives it to NAME for the lines after (":=" is the
tool's, not the language's; a name of -p, PI and INF cannot be changed). On a terminal there is
a prompt: Ctrl-C drops the line being typed, Tab completes names, "help" shows a summary of the
language, "quit", "exit" or Ctrl-D end the session, and the line history is kept in
$XDG_STATE_HOME/exprcalc/history (else in ~/.local/state/exprcalc/history), the last 1000 lines.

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
        result where the evaluation failed; each message is reported once, with the number
        of rows that failed with it). At most a million rows.
          exprcalc --table x=0:1:0.25 "x^2"                                x,result / 0,0 / ...
  --plot
        With --table: draws the table as a text chart (72 x 20) instead of printing CSV,
        with the y axis labelled at round values, a line of '-' at 0, and a count of the
        rows left out (failed or not finite).
          exprcalc --table x=0:6.3:0.1 --plot "Sin(x)"
  --strict
        Makes every warning an error: an expression with a finding or a note fails without a
        result (status 1), and a warned parameter stops the tool before any evaluation (status 2).
          exprcalc --strict -p cost=4 "cost*2"                 (fails: "cost" holds "Cos")
  --no-history
        At the prompt, neither reads nor writes the history file.
          exprcalc --no-history
  --keep-lines
        One output line per expression and per input line: an empty one where a line failed,
        is blank or is a comment, so that the results line up with the input.
          printf '1+1\n2*-3\n4\n' | exprcalc --keep-lines                   2 /  / 4
  --exponent
        Writes results in the compact form: plain decimal from 1e-7 up to 1e21, exponent form
        beyond (1e+21, 1e-08), which the language cannot read back.
          exprcalc --exponent "1/100000000"                                1e-08
  -q, --quiet
        Shows no warnings (failures are still reported).
          exprcalc -q "sqrt(16)"                                           256
  --functions
        Lists every operator and function of the language with its rank, arity and meaning.
          exprcalc --functions                                             ^  20  2 / ...
  -h, --help
        Shows this text.
          exprcalc --help
  --version
        Prints the library's version.
          exprcalc --version                                               exprcalc )help" EXPRCALC_VERSION R"help(
  --
        Ends the options: what follows is an expression even if it starts with '-' (an
        argument of '-' and a digit, a point or '(' is one anyway).
          exprcalc -- "-x"                      (fails: there is no unary minus, write 0-x)

What the library says of an expression goes to standard error, each as a line and then the
expression and '^~~~' under its place (a long expression cut around the place):
  exprcalc: warning: MESSAGE    a finding of the text (a name no parameter holds, two values
                                where one was meant, "sqrt" read as "Sqr" and "t", a byte from
                                0x80 up read as an operator's code, ...) or a note of the
                                evaluation (the divisor guard, the zero snap, an operand rounded)
  exprcalc: MESSAGE             a failure, at the operator, function, number or parenthesis
                                whose step failed
A -p or --table name that no expression can reach (hidden by an earlier parameter such as PI or
INF, or read as other names: "cost" is "Cos" and "t") gives a warning before any evaluation. The
result still prints and the exit status stays as it is, unless --strict is given; -q shows none.

Exit status: 0 when every expression evaluated (and at the end of a session at the prompt), 1 when
any failed (each failure is reported, with its control bytes and bytes from 0x80 up escaped
as \xNN, and the tool goes on with the next one; a line of standard input with a
NUL byte or of more than 16 MiB fails as well), when standard input cannot be read or when the
results could not be written, 2 for
a usage error: an unknown option, a malformed -p value, or a --table range whose step is 0 or
points away from TO, or that has more than a million rows.

The language (operators, functions, numbers, parameters, messages, quirks, and what differs from
other calculators) is described in docs/language.md, installed with the tool, and "man exprcalc".
)help";
