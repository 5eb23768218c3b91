#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "uTestCalculator.h"

namespace {

// Numbers that a conversion through the C library's locale, or one that rounds twice, gets wrong.
void ExpectNumbersConvertWithCorrectRounding() {
    TTestCalculator calc;
    ExpectRuns(calc, {
        {"0.1", 0.1, ""},
        {"2.5", 2.5, ""},
        {"007", 7, ""},
        {"9007199254740993", 9007199254740992.0, ""},  // halfway: ties to even
        {"9007199254740995", 9007199254740996.0, ""},
    });
}

// LC_NUMERIC set to a locale for the scope, and the one before it restored after.
class TNumericLocale {
public:
    explicit TNumericLocale(const char* Name) {
        const char* previous = std::setlocale(LC_NUMERIC, nullptr);
        FSaved = previous != nullptr ? previous : "C";
        FActive = std::setlocale(LC_NUMERIC, Name) != nullptr;
    }
    ~TNumericLocale() { std::setlocale(LC_NUMERIC, FSaved.c_str()); }
    TNumericLocale(const TNumericLocale&) = delete;
    TNumericLocale& operator=(const TNumericLocale&) = delete;

    // The locale is in force and its decimal separator is the comma.
    bool HasDecimalComma() const { return FActive && std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

private:
    std::string FSaved;
    bool FActive = false;
};

}  // namespace

TEST(Scanner, NumbersConvertWithCorrectRounding) { ExpectNumbersConvertWithCorrectRounding(); }

TEST(Scanner, NumbersConvertWithCorrectRoundingInALocaleWithADecimalComma) {
    TNumericLocale locale("de_DE.UTF-8");
    if (!locale.HasDecimalComma())
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (Debian: the package locales, the line "
                        "\"de_DE.UTF-8 UTF-8\" in /etc/locale.gen, then locale-gen; .ci/run does this)";
    ExpectNumbersConvertWithCorrectRounding();
}

// Short numbers take a conversion of their own: each must give the bits of the full one, wherever its point
// stands and however many digits it has, at the edge of 15 and 16 digits too.
TEST(Scanner, ShortNumbersGiveTheBitsOfTheFullConversion) {
    std::mt19937 random(20270103);
    TTestCalculator calc;
    for (int i = 0; i < 20000; ++i) {
        const size_t digits = 1 + random() % 17;
        std::string text;
        for (size_t d = 0; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        if (random() % 4 != 0) text.insert(random() % (digits + 1), ".");
        double expected = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected, std::chars_format::fixed);
        if (std::fabs(expected) < 1e-10) continue;  // a result this small is given as 0
        SCOPED_TRACE(text);
        const double value = calc->CalcExpression(text.c_str());
        ASSERT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << value << " for " << expected;
    }
}

TEST(Scanner, NumbersOutsideTheDoubleRange) {
    // Too small for a double: the nearest value, without an error (a subnormal stays above the tolerance only
    // through an operator, so look at it through a comparison). The failing row comes last, as the error text
    // persists.
    const std::string subnormalAboveZero = "0." + std::string(320, '0') + "1>0";
    const std::string belowSubnormal = "0." + std::string(400, '0') + "1";
    const std::string belowSubnormalIsZero = belowSubnormal + "=0";
    const std::string belowSubnormalIsNotZero = belowSubnormal + "<>0";
    const std::string longZero = "0.0" + std::string(400, '0');
    const std::string tooBig = std::string(400, '9');
    TTestCalculator calc;
    ExpectRuns(calc, {
        {subnormalAboveZero.c_str(), 1, ""},
        {belowSubnormalIsZero.c_str(), 1, ""},
        {belowSubnormalIsNotZero.c_str(), 0, ""},
        {longZero.c_str(), 0, ""},
        {tooBig.c_str(), 0, kNumberError},
    });
}

TEST(Scanner, MalformedNumbersFailAndTheNextEvaluationStartsClean) {
    TTestCalculator calc;
    ExpectRuns(calc, {
        {"1.2.3+1", 0, kNumberError},
        {"..", 0, kNumberError},
        {"3", 3, kNumberError},  // a result again; the message stays until the next failure
        {"12", 12, kNumberError},
    });
}

TEST(Scanner, NamesMayHoldDigitsAndPointsAfterTheirFirstCharacter) {
    TTestCalculator calc;
    calc->AddParam("x1", 4);
    calc->AddParam("a.b", 5);
    calc->AddParam("2x", 6);
    calc->AddParam("a#b", 7);
    ExpectRuns(calc, {
        {"x1*2", 8, ""},
        {"a.b+1", 6, ""},
        {"2x+1", 7, ""},
        {"a#b", 7, ""},
    });
}

TEST(Scanner, DeepNestingAndLongSumsEvaluate) {
    constexpr int kDepth = 200000;
    const std::string nested = std::string(kDepth, '(') + "1" + std::string(kDepth, ')');
    std::string sum = "1";
    for (int i = 0; i < kDepth; ++i) sum += "+1";
    const std::string unclosed = std::string(kDepth, '(') + "2";
    TTestCalculator calc;
    ExpectRuns(calc, {
        {nested.c_str(), 1, ""},
        {sum.c_str(), kDepth + 1, ""},
        {unclosed.c_str(), 2, ""},
    });
}
