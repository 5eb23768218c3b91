// The math table (tests/common/uMathTable.h), evaluated by the library: the same bits and faults that the Linux
// build gave when it was made. The same test runs under Wine against the DLL and on Linux against the shared
// object.
#include <gtest/gtest.h>

#include <iomanip>
#include <iterator>
#include <sstream>

#include "uMathTable.h"

#if defined(_WIN32)
#include "uHostLibrary.h"
#endif

namespace {

#if defined(_WIN32)
using MathTable = THostTest;
#else
class MathTable : public ::testing::Test {
protected:
    TMathCalcIntf FCalcIntf = &CalcIntf;
};
#endif

std::string Describe(const TMathCase& c, const TMathOutcome& got) {
    std::ostringstream text;
    text << kMathFunctions[c.Function].Expression << std::hex << " x=0x" << c.X << " y=0x" << c.Y << ": 0x" << got.Result
         << " fault " << static_cast<int>(got.Fault) << ", expected 0x" << c.Result << " fault "
         << static_cast<int>(c.Fault);
    return text.str();
}

void ExpectTheTablesOutcomes(const std::vector<TMathOutcome>& outcomes) {
    ASSERT_EQ(outcomes.size(), std::size(kMathCases));
    int mismatches = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const TMathCase& c = kMathCases[i];
        const bool same = SameMathResult(outcomes[i].Result, c.Result) && outcomes[i].Fault == c.Fault;
        if (!same && mismatches++ < 20) ADD_FAILURE() << Describe(c, outcomes[i]);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(MathTable, EveryCaseGivesItsBitsAndItsFault) { ExpectTheTablesOutcomes(RunMathTable(FCalcIntf)); }

TEST_F(MathTable, EveryCaseGivesItsBitsAndItsFaultAsARowOfManyRows) {
    ExpectTheTablesOutcomes(RunMathTableByRows(FCalcIntf));
}

}  // namespace
