// The program builder: which steps a text gives, so that a fusion or a check that goes missing fails here and not
// only in a benchmark or a rare result.
#include "uCalculatorBuilder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "uCalculatorParamList.h"
#include "uCalculatorPrepare.h"

namespace {

constexpr const char* kStepKindNames[] = {
#define EXPRCALC_STEP_NAME(Kind, ...) #Kind,
    EXPRCALC_STEP_KINDS(EXPRCALC_STEP_NAME)
#undef EXPRCALC_STEP_NAME
};

// Parameters a, b and c at positions 0 to 2, and "far" at the first position that a step cannot hold as its
// second parameter.
constexpr uint32_t kFar = kSecondSlotLimit;
const TParamList& Params() {
    static const TParamList params = [] {
        TParamList list;
        for (const char* name : {"a", "b", "c"}) list.Add(name, 0.0);
        while (list.Count() < kFar) list.Add("filler", 0.0);
        list.Add("far", 0.0);
        return list;
    }();
    return params;
}

std::string ParamName(uint32_t slot) { return Params().Name(slot); }

TProgram Build(std::string_view text, bool fusedCube = true) {
    TProgramBuilder builder(fusedCube);
    TProgram program;
    builder.Build(PrepareExpression(text), Params(), program);
    return program;
}

// The steps in words: each kind, with the parameters it reads in brackets, a number's value, a check's count.
std::string Describe(const TProgram& program) {
    std::ostringstream text;
    for (const TStep& step : program.Steps) {
        if (text.tellp() > 0) text << ' ';
        text << kStepKindNames[static_cast<size_t>(step.Kind)];
        if (ReadsSecondParam(step.Kind))
            text << '[' << ParamName(step.Slot) << ',' << ParamName(step.Slot2) << ']';
        else if (ReadsParam(step.Kind))
            text << '[' << ParamName(step.Slot) << ']';
        if (step.Kind == TStepKind::skNumber || step.Kind == TStepKind::skBinaryNumber ||
            step.Kind == TStepKind::skAddNumber)
            text << '(' << step.Value << ')';
        if (step.Kind == TStepKind::skCheck || step.Kind == TStepKind::skEndTesting) text << '(' << step.Slot << ')';
    }
    return text.str();
}

struct TStepsCase {
    const char* Text;
    const char* Steps;
};

void ExpectSteps(std::initializer_list<TStepsCase> cases) {
    for (const TStepsCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Describe(Build(c.Text)), c.Steps);
    }
}

}  // namespace

TEST(Builder, APushBecomesOneStepWithTheOperatorAfterIt) {
    ExpectSteps({
        {"a+b", "AddParamParam[a,b] EndTestingTop"},
        {"a+1", "Param[a] AddNumber(1) EndTestingTop"},
        {"a+b+c+a", "AddParamParam[a,b] AddParam[c] AddParam[a] EndTestingTop"},
        {"a*b", "MultiplyParamParam[a,b] EndTestingTop"},
        {"a+b*c", "Param[a] MultiplyParamParam[b,c] Add EndTestingTop"},
        {"far*a", "MultiplyParamParam[far,a] EndTestingTop"},
        {"a*far", "Param[a] MultiplyParam[far] EndTestingTop"},  // beyond what the second position holds
        {"a%b", "Param[a] BinaryParam[b] End"},                   // a row with no inline form
        {"a^2.5", "Param[a] BinaryNumber(2.5) End"},
        {"Sin(a)", "UnaryParam[a] End"},
        {"Sqt(a)", "SquareRootParam[a] EndTestingTop"},
        {"Sqt(a+b)", "AddParamParam[a,b] SquareRoot EndTestingTop"},
    });
}

TEST(Builder, APowerOfTwoOrThreeIsASquareOrACubeAndASumTakesItIn) {
    ExpectSteps({
        {"a^2", "SquareParam[a] EndTestingTop"},
        {"Pow(a,3)", "CubeParam[a] EndTestingTop"},
        {"(a+b)^2", "AddParamParam[a,b] Square EndTestingTop"},
        {"a^2+b^3+c^2", "SquareParam[a] AddCubeParam[b] AddSquareParam[c] EndTestingTop"},
        {"a-b^2", "Param[a] SquareParam[b] Subtract EndTestingTop"},
    });
    EXPECT_EQ(Build("a^3", true).Steps[0].Slot2, kCubeFused);
    EXPECT_EQ(Build("a^3", false).Steps[0].Slot2, 0);
    EXPECT_EQ(Build("a+b^3", true).Steps[1].Slot2, kCubeFused);
}

// With the checks deferred, a value that may not be finite is tested before a step that could make it finite, and
// the values left are tested at the end unless a step tested them.
TEST(Builder, AValueThatMayNotBeFiniteIsTestedBeforeAStepThatCouldHideIt) {
    ExpectSteps({
        {"(a+b)/c", "AddParamParam[a,b] Check(1) DivideParam[c] End"},
        {"a/b", "DivideParamParam[a,b] End"},
        {"Sin(a+b)", "AddParamParam[a,b] Check(1) Unary End"},
        {"a+b>c", "AddParamParam[a,b] Check(1) GreaterParam[c] End"},
        {"Max(a+b,c*a)", "AddParamParam[a,b] MultiplyParamParam[c,a] Check(2) Max End"},
        {"(a/b)+c", "DivideParamParam[a,b] AddParam[c] EndTestingTop"},
        {"(a+b)(c+a)", "AddParamParam[a,b] AddParamParam[c,a] EndTesting(2)"},
        {"(a/b)(c+a)", "DivideParamParam[a,b] AddParamParam[c,a] EndTesting(1)"},
    });
}

TEST(Builder, NumbersAloneAreComputedOnceUnlessTheyFault) {
    ExpectSteps({
        {"2*3+a", "Number(6) AddParam[a] EndTestingTop"},
        {"1+2", "Number(3) End"},
        {"1/0", "Number(inf) End"},  // an infinity without a fault
        {"Ln(0)", "Number(0) Unary End"},
        {"a+Ln(0)", "Param[a] Number(0) Unary Add EndTestingTop"},
    });
    EXPECT_TRUE(Build("2*3").IsConstant);
    EXPECT_EQ(Build("2*3").ConstantResult, 6);
    EXPECT_FALSE(Build("Ln(0)").IsConstant);
}

TEST(Builder, AFailureEndsTheProgramInAFailingStep) {
    ExpectSteps({
        {"1+", "Number(1) Fail EndTesting(0)"},
        {"y+1", "Number(1) Fail EndTesting(0)"},  // a name that no parameter has pushes nothing
        {"1..2+a", "Fail EndTesting(0)"},
        {"a)", "Param[a] Fail EndTesting(0)"},
    });
    EXPECT_EQ(Build("1+").FinalDepth, 0);
}

// The depths are the steps' as made, fused: what the executor reserves and what tells the result.
TEST(Builder, TheDepthsAreThoseOfTheStepsAsMade) {
    const struct {
        const char* Text;
        int32_t MaxDepth;
        int32_t FinalDepth;
    } cases[] = {
        {"", 0, 0}, {"a", 1, 1}, {"a+b+c", 1, 1}, {"a*b+c*a", 2, 1}, {"a+b*c", 2, 1},
        {"(1)(2)", 2, 2}, {"a-(b-(c-a))", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TProgram program = Build(c.Text);
        EXPECT_EQ(program.MaxDepth, c.MaxDepth);
        EXPECT_EQ(program.FinalDepth, c.FinalDepth);
    }
}
