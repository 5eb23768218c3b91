// Text that a host's users may hand over at its worst: huge, deeply nested, every byte in every place, null
// pointers. Each case must end with its value or one of the library's messages; how the time grows with the size
// is shown by the benchmarks, not here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "uCalcIntf.h"
#include "uCalcMessages.h"
#include "uCalculatorTable.h"
#include "uExpressionCases.h"
#include "uTestCalculator.h"

namespace {

std::string Repeat(std::string_view Part, size_t Times) {
    std::string text;
    text.reserve(Part.size() * Times);
    for (size_t i = 0; i < Times; ++i) text.append(Part);
    return text;
}

struct TOutcome {
    double Value;
    std::string Error;
    bool operator==(const TOutcome& other) const {
        return std::memcmp(&Value, &other.Value, sizeof Value) == 0 && Error == other.Error;
    }
};

std::ostream& operator<<(std::ostream& out, const TOutcome& outcome) {
    return out << outcome.Value << " \"" << outcome.Error << "\"";
}

TOutcome OutcomeOnFreshCalculator(const std::string& Text) {
    TTestCalculator calc;
    const auto [value, error] = calc.Run(Text.c_str());
    return {value, error};
}

struct THostileCase {
    const char* What;
    std::string Text;
    double Value;
    const char* Error;
};

void ExpectOutcomes(const std::vector<THostileCase>& Cases) {
    for (const THostileCase& row : Cases) {
        SCOPED_TRACE(row.What);
        EXPECT_EQ(OutcomeOnFreshCalculator(row.Text), (TOutcome{row.Value, row.Error}));
    }
}

constexpr size_t kTenMegabytes = 10u << 20;

// A text of about 10 MB: Before, then Repeated as often as fits, then After.
struct TTenMegabyteCase {
    const char* What;
    const char* Before;
    const char* Repeated;
    const char* After;
    double Value;
    const char* Error;

