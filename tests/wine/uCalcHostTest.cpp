// The header-only host helper in a Windows host: CalcLibrary loads ExprCalc.dll with LoadLibrary and CalcPtr
// holds its calculators' references.
#include <gtest/gtest.h>

#include <string>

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

TEST(HostHelper, NamesTheDllOrTheExportThatIsMissing) {
    const std::string missing = LoadError("NoSuchLibrary.dll");
    EXPECT_NE(missing.find("cannot load the ExprCalc library 'NoSuchLibrary.dll'"), std::string::npos) << missing;
    const std::string noExport = LoadError("kernel32.dll");
    EXPECT_NE(noExport.find("has no export CalcIntf"), std::string::npos) << noExport;
}

}  // namespace
