// Random texts evaluated by the library and by the plain reference evaluator must give the same bits and the same
// message: the program made once stands for the character-by-character algorithm in every case, errors and their
// order included.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "uReferenceEvaluator.h"
#include "uTestCalculator.h"

namespace {

// Pieces that make up the random texts: numbers, names, operators written both ways, and some malformed bits.
const char* const kPieces[] = {
    "0", "1", "2", "3", "0.5", "1.5", "10", "400", "1e", ".", "..", "1..2", "7.6", "170", "171",
    "x", "y", "X", "nan", "big", "tiny", "unknown", "INF", "PI", "pi",
    "+", "-", "*", "/", "%", "^", "(", ")", ",", " ", "=", "<", ">", "<=", ">=", "<>",
    " and ", " or ", "not ", " Div ", " Mod ", "Max(", "Min(", "Pow(", "Log(", "Ldexp(", "Hypot(",
    "Sqr ", "Sqt(", "Ln(", "Log2(", "Log10(", "Fact(", "ABS(", "Sin(", "Cos(", "Tan(", "Cot(", "SecH(",
    "CscH(", "ArcSin(", "ArcCosh(", "ArcTanh(", "ArcSecH(", "Cosh(", "RTD(", "DTR(", "\t", "#",
};

std::string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<size_t> pieceCount(1, 12);
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    std::string text;
    for (size_t n = pieceCount(random); n > 0; --n) text += kPieces[piece(random)];
    return text;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)); }

}  // namespace

TEST(Differential, TheProgramAgreesWithTheCharacterByCharacterAlgorithm) {
    const std::vector<TReferenceParam> params = {
        {"INF", std::numeric_limits<double>::infinity()}, {"PI", 3.141592653589793}, {"x", 2},  {"y", -0.5},
        {"nan", std::numeric_limits<double>::quiet_NaN()}, {"big", 1e200}, {"tiny", 1e-320}, {"X", 9}};
    std::mt19937 random(20261222);
    for (int round = 0; round < 20000; ++round) {
        const std::string text = RandomText(random);
        TTestCalculator calc;
        calc->ClearParams(false);
        for (const TReferenceParam& p : params) calc->AddParam(p.Name.c_str(), p.Value);
        const double value = calc->CalcExpression(text.c_str());
        const std::string error = calc->GetErrorText();
        const auto [expectedValue, expectedError] = ReferenceEvaluate(text, params);
        ASSERT_TRUE(SameBits(value, expectedValue)) << text << ": " << value << " vs " << expectedValue;
        ASSERT_EQ(error, expectedError) << text;
        // A second evaluation of the same program, and one after the names changed, agree as well.
        ASSERT_TRUE(SameBits(calc->Calculate(), expectedValue)) << text;
        calc->ClearParams(false);
        calc->AddParam("y", 3);
        const auto [renamedValue, renamedError] = ReferenceEvaluate(text, {{"y", 3}});
        const double renamed = calc->Calculate();
        ASSERT_TRUE(SameBits(renamed, renamedValue)) << text << " with only y: " << renamed << " vs " << renamedValue;
        if (!renamedError.empty()) {
            ASSERT_EQ(calc->GetErrorText(), renamedError) << text << " with only y";
        }
    }
}
