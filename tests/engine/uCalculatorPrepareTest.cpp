#include "uCalculatorPrepare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "uCalculatorTable.h"
#include "uOperatorRows.h"
#include "uTestCalculator.h"

namespace {

std::string Code(int row) { return std::string(1, OperatorTable[row].Code); }

// The preparation written the plain way, as the yardstick of the one-pass form: the spaces removed, then each name
// in the substitution order replaced everywhere in a new text, with the origin of every byte carried along.
enum TReplaceFlags : uint8_t { rfNone = 0, rfReplaceAll = 1, rfIgnoreCase = 2 };

size_t FindFrom(std::string_view text, std::string_view pattern, size_t from, bool ignoreCase) {
    if (pattern.empty()) return std::string_view::npos;
    if (!ignoreCase) return text.find(pattern, from);
    for (size_t at = from; at + pattern.size() <= text.size(); ++at)
        if (SameTextIgnoringCase(text.substr(at, pattern.size()), pattern)) return at;
    return std::string_view::npos;
}

// Replaces Pattern by NewText left to right, never searching what a replacement put in; each byte put in comes
// from the whole occurrence it replaces.
std::string ReplaceText(std::string_view Text, std::string_view Pattern, std::string_view NewText, uint8_t Options,
                        TTextOrigins* origins = nullptr) {
    std::string result;
    TTextOrigins next;
    size_t rest = 0;  // the part of Text not yet copied, which is also what is left to search
    const auto copyUpTo = [&](size_t end) {
        result.append(Text.substr(rest, end - rest));
        if (origins != nullptr) next.insert(next.end(), origins->begin() + rest, origins->begin() + end);
    };
    for (size_t found = FindFrom(Text, Pattern, 0, Options & rfIgnoreCase); found != std::string_view::npos;
         found = FindFrom(Text, Pattern, rest, Options & rfIgnoreCase)) {
        copyUpTo(found);
        result.append(NewText);
        if (origins != nullptr)
            next.insert(next.end(), NewText.size(), {(*origins)[found].Start, (*origins)[found + Pattern.size() - 1].End});
        rest = found + Pattern.size();
        if ((Options & rfReplaceAll) == 0) break;
    }
    copyUpTo(Text.size());
    if (origins != nullptr) origins->swap(next);
    return result;
}

std::string PrepareByEachName(std::string_view Text, TTextOrigins& origins) {
    origins.clear();
    for (uint32_t at = 0; at < Text.size(); ++at) origins.push_back({at, at + 1});
    std::string working = ReplaceText(Text, " ", "", rfReplaceAll, &origins);
    for (uint8_t row : SubstitutionOrder) {
        const TOperatorRec& op = OperatorTable[row];
        working = ReplaceText(working, op.Name, std::string_view(&op.Code, 1), rfReplaceAll | rfIgnoreCase, &origins);
    }
    return working;
}

struct TReplaceCase {
    const char* Text;
    const char* Pattern;
    const char* NewText;
    uint8_t Options;
    const char* Expected;
};

}  // namespace

TEST(Preparation, TheYardsticksReplacementFindsLeftToRightWithoutOverlapAndNeverSearchesWhatItPutIn) {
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

// Names are matched after the spaces are gone and without regard to word limits: "Cos h" joins
// into Cosh, "color" loses its "or" to '|', and "Subtotal" begins with a minus.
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
        // A row without a name has no text that could be replaced by its code.
        if (name.empty()) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(PrepareExpression(name + "(x)"), Code(row) + "(x)");
    }
}

// Names that overlap in every way the table allows (a name inside a longer one, two that share bytes, a name that
// overlaps itself), spaces inside names, letters of both cases and bytes of no name.
TEST(Preparation, GivesTheTextAndOriginsOfReplacingNameByNameOnRandomTexts) {
    std::vector<std::string> pieces = {" ", "a", "x", "H", "h", "s", "c", "t", "o", "n", "10", "2", "<", ">", "=",
                                       "(", ")", "+", ",", "\x96", "\t", "r", "D", "p"};
    for (const TOperatorRec& row : OperatorTable)
        if (!row.Name.empty()) pieces.emplace_back(row.Name);
    std::mt19937 random(20270102);
    std::uniform_int_distribution<size_t> pieceCount(1, 14), piece(0, pieces.size() - 1);
    std::bernoulli_distribution flip(0.3);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (size_t k = pieceCount(random); k > 0; --k) text += pieces[piece(random)];
        for (char& c : text)
            if (flip(random) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
        SCOPED_TRACE(text);
        TTextOrigins expectedOrigins, origins;
        const std::string expected = PrepareByEachName(text, expectedOrigins);
        ASSERT_EQ(PrepareExpression(text), expected);
        ASSERT_EQ(PrepareExpression(text, origins), expected);
        ASSERT_EQ(origins.size(), expectedOrigins.size());
        for (size_t at = 0; at < origins.size(); ++at) {
            EXPECT_EQ(origins[at].Start, expectedOrigins[at].Start) << at;
            EXPECT_EQ(origins[at].End, expectedOrigins[at].End) << at;
        }
    }
}

// Clusters of overlapping places of every length up to well beyond the scratch kept in place, with fewer places
// taken than found.
TEST(Preparation, GivesTheSameTextOnChainsOfOverlappingNames) {
    for (const char* unit : {"cs", "Cosh", "notan", "CotHypot", "ArcSinh"}) {
        std::string text = "c";
        for (int k = 0; k < 120; ++k) {
            text += unit;
            SCOPED_TRACE(text);
            TTextOrigins expectedOrigins;
            ASSERT_EQ(PrepareExpression(text), PrepareByEachName(text, expectedOrigins));
        }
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

// The text becomes "1\t+2", where "1\t" is read as a name. No parameter matches it, so '+' finds
// only the operand 2.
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
