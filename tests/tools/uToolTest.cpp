// exprcalc run as a process: what it prints, where, and with which exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "uCalcHost.h"
#include "uCalcMessages.h"
#include "uCalcOperators.h"
#include "uLanguageReference.h"
#include "uToolProcess.h"

namespace {

// The message these tests expect when an operator finds too few operands, as in "1+", or in "PI*2"
// once an unknown PI has been skipped.
constexpr const char* kStackError = kEmptyStackMessage;

// A final line break adds no empty last line, so "a\nb\n" gives two lines, and the line counts in
// the tests rely on that. A '\r' stays in its line. Empty text gives an empty vector, on which
// back() must not be called.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// A message of the tool that has no place in an expression.
std::string ErrorLine(const std::string& message, const std::string& expression) {
    return "exprcalc: " + message + ": " + expression + "\n";
}

std::string WarningLine(const std::string& message) { return "exprcalc: warning: " + message + "\n"; }

// A text as the tool shows it: control bytes, bytes from 0x80 up and backslashes escaped.
std::string Shown(const std::string& text) {
    std::string shown;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
        shown += c == '\\' ? std::string("\\\\") : c == '\t' ? std::string("\\t") : c == '\n' ? std::string("\\n")
                 : byte < 0x20 || byte >= 0x7F ? std::string(escaped) : std::string(1, c);
    }
    return shown;
}

// "exprcalc: [warning: ]MESSAGE", the expression, and '^' and '~' under the place: how the tool shows what has a
// place in a short expression.
std::string Placed(const std::string& message, const std::string& expression, std::size_t start, std::size_t length,
                   bool warning = true) {
    const std::size_t before = Shown(expression.substr(0, start)).size();
    const std::size_t marked = Shown(expression.substr(start, length)).size();
    return "exprcalc: " + std::string(warning ? "warning: " : "") + message + "\n  " + Shown(expression) + "\n  " +
           std::string(before, ' ') + "^" + std::string(marked > 1 ? marked - 1 : 0, '~') + "\n";
}

std::string Failure(const std::string& message, const std::string& expression, std::size_t start, std::size_t length) {
    return Placed(message, expression, start, length, false);
}

struct TParam {
    std::string Name;
    double Value;
};

// What the library says of expression over INF, PI (unless noDefaults) and params, as the tool shows it: each
// finding, then each note of an Explain that no finding says again (the count of values), then the failure. With
// strict, findings and notes are failures and the first kind of them that there is ends the expression.
std::string Said(const std::string& expression, const std::vector<TParam>& params = {}, bool strict = false,
                 bool noDefaults = false) {
    exprcalc::CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
    calc->ClearParams(!noDefaults);
    for (const TParam& param : params) calc->AddParam(param.Name.c_str(), param.Value);
    exprcalc::Evaluator evaluator(calc, expression.c_str());
    std::string said;
    bool countFound = false;
    for (const TCalcFinding& f : evaluator.Findings()) {
        said += Placed(f.Text, expression, f.Start, f.Length, !strict);
        countFound = countFound || f.Kind == CALC_FINDING_VALUE_COUNT;
    }
    if (strict && !said.empty()) return said;
    const exprcalc::Result result = evaluator.Explain();
    for (const TCalcFinding& note : evaluator.Notes())
        if (!(countFound && note.Kind == CALC_NOTE_VALUE_COUNT)) said += Placed(note.Text, expression, note.Start, note.Length, !strict);
    if (!result) said += Failure(result.error(), expression, result.place().start, result.place().length);
    return said;
}

// Out and Err are compared whole, so a case whose run prints a warning must list that warning even
// when the result is right. Members are filled by position in the tables below, so their order
// matters.
struct TRunCase {
    std::vector<std::string> Args;
    std::string Out;
    std::string Err;
    int Status;
};

// Runs one case and checks both streams and the status. The streams are captured apart, so the
// order of a result relative to a message is not checked here.
void ExpectRun(const TRunCase& c, const std::string& input = "") {
    // A case whose arguments would be changed on their way to the tool is passed over silently: it
    // counts as passed, not as skipped.
    if (!ToolGetsTheseArguments(c.Args)) return;
    std::string joined;
    for (const std::string& arg : c.Args) joined += " '" + arg + "'";
    // The trace lasts to the end of the function, so each of the three checks below names the
    // command line when it fails. That matters because most callers loop over a table of cases.
    SCOPED_TRACE("exprcalc" + joined);
    const TToolRun run = RunTool(c.Args, input);
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Status, c.Status);
}

TEST(ToolArguments, PrintEachResultOnItsLineInTheShortestFormThatReadsBack) {
    ExpectRun({{"1+2*3", "2*(3+4)", "1/3", "0.1+0.2", "2^3^2", "1 000", "INF", "0-INF", "PI"},
               "7\n14\n0.3333333333333333\n0.30000000000000004\n64\n1000\ninf\n-inf\n3.141592653589793\n",
               Said("1 000"),
               0});
    ExpectRun({{"-p", "n=nan", "n+1"}, "nan\n", "", 0});
}

// The language has no exponent form: every result is written out in plain decimal, so that it reads back;
// --exponent gives the compact form beyond 1e-7 to 1e21.
TEST(ToolArguments, PrintResultsInPlainDecimalAtEveryMagnitude) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1000*100", "100000"},
        {"1/10000", "0.0001"},
        {"0-2^60", "-1152921504606847000"},  // the shortest digits, not the exact ones
        {"10^21", "1000000000000000000000"},
        {"2^70", "1180591620717411300000"},
        {"0-1/3/1000000", "-0.0000003333333333333333"},
        {"1/3000000000", "0.0000000003333333333333333"},
        {"0.00000001", "0.00000001"},
        {"10^300", "1" + std::string(300, '0')},
    };
    for (const auto& [expression, printed] : cases) ExpectRun({{expression}, printed + "\n", "", 0});
    ExpectRun({{"--exponent", "1/100000000", "0.0000000002", "10^21", "2^70", "1/10000000", "10^21/10"},
               "1e-08\n2e-10\n1e+21\n1.1805916207174113e+21\n0.0000001\n100000000000000000000\n", "", 0});
}

TEST(ToolArguments, ReadBackEveryPlainResultToTheSameDouble) {
    for (const char* expression : {"1000*100", "1/3", "2^60", "PI/10000000", "10^21/3", "1/3000000000", "PI*10^200"}) {
        SCOPED_TRACE(expression);
        const TToolRun first = RunTool({expression});
        ASSERT_EQ(first.Status, 0);
        const std::string printed = first.Out.substr(0, first.Out.size() - 1);
        const TToolRun again = RunTool({printed + "-(" + expression + ")", printed + "/2"});
        EXPECT_EQ(again.Out, "0\n" + RunTool({"(" + std::string(expression) + ")/2"}).Out) << printed;
        EXPECT_EQ(again.Status, 0) << again.Err;
    }
}

TEST(ToolArguments, ReportAFailureOnStandardErrorAndGoOnWithTheNextExpression) {
    ExpectRun({{"1+", "2", "1..2", "3"}, "2\n3\n", Said("1+") + Said("1..2"), 1});
}

