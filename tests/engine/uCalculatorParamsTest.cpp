#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "uAsciiCase.h"
#include "uCalculatorParamList.h"
#include "uTestCalculator.h"

TEST(Parameters, PredefinedInfAndPiAreFoundInAnyCase) {
    TTestCalculator calc;
    ExpectRuns(calc, {
        {"PI", 3.141592653589793, ""},
        {"pi", 3.141592653589793, ""},
        {"Pi", 3.141592653589793, ""},
        {"INF", kInf, ""},
        {"inf", kInf, ""},
    });
    EXPECT_TRUE(calc->CalculateBool());
}

TEST(Parameters, ClearParamsWithAndWithoutDefaults) {
    TTestCalculator calc;
    calc->ClearParams(true);
    calc->ClearParams(true);
    EXPECT_EQ(calc->CalcExpression("PI"), 3.141592653589793);
    calc->AddParam("PI", 3);
    EXPECT_EQ(calc->CalcExpression("PI"), 3.141592653589793);  // the first entry of a name wins
    calc->ClearParams(false);
    ExpectRuns(calc, {{"PI", 0, ""}, {"PI*2", 0, kStackError}});
    calc->AddParam("PI", 3);
    EXPECT_EQ(calc->CalcExpression("PI"), 3);
}

TEST(Parameters, FirstOfEqualNamesWinsAndEmptyNamesAreIgnored) {
    TTestCalculator calc;
    calc->ClearParams(false);
    calc->AddParam("x", 2);
    calc->AddParam("X", 5);
    calc->AddParam("", 7);
    calc->AddParam(nullptr, 8);
    ExpectRuns(calc, {{"x", 2, ""}, {"X", 2, ""}, {"x+x", 4, ""}});
}

TEST(Parameters, NamesMatchIgnoringAsciiCaseOnly) {
    TTestCalculator calc;
    calc->AddParam("Rate", 2);
    calc->AddParam("\xE9t\xE9", 3);
    ExpectRuns(calc, {
        {"rate*3", 6, ""},
        {"RATE*3", 6, ""},
        {"Rate*3", 6, ""},
        {"\xE9T\xE9", 3, ""},
        {"\xC9T\xC9+1", 0, kStackError},  // the capital of a byte above ASCII is another name
    });
}

TEST(Parameters, NamesThatPreparationChangesCannotBeReached) {
    TTestCalculator calc;
    calc->AddParam("cost", 4);
    calc->AddParam("my rate", 2);
    calc->AddParam("12", 5);
    ExpectRuns(calc, {
        {"cost*2", 0, kStackError},     // "Cos" is replaced inside the name
        {"my rate*3", 0, kStackError},  // the space is removed
        {"12", 12, kStackError},        // a number, never the name "12"
    });
}

TEST(Parameters, ValuesAreReadAtEvaluationNotAtPreparation) {
    TTestCalculator calc;
    calc->AddParam("x", 2);
    calc->SetExpression("x*10");
    EXPECT_EQ(calc->Calculate(), 20);
    calc->ClearParams(true);
    calc->AddParam("x", 3);
    EXPECT_EQ(calc->Calculate(), 30);
}

TEST(Parameters, NaNParametersGiveNaNResults) {
    TTestCalculator calc;
    calc->AddParam("n", std::nan(""));
    EXPECT_TRUE(std::isnan(calc->CalcExpression("n*2")));
    EXPECT_FALSE(calc->CalculateBool());
    EXPECT_STREQ(calc->GetErrorText(), "");
}

TEST(Parameters, AChangedListIsSeenByAPreparedExpression) {
    TTestCalculator calc;
    calc->AddParam("x", 2);
    calc->SetExpression("x+y*10");
    EXPECT_EQ(calc.Run("x+y*10"), std::make_pair(0.0, std::string(kStackError)));  // no y yet
    calc->AddParam("y", 3);
    EXPECT_EQ(calc->Calculate(), 32);
    calc->ClearParams(true);
    calc->AddParam("y", 1);  // where x stood
    calc->AddParam("x", 5);
    EXPECT_EQ(calc->Calculate(), 15);
    calc->ClearParams(true);
    calc->AddParam("y", 1);
    EXPECT_EQ(calc->Calculate(), 0);  // "x" now matches nothing: +y*10 lacks an operand
    calc->ClearParams(false);
    calc->AddParam("Y", 4);
    calc->AddParam("X", 6);
    EXPECT_EQ(calc->Calculate(), 46);
}

