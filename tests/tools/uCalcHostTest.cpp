// The host helpers: CalcPtr's reference counting, and CalcLibrary's loading and its errors.
#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>

#include "uCalcHost.h"
#include "uCalcMessages.h"
#include "uLoadError.h"

namespace {

using exprcalc::CalcPtr;

// A calculator that only counts its references; it is never destroyed by Release, so the test can read the count.
class TCountingCalculator : public ICalculator {
public:
    CalcStatus QueryInterface(const GUID&, void**) override { return CALC_E_NOINTERFACE; }
    CalcCount AddRef() override { return ++Count; }
    CalcCount Release() override { return --Count; }
    void AddParam(const char*, double) override {}
    void ClearParams(bool) override {}
    const char* GetExpression() override { return ""; }
    void SetExpression(const char*) override {}
    double Calculate() override { return 0; }
    bool CalculateBool() override { return false; }
    double CalcExpression(const char*) override { return 0; }
    bool CalcExpressionBool(const char*) override { return false; }
    const char* GetErrorText() override { return ""; }

    CalcCount Count = 1;  // the reference that CalcIntf would hand out
};

TEST(CalcPtr, AdoptsTheReferenceItIsGivenAndReleasesItWhenDestroyed) {
    TCountingCalculator calc;
    {
        // Adopt takes over the reference the object starts with, so the count stays 1, and the end
        // of the scope brings it to 0.
        const CalcPtr owner = CalcPtr::Adopt(&calc);
        EXPECT_EQ(calc.Count, 1u);
        EXPECT_EQ(owner.get(), &calc);
    }
    EXPECT_EQ(calc.Count, 0u);
}

TEST(CalcPtr, SharingAndCopyingAddAReferenceAndMovingDoesNot) {
    TCountingCalculator calc;
    {
        // Share adds a reference of its own, 1 to 2, and the copy makes it 3. The move only hands
        // the copy's reference over, so at the end of the scope two owners release and the
        // caller's one remains.
        CalcPtr shared = CalcPtr::Share(&calc);
        EXPECT_EQ(calc.Count, 2u);
        CalcPtr copy = shared;
        EXPECT_EQ(calc.Count, 3u);
        CalcPtr moved = std::move(copy);
        EXPECT_EQ(calc.Count, 3u);
        EXPECT_FALSE(copy);  // NOLINT(bugprone-use-after-move): a moved-from pointer is empty
        EXPECT_EQ(moved, shared);
    }
    EXPECT_EQ(calc.Count, 1u);
}

TEST(CalcPtr, AssignmentReleasesTheOldReferenceAndSelfAssignmentKeepsIt) {
    TCountingCalculator first, second;
    CalcPtr ptr = CalcPtr::Adopt(&first);
    CalcPtr other = CalcPtr::Adopt(&second);
    // The assignment adds a reference to second, 1 to 2, and gives up the only one to first, 1 to
    // 0.
    ptr = other;
    EXPECT_EQ(first.Count, 0u);
    EXPECT_EQ(second.Count, 2u);
    ptr = ptr;
    EXPECT_EQ(second.Count, 2u);
    // Both pointers hold second here: ptr drops its own reference and takes over the one in other,
    // so the count goes from 2 to 1.
    ptr = std::move(other);
    EXPECT_EQ(second.Count, 1u);
    ptr.reset();
    EXPECT_EQ(second.Count, 0u);
    EXPECT_FALSE(ptr);
}

TEST(CalcPtr, DetachHandsTheReferenceBackWithoutReleasingIt) {
    TCountingCalculator calc;
    CalcPtr ptr = CalcPtr::Adopt(&calc);
    // The reference now belongs to the caller, and the emptied pointer has nothing to release when
    // it is destroyed.
    ICalculator* raw = ptr.detach();
    EXPECT_EQ(raw, &calc);
    EXPECT_FALSE(ptr);
    EXPECT_EQ(calc.Count, 1u);
}

TEST(CalcPtr, ReleasesEveryReferenceWhenAnExceptionLeavesTheScope) {
    TCountingCalculator calc;
    try {
        const CalcPtr owner = CalcPtr::Adopt(&calc);
        // Three copies on top of the adopted reference make 4. Unwinding destroys the array and
        // then owner before the handler is entered, which brings the count to 0.
        const CalcPtr copies[] = {owner, owner, owner};
        EXPECT_EQ(calc.Count, 4u);
        throw std::runtime_error("host failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(calc.Count, 0u);
}

// Leaves the caller's pointer as it was, which is how a library that could not make a calculator
// looks to NewCalculator.
void CalcIntfThatMakesNothing(ICalculator**) {}

TEST(NewCalculator, ThrowsBadAllocWhenTheLibraryMakesNoCalculator) {
    EXPECT_THROW(exprcalc::NewCalculator(&CalcIntfThatMakesNothing), std::bad_alloc);
}

TEST(NewCalculator, CopiesOfTheLinkedLibrarysCalculatorShareOneObject) {
    const CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
    const CalcPtr copy = calc;
    copy->AddParam("x", 4);
    // The parameter was added through the other pointer, so 1+2*4 gives 9 only if both refer to
    // one object.
    EXPECT_EQ(calc->CalcExpression("1+2*x"), 9);
}

TEST(CalcLibrary, LoadsTheLibraryAtRunTimeAndMakesWorkingCalculators) {
    exprcalc::CalcLibrary library(EXPRCALC_LIBRARY_PATH);
    {
        const CalcPtr first = library.NewCalculator();
        const CalcPtr second = library.NewCalculator();
        EXPECT_NE(first, second);
        EXPECT_EQ(first->CalcExpression("1+2*3"), 7);
        // A failed expression returns 0, which alone looks like a result; the error text tells
        // them apart. That text belongs to one calculator, so first still reports none after
        // second fails.
        EXPECT_EQ(second->CalcExpression("1+"), 0);
        EXPECT_STREQ(second->GetErrorText(), kEmptyStackMessage);
        EXPECT_STREQ(first->GetErrorText(), "");
    }
    const exprcalc::CalcLibrary moved = std::move(library);
    // The export must still work after the move. The temporary calculator is released at the end
    // of this statement, so none made here is still held when ClearSingletons runs.
    EXPECT_EQ(moved.NewCalculator()->CalcExpression("2^10"), 1024);
    moved.ClearSingletons();
}

static_assert(std::is_base_of_v<std::runtime_error, exprcalc::LibraryError>, "hosts may catch std::runtime_error");

TEST(CalcLibrary, NamesTheFileOrTheExportThatIsMissing) {
    const std::string missing = LoadError("/nonexistent/libexprcalc.so.2");
    EXPECT_NE(missing.find("cannot load the ExprCalc library '/nonexistent/libexprcalc.so.2'"), std::string::npos)
        << missing;
    const std::string noCalcIntf = LoadError(EXPRCALC_NO_EXPORTS_PATH);
    EXPECT_NE(noCalcIntf.find("has no export CalcIntf"), std::string::npos) << noCalcIntf;
    // This library gets past the check for CalcIntf, so the message names the second export
    // instead.
    const std::string noClear = LoadError(EXPRCALC_ONLY_CALCINTF_PATH);
    EXPECT_NE(noClear.find("has no export ClearSingletons"), std::string::npos) << noClear;
}

}  // namespace