// Each failure of the examples at the operator, function, number or parenthesis whose step failed, and the
// findings of the text before it.
TEST(ToolArguments, ShowEachFailureWithTheMarksOfItsPlace) {
    const std::vector<std::tuple<std::string, std::size_t, std::size_t>> cases = {
        {"2*-3", 1, 1}, {"2+*3", 1, 1}, {"Max(1)", 0, 3}, {"1+2)", 3, 1}, {"1..2", 0, 4}, {"Sin()", 0, 3},
    };
    for (const auto& [expression, start, length] : cases) {
        SCOPED_TRACE(expression);
        const TToolRun run = RunTool({expression});
        EXPECT_EQ(run.Status, 1);
        const std::string failure = Failure(run.Err.empty() ? "" : Lines(run.Err).end()[-3].substr(10), expression, start, length);
        ASSERT_GE(run.Err.size(), failure.size());
        EXPECT_EQ(run.Err.substr(run.Err.size() - failure.size()), failure);
        EXPECT_EQ(run.Err, Said(expression));
    }
    // One of them in full: the finding that explains, then the failure.
    const TToolRun minus = RunTool({"2*-3"});
    EXPECT_EQ(Lines(minus.Err)[0].rfind("exprcalc: warning: ", 0), 0u) << minus.Err;
    EXPECT_NE(minus.Err.find("no unary minus"), std::string::npos) << minus.Err;
    EXPECT_EQ(Lines(minus.Err).size(), 6u) << minus.Err;
    EXPECT_EQ(Lines(minus.Err)[3], "exprcalc: " + std::string(kStackError));
}

// The findings that a result of 0, or another that looks right, hides: each shown where it applies.
TEST(ToolArguments, ShowWhatTheLanguageDidWhereAResultLooksWrong) {
    const std::vector<std::tuple<std::string, std::string, std::size_t, std::size_t>> cases = {
        {"2(3+4)", "0", 1, 5},    // two values: the second begins at (
        {"max(1,2,3)", "0", 0, 3},  // the third argument: on the function
        {"2!=3", "0", 1, 1},      // not takes the value before it
        {"5!", "0", 1, 1},
        {"sqrt(16)", "256", 0, 3},  // Sqr and the name t
        {"7.5%2", "0", 3, 1},     // the operands rounded (a note of the evaluation)
    };
    for (const auto& [expression, result, start, length] : cases) {
        SCOPED_TRACE(expression);
        const TToolRun run = RunTool({expression});
        EXPECT_EQ(run.Out, result + "\n");
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Err, Said(expression));
        const std::string marks = "  " + std::string(start, ' ') + "^" + std::string(length - 1, '~') + "\n";
        EXPECT_NE(run.Err.find("\n  " + expression + "\n" + marks), std::string::npos) << run.Err;
    }
}

// The expression in a message is one line of at most 80 characters.
TEST(ToolArguments, ShowTheExpressionOfAMessageEscapedAndCut) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"1+\t", "1+\\t", " ^"},
        {"\x01+\x7f", "\\x01+\\x7F", "    ^"},
        {"a\\b+", "a\\\\b+", "    ^"},
    };
    for (const auto& [expression, line, marks] : cases) {
        SCOPED_TRACE(line);
        const TToolRun run = RunTool({expression});
        EXPECT_EQ(run.Status, 1);
        const std::vector<std::string> lines = Lines(run.Err);
        ASSERT_GE(lines.size(), 3u) << run.Err;
        EXPECT_EQ(lines.end()[-3], "exprcalc: " + std::string(kStackError));
        EXPECT_EQ(lines.end()[-2], "  " + line);
        EXPECT_EQ(lines.end()[-1], "  " + marks);
    }
}

// A long expression is cut around the place, to at most 80 characters with the ellipses, never inside an
// escape, and the '^' stands under the byte that failed.
TEST(ToolArguments, CutALongExpressionAroundThePlace) {
    const std::string ones(100, '1');
    const std::vector<std::tuple<std::string, bool, bool>> cases = {  // the expression, cut before, cut after
        {ones + "+", true, false},
        {"1+*" + ones, false, true},
        {ones.substr(50) + "+*" + ones.substr(50), true, true},
        {ones.substr(30) + "\x01\x01\x01\x01\x01+*" + ones.substr(30), true, true},
    };
    for (const auto& [expression, before, after] : cases) {
        SCOPED_TRACE(expression);
        const TToolRun run = RunTool({expression});
        EXPECT_EQ(run.Status, 1);
        const std::vector<std::string> lines = Lines(run.Err);
        ASSERT_GE(lines.size(), 3u) << run.Err;
        const std::string line = lines.end()[-2].substr(2), marks = lines.end()[-1].substr(2);
        EXPECT_LE(line.size(), 80u);
        EXPECT_EQ(line.rfind("...", 0) == 0, before) << line;
        EXPECT_EQ(line.size() >= 3 && line.compare(line.size() - 3, 3, "...") == 0, after) << line;
        ASSERT_EQ(marks.find_first_not_of(' '), marks.size() - 1) << marks;
        EXPECT_NE(std::string("+*").find(line[marks.size() - 1]), std::string::npos) << line << "\n" << marks;
        EXPECT_EQ(line.find("\\x0") % 4, line.find("\\x01") % 4);  // whole escapes only
    }
}

// The calculator's error text is never cleared: a 0 after a failure must not read as a second failure, and a
// failure after a 0 must not read as a result.
TEST(ToolArguments, TellAFailureFromAResultOfZero) {
    ExpectRun({{"1+", "0", "0*5"}, "0\n0\n", Said("1+"), 1});
    ExpectRun({{"0", "1+", "0"}, "0\n0\n", Said("1+"), 1});
    ExpectRun({{"(1)(2)", "x"}, "0\n0\n", Said("(1)(2)") + Said("x"), 0});  // 0 without an error
}

TEST(ToolParameters, AddNamedNumbersInOrderAfterThePredefinedOnes) {
    const std::vector<TRunCase> cases = {
        {{"-p", "x=3", "x*2"}, "6\n", "", 0},
        {{"-px=3", "--param", "y=0.5", "--param=z=-2", "x*y-z"}, "3.5\n", "", 0},
        {{"-p", "x=2", "-p", "X=5", "x"}, "2\n",                       // the first of equal names wins
         WarningLine("no expression can reach -p X: -p x comes first and hides it"), 0},
        {{"-p", "Rate=2", "rate*3", "RATE*3"}, "6\n6\n", "", 0},       // names are found in any letter case
        {{"-p", "PI=3", "PI"}, "3.141592653589793\n",                 // the predefined PI comes first
         WarningLine("no expression can reach -p PI: the predefined PI comes first and hides it"), 0},
        {{"--no-defaults", "-p", "PI=3", "PI*2"}, "6\n", "", 0},
        {{"--no-defaults", "PI", "INF"}, "0\n0\n",                    // unknown names give 0 without an error
         Said("PI", {}, false, true) + Said("INF", {}, false, true), 0},
        {{"--no-defaults", "PI*2"}, "", Said("PI*2", {}, false, true), 1},
        {{"-p", "x=1e-400", "-p", "y=4.9e-324", "x=0", "y>0"}, "1\n1\n", "", 0},  // too small: the nearest double
    };
    for (const TRunCase& c : cases) ExpectRun(c);
}

// A result that is most likely not what was meant is printed, with a warning before it.
TEST(ToolWarnings, ShowTheBytesFromHexEightyUpEscapedWhereTheLanguageReadsThemAsCodes) {
    const std::vector<TRunCase> cases = {
        {{"5\xC3\x97" "2"}, "-0.4161468365471424\n", Said("5\xC3\x97" "2"), 0},  // 5, a name and Cos 2: the last wins
        {{"1\xE2\x88\x92" "1"}, "0\n", Said("1\xE2\x88\x92" "1"), 0},  // a typographic minus: one unknown name
        {{"\xB6\xB6\xB6\xB6\xB6" "2"}, "", Said("\xB6\xB6\xB6\xB6\xB6" "2"), 1},
        {{"Max(2,7)/2", "2<=1"}, "3.5\n0\n", "", 0},  // operator names are no such bytes
    };
    for (const TRunCase& c : cases) ExpectRun(c);
    const TToolRun times = RunTool({"5\xC3\x97" "2"});
    if (ToolGetsTheseArguments({"\xC3"})) {
        EXPECT_NE(times.Err.find("\n  5\\xC3\\x972\n   ^~~~~~~~\n"), std::string::npos) << times.Err;
    }
}

