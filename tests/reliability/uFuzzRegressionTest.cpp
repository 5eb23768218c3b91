// Faults the fuzzer found, each reduced to the calls that show it. The inputs themselves stay in the corpus.
#include <gtest/gtest.h>

#include <fenv.h>

#include <cstdlib>
#include <limits>

#include "uCalcIntf.h"
#include "uTestCalculator.h"

namespace {

constexpr double kSignalingNaN = std::numeric_limits<double>::signaling_NaN();

// Any double is a valid parameter value; a signaling NaN must neither raise a flag in the caller nor fault there.
TEST(FuzzRegression, AddParamWithASignalingNaNLeavesTheCallersFlagsAlone) {
    TTestCalculator calc;
    std::feclearexcept(FE_ALL_EXCEPT);
    calc->AddParam("x", kSignalingNaN);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FuzzRegression, AddParamWithASignalingNaNDoesNotTrapAHostThatUnmaskedInvalid) {
    EXPECT_EXIT(
        {
            TTestCalculator calc;
            feenableexcept(FE_INVALID);
            calc->AddParam("x", kSignalingNaN);
            fedisableexcept(FE_INVALID);
            std::exit(std::isnan(calc->CalcExpression("x*1")) ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
