// Memory that runs out at any allocation of a calculator's methods: the outcome is the right result, or 0 with
// "Out of memory", never a value of an earlier expression or of a half-made one, and the calculator works again
// once memory is back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "uCalcIntf.h"
#include "uCalcMessages.h"
#include "uCountingAllocator.h"

namespace {

constexpr const char* kOutOfMemory = kOutOfMemoryMessage;

struct TOutcome {
    double Value;
    std::string Error;
};

// What a host does with a calculator that already evaluated an earlier expression (42), in one step each: the
// step under test may run out of memory at any allocation.
struct TScenario {
    const char* Name;
    const char* Text;
    double Expected;
    std::function<TOutcome(ICalculator*, const char*)> Run;
};

void SetParams(ICalculator* calc) {
    calc->ClearParams(true);
    calc->AddParam("a", 2);
    calc->AddParam("b", 3);
    calc->AddParam("c", 4);
}

TOutcome ReadOutcome(ICalculator* calc, double value) { return {value, calc->GetErrorText()}; }

const TScenario kScenarios[] = {
    {"SetExpression, AddParam, Calculate", "a+b*c", 14,
     [](ICalculator* calc, const char* text) {
         calc->SetExpression(text);
         SetParams(calc);
         return ReadOutcome(calc, calc->Calculate());
     }},
    {"AddParam, then SetExpression and Calculate", "Max(a,b)+Sqr c-Fact(3)", 13,
     [](ICalculator* calc, const char* text) {
         SetParams(calc);
         calc->SetExpression(text);
         return ReadOutcome(calc, calc->Calculate());
     }},
    {"CalcExpression", "(a+b)*(c-a)/b+PI*0", 10.0 / 3.0,
     [](ICalculator* calc, const char* text) {
         SetParams(calc);
         return ReadOutcome(calc, calc->CalcExpression(text));
     }},
    // The findings are made (a parameter that memory did not let in is an unknown name), then Explain's plain
    // program is made and run.
    {"SetExpression, the findings and Explain", "a*b+Sqt(0-c)", 8,
     [](ICalculator* calc, const char* text) {
         SetParams(calc);
         calc->SetExpression(text);
         void* out = nullptr;
         calc->QueryInterface(IID_ICalculatorDiagnostics, &out);
         auto* diagnostics = static_cast<ICalculatorDiagnostics*>(out);
         diagnostics->GetFindingCount();
         const TOutcome outcome = ReadOutcome(calc, diagnostics->Explain());
         diagnostics->Release();
         return outcome;
     }},
    // A list long enough to be searched through its index, which the builder makes.
    {"a long list", "a+p69*b", 209,
     [](ICalculator* calc, const char* text) {
         SetParams(calc);
         for (int i = 0; i < 70; ++i) calc->AddParam(("p" + std::to_string(i)).c_str(), i);
         calc->SetExpression(text);
         return ReadOutcome(calc, calc->Calculate());
     }},
    {"a long sum", nullptr, 0,
     [](ICalculator* calc, const char* text) {
         SetParams(calc);
         calc->SetExpression(text);
         return ReadOutcome(calc, calc->Calculate());
     }},
};

std::string LongSum() {
    std::string text = "a";
    for (int i = 0; i < 300; ++i) text += "+ b - (c*1.5) + Log2(c) ";
    return text;  // a + 300 (3 - 6 + 2) = -298
}

// A calculator that has set and evaluated 42, so that a stale answer would show.
ICalculator* CalculatorThatAnswered42() {
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    EXPECT_EQ(calc->CalcExpression("40+2"), 42);
    return calc;
}

// Counts the allocations of one run of the scenario, none failing.
long long AllocationsOf(const TScenario& scenario, const char* text) {
    ICalculator* calc = CalculatorThatAnswered42();
    const long long before = CountingAllocator::Allocations.load();
    const TOutcome outcome = scenario.Run(calc, text);
    const long long count = CountingAllocator::Allocations.load() - before;
    EXPECT_EQ(outcome.Error, "");
    calc->Release();
    return count;
}

TEST(OutOfMemory, EveryAllocationThatFailsGivesTheResultOrOutOfMemoryAndTheCalculatorRecovers) {
    const std::string longSum = LongSum();
    for (const TScenario& scenario : kScenarios) {
        const char* text = scenario.Text != nullptr ? scenario.Text : longSum.c_str();
        const double expected = scenario.Text != nullptr ? scenario.Expected : -298;
        SCOPED_TRACE(scenario.Name);
        const long long allocations = AllocationsOf(scenario, text);
        ASSERT_GT(allocations, 0);
        for (long long n = 1; n <= allocations; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            ICalculator* calc = CalculatorThatAnswered42();
            CountingAllocator::FailNthAllocation(n);
            const TOutcome outcome = scenario.Run(calc, text);
            CountingAllocator::FailNthAllocation(0);
            if (outcome.Error.empty()) {
                EXPECT_DOUBLE_EQ(outcome.Value, expected);
            } else {
                // The operator stack names its own exhausted memory.
                if (outcome.Error != kInvalidOperatorMessage) {
                    EXPECT_EQ(outcome.Error, kOutOfMemory);
                }
                EXPECT_EQ(outcome.Value, 0);
            }
            // With memory back, the same steps give the result.
            EXPECT_DOUBLE_EQ(scenario.Run(calc, text).Value, expected);
            calc->Release();
        }
    }
}

TEST(OutOfMemory, AFailedSetExpressionLeavesTheEmptyTextAndFailsUntilOneCompletes) {
    ICalculator* calc = CalculatorThatAnswered42();
    CountingAllocator::FailNthAllocation(1);
    calc->SetExpression("1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16");  // longer than any short-string buffer
    CountingAllocator::FailNthAllocation(0);
    EXPECT_STREQ(calc->GetExpression(), "");
    EXPECT_EQ(calc->Calculate(), 0);
    EXPECT_STREQ(calc->GetErrorText(), kOutOfMemory);
    EXPECT_FALSE(calc->CalculateBool());
    calc->SetExpression("2*3");
    EXPECT_EQ(calc->Calculate(), 6);
    calc->Release();
}

TEST(OutOfMemory, AFailedAddParamFailsEvaluationsUntilClearParamsCompletes) {
    ICalculator* calc = CalculatorThatAnswered42();
    calc->SetExpression("rate*2");
    CountingAllocator::FailNthAllocation(1);
    calc->AddParam("a name too long for any short-string buffer", 21);
    CountingAllocator::FailNthAllocation(0);
    EXPECT_EQ(calc->Calculate(), 0);
    EXPECT_STREQ(calc->GetErrorText(), kOutOfMemory);
    calc->SetExpression("40+2");  // a constant program is no way around the missing parameter
    EXPECT_EQ(calc->Calculate(), 0);
    calc->ClearParams(true);
    calc->AddParam("rate", 21);
    calc->SetExpression("rate*2");
    EXPECT_EQ(calc->Calculate(), 42);
    calc->Release();
}

}  // namespace
