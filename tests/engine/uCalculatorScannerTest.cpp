#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "uTestCalculator.h"

TEST(Scanner, NumbersConvertWithCorrectRoundingWhateverTheLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    // A locale whose decimal separator is the comma, where one is installed.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    TTestCalculator calc;
    EXPECT_EQ(calc->CalcExpression("0.1"), 0.1);
    EXPECT_EQ(calc->CalcExpression("007"), 7);
    EXPECT_EQ(calc->CalcExpression("9007199254740993"), 9007199254740992.0);  // ties to even
    EXPECT_EQ(calc->CalcExpression("2.5"), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Scanner, NumbersOutsideTheDoubleRange) {
    TTestCalculator calc;
    const std::string tooBig = std::string(400, '9');
    EXPECT_EQ(calc.Run(tooBig.c_str()), std::make_pair(0.0, std::string(kNumberError)));
    // Too small for a double: the nearest value, without an error (a subnormal stays above the tolerance only
    // through an operator, so look at it through a comparison).
    const std::string subnormal = "0." + std::string(320, '0') + "1";
    TTestCalculator fresh;
    EXPECT_EQ(fresh.Run((subnormal + ">0").c_str()), std::make_pair(1.0, std::string()));
    const std::string belowSubnormal = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(fresh.Run((belowSubnormal + "=0").c_str()), std::make_pair(1.0, std::string()));
    EXPECT_EQ(fresh.Run((belowSubnormal + "<>0").c_str()), std::make_pair(0.0, std::string()));
    EXPECT_EQ(fresh.Run(("0.0" + std::string(400, '0')).c_str()), std::make_pair(0.0, std::string()));
}

TEST(Scanner, MalformedNumbersFailAndTheNextEvaluationStartsClean) {
    TTestCalculator calc;
    EXPECT_EQ(calc.Run("1.2.3+1"), std::make_pair(0.0, std::string(kNumberError)));
    EXPECT_EQ(calc.Run(".."), std::make_pair(0.0, std::string(kNumberError)));
    EXPECT_EQ(calc.Run("3"), std::make_pair(3.0, std::string(kNumberError)));
    EXPECT_EQ(calc->CalcExpression("12"), 12);
}

TEST(Scanner, NamesMayHoldDigitsAndPointsAfterTheirFirstCharacter) {
    TTestCalculator calc;
    calc->AddParam("x1", 4);
    calc->AddParam("a.b", 5);
    calc->AddParam("2x", 6);
    calc->AddParam("a#b", 7);
    EXPECT_EQ(calc->CalcExpression("x1*2"), 8);
    EXPECT_EQ(calc->CalcExpression("a.b+1"), 6);
    EXPECT_EQ(calc->CalcExpression("2x+1"), 7);
    EXPECT_EQ(calc->CalcExpression("a#b"), 7);
}

TEST(Scanner, EveryByteIsAcceptedAnywhere) {
    TTestCalculator calc;
    for (int byte = 1; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        for (const std::string& text : {std::string(1, c), "1" + std::string(1, c) + "2", "(" + std::string(1, c),
                                        "x" + std::string(1, c) + "+", std::string(1, c) + "1.5"}) {
            calc->CalcExpression(text.c_str());
            calc->CalculateBool();
        }
    }
    EXPECT_EQ(calc->CalcExpression("1+1"), 2);
}

TEST(Scanner, DeepNestingAndLongSumsEvaluate) {
    TTestCalculator calc;
    const int depth = 200000;
    const std::string nested = std::string(depth, '(') + "1" + std::string(depth, ')');
    EXPECT_EQ(calc->CalcExpression(nested.c_str()), 1);
    std::string sum = "1";
    for (int i = 0; i < depth; ++i) sum += "+1";
    EXPECT_EQ(calc->CalcExpression(sum.c_str()), depth + 1);
    const std::string unclosed = std::string(depth, '(') + "2";
    EXPECT_EQ(calc->CalcExpression(unclosed.c_str()), 2);
}
