/*
 * Checks CalcIntf and ClearSingletons from the caller's side: who owns a calculator, when its
 * memory goes back, and that repeated evaluation allocates nothing. The memory tests compare two
 * readings of the CountingAllocator counters, so what was allocated before the first reading
 * cancels out. The steady-state tests run the work once before the first reading, because the
 * first run may still grow buffers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "uCalcIntf.h"
#include "uCountingAllocator.h"

namespace {

long long LiveBytes() { return CountingAllocator::LiveBytes.load(); }

}  // namespace

TEST(Exports, EachCallMakesAnIndependentCalculator) {
    ICalculator* first = nullptr;
    ICalculator* second = nullptr;
    CalcIntf(&first);
    CalcIntf(&second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    first->AddParam("x", 2);
    first->SetExpression("x");
    EXPECT_STREQ(second->GetExpression(), "");
    EXPECT_EQ(second->CalcExpression("x"), 0);
    EXPECT_EQ(first->Calculate(), 2);
    EXPECT_EQ(first->Release(), 0u);
    EXPECT_EQ(second->Release(), 0u);
}

TEST(Exports, TheLastReleaseDestroysTheCalculator) {
    const long long before = LiveBytes();
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    // Long texts make the calculator hold heap memory of its own, so that a leak of its contents
    // shows too.
    calc->AddParam("a rather long parameter name that the heap must hold", 1);
    calc->CalcExpression("1+2*3 and not a rather long parameter name");
    EXPECT_GT(LiveBytes(), before);
    EXPECT_EQ(calc->AddRef(), 2u);
    EXPECT_EQ(calc->Release(), 1u);
    EXPECT_GT(LiveBytes(), before);
    EXPECT_EQ(calc->Release(), 0u);
    EXPECT_EQ(LiveBytes(), before);
}

TEST(Exports, CalcIntfIntoAHeldVariableReleasesTheOldCalculator) {
    const long long before = LiveBytes();
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    // Kept for the comparison only: after the next CalcIntf it must not be dereferenced. The
    // addresses are sure to differ only if the new calculator is made before the old one is
    // released, as a freed address can be handed out again.
    ICalculator* old = calc;
    const long long withOne = LiveBytes();
    CalcIntf(&calc);
    EXPECT_NE(calc, old);
    EXPECT_EQ(LiveBytes(), withOne);  // the old one is gone, the new one holds as much
    ICalculator* kept = calc;
    // The count is now 2: CalcIntf takes one reference away and the Release below takes the last.
    kept->AddRef();
    CalcIntf(&calc);
    EXPECT_EQ(kept->Release(), 0u);  // survived the replacement through its second reference
    EXPECT_EQ(calc->Release(), 0u);
    EXPECT_EQ(LiveBytes(), before);
}

TEST(Exports, CalcIntfWithoutAVariableDoesNothing) {
    const long long before = LiveBytes();
    CalcIntf(nullptr);
    EXPECT_EQ(LiveBytes(), before);
}

TEST(Exports, ClearSingletonsTwiceLeavesCalculatorsWorking) {
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    // A calculator made earlier must outlive both calls, and one made afterwards must still find
    // its functions, such as Max.
    ClearSingletons();
    ClearSingletons();
    EXPECT_EQ(calc->CalcExpression("2*(3+4)"), 14);
    ICalculator* another = nullptr;
    CalcIntf(&another);
    EXPECT_EQ(another->CalcExpression("Max(1,2)"), 2);
    another->Release();
    calc->Release();
}

TEST(Exports, SteadyStateEvaluationAllocatesNothing) {
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    calc->SetExpression("(a+b)*Max(c,2)/Sin(a)+Fact(5)-(a>b) and not c");
    auto setParams = [calc](double base) {
        calc->ClearParams(true);
        calc->AddParam("a", base);
        calc->AddParam("b", base * 2);
        calc->AddParam("c", base * 3);
    };
    setParams(1);
    const double first = calc->Calculate();
    const long long allocations = CountingAllocator::Allocations.load();
    for (int i = 0; i < 100; ++i) {
        // Passes 0 and 1 run with base 1, but pass 2 runs with base 2, set by the pass before. The
        // check therefore needs an expression whose result does not change with the base.
        EXPECT_EQ(calc->Calculate(), first);
        setParams(1 + i);
        calc->Calculate();
        calc->CalculateBool();
    }
    EXPECT_EQ(CountingAllocator::Allocations.load(), allocations);
    calc->Release();
}

TEST(Exports, SteadyStateOfTheSecondInterfaceAllocatesNothing) {
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    void* out = nullptr;
    ASSERT_EQ(calc->QueryInterface(IID_ICalculatorRows, &out), CALC_S_OK);
    auto* rows = static_cast<ICalculatorRows*>(out);
    calc->AddParam("a", 1);
    calc->AddParam("b", 2);
    calc->SetExpression("a*b + Ln(a) - b/(a-1)");  // a = 1 sends rows to their own evaluation
    std::vector<double> a(300), b(300), results(300);
    std::vector<const char*> errors(300);
    for (size_t i = 0; i < a.size(); ++i) {
        // a cycles through 0 to 6, so the batch mixes rows that meet Ln(0) or a zero divisor with
        // rows that succeed.
        a[i] = static_cast<double>(i % 7);
        b[i] = static_cast<double>(i) * 0.5;
    }
    // Looked up once: the indices stay good because the parameter list is neither cleared nor
    // extended after this.
    const int32_t positionA = rows->ParamIndex("a"), positionB = rows->ParamIndex("b");
    const TCalcColumn columns[] = {{positionA, 1, a.data()}, {positionB, 1, b.data()}};
    auto useEveryMethod = [&] {
        rows->CalculateRows(300, columns, 2, results.data(), errors.data());
        rows->SetParamValue(positionA, 3);
        calc->Calculate();
        rows->ParamIndex("b");
        rows->GetName(rows->GetNameCount() - 1);
    };
    useEveryMethod();
    const long long allocations = CountingAllocator::Allocations.load();
    for (int i = 0; i < 20; ++i) useEveryMethod();
    EXPECT_EQ(CountingAllocator::Allocations.load(), allocations);
    rows->Release();
    calc->Release();
}