TEST(ToolWarnings, NameEveryParameterThatNoExpressionCanReach) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-p", "cost=4"}, "-p cost: an expression reads \"cost\" as the name \"t\""},  // Cos of t
        {{"-p", "Cosh2=4"}, "-p Cosh2: an expression reads \"Cosh2\" as no name"},  // the longer name is found
        {{"-p", "color=1"}, "-p color: an expression reads \"color\" as the name \"col\""},
        {{"-p", "my rate=2"}, "-p my rate: an expression reads \"my rate\" as the name \"myrate\""},
        {{"-p", "a-b=2"}, "-p a-b: an expression reads \"a-b\" as the names \"a\" and \"b\""},
        {{"-p", "f(x)=2"}, "-p f(x): an expression reads \"f(x)\" as the names \"f\" and \"x\""},
        {{"-p", "a\x96=2"}, "-p a\\x96: an expression reads \"a\\x96\" as the name \"a\""},
        {{"-p", "12=5"}, "-p 12: an expression reads \"12\" as no name"},
        {{"-p", "inf=5"}, "-p inf: the predefined INF comes first and hides it"},
        {{"-p", "k=1", "-p", "K=2"}, "-p K: -p k comes first and hides it"},
        {{"--table", "pi=0:1:1"}, "--table pi: the predefined PI comes first and hides it"},
        {{"--table", "x=0:1:1", "-p", "x=5"}, "-p x: --table x comes first and hides it"},
    };
    for (const auto& [args, reason] : cases) {
        std::vector<std::string> withExpression = args;
        withExpression.push_back("1");
        const auto table = std::find(args.begin(), args.end(), "--table");
        const std::string out = table == args.end() ? "1\n" : table[1].substr(0, table[1].find('=')) + ",result\n0,1\n1,1\n";
        ExpectRun({withExpression, out, WarningLine("no expression can reach " + reason), 0});
    }
    // Reachable names warn of nothing: digits after a letter, a digit first, a tab, the defaults gone.
    ExpectRun({{"-p", "x1=1", "-p", "2x=2", "-p", "a#b=3", "--no-defaults", "-p", "PI=4", "x1+2x+a#b+PI"}, "10\n", "", 0});
}

// A name the expression reads that no parameter holds is skipped without a failure; the warning names each once.
TEST(ToolWarnings, ShowEveryNameThatTheExpressionReadsAndNoParameterHolds) {
    const std::vector<TRunCase> cases = {
        {{"Sqrt(16)"}, "256\n", Said("Sqrt(16)"), 0},  // Sqr of 16, and "t"
        {{"e"}, "0\n", Said("e"), 0},
        {{"-p", "x=2", "(y)(Y)X"}, "2\n", Said("(y)(Y)X", {{"x", 2}}), 0},
        {{"a+b+c+d+e"}, "", Said("a+b+c+d+e"), 1},
        {{"-p", "tab\t=1", "tab\t+1"}, "2\n", "", 0},  // a name held
        {{"pi*inf", "Sqr x"}, "inf\n", Said("Sqr x"), 1},
        {{"--table", "x=0:2:1", "(k)x"}, "x,result\n0,0\n1,1\n2,2\n", Said("(k)x", {{"x", 0}}), 0},
    };
    for (const TRunCase& c : cases) ExpectRun(c);
}

// --strict: a warned expression fails without a result, a warned parameter stops the tool before it starts.
TEST(ToolWarnings, StrictMakesEachFindingAndNoteAFailure) {
    ExpectRun({{"--strict", "5\xC3\x97" "2", "1+1"}, "2\n", Said("5\xC3\x97" "2", {}, true), 1});
    for (const char* expression : {"2(3+4)", "max(1,2,3)", "2!=3", "5!", "Sqrt(16)"})
        ExpectRun({{"--strict", expression, "1+1"}, "2\n", Said(expression, {}, true), 1});
    // A note of the evaluation fails it too: no result is printed.
    ExpectRun({{"--strict", "7.5%2", "1/0"}, "", Said("7.5%2", {}, true) + Said("1/0", {}, true), 1});
    ExpectRun({{"--strict", "--table", "x=0:1:1", "x+y"}, "", Said("x+y", {{"x", 0}}, true), 1});
    ExpectRun({{"--strict", "--table", "x=0:2:1", "1/(x-1)"}, "",
               Failure("1 row failed, at x=1: " + std::string(Lines(Said("1/0", {}, true))[0].substr(10)), "1/(x-1)", 1, 1), 1});
    ExpectRun({{"--strict", "-p", "cost=4", "1+1"}, "",
               "exprcalc: no expression can reach -p cost: an expression reads \"cost\" as the name \"t\"\n", 2});
    ExpectRun({{"--strict", "-p", "x=3", "Sqr x"}, "9\n", "", 0});
}

TEST(ToolWarnings, QuietShowsNoWarningButEveryFailure) {
    ExpectRun({{"-q", "-p", "cost=4", "sqrt(16)", "2(3+4)", "7.5%2", "2*-3"}, "256\n0\n0\n",
               Failure(kStackError, "2*-3", 1, 1), 1});
    ExpectRun({{"--quiet", "--table", "x=0:1:1", "x%1.5"}, "x,result\n0,0\n1,1\n", "", 0});
}

TEST(ToolBool, PrintsTrueOrFalseByCalculateBool) {
    ExpectRun({{"--bool", "2>1", "1>2", "0-5", "0.00000000001", "INF"}, "true\nfalse\ntrue\nfalse\ntrue\n",
               Said("0.00000000001"), 0});
    ExpectRun({{"--bool", "1+", "1"}, "true\n", Said("1+"), 1});
}

TEST(ToolUsage, RejectsABadCommandLineWithStatusTwoBeforeEvaluatingAnything) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"1+1", "--frobnicate"}, "unknown option --frobnicate"},
        {{"1+1", "-ABS(2)"}, "unknown option -ABS(2) (an expression that begins with '-' goes after --: exprcalc -- "
                             "'-ABS(2)')"},
        {{"1+1", "-hello"}, "unknown option -hello (an expression that begins with '-' goes after --: exprcalc -- "
                            "'-hello')"},
        {{"1+1", "-q=1"}, "unknown option -q=1 (an expression that begins with '-' goes after --: exprcalc -- "
                          "'-q=1')"},
        {{"--table\x01"}, "unknown option --table\\x01"},  // what the user gave comes back escaped
        {{"-p", "x\x7f"}, "-p wants NAME=VALUE: x\\x7F"},
        {{"1+1", "--bool=yes"}, "option --bool takes no value"},
        {{"1+1", "-p"}, "option -p needs a value"},
        {{"1+1", "-p", "x"}, "-p wants NAME=VALUE: x"},
        {{"1+1", "-p", "=1"}, "-p wants NAME=VALUE: =1"},
        {{"1+1", "-p", "x=1+1"}, "-p: the value is not a number: x=1+1"},
        {{"1+1", "-p", "x=1e400"}, "-p: the value is not a number: x=1e400"},
        {{"x", "--table", "x=0:1"}, "--table wants NAME=FROM:TO:STEP: x=0:1"},
        {{"x", "--table", "x=0:one:1"}, "--table: TO is not a finite number: x=0:one:1"},
        {{"x", "--table", "x=0:1:0"}, "--table: the step must not be 0: x=0:1:0"},
        {{"x", "--table", "x=0:1:-0.5"}, "--table: the step points away from TO: x=0:1:-0.5"},
        {{"x", "--table", "x=1:0:0.5"}, "--table: the step points away from TO: x=1:0:0.5"},
        {{"x", "--table", "x=0:1000000:1"}, "--table: more than a million rows: x=0:1000000:1"},
        {{"x", "y", "--table", "x=0:1:1"}, "--table wants exactly one expression"},
        {{"x", "--plot"}, "--plot goes with --table"},
        {{"x", "--strict=1"}, "option --strict takes no value"},
    };
    for (const auto& [args, message] : cases) {
        ExpectRun({args, "", "exprcalc: " + message + "\nTry 'exprcalc --help' for more information.\n", 2});
    }
}

