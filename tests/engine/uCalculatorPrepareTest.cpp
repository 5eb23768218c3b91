#include "uCalculatorPrepare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uCalculatorTable.h"
#include "uOperatorRows.h"
#include "uTestCalculator.h"

namespace {

std::string Code(int row) { return std::string(1, OperatorTable[row].Code); }

struct TReplaceCase {
    const char* Text;
    const char* Pattern;
    const char* NewText;
    uint8_t Options;
    const char* Expected;
};

}  // namespace

TEST(ReplaceText, FindsLeftToRightWithoutOverlapAndNeverSearchesWhatItPutIn) {
    const TReplaceCase cases[] = {
        {"aaa", "aa", "b", rfReplaceAll, "ba"},
        {"aa", "a", "aa", rfReplaceAll, "aaaa"},
        {"a-a-a", "a", "b", rfNone, "b-a-a"},
        {"xAbCx", "abc", "#", rfReplaceAll | rfIgnoreCase, "x#x"},
        {"xAbCx", "abc", "#", rfReplaceAll, "xAbCx"},
        {"\xE9", "\xC9", "#", rfReplaceAll | rfIgnoreCase, "\xE9"},
        {"hello", "xyz", "#", rfReplaceAll, "hello"},
        {"hello", "", "#", rfReplaceAll, "hello"},
        {"", "a", "#", rfReplaceAll, ""},
        {"aXbxc", "x", "", rfReplaceAll | rfIgnoreCase, "abc"},
        {"Mixed CASE kept", "case", "-", rfReplaceAll | rfIgnoreCase, "Mixed - kept"},
    };
    for (const TReplaceCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ReplaceText(c.Text, c.Pattern, c.NewText, c.Options), c.Expected);
    }
}

TEST(Preparation, RemovesSpacesAndReplacesNamesByCodes) {
    const std::pair<const char*, std::string> cases[] = {
        {"1 + 2 * 3", "1+2*3"},
        {"", ""},
        {"   ", ""},
        {"1 000", "1000"},
        {"sin(0)", Code(RowNamed("Sin")) + "(0)"},
        {"SIN(0)", Code(RowNamed("Sin")) + "(0)"},
        {"Log(2,8)", Code(RowNamed("Log")) + "(2,8)"},
        {"a and b or not c", "a&b|!c"},
        {" 2 and 3 ", "2&3"},
        {"x Div y Mod z", "x/y%z"},
        {"a Plus b Sub c", "a+b-c"},
        {"a <= b", "a" + Code(RowNamed("<=")) + "b"},
        {"a < = b", "a" + Code(RowNamed("<=")) + "b"},
        {"a >= b", "a" + Code(RowNamed(">=")) + "b"},
        {"a <> b", "a" + Code(RowNamed("<>")) + "b"},
        {"a = b", "a=b"},
        {"Cos Hypot(3,4)", Code(RowNamed("Cos")) + Code(RowNamed("Hypot")) + "(3,4)"},
        {"Cos h", Code(RowNamed("Cosh"))},
        {"cost*2", Code(RowNamed("Cos")) + "t*2"},
        {"color+1", "col|+1"},
        {"Subtotal", "-total"},
        {"1\t+ 2", "1\t+2"},
        {"a&b\x96", "a&b\x96"},
    };
    for (const auto& [text, prepared] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(PrepareExpression(text), prepared);
    }
}

TEST(Preparation, EveryNameWrittenByItselfBecomesItsOwnCode) {
    for (int row = 0; row < kOperatorCount; ++row) {
        const std::string name(OperatorTable[row].Name);
        if (name.empty()) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(PrepareExpression(name + "(x)"), Code(row) + "(x)");
    }
}

TEST(Preparation, GetExpressionReturnsTheTextAsPassed) {
    TTestCalculator calc;
    calc->SetExpression("1 + 2 * 3");
    EXPECT_STREQ(calc->GetExpression(), "1 + 2 * 3");
    EXPECT_EQ(calc->Calculate(), 7);
    calc->SetExpression(nullptr);
    EXPECT_STREQ(calc->GetExpression(), "");
}

TEST(Preparation, ATabIsKeptAndJoinsTheNumberIntoAName) {
    TTestCalculator calc;
    EXPECT_EQ(calc.Run("1\t+ 2"), std::make_pair(0.0, std::string(kStackError)));
}

TEST(Preparation, CodeBytesInTheTextAreReadAsTheirOperators) {
    TTestCalculator calc;
    EXPECT_EQ(calc->CalcExpression("\xB3(2,5)"), 5);  // the code of "Max"
    EXPECT_EQ(calc->CalcExpression("1&1"), 1);
}

// The origins of the prepared bytes: the same preparation, each byte from the host's bytes in order, an operator's
// code from its whole name with the spaces inside it, and the removed spaces nowhere.
TEST(Preparation, KeepsTheOriginOfEachPreparedByteWhenAsked) {
    const struct {
        const char* Text;
        std::vector<TTextSpan> Origins;
    } cases[] = {
        {"1 + x", {{0, 1}, {2, 3}, {4, 5}}},
        {"Cos h(0)", {{0, 5}, {5, 6}, {6, 7}, {7, 8}}},
        {"2 and  3", {{0, 1}, {2, 5}, {7, 8}}},
        {"SQRT", {{0, 3}, {3, 4}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        TTextOrigins origins;
        EXPECT_EQ(PrepareExpression(c.Text, origins), PrepareExpression(c.Text));
        ASSERT_EQ(origins.size(), c.Origins.size());
        for (size_t i = 0; i < origins.size(); ++i) {
            EXPECT_EQ(origins[i].Start, c.Origins[i].Start) << i;
            EXPECT_EQ(origins[i].End, c.Origins[i].End) << i;
        }
    }
    // Every text of the shared table: the same prepared text, the origins in order and inside the text.
    for (const TExpressionCase& row : kExpressionCases) {
        TTextOrigins origins;
        const std::string text = row.Text;
        ASSERT_EQ(PrepareExpression(text, origins), PrepareExpression(text)) << text.substr(0, 80);
        for (size_t i = 0; i < origins.size(); ++i) {
            EXPECT_LT(origins[i].Start, origins[i].End);
            EXPECT_LE(origins[i].End, text.size());
            if (i > 0) {
                EXPECT_LE(origins[i - 1].End, origins[i].Start);
            }
        }
    }
}
