// exprcalc run as a process: what it prints, where, and with which exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "uCalcMessages.h"
#include "uToolProcess.h"

namespace {

constexpr const char* kStackError = kEmptyStackMessage;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

std::string ErrorLine(const std::string& message, const std::string& expression) {
    return "exprcalc: error: " + message + ": " + expression + "\n";
}

struct TRunCase {
    std::vector<std::string> Args;
    std::string Out;
    std::string Err;
    int Status;
};

void ExpectRun(const TRunCase& c, const std::string& input = "") {
    std::string joined;
    for (const std::string& arg : c.Args) joined += " '" + arg + "'";
    SCOPED_TRACE("exprcalc" + joined);
    const TToolRun run = RunTool(c.Args, input);
    EXPECT_EQ(run.Out, c.Out);
    EXPECT_EQ(run.Err, c.Err);
    EXPECT_EQ(run.Status, c.Status);
}

TEST(ToolArguments, PrintEachResultOnItsLineInTheShortestFormThatReadsBack) {
    ExpectRun({{"1+2*3", "2*(3+4)", "1/3", "0.1+0.2", "2^3^2", "1 000", "INF", "0-INF", "PI"},
               "7\n14\n0.3333333333333333\n0.30000000000000004\n64\n1000\ninf\n-inf\n3.141592653589793\n",
               "",
               0});
    ExpectRun({{"-p", "n=nan", "n+1"}, "nan\n", "", 0});
}

TEST(ToolArguments, ReportAFailureOnStandardErrorAndGoOnWithTheNextExpression) {
    ExpectRun({{"1+", "2", "1..2", "3"}, "2\n3\n", ErrorLine(kStackError, "1+") + ErrorLine(kInvalidNumberMessage, "1..2"), 1});
}

// The calculator's error text is never cleared: a 0 after a failure must not read as a second failure, and a
// failure after a 0 must not read as a result.
TEST(ToolArguments, TellAFailureFromAResultOfZero) {
    ExpectRun({{"1+", "0", "0*5"}, "0\n0\n", ErrorLine(kStackError, "1+"), 1});
    ExpectRun({{"0", "1+", "0"}, "0\n0\n", ErrorLine(kStackError, "1+"), 1});
    ExpectRun({{"(1)(2)", "x"}, "0\n0\n", "", 0});  // two values left, and an unknown name: 0 without an error
}

TEST(ToolParameters, AddNamedNumbersInOrderAfterThePredefinedOnes) {
    const std::vector<TRunCase> cases = {
        {{"-p", "x=3", "x*2"}, "6\n", "", 0},
        {{"-px=3", "--param", "y=0.5", "--param=z=-2", "x*y-z"}, "3.5\n", "", 0},
        {{"-p", "x=2", "-p", "x=5", "x"}, "2\n", "", 0},               // the first of equal names wins
        {{"-p", "Rate=2", "rate*3", "RATE*3"}, "6\n6\n", "", 0},       // names are found in any letter case
        {{"-p", "PI=3", "PI"}, "3.141592653589793\n", "", 0},         // the predefined PI comes first
        {{"--no-defaults", "-p", "PI=3", "PI*2"}, "6\n", "", 0},
        {{"--no-defaults", "PI", "INF"}, "0\n0\n", "", 0},            // unknown names give 0 without an error
        {{"--no-defaults", "PI*2"}, "", ErrorLine(kStackError, "PI*2"), 1},
        {{"-p", "x=1e-400", "-p", "y=4.9e-324", "x=0", "y>0"}, "1\n1\n", "", 0},  // too small: the nearest double
    };
    for (const TRunCase& c : cases) ExpectRun(c);
}

TEST(ToolBool, PrintsTrueOrFalseByCalculateBool) {
    ExpectRun({{"--bool", "2>1", "1>2", "0-5", "0.00000000001", "INF"}, "true\nfalse\ntrue\nfalse\ntrue\n", "", 0});
    ExpectRun({{"--bool", "1+", "1"}, "true\n", ErrorLine(kStackError, "1+"), 1});
}

TEST(ToolUsage, RejectsABadCommandLineWithStatusTwoBeforeEvaluatingAnything) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"1+1", "--frobnicate"}, "unknown option --frobnicate"},
        {{"1+1", "-3"}, "unknown option -3"},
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
    };
    for (const auto& [args, message] : cases) {
        ExpectRun({args, "", "exprcalc: " + message + "\nTry 'exprcalc --help' for more information.\n", 2});
    }
}

TEST(ToolUsage, TakesEverythingAfterADoubleDashAsAnExpression) {
    ExpectRun({{"--", "-3", "--bool"}, "", ErrorLine(kStackError, "-3") + ErrorLine(kStackError, "--bool"), 1});
}