// No option begins with a digit, a point or '(': such an argument is what a user of another calculator typed.
TEST(ToolUsage, TakesAMinusBeforeADigitAPointOrAParenthesisAsAnExpression) {
    ExpectRun({{"-10%3", "-.5", "-(1)", "-p", "x=2", "x"}, "2\n", Said("-10%3") + Said("-.5") + Said("-(1)"), 1});
    const TToolRun run = RunTool({"-10%3"});
    EXPECT_NE(run.Err.find("no unary minus"), std::string::npos) << run.Err;
}

TEST(ToolUsage, TakesEverythingAfterADoubleDashAsAnExpression) {
    ExpectRun({{"--", "-3", "--bool"}, "", Said("-3") + Said("--bool"), 1});
}

TEST(ToolUsage, HelpDocumentsEveryOptionAndVersionIsTheLibrarys) {
    const TToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.Status, 0);
    for (const char* option : {"-p NAME=VALUE", "--param", "--no-defaults", "--bool", "--table NAME=FROM:TO:STEP",
                               "--plot", "--strict", "--no-history", "--functions", "--help", "--version", "--",
                               "--keep-lines", "--exponent", "-q, --quiet", "--strict", "every magnitude",
                               "exprcalc: warning: MESSAGE", "exprcalc: MESSAGE", "quit", "XDG_STATE_HOME"}) {
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
    }
    ExpectRun({{"--version"}, "exprcalc " EXPRCALC_VERSION ", library " EXPRCALC_VERSION "\n", "", 0});
}

// The man page as a reader sees it: roff's font changes dropped, its escaped minus read as '-'.
std::string ManPageText() {
    std::ifstream file(EXPRCALC_MAN_PAGE);
    std::string text;
    for (std::string line; std::getline(file, line);) text += line + '\n';
    for (const char* escape : {"\\fB", "\\fI", "\\fR"})
        for (std::size_t at = text.find(escape); at != std::string::npos; at = text.find(escape)) text.erase(at, 3);
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-")) text.erase(at, 1);
    for (std::size_t at = text.find("\\e"); at != std::string::npos; at = text.find("\\e", at + 1)) text.erase(at + 1, 1);
    return text;
}

TEST(ToolUsage, TheManPageDocumentsEveryOptionOfTheHelp) {
    const std::string manPage = ManPageText();
    std::size_t options = 0;
    for (const std::string& line : Lines(RunTool({"--help"}).Out)) {
        // An option's entry in the help is known by two spaces and a dash at the start of its
        // line; other lines are passed over.
        if (line.rfind("  -", 0) != 0) continue;
        // Takes the text from the dash up to a space or comma, so "  -p NAME" gives "-p". A second
        // spelling on the same line is not looked up.
        const std::string option = line.substr(2, line.find_first_of(" ,", 2) - 2);
        ++options;
        EXPECT_NE(manPage.find(option), std::string::npos) << option;
    }
    // If the layout of the help changed, the loop might match no line and check nothing; this
    // lower limit makes that fail.
    EXPECT_GE(options, 11u);
}

// The README's session at the command line: each "$ " line and the lines under it, up to the next one.
struct TSessionStep {
    // The text after "$ ", handed to the shell as it stands.
    std::string Command;
    // The expected output with its line breaks; empty for a command that prints nothing.
    std::string Shown;
};

// Reads the first console block of the file and stops at its closing fence, so later blocks do not
// count. Lines in the block before the first "$ " are dropped. A file that cannot be opened gives
// no steps, which the caller's minimum of five catches.
std::vector<TSessionStep> ReadmeSession() {
    std::ifstream file(EXPRCALC_README);
    std::vector<TSessionStep> steps;
    bool inSession = false;
    for (std::string line; std::getline(file, line);) {
        if (!inSession) {
            inSession = line == "```console";
        } else if (line == "```") {
            break;
        } else if (line.rfind("$ ", 0) == 0) {
            steps.push_back({line.substr(2), ""});
        } else if (!steps.empty()) {
            steps.back().Shown += line + "\n";
        }
    }
    return steps;
}

// Each command runs in one shell, in order, with the built tool first on the PATH; standard error is merged in
// as a terminal shows it.
TEST(ToolReadme, TheSessionShowsWhatTheToolPrints) {
    // With a runner set, the tool is not started directly, so the shell could not call it by name
    // as the session does.
    if (*EXPRCALC_TOOL_RUNNER != '\0') GTEST_SKIP() << "the session is a Linux shell's";
    const std::vector<TSessionStep> steps = ReadmeSession();
    ASSERT_GE(steps.size(), 5u);
    const std::string folder = std::filesystem::path(EXPRCALC_TOOL_PATH).parent_path().string();
    // The single quotes keep spaces in the folder's name together, so the name itself must hold no
    // single quote. $PATH stands outside them and is expanded.
    std::string script = "PATH='" + folder + "':$PATH\n";
    // The marker's echo would overwrite $?. The status is therefore saved before it and restored
    // by the subshell, so that a step such as "echo $?" shows the status of the step before it.
    for (const TSessionStep& step : steps) script += "s=$?; echo @@@; (exit $s); " + step.Command + " 2>&1\n";
    // The quoted EOF stops the outer shell from expanding anything in the script. The inner sh
    // gets it as one argument, so quotes and $ in the commands need no escaping.
    FILE* shell = popen(("sh -c \"$(cat <<'EOF'\n" + script + "EOF\n)\"").c_str(), "r");
    ASSERT_NE(shell, nullptr);
    std::string output;
    // The character is held in an int because EOF must differ from each byte value; it is narrowed
    // once it is known to be a byte.
    for (int c = std::fgetc(shell); c != EOF; c = std::fgetc(shell)) output += static_cast<char>(c);
    pclose(shell);
    std::vector<std::string> shown;
    // Cuts the output at the markers, each 4 characters with its line break. Each piece runs up to
    // the next marker, or to the end for the last step, and text before the first marker is
    // ignored. A command that printed the marker itself would shift all later pieces.
    for (std::size_t at = output.find("@@@\n"); at != std::string::npos;) {
        const std::size_t next = output.find("@@@\n", at + 4);
        shown.push_back(output.substr(at + 4, next == std::string::npos ? std::string::npos : next - at - 4));
        at = next;
    }
    // Must hold before the loop, which uses one index for both vectors.
    ASSERT_EQ(shown.size(), steps.size()) << output;
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(shown[i], steps[i].Shown) << "$ " << steps[i].Command;
}

TEST(ToolStandardInput, EvaluatesEachLineAndSkipsBlankOnes) {
    ExpectRun({{}, "2\n6\n0\n", Said("foo+"), 1}, "1+1\n\n  \n2*3\r\nfoo+\n0");
    ExpectRun({{"-p", "x=4", "--bool"}, "true\nfalse\n", "", 0}, "x>3\nx>5\n");
}