TEST(Parameters, ALongListIsSearchedInFullAfterBeingCleared) {
    TTestCalculator calc;
    for (int i = 0; i < 200; ++i) calc->AddParam(("p" + std::to_string(i)).c_str(), i);
    calc->SetExpression("p150+p199");
    EXPECT_EQ(calc->Calculate(), 349);
    calc->ClearParams(true);
    EXPECT_EQ(calc.Run("p150+p199"), std::make_pair(0.0, std::string(kStackError)));
    for (int i = 0; i < 200; ++i) calc->AddParam(("p" + std::to_string(i)).c_str(), 2 * i);
    EXPECT_EQ(calc->CalcExpression("p150+p199"), 698);
}

TEST(Parameters, ALongListAddedAgainInAnotherOrderIsSearchedAgain) {
    TTestCalculator calc;
    constexpr int kCount = 70;  // more than a cleared list keeps for reuse
    for (int i = 0; i < kCount; ++i) calc->AddParam(("p" + std::to_string(i)).c_str(), i);
    calc->SetExpression("p5");
    EXPECT_EQ(calc->Calculate(), 5);
    calc->ClearParams(true);
    for (int i = kCount - 1; i >= 0; --i) calc->AddParam(("p" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(calc->Calculate(), 5);
    calc->ClearParams(true);
    for (int i = 0; i < kCount; ++i) calc->AddParam(("q" + std::to_string(i)).c_str(), 100 + i);
    EXPECT_EQ(calc.Run("p5"), std::make_pair(0.0, std::string()));
}

// A parameter squared or cubed is one step of its own; it gives the bits and the message of the same power of
// a computed value (p*1), out of the exact cube's range too.
TEST(Parameters, APowerOfAParameterIsThePowerOfItsValue) {
    const double values[] = {7.67, -3.1, 1e-300, 1e-110, 1e110, 1e300, -1e300, 0.0, -0.0, 5e-324, std::nan("")};
    for (const double value : values) {
        for (const std::string exponent : {"2", "3"}) {
            TTestCalculator fused, computed;
            fused->AddParam("p", value);
            computed->AddParam("p", value);
            const double got = fused->CalcExpression(("p^" + exponent).c_str());
            const double expected = computed->CalcExpression(("(p*1)^" + exponent).c_str());
            EXPECT_TRUE(std::memcmp(&got, &expected, sizeof got) == 0 || (std::isnan(got) && std::isnan(expected)))
                << value << "^" << exponent << ": " << got << " vs " << expected;
            EXPECT_STREQ(fused->GetErrorText(), computed->GetErrorText()) << value << "^" << exponent;
        }
    }
}

// A sum whose right operand is a parameter's square or cube is one step: it must give what the two steps give, the
// first fault's message too (the power's overflow before the sum's invalid operation of -Infinity + Infinity).
TEST(Parameters, ASumWithAParametersPowerIsTheSumOfItsSteps) {
    const double values[] = {7.67, -3.1, 1e-300, 1e110, 1e300, -1e300, 0.0, -0.0, 5e-324, INFINITY, -INFINITY,
                             std::nan("")};
    for (const double left : values) {
        for (const double right : values) {
            for (const std::string exponent : {"2", "3"}) {
                TTestCalculator fused, computed;
                for (TTestCalculator* calc : {&fused, &computed}) {
                    (*calc)->AddParam("l", left);
                    (*calc)->AddParam("p", right);
                }
                const double got = fused->CalcExpression(("l+p^" + exponent).c_str());
                const double expected = computed->CalcExpression(("l+(p*1)^" + exponent).c_str());
                const auto trace = [&] { return testing::Message() << left << "+" << right << "^" << exponent; };
                EXPECT_TRUE(std::memcmp(&got, &expected, sizeof got) == 0 || (std::isnan(got) && std::isnan(expected)))
                    << trace() << ": " << got << " vs " << expected;
                EXPECT_STREQ(fused->GetErrorText(), computed->GetErrorText()) << trace();
            }
        }
    }
}

// The list alone holds what a program made for its names may assume: after any change of the names below the
// count it was made for, Calculate's one comparison must no longer take the common path.
TEST(ParamList, TheCommonPathStandsOnlyForTheNamesItWasMadeFor) {
    const struct Case {
        const char* what;
        std::vector<const char*> namesAgain;  // after Clear(false)
        bool stands;
    } cases[] = {
        {"the same names again", {"a", "b"}, true},
        {"fewer names", {"a"}, false},
        {"more names", {"a", "b", "c"}, false},
        {"the names in another order", {"b", "a"}, false},
        {"another name in place of one", {"a", "c"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TParamList list;
        list.Clear(false);
        list.Add("a", 1);
        list.Add("b", 2);
        list.RecordCompiledNames(TProgramPath::ppAlone);
        list.Clear(false);
        for (const char* name : c.namesAgain) list.Add(name, 3);
        list.SetValue(0, 4);  // a value alone changes nothing
        EXPECT_EQ(list.TakesAlonePath(), c.stands);
        EXPECT_EQ(!list.NamesChangedSinceCompile(), c.stands);
        EXPECT_FALSE(list.TakesConstantPath());
    }
}

TEST(ParamList, EachPathHasItsOwnComparison) {
    for (const TProgramPath path : {TProgramPath::ppAlone, TProgramPath::ppConstant, TProgramPath::ppGuarded}) {
        TParamList list;
        list.Clear(true);
        list.RecordCompiledNames(path);
        EXPECT_EQ(list.TakesAlonePath(), path == TProgramPath::ppAlone);
        EXPECT_EQ(list.TakesConstantPath(), path == TProgramPath::ppConstant);
        EXPECT_FALSE(list.NamesChangedSinceCompile());
        list.MarkNamesDiverged();
        EXPECT_FALSE(list.TakesAlonePath() || list.TakesConstantPath());
    }
}

// A long list is searched through an index of its names: it must give what a search in order gives, for names
// added after a search, names of the same spelling in another case (the first entry wins), names of no entry,
// and after Clear, whether or not the list is short enough to be kept.
TEST(ParamList, ALongListFindsTheFirstEntryOfANameAsASearchInOrderDoes) {
    const auto inOrder = [](const TParamList& list, const std::string& name) {
        for (size_t position = 0; position < list.Count(); ++position)
            if (SameTextIgnoringCase(list.Name(position), name)) return static_cast<int32_t>(position);
        return int32_t{-1};
    };
    const auto expectSameAsInOrder = [&](const TParamList& list, int names) {
        for (int i = 0; i < names; ++i)
            for (const std::string& name : {"n" + std::to_string(i), "N" + std::to_string(i), "m" + std::to_string(i)})
                ASSERT_EQ(list.PositionOf(name), inOrder(list, name)) << name;
    };
    for (const int count : {10, 40, 300}) {
        SCOPED_TRACE(count);
        TParamList list;
        list.Clear(false);
        for (int i = 0; i < count; ++i) list.Add(("n" + std::to_string(i)).c_str(), i);
        expectSameAsInOrder(list, count + 5);
        for (int i = 0; i < count; i += 3) list.Add(("N" + std::to_string(i)).c_str(), -i);
        for (int i = 0; i < count; i += 2) list.Add(("m" + std::to_string(i)).c_str(), i);
        expectSameAsInOrder(list, count + 5);
        list.Clear(false);
        for (int i = count - 1; i >= 0; i -= 2) list.Add(("M" + std::to_string(i)).c_str(), i);
        expectSameAsInOrder(list, count + 5);
    }
}

// Names of one byte are found by their byte alone: every byte must give what a search in order gives, a later
// entry of the same letter in the other case must lose, and after Clear none of the former names may answer.
TEST(ParamList, ANameOfOneByteFindsTheFirstEntryAsASearchInOrderDoes) {
    const auto expectEveryByteAsInOrder = [](const TParamList& list) {
        for (int byte = 1; byte < 256; ++byte) {
            const std::string name(1, static_cast<char>(byte));
            int32_t expected = -1;
            for (size_t position = 0; position < list.Count() && expected < 0; ++position)
                if (SameTextIgnoringCase(list.Name(position), name)) expected = static_cast<int32_t>(position);
            ASSERT_EQ(list.PositionOf(name), expected) << byte;
        }
    };
    TParamList list;
    list.Clear(true);
    for (const char* name : {"x", "ab", "X", "y", "\xE9", "7", "Y", "b"}) list.Add(name, 1);
    expectEveryByteAsInOrder(list);
    list.Add("\xC9", 2);
    list.Add("z", 3);
    expectEveryByteAsInOrder(list);
    list.Clear(false);
    list.Add("Z", 4);
    expectEveryByteAsInOrder(list);
    EXPECT_EQ(list.PositionOf("x"), -1);
    EXPECT_EQ(list.PositionOf("z"), 0);
}
