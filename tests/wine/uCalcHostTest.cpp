// The header-only host helper in a Windows host: CalcLibrary loads ExprCalc.dll with LoadLibrary, CalcPtr
// holds its calculators' references, and Evaluator drives the DLL's ICalculatorRows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uCalcHost.h"
#include "uCalcMessages.h"
#include "uLoadError.h"

namespace {

TEST(HostHelper, LoadsTheDllAndCountsReferencesThroughCopies) {
    const exprcalc::CalcLibrary library;  // ExprCalc.dll, found beside the host
    exprcalc::CalcPtr first = library.NewCalculator();
    ASSERT_TRUE(first);
    {
        const exprcalc::CalcPtr copy = first;
        EXPECT_EQ(copy.get(), first.get());
        EXPECT_EQ(first->AddRef(), 3u);  // the two owners and this one
        EXPECT_EQ(first->Release(), 2u);
    }
    EXPECT_EQ(first->AddRef(), 2u);  // the copy gave its reference back
    EXPECT_EQ(first->Release(), 1u);
    EXPECT_EQ(first->CalcExpression("Max(2, 7) / 2"), 3.5);
    const exprcalc::CalcPtr second = library.NewCalculator();
    EXPECT_EQ(second->CalcExpression("1+"), 0);
    EXPECT_STREQ(second->GetErrorText(), kEmptyStackMessage);
    EXPECT_STREQ(first->GetErrorText(), "");
    first.reset();
    library.ClearSingletons();
}

// The same message twice and a 0 after it: each outcome is still that evaluation's own, by positions and by rows.
TEST(HostHelper, EvaluatorTellsEachFailureFromAResultOfZero) {
    const exprcalc::CalcLibrary library;
    {
        exprcalc::Evaluator ln(library.NewCalculator(), "Ln(x)*k");
        const int32_t x = ln.Set("x", 1);
        const int32_t k = ln.Set("K", 3);
        EXPECT_EQ(x, 2);
        EXPECT_EQ(k, 3);
        EXPECT_TRUE(ln.Evaluate().ok());
        ln.Set(x, -1);
        EXPECT_STREQ(ln.Evaluate().error(), kInvalidOperationMessage);
        EXPECT_STREQ(ln.Evaluate().error(), kInvalidOperationMessage);
        EXPECT_EQ(ln.Evaluate().place().start, 0u);  // Ln
        EXPECT_EQ(ln.Evaluate().place().length, 2u);
        ln.Set(x, 1);
        const exprcalc::Result zero = ln.Evaluate();
        EXPECT_TRUE(zero.ok());
        EXPECT_EQ(zero.value(), 0);

        const std::vector<double> xs = {1, -4, 1, 0, 1};
        const TCalcColumn column{x, 1, xs.data()};
        std::vector<double> results(xs.size(), -1);
        std::vector<const char*> errors(xs.size(), "unset");
        ASSERT_TRUE(ln.EvaluateRows(&column, 1, results.data(), errors.data(), xs.size()));
        EXPECT_EQ(results, std::vector<double>(xs.size(), 0));
        for (std::size_t row : {0u, 2u, 4u}) EXPECT_EQ(errors[row], nullptr) << row;
        EXPECT_STREQ(errors[1], kInvalidOperationMessage);
        EXPECT_STREQ(errors[3], kDivisionByZeroMessage);
        EXPECT_EQ(ln.UnknownNames(), std::vector<std::string>{});
    }
    library.ClearSingletons();
}

TEST(HostHelper, NamesTheDllOrTheExportThatIsMissing) {
    const std::string missing = LoadError("NoSuchLibrary.dll");
    EXPECT_NE(missing.find("cannot load the ExprCalc library 'NoSuchLibrary.dll'"), std::string::npos) << missing;
    const std::string noExport = LoadError("kernel32.dll");
    EXPECT_NE(noExport.find("has no export CalcIntf"), std::string::npos) << noExport;
}

}  // namespace