// A line that the library would read other than it was given fails, and the tool goes on with the next one.
TEST(ToolStandardInput, FailsALineWithANulByteOrTooLongToKeep) {
    // In the first line "1+1" before the NUL would give a plausible 2, so the line must fail
    // instead of printing it. The length 11 is given because a string built from the bare literal
    // would end at the first NUL.
    ExpectRun({{}, "2\n",
               ErrorLine("the line holds a NUL byte, which would end the expression there", "1+1\\x00+1") +
                   ErrorLine("the line holds a NUL byte, which would end the expression there", "\\x00"),
               1},
              std::string("1+1\0+1\n\0\n2\n", 11));
    // One byte more than 16 * 2^20 = 16777216, the largest length that is kept.
    const std::string tooLong((std::size_t{16} << 20) + 1, '1');
    // The rest of the long line must be read and thrown away: if "+2" were taken as a line of its
    // own, a second failure would appear. The results 7 and 3 on either side show that the lines
    // around it are read normally.
    ExpectRun({{}, "7\n3\n", "exprcalc: a line of more than 16777216 bytes is not read; it fails\n", 1},
              "7\n" + tooLong + "+2\n1+2\n");
}

// --keep-lines: one output line per input line, an empty one where a line gives no result.
TEST(ToolStandardInput, SkipsCommentsAndKeepsOneOutputLinePerInputLineWhenAsked) {
    const std::string input = "1+1\n2*-3\n\n# a comment\n  #another\n4\n";
    ExpectRun({{"--keep-lines"}, "2\n\n\n\n\n4\n", Said("2*-3"), 1}, input);
    ExpectRun({{}, "2\n4\n", Said("2*-3"), 1}, input);
    ExpectRun({{"--keep-lines", "1+", "7"}, "\n7\n", Said("1+"), 1});
}

// ans and NAME := EXPR are the tool's: the language has neither.
TEST(ToolStandardInput, KeepsTheLastResultAsAnsAndNamesValuesGivenWithColonEquals) {
    const std::vector<std::pair<TRunCase, std::string>> cases = {
        {{{}, "0\n6\n12\n12\n", Said("1+"), 1}, "ans\n2*3\nans*2\n1+\nans\n"},
        {{{}, "6\n12\n7\n7\n7\n", "", 0}, "rate := 2*3\nRATE*2\nrate := rate+1\nrate\nans\n"},
        {{{"-p", "ans=7"}, "2\n7\n", "", 0}, "2\nans\n"},  // a -p hides the tool's ans
        {{{"-p", "x=1"}, "0\n",
          ErrorLine("the predefined PI cannot be changed with :=", "pi := 3") +
              ErrorLine("-p x cannot be changed with :=", "X := 2") +
              ErrorLine("no expression can read \"cost\" as one name", "cost := 1") +
              ErrorLine("no expression can read \"a b\" as one name", "a b := 1") +
              ErrorLine(":= wants a name before it", ":= 2") +
              ErrorLine("ans is the last result; := gives a value another name", "ans := 1") +
              Said("1+") + Said("y"), 1},
         "pi := 3\nX := 2\ncost := 1\na b := 1\n:= 2\nans := 1\ny := 1+\ny\n"},
    };
    for (const auto& [c, input] : cases) {
        SCOPED_TRACE(input);
        ExpectRun(c, input);
    }
    ExpectRun({{"x := 4", "x*x"}, "4\n16\n", "", 0});
}

// A folder or a closed descriptor as standard input is no empty input.
TEST(ToolStandardInput, ReportsAReadErrorAndFails) {
    if (*EXPRCALC_TOOL_RUNNER != '\0') GTEST_SKIP() << "POSIX descriptors";
    const TToolRun folder = RunToolWithInput({}, "/");
    EXPECT_EQ(folder.Err, "exprcalc: cannot read standard input: Is a directory\n");
    EXPECT_EQ(folder.Status, 1);
    const TToolRun closed = RunToolWithInput({"--keep-lines"}, nullptr);
    EXPECT_EQ(closed.Err, "exprcalc: cannot read standard input: Bad file descriptor\n");
    EXPECT_EQ(closed.Status, 1);
}

TEST(ToolOutput, ReportsAResultThatCannotBeWrittenAndFails) {
    // Writes to /dev/full fail as on a full disk. The three commands cover a single result, a
    // table of 100001 rows and the list of operators. The message must come exactly once, however
    // much output is lost.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"1+1"}, {"--table", "x=0:100000:1", "x"}, {"--functions"}}) {
        SCOPED_TRACE(args.front());
        const TToolRun run = RunTool(args, "", "/dev/full");
        EXPECT_EQ(run.Err, "exprcalc: cannot write to standard output: No space left on device\n");
        EXPECT_EQ(run.Status, 1);
    }
    const TToolRun fromInput = RunTool({}, "1\n2\n", "/dev/full");
    EXPECT_EQ(fromInput.Status, 1);
}