TEST(ToolUsage, HelpDocumentsEveryOptionAndVersionIsTheLibrarys) {
    const TToolRun help = RunTool({"--help"});
    EXPECT_EQ(help.Status, 0);
    for (const char* option : {"-p NAME=VALUE", "--param", "--no-defaults", "--bool", "--table NAME=FROM:TO:STEP",
                               "--plot", "--help", "--version", "--"}) {
        EXPECT_NE(help.Out.find(option), std::string::npos) << option;
    }
    ExpectRun({{"--version"}, "exprcalc " EXPRCALC_VERSION "\n", "", 0});
}

TEST(ToolStandardInput, EvaluatesEachLineAndSkipsBlankOnes) {
    ExpectRun({{}, "2\n6\n0\n", ErrorLine(kStackError, "foo+"), 1}, "1+1\n\n  \n2*3\r\nfoo+\n0");
    ExpectRun({{"-p", "x=4", "--bool"}, "true\nfalse\n", "", 0}, "x>3\nx>5\n");
}

TEST(ToolStandardInput, ShowsAPromptOnATerminal) {
    const TToolRun run = RunToolOnTerminal({"1+2*3", "1+"}, EXPRCALC_TOOL_HAS_HISTORY);
    EXPECT_NE(run.Out.find("> "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("7\r\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find(ErrorLine(kStackError, "1+").substr(0, 40)), std::string::npos) << run.Out;
    EXPECT_EQ(run.Status, 1);
}

#if EXPRCALC_TOOL_HAS_HISTORY
TEST(ToolStandardInput, RecallsTheLastLineWithTheUpArrow) {
    const TToolRun run = RunToolOnTerminal({"2^10", "\x1b[A"}, true);
    std::size_t results = 0;
    for (std::size_t at = run.Out.find("1024\r\n"); at != std::string::npos; at = run.Out.find("1024\r\n", at + 1))
        ++results;
    EXPECT_EQ(results, 2u) << run.Out;
    EXPECT_EQ(run.Status, 0);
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
        {{"-p", "x=100", "-p", "k=10", "--table", "x=1:2:1", "x*k"}, "x,result\n1,10\n2,20\n", "", 0},
        {{"--table", "a,b=0:1:1", "1"}, "\"a,b\",result\n0,1\n1,1\n", "", 0},
    };
    for (const TRunCase& c : cases) ExpectRun(c);
}

TEST(ToolTable, LeavesTheResultOfAFailedRowEmptyAndGoesOn) {
    ExpectRun({{"--table", "x=0:2:1", "Ln(x)"}, "x,result\n0,\n1,0\n2,0.6931471805599453\n",
               ErrorLine(kDivisionByZeroMessage, "Ln(x)"), 1});
    ExpectRun({{"--table", "x=0:1:1", "x+"}, "x,result\n0,\n1,\n", ErrorLine(kStackError, "x+") + ErrorLine(kStackError, "x+"), 1});
}

// The chart of y = x over 0..10: the first point bottom left, the last top right, the axes labelled.
TEST(ToolPlot, DrawsTheTableAsATextChart) {
    const TToolRun run = RunTool({"--table", "x=0:10:0.5", "--plot", "x"});
    ASSERT_EQ(run.Status, 0);
    const std::vector<std::string> lines = Lines(run.Out);
    ASSERT_EQ(lines.size(), 22u) << run.Out;
    const std::string prefix = "10 |";
    for (std::size_t row = 0; row < 20; ++row) {
        SCOPED_TRACE(lines[row]);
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
    EXPECT_EQ(stars, 21u);  // one star per row of the table: no two of a straight line share a cell
}

TEST(ToolPlot, LeavesOutInfiniteAndFailedRows) {
    // 0/(x-1) is +inf at x = 1; the other three rows are 5, drawn mid-height on one line.
    const TToolRun flat = RunTool({"--table", "x=0:3:1", "--plot", "5+0/(x-1)"});
    EXPECT_EQ(flat.Status, 0);
    const std::vector<std::string> lines = Lines(flat.Out);
    ASSERT_EQ(lines.size(), 22u) << flat.Out;
    EXPECT_EQ(std::count(lines[9].begin(), lines[9].end(), '*'), 3) << flat.Out;
    EXPECT_EQ(std::count(flat.Out.begin(), flat.Out.end(), '*'), 3) << flat.Out;

    const TToolRun failed = RunTool({"--table", "x=0:2:1", "--plot", "Ln(x)"});
    EXPECT_EQ(std::count(failed.Out.begin(), failed.Out.end(), '*'), 2) << failed.Out;
    EXPECT_EQ(failed.Err, ErrorLine(kDivisionByZeroMessage, "Ln(x)"));
    EXPECT_EQ(failed.Status, 1);

    ExpectRun({{"--table", "x=0:1:1", "--plot", "1/0"}, "(no finite result to plot)\n", "", 0});
}

}  // namespace