    std::string Text() const {
        return Before + Repeat(Repeated, kTenMegabytes / std::strlen(Repeated)) + After;
    }
};

// Named by what it holds, not by its bytes, in the runner's list.
void PrintTo(const TTenMegabyteCase& Case, std::ostream* Out) { *Out << Case.What; }

// Each its own test, so that the runner spreads them over the cores: under the sanitizers each takes seconds.
class TenMegabyteExpression : public testing::TestWithParam<TTenMegabyteCase> {};

TEST_P(TenMegabyteExpression, Evaluates) {
    const TTenMegabyteCase& row = GetParam();
    EXPECT_EQ(OutcomeOnFreshCalculator(row.Text()), (TOutcome{row.Value, row.Error}));
}

INSTANTIATE_TEST_SUITE_P(HostileInput, TenMegabyteExpression, testing::Values(
    TTenMegabyteCase{"SumOfFiveMillionOnes", "", "1+", "1", kTenMegabytes / 2 + 1.0, ""},
    TTenMegabyteCase{"SumOfNamesToPrepare", "", "Cos(0)+", "0", static_cast<double>(kTenMegabytes / 7), ""},
    TTenMegabyteCase{"NumberPastTheDoubleRange", "", "1", "", 0, kNumberError},
    TTenMegabyteCase{"FractionBelowTheSmallestDouble", "0.", "0", "1", 0, ""},
    TTenMegabyteCase{"OneNameThatNoParameterHas", "", "q", "", 0, ""},
    TTenMegabyteCase{"SpacesOnly", "", " ", "", 0, ""}),
    [](const testing::TestParamInfo<TTenMegabyteCase>& info) { return std::string(info.param.What); });

TEST(HostileInput, AMillionParentheses) {
    constexpr size_t kMillion = 1000000;
    const std::string open = Repeat("(", kMillion);
    const std::string close = Repeat(")", kMillion);
    ExpectOutcomes({
        {"opened and never closed", open + "1", 1, ""},
        {"opened and closed", open + "1" + close, 1, ""},
        {"closed and never opened", "1" + close, 0, kStackError},
        {"only opening", open, 0, ""},
        {"only closing", close, 0, kStackError},
        {"empty pairs", Repeat("()", kMillion), 0, ""},
    });
}

// Where a byte may stand in an expression: the text before and after it.
struct TPlace {
    const char* What;
    const char* Before;
    const char* After;
};

constexpr TPlace kPlaces[] = {
    {"at the start", "", "2*3"},          {"inside a number", "1", "5*2"}, {"inside a name", "q", "q*2"},
    {"after an operator", "2*", "3"},     {"at the end", "2*3", ""},
};

// The row whose code the byte is, or null.
const TOperatorRec* RowOfCode(unsigned char Byte) {
    for (const TOperatorRec& row : OperatorTable)
        if (static_cast<unsigned char>(row.Code) == Byte) return &row;
    return nullptr;
}

// What the byte must behave like: a space vanishes, a code byte is its operator's name, and every other byte is a
// name character like 'q'. Digits, the point and the operators written as themselves stand for themselves.
std::string Equivalent(unsigned char Byte) {
    if (Byte == ' ') return "";
    if (const TOperatorRec* row = RowOfCode(Byte))
        return row->Name.empty() ? std::string(1, row->Code) : std::string(row->Name);
    if (Byte == '.' || (Byte >= '0' && Byte <= '9')) return std::string(1, static_cast<char>(Byte));
    return "q";
}

bool IsLibraryOutcome(const TOutcome& Outcome) {
    for (const char* message :
         kStoredMessages)
        if (Outcome.Error == message) return Outcome.Value == 0;
    return Outcome.Error.empty();
}

TEST(HostileInput, EveryByteInEveryPlaceActsAsItsClass) {
    for (const TPlace& place : kPlaces) {
        for (unsigned byte = 0x01; byte <= 0xFF; ++byte) {
            SCOPED_TRACE(std::string(place.What) + ", byte " + std::to_string(byte));
            const auto ch = static_cast<unsigned char>(byte);
            const TOutcome outcome =
                OutcomeOnFreshCalculator(place.Before + std::string(1, static_cast<char>(ch)) + place.After);
            EXPECT_TRUE(IsLibraryOutcome(outcome)) << outcome;
            EXPECT_EQ(outcome, OutcomeOnFreshCalculator(place.Before + Equivalent(ch) + place.After));
        }
    }
}

TEST(HostileInput, HundredThousandCharacterNames) {
    const std::string name = Repeat("q", 100000);
    TTestCalculator calc;
    calc->AddParam(name.c_str(), 7);
    EXPECT_EQ(calc->CalcExpression((name + "*2").c_str()), 14);
    // Equal but for the case of the last character: the same name.
    EXPECT_EQ(calc->CalcExpression((name.substr(1) + "Q*3").c_str()), 21);
    // One character longer: another name, which no parameter has.
    EXPECT_EQ(calc->CalcExpression((name + "q").c_str()), 0);
    EXPECT_STREQ(calc->GetErrorText(), "");
    EXPECT_EQ(calc->CalcExpression((name + "q*2").c_str()), 0);
    EXPECT_STREQ(calc->GetErrorText(), kStackError);
}

TEST(HostileInput, HundredThousandParameters) {
    constexpr int kCount = 100000;
    TTestCalculator calc;
    calc->ClearParams(false);
    for (int i = 0; i < kCount; ++i) calc->AddParam(("p" + std::to_string(i)).c_str(), i);
    calc->AddParam("p5", -1);  // a later equal name is never seen
    EXPECT_EQ(calc->CalcExpression("p99999+p0"), 99999);
    EXPECT_EQ(calc->CalcExpression("P50000*2"), 100000);
    EXPECT_EQ(calc->CalcExpression("p5"), 5);
    EXPECT_STREQ(calc->GetErrorText(), "");
    calc->ClearParams(true);
    EXPECT_EQ(calc->CalcExpression("p5"), 0);
    EXPECT_EQ(calc->CalcExpression("PI"), 3.141592653589793);
}

TEST(HostileInput, NullTextArgumentsReadAsEmpty) {
    TTestCalculator calc;
    calc->SetExpression("1+2");
    calc->SetExpression(nullptr);
    EXPECT_STREQ(calc->GetExpression(), "");
    EXPECT_EQ(calc->Calculate(), 0);

    EXPECT_EQ(calc->CalcExpression("1+2"), 3);
    EXPECT_EQ(calc->CalcExpression(nullptr), 0);
    EXPECT_STREQ(calc->GetExpression(), "");
    EXPECT_TRUE(calc->CalcExpressionBool("1"));
    EXPECT_FALSE(calc->CalcExpressionBool(nullptr));
    EXPECT_STREQ(calc->GetExpression(), "");
    EXPECT_STREQ(calc->GetErrorText(), "");

    calc->ClearParams(false);
    calc->AddParam(nullptr, 5);
    calc->AddParam("x", 1);
    EXPECT_EQ(calc->CalcExpression("x+1"), 2);

    CalcIntf(nullptr);
    EXPECT_EQ(calc->QueryInterface(IID_ICalculator, nullptr), CALC_E_POINTER);
}

}  // namespace