TEST(ToolStandardInput, ShowsAPromptOnATerminal) {
    const TToolRun run = RunToolOnTerminal({"1+2*3", "1+"}, EXPRCALC_TOOL_HAS_HISTORY);
    EXPECT_NE(run.Out.find("> "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("7\r\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("exprcalc: " + std::string(kStackError) + "\r\n  1+\r\n   ^\r\n"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Status, 0);  // a failure at the prompt was seen there: the session ends well
}

TEST(ToolPrompt, CtrlCDropsTheLineBeingTypedAndTheSessionGoesOn) {
    TTerminalSession session;
    session.Args = {"--no-history"};
    // The first step has no Enter, so no new prompt follows; its Until waits for the echoed "1+2"
    // and makes sure that Ctrl-C arrives with the text on the line. The second step waits for the
    // fresh prompt before 5*5 is typed.
    session.Steps = {{"1+2", "1+2"}, {"\x03"}, {"5*5\n"}};
    const TToolRun run = RunToolOnTerminal(session, EXPRCALC_TOOL_HAS_HISTORY);
    EXPECT_NE(run.Out.find("25\r\n"), std::string::npos) << run.Out;
    // A result of 3 would mean that the dropped line was evaluated after all.
    EXPECT_EQ(run.Out.find("3\r\n"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Status, 0) << run.Out;
}

TEST(ToolPrompt, QuitAndExitEndTheSession) {
    for (const char* word : {"quit", "exit", " quit\t", "QUIT", "  Exit  "}) {
        SCOPED_TRACE(word);
        TTerminalSession session;
        session.Args = {"--no-history"};
        session.Steps = {{"1+1\n"}, {std::string(word) + "\n", ""}};
        session.EndWithCtrlD = false;
        const TToolRun run = RunToolOnTerminal(session, EXPRCALC_TOOL_HAS_HISTORY);
        EXPECT_NE(run.Out.find("2\r\n"), std::string::npos) << run.Out;
        EXPECT_EQ(run.Status, 0) << run.Out;
    }
    ExpectRun({{}, "0\n", Said("quit"), 0}, "quit\n");  // only the prompt's command
}

TEST(ToolPrompt, HelpSummarisesTheLanguageAndTheCommands) {
    const TToolRun run = RunToolOnTerminal({" Help ", "2+2"}, EXPRCALC_TOOL_HAS_HISTORY);
    for (const char* part : {"no unary minus", "Sqt 9 is 3", "ans", ":=", "quit", "--functions"})
        EXPECT_NE(run.Out.find(part), std::string::npos) << part << "\n" << run.Out;
    EXPECT_NE(run.Out.find("4\r\n"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Status, 0);
}

#if EXPRCALC_TOOL_HAS_HISTORY
// A folder of the test's own, removed with everything in it when the test is over.
class TTempFolder {
public:
    TTempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/exprcalc-home-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;
    ~TTempFolder() { std::filesystem::remove_all(FPath); }
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};

// A missing file and an empty one both give an empty string, so a search in the result fails
// instead of throwing.
std::string ReadFile(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

// libedit's history file: a header line, then one line per entry.
void WriteHistory(const std::string& path, const std::vector<std::string>& entries) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    file << "_HiStOrY_V2_\n";
    for (const std::string& entry : entries) file << entry << '\n';
}

// Moves on by one character after each match, so overlapping matches count: "aaa" holds "aa"
// twice.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

TTerminalSession SessionIn(const TTempFolder& home, std::vector<TTerminalSession::TStep> steps,
                           const std::string& stateHome) {
    TTerminalSession session;
    session.Steps = std::move(steps);
    // Both variables are set for each session, so the tests neither read nor change the history of
    // the user who runs them. An empty stateHome unsets XDG_STATE_HOME.
    session.Environment = {{"HOME", home.Path()}, {"XDG_STATE_HOME", stateHome}};
    return session;
}

// Tab completes a function's and a parameter's name, in any letter case.
TEST(ToolPrompt, CompletesNamesWithTab) {
    TTerminalSession session;
    session.Args = {"--no-history", "-p", "width=7"};
    session.Steps = {{"hyp\t", "Hypot "}, {"(3,4)\n"}, {"2*WID\t", "width "}, {"\n"}};
    const TToolRun run = RunToolOnTerminal(session, true);
    EXPECT_NE(run.Out.find("5\r\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("14\r\n"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Status, 0);
}

TEST(ToolPrompt, RecallsTheLastLineWithTheUpArrow) {
    const TTempFolder home;
    // The second step recalls the line with the up arrow and runs it with Enter. The count of 2
    // below is of results, since the typed and recalled text is "2^10", not 1024.
    const TToolRun run = RunToolOnTerminal(SessionIn(home, {{"2^10\n"}, {"\x1b[A\n"}}, ""), true);
    EXPECT_EQ(Count(run.Out, "1024\r\n"), 2u) << run.Out;
    EXPECT_EQ(run.Status, 0);
}

TEST(ToolPrompt, KeepsTheHistoryInTheStateFolderFromOneSessionToTheNext) {
    const TTempFolder home;
    const std::string state = home.Path() + "/state";
    // The first session ends by "quit", which matters later: the word is kept as the newest entry
    // of the history.
    const TToolRun first = RunToolOnTerminal(SessionIn(home, {{"2^10\n"}, {"quit\n", ""}}, state), true);
    EXPECT_EQ(first.Status, 0);
    EXPECT_NE(ReadFile(state + "/exprcalc/history").find("2^10\n"), std::string::npos);
    // The tool's folder must be open to its owner alone, with no rights for the group or others.
    EXPECT_EQ(std::filesystem::status(state + "/exprcalc").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    // The first arrow brings back "quit" and the second "2^10". One result of 1024 shows that the
    // entry came from the file, as this session typed no such expression.
    const TToolRun second = RunToolOnTerminal(SessionIn(home, {{"\x1b[A\x1b[A\n"}}, state), true);  // quit, 2^10
    EXPECT_EQ(Count(second.Out, "1024\r\n"), 1u) << second.Out;
}

// Without XDG_STATE_HOME, or with a relative one, which is to be ignored, the history is in ~/.local/state.
TEST(ToolPrompt, FallsBackToTheHomeFolderAndKeepsTheLastThousandLines) {
    for (const std::string& stateHome : {std::string(), std::string("relative/state")}) {
        SCOPED_TRACE(stateHome);
        // Made anew in each round, so the history of the first round cannot satisfy the second.
        const TTempFolder home;
        const std::string path = home.Path() + "/.local/state/exprcalc/history";
        std::vector<std::string> old;
        for (int i = 1; i <= 1200; ++i) old.push_back("1+" + std::to_string(i));
        WriteHistory(path, old);
        const TToolRun run = RunToolOnTerminal(SessionIn(home, {{"7*6\n"}}, stateHome), true);
        EXPECT_NE(run.Out.find("42\r\n"), std::string::npos) << run.Out;
        const std::vector<std::string> kept = Lines(ReadFile(path));
        // The header line and 1000 entries. 1200 old entries and one new make 1201, so the oldest
        // 201 go and the first one kept is "1+202".
        ASSERT_EQ(kept.size(), 1u + 1000u);
        EXPECT_EQ(kept[1], "1+202");
        EXPECT_EQ(kept.back(), "7*6");
    }
}

TEST(ToolPrompt, KeepsALineRepeatedInARowOnce) {
    const TTempFolder home;
    const std::string state = home.Path() + "/state";
    RunToolOnTerminal(SessionIn(home, {{"2^10\n"}, {"2^10\n"}, {"\x1b[A\n"}, {"1+1\n"}, {"2^10\n"}}, state), true);
    EXPECT_EQ(Lines(ReadFile(state + "/exprcalc/history")),
              (std::vector<std::string>{"_HiStOrY_V2_", "2^10", "1+1", "2^10"}));
}

// The tool reads the file itself: a damaged line is dropped, a blank kept as libedit writes it, and the line
// editor never sees the file.
TEST(ToolPrompt, ReadsADamagedHistoryFileWithoutHarm) {
    const TTempFolder home;
    const std::string path = home.Path() + "/state/exprcalc/history";
    std::filesystem::create_directories(home.Path() + "/state/exprcalc");
    std::ofstream(path, std::ios::binary) << "_HiStOrY_V2_\n2\\040+\\0403\n\\\xB6";
    const TToolRun run = RunToolOnTerminal(SessionIn(home, {{"\x1b[A\n"}}, home.Path() + "/state"), true);
    EXPECT_NE(run.Out.find("5\r\n"), std::string::npos) << run.Out;
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(ReadFile(path), "_HiStOrY_V2_\n2\\040+\\0403\n");
}

// Each history that cannot be kept says so, and the session goes on.
TEST(ToolPrompt, WarnsWhenTheHistoryCannotBeKept) {
    const TTempFolder home;
    const std::string device = home.Path() + "/device/exprcalc", folder = home.Path() + "/folder/exprcalc";
    std::filesystem::create_directories(device);
    std::filesystem::create_symlink("/dev/full", device + "/history");
    std::filesystem::create_directories(folder + "/history");
    std::ofstream(home.Path() + "/file") << "a file where the state folder should be";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {home.Path() + "/device", "the history is not kept: " + device + "/history is not a regular file"},
        {home.Path() + "/folder", "the history is not kept: " + folder + "/history is not a regular file"},
        {home.Path() + "/file", "the history is not kept: cannot read " + home.Path() + "/file/exprcalc/history: Not a directory"},
    };
    for (const auto& [state, warning] : cases) {
        SCOPED_TRACE(state);
        const TToolRun run = RunToolOnTerminal(SessionIn(home, {{"6*7\n"}}, state), true);
        EXPECT_NE(run.Out.find("42\r\n"), std::string::npos) << run.Out;
        EXPECT_NE(run.Out.find("exprcalc: warning: " + warning + "\r\n"), std::string::npos) << run.Out;
        EXPECT_EQ(run.Status, 0);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(device + "/history"));
}

TEST(ToolPrompt, NoHistoryNeitherReadsNorWritesTheFile) {
    const TTempFolder home;
    const std::string path = home.Path() + "/state/exprcalc/history";
    WriteHistory(path, {"2^10"});
    const std::string before = ReadFile(path);
    // If the file were read, the arrow would recall "2^10" and Enter would print 1024. With
    // nothing to recall, Enter gives a blank line and the session goes on to 3*3.
    TTerminalSession session = SessionIn(home, {{"\x1b[A\n"}, {"3*3\n"}}, home.Path() + "/state");
    session.Args = {"--no-history"};
    const TToolRun run = RunToolOnTerminal(session, true);
    EXPECT_EQ(run.Out.find("1024"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("9\r\n"), std::string::npos) << run.Out;
    // The whole content is compared, so even a rewrite that lost or added one entry would show.
    EXPECT_EQ(ReadFile(path), before);
}
#endif

TEST(ToolTable, PrintsCsvWithOneRowPerValueOfTheRange) {
    const std::vector<TRunCase> cases = {
        {{"--table", "x=0:1:0.25", "x*4"}, "x,result\n0,0\n0.25,1\n0.5,2\n0.75,3\n1,4\n", "", 0},
        {{"--table=t=1:0:-0.5", "t"}, "t,result\n1,1\n0.5,0.5\n0,0\n", "", 0},
        // the range reaches TO although 0.3/0.1 falls short of 3, and the values carry no rounding noise
        {{"--table", "x=0:0.3:0.1", "x"}, "x,result\n0,0\n0.1,0.1\n0.2,0.2\n0.3,0.3\n", "", 0},
        {{"--table", "x=2:2:1", "x"}, "x,result\n2,2\n", "", 0},
        {{"--table", "x=0:2:1", "--bool", "x>0.5"}, "x,result\n0,false\n1,true\n2,true\n", "", 0},
        // the table's parameter hides a -p of the same name; the others still count
        {{"-p", "x=100", "-p", "k=10", "--table", "x=1:2:1", "x*k"}, "x,result\n1,10\n2,20\n",
         WarningLine("no expression can reach -p x: --table x comes first and hides it"), 0},
        {{"--table", "a,b=0:1:1", "1"}, "\"a,b\",result\n0,1\n1,1\n",
         WarningLine("no expression can reach --table a,b: an expression reads \"a,b\" as the names \"a\" and \"b\""), 0},
    };
    for (const TRunCase& c : cases) ExpectRun(c);
}

// The notes of the rows, by kind, like the failures: once each, with the first row and the place.
TEST(ToolTable, ReportsEachKindOfNoteOnceWithItsCount) {
    const TToolRun run = RunTool({"--table", "x=0:4:1", "x%1.5+1/(x-2)"});
    EXPECT_EQ(run.Status, 0);
    const std::string rounded = Lines(Said("7.5%2"))[0].substr(19), guard = Lines(Said("1/0"))[0].substr(19);
    EXPECT_EQ(run.Err, Placed("5 rows, the first at x=0: " + rounded, "x%1.5+1/(x-2)", 1, 1) +
                           Placed("1 row, at x=2: " + guard, "x%1.5+1/(x-2)", 7, 1));
}

TEST(ToolTable, LeavesTheResultOfAFailedRowEmptyAndGoesOn) {
    ExpectRun({{"--table", "x=0:2:1", "Ln(x)"}, "x,result\n0,\n1,0\n2,0.6931471805599453\n",
               Failure("1 row failed, at x=0: " + std::string(kDivisionByZeroMessage), "Ln(x)", 0, 2), 1});
}

TEST(ToolTable, EscapesTheNameInItsFailureSummary) {
    const std::string findings = Said("1", {{"a\x01", 0}}) + Said("1+", {{"a\x01", 0}});
    ExpectRun({{"--table", "a\x01=0:0:1", "1+"}, "a\x01,result\n0,\n",
               findings.substr(0, findings.rfind("exprcalc: Error")) +
                   Failure("1 row failed, at a\\x01=0: " + std::string(kStackError), "1+", 1, 1), 1});
}

// Each message once, in the order it first came, with the number of rows and the first of them, at its place.
TEST(ToolTable, ReportsEachRepeatedFailureOnceWithItsCount) {
    ExpectRun({{"--table", "x=0:3:1", "Ln(x-2)"}, "x,result\n0,\n1,\n2,\n3,0\n",
               Failure("2 rows failed, the first at x=0: " + std::string(kInvalidOperationMessage), "Ln(x-2)", 0, 2) +
                   Failure("1 row failed, at x=2: " + std::string(kDivisionByZeroMessage), "Ln(x-2)", 0, 2),
               1});
    const TToolRun many = RunTool({"--table", "t=0.5:99999.5:1", "t+"});
    const std::string findings = Said("t+", {{"t", 0.5}});
    EXPECT_EQ(many.Err, findings.substr(0, findings.rfind("exprcalc: Error")) +
                            Failure("100000 rows failed, the first at t=0.5: " + std::string(kStackError), "t+", 1, 1));
    EXPECT_EQ(Lines(many.Out).size(), 100001u);
    EXPECT_EQ(many.Status, 1);
}

// The chart of y = x over 0..10: the first point bottom left, the last top right, the axes labelled.
TEST(ToolPlot, DrawsTheTableAsATextChart) {
    const TToolRun run = RunTool({"--table", "x=0:10:0.5", "--plot", "x"});
    ASSERT_EQ(run.Status, 0);
    const std::vector<std::string> lines = Lines(run.Out);
    // 20 rows for the chart, one for the x axis and one for its labels.
    ASSERT_EQ(lines.size(), 22u) << run.Out;
    const std::string prefix = "10 |";
    for (std::size_t row = 0; row < 20; ++row) {
        SCOPED_TRACE(lines[row]);
        // The labels are as wide as "10", then come " |" and 72 columns for points. Rows are
        // filled up with spaces, so all have the same length and later checks can index into them.
        ASSERT_EQ(lines[row].size(), prefix.size() + 72);
        EXPECT_EQ(lines[row].substr(2, 2), " |");
    }
    EXPECT_EQ(lines[0].substr(0, 4), "10 |");
    EXPECT_EQ(lines[0].back(), '*');
    EXPECT_EQ(lines[19].substr(0, 5), " 0 |*");
    EXPECT_EQ(lines[20], "   +" + std::string(72, '-'));
    EXPECT_EQ(lines[21].substr(0, 5), "    0");
    EXPECT_EQ(lines[21].substr(lines[21].size() - 2), "10");
    EXPECT_NE(lines[21].find(" x "), std::string::npos);
    std::size_t stars = 0;
    for (std::size_t row = 0; row < 20; ++row) stars += std::count(lines[row].begin(), lines[row].end(), '*');
    // 21 points on 20 rows must share a row somewhere, but 20 steps over 72 columns put neighbours
    // more than three columns apart.
    EXPECT_EQ(stars, 21u);  // one star per row of the table: no two of a straight line share a cell
}

TEST(ToolPlot, LeavesOutInfiniteAndFailedRowsAndCountsThem) {
    // 0/(x-1) is +inf at x = 1; the other three rows are 5, drawn mid-height on one line.
    const TToolRun flat = RunTool({"--table", "x=0:3:1", "--plot", "5+0/(x-1)"});
    EXPECT_EQ(flat.Status, 0);
    const std::vector<std::string> lines = Lines(flat.Out);
    ASSERT_EQ(lines.size(), 23u) << flat.Out;
    EXPECT_EQ(std::count(lines[9].begin(), lines[9].end(), '*'), 3) << flat.Out;
    EXPECT_EQ(std::count(flat.Out.begin(), flat.Out.end(), '*'), 3) << flat.Out;
    EXPECT_EQ(lines[22], "(1 point left out: failed or not finite)");

    const TToolRun failed = RunTool({"--table", "x=0:3:1", "--plot", "Ln(x-1)"});
    EXPECT_EQ(std::count(failed.Out.begin(), failed.Out.end(), '*'), 2) << failed.Out;
    EXPECT_EQ(Lines(failed.Out).back(), "(2 points left out: failed or not finite)");
    EXPECT_EQ(failed.Err, Failure("1 row failed, at x=0: " + std::string(kInvalidOperationMessage), "Ln(x-1)", 0, 2) +
                              Failure("1 row failed, at x=1: " + std::string(kDivisionByZeroMessage), "Ln(x-1)", 0, 2));
    EXPECT_EQ(failed.Status, 1);

    ExpectRun({{"--table", "x=0:1:1", "--plot", "1/0"}, "(no finite result to plot)\n",
               Placed("2 rows, the first at x=0: " + Lines(Said("1/0"))[0].substr(19), "1/0", 1, 1), 0});
}

// The labels of the y axis, row by row from the top: empty where a row has none.
std::vector<std::string> YLabels(const std::vector<std::string>& lines) {
    std::vector<std::string> labels;
    // Looks at the 20 chart rows and leaves out the axis and its labels below them; shorter output
    // gives fewer labels instead of reading past the end.
    for (std::size_t row = 0; row < 20 && row < lines.size(); ++row) {
        // Cuts at the first " |", which leaves the label with the spaces that align it to the
        // right.
        const std::string label = lines[row].substr(0, lines[row].find(" |"));
        // Strips those spaces. In a row of spaces alone no other character is found, so the cut is
        // made at the end and the label is empty.
        labels.push_back(label.substr(label.find_first_not_of(' ') == std::string::npos ? label.size() : label.find_first_not_of(' ')));
    }
    return labels;
}

// Values at the edges of the double range: the span, twice the largest double, is never computed.
TEST(ToolPlot, DrawsValuesAtTheEdgesOfTheDoubleRange) {
    const TToolRun run = RunTool({"-p", "big=1e308", "--table", "x=0:1:1", "--plot", "(x*2-1)*big"});
    EXPECT_EQ(run.Status, 0);
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 22u) << run.Out;
    EXPECT_EQ(lines[0].back(), '*') << run.Out;
    EXPECT_EQ(lines[19].substr(lines[19].find('|')), "|*" + std::string(71, ' ')) << run.Out;
    EXPECT_EQ(YLabels(lines).front(), "1e+308");
    EXPECT_EQ(YLabels(lines).back(), "-1e+308");
    const TToolRun wide = RunTool({"--table", "x=-1e308:1e308:1e308", "x"});
    EXPECT_EQ(Lines(wide.Out).back(), "1" + std::string(308, '0') + ",1" + std::string(308, '0'));
}

TEST(ToolPlot, LabelsTheYAxisAtRoundValuesAndDrawsTheZeroLine) {
    const TToolRun sine = RunTool({"--table", "x=0:6.3:0.1", "--plot", "Sin(x)"});
    const std::vector<std::string> lines = Lines(sine.Out);
    ASSERT_EQ(lines.size(), 22u) << sine.Out;
    const std::vector<std::string> labels = YLabels(lines);
    // The axis runs from -1 to 1, although the sampled sine reaches neither. Its 20 rows are 2/19
    // apart, so 0 falls halfway between rows 9 and 10 and is drawn in row 9. 0.5 lies 4.75 rows
    // down and goes to row 5.
    const std::vector<std::string> expected = {"1", "", "", "", "", "0.5", "", "", "", "0", "", "", "", "",
                                               "-0.5", "", "", "", "", "-1"};
    EXPECT_EQ(labels, expected) << sine.Out;
    // Past the axis, the zero line's row may hold nothing but dashes and the stars drawn over
    // them, so a gap in the line fails.
    EXPECT_EQ(lines[9].substr(lines[9].find('|') + 1).find_first_not_of("-*"), std::string::npos) << lines[9];
    for (std::size_t row = 0; row < 20; ++row)
        if (row != 9) {
            // The search starts at the axis, because labels such as -0.5 hold a minus of their
            // own.
            EXPECT_EQ(lines[row].find('-', lines[row].find('|')), std::string::npos) << lines[row];
        }
}

TEST(ToolPlot, DrawsNoZeroLineWhereZeroIsOutsideTheSpan) {
    const TToolRun run = RunTool({"--table", "x=1:100:1", "--plot", "x*x"});
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 22u) << run.Out;
    EXPECT_EQ(YLabels(lines).front(), "10000");
    // The axis is rounded out to 0 although the smallest value is 1, so a label 0 alone must not
    // bring the zero line.
    EXPECT_EQ(YLabels(lines).back(), "0");
    // No label is negative here, so the whole row can be searched for a dash.
    for (std::size_t row = 0; row < 20; ++row) EXPECT_EQ(lines[row].find('-'), std::string::npos) << lines[row];
}

// The spellings of a row as --functions and the man page show them: the code where it is written, the name.
std::vector<std::string> Spellings(const TCalcOperatorInfo& row) {
    std::vector<std::string> spellings;
    if (row.CodeIsWritten()) spellings.emplace_back(1, row.Code);
    if (!row.Name.empty()) spellings.emplace_back(row.Name);
    return spellings;
}

TEST(ToolFunctions, ListsEveryOperatorOfTheLanguageWithItsRankArityAndMeaning) {
    const TToolRun run = RunTool({"--functions"});
    EXPECT_EQ(run.Status, 0);
    const std::vector<std::string> lines = Lines(run.Out);
    const std::vector<std::string> expected = {
        "^             20    2      a raised to the power b",
        "/ Div         30    2      a divided by b; +inf when the magnitude of b is at most 1e-12, whatever a and the signs",
        "Sqr           10    1      the square of x",
        "Sqt           10    1      the square root of the magnitude of x",
        "! not         15    1      1 if the magnitude of x is at most 1e-10, else 0",
        ")             100   0      closes the group opened last"};
    for (const std::string& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << run.Out;
    // One line per row of the language, in its order, after the header: its spellings first, its meaning last.
    ASSERT_GT(lines.size(), kCalcOperators.size());
    for (std::size_t i = 0; i < kCalcOperators.size(); ++i) {
        const TCalcOperatorInfo& row = kCalcOperators[i];
        SCOPED_TRACE(lines[i + 1]);
        std::string spelling;
        for (const std::string& part : Spellings(row)) spelling += (spelling.empty() ? "" : " ") + part;
        EXPECT_EQ(lines[i + 1].substr(0, spelling.size() + 1), spelling + " ");
        EXPECT_FALSE(row.Meaning.empty());
        EXPECT_EQ(lines[i + 1].substr(lines[i + 1].size() - row.Meaning.size()), row.Meaning);
    }
}

// The man page's section between its heading and the next one, as a reader sees it.
std::string ManPageSection(const std::string& heading) {
    const std::string text = ManPageText();
    const std::size_t start = text.find(".SH " + heading + "\n");
    if (start == std::string::npos) return "";
    return text.substr(start, text.find(".SH ", start + 1) - start);
}

TEST(ToolManPage, ListsEveryOperatorWithItsRankArityAndMeaning) {
    const std::string operators = ManPageSection("OPERATORS");
    for (const TCalcOperatorInfo& row : kCalcOperators) {
        std::string spelling;
        for (const std::string& part : Spellings(row)) spelling += (spelling.empty() ? "" : " or ") + part;
        const std::string entry = ".TP\n" + spelling + " (rank " + std::to_string(row.Rank) + ", arity " +
                                  std::to_string(row.Arity) + ")\n" + std::string(row.Meaning) + "\n";
        EXPECT_NE(operators.find(entry), std::string::npos) << entry;
    }
}

// The traps are the habits that the language reference lists for users of other calculators, each with its
// example, what it gives here and how to write it.
TEST(ToolManPage, ListsEveryTrapOfTheLanguageReference) {
    const std::string traps = ManPageSection("TRAPS");
    std::size_t habits = 0;
    for (const LanguageReference::TDocTable& table : LanguageReference::ReadTables(EXPRCALC_LANGUAGE_REFERENCE)) {
        const int example = table.Column("Example"), result = table.Column("Result"), write = table.Column("Write it here");
        if (table.Column("Habit") < 0 || example < 0 || result < 0 || write < 0) continue;
        for (const auto& row : table.Rows) {
            ++habits;
            const std::string shown = LanguageReference::CodeSpans(row[example]).front() + " gives " + row[result];
            EXPECT_NE(traps.find(".TP\n" + shown + "\n"), std::string::npos) << shown;
            EXPECT_NE(traps.find("Write " + LanguageReference::CodeSpans(row[write]).front()), std::string::npos)
                << row[write];
        }
    }
    EXPECT_GE(habits, 10u);
}

}  // namespace