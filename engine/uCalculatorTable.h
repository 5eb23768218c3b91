// The operator table: each row of the language (base/uCalcOperators.h) with how the engine evaluates it.
// Everything else is derived from it: the lookup by code, the order of the name substitutions and the evaluation
// of each row.
#ifndef EXPRCALC_UCALCULATORTABLE_H
#define EXPRCALC_UCALCULATORTABLE_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "uAsciiCase.h"
#include "uCalcOperators.h"
#include "uCalculatorSemantics.h"

// A row of the language (uCalcOperators.h) with how the engine evaluates it.
struct TOperatorRec {
    char Code;               // stands for the operator in prepared text; unique within the table
    uint8_t Priority;        // precedence rank; a smaller rank binds tighter
    std::string_view Name;   // the word the text may use for it; empty where the code itself is written
    uint8_t ArgCount;        // 2, 1, or 0 for punctuation
    TUnaryFn Unary = nullptr;    // the row's result for ArgCount 1
    TBinaryFn Binary = nullptr;  // the row's result for ArgCount 2
    // The form in which the executor applies the row without a call, when its checks are deferred.
    TInlineForm Inline = TInlineForm::ifNone;
    // The row computes in the x87 unit on 32-bit x86 (an extended difference, or a 64-bit integer beyond 2^53
    // converted to a double), so the evaluation must hold that unit at its own settings.
    bool X87 = false;
};

// How each row of kCalcOperators evaluates, in its order; the code is repeated so that the build checks the two
// lists row by row. A row is given the function of its arity, and only that one.
struct TOperatorEvaluation {
    constexpr TOperatorEvaluation(char code) : Code(code) {}
    constexpr TOperatorEvaluation(char code, TUnaryFn unary, TInlineForm form = TInlineForm::ifNone, bool x87 = false)
        : Code(code), Arity(1), Unary(unary), Inline(form), X87(x87) {}
    constexpr TOperatorEvaluation(char code, TBinaryFn binary, TInlineForm form = TInlineForm::ifNone, bool x87 = false)
        : Code(code), Arity(2), Binary(binary), Inline(form), X87(x87) {}

    char Code;
    uint8_t Arity = 0;
    TUnaryFn Unary = nullptr;
    TBinaryFn Binary = nullptr;
    TInlineForm Inline = TInlineForm::ifNone;
    bool X87 = false;
};

// clang-format off
inline constexpr std::array OperatorEvaluation = std::to_array<TOperatorEvaluation>({
    {'^',            Semantics::Power,           TInlineForm::ifPower},
    {'*',            Semantics::Multiply,        TInlineForm::ifMultiply},
    {'/',            Semantics::Divide,          TInlineForm::ifDivide},
    {'%',            Semantics::Remainder,       TInlineForm::ifNone,          true},
    {'+',            Semantics::Add,             TInlineForm::ifAdd},
    {'-',            Semantics::Subtract,        TInlineForm::ifSubtract},
    {CodeByte(0xB2), Semantics::Min,             TInlineForm::ifMin},
    {CodeByte(0xB3), Semantics::Max,             TInlineForm::ifMax},
    {CodeByte(0xB4), Semantics::Abs,             TInlineForm::ifAbs},
    {CodeByte(0xB5), Semantics::Power,           TInlineForm::ifPower},
    {CodeByte(0xB6), Semantics::Square},
    {CodeByte(0xB7), Semantics::SquareRoot,      TInlineForm::ifSquareRoot},
    {CodeByte(0xB8), Semantics::Log2},
    {CodeByte(0xB9), Semantics::Log10},
    {CodeByte(0xBA), Semantics::LogN},
    {CodeByte(0xBB), Semantics::Ln},
    {CodeByte(0xBC), Semantics::Ldexp},
    {CodeByte(0xBD), Semantics::Fact},
    {CodeByte(0xBE), Semantics::Hypot},
    {CodeByte(0x96), Semantics::Sin},
    {CodeByte(0x97), Semantics::Cos},
    {CodeByte(0x98), Semantics::Tan},
    {CodeByte(0x99), Semantics::Cot},
    {CodeByte(0x9A), Semantics::Sec},
    {CodeByte(0x9B), Semantics::Csc},
    {CodeByte(0x9C), Semantics::ArcSin},
    {CodeByte(0x9D), Semantics::ArcCos},
    {CodeByte(0x9E), Semantics::ArcTan},
    {CodeByte(0x9F), Semantics::ArcCot},
    {CodeByte(0xA0), Semantics::ArcSec},
    {CodeByte(0xA1), Semantics::ArcCsc},
    {CodeByte(0xA2), Semantics::Cosh},
    {CodeByte(0xA3), Semantics::Sinh},
    {CodeByte(0xA4), Semantics::Tanh},
    {CodeByte(0xA5), Semantics::CotH},
    {CodeByte(0xA6), Semantics::SecH},
    {CodeByte(0xA7), Semantics::CscH},
    {CodeByte(0xA8), Semantics::ArcCosh},
    {CodeByte(0xA9), Semantics::ArcSinh},
    {CodeByte(0xAA), Semantics::ArcTanh},
    {CodeByte(0xAB), Semantics::ArcCotH},
    {CodeByte(0xAC), Semantics::ArcSecH},
    {CodeByte(0xAD), Semantics::ArcCscH},
    {CodeByte(0xAF), Semantics::RadToDeg},
    {CodeByte(0xB0), Semantics::DegToRad},
    {'>',            Semantics::Greater,         TInlineForm::ifGreater},
    {'<',            Semantics::Less,            TInlineForm::ifLess},
    {CodeByte(0x80), Semantics::LessOrEqual,     TInlineForm::ifLessOrEqual},
    {CodeByte(0x81), Semantics::GreaterOrEqual,  TInlineForm::ifGreaterOrEqual},
    {'=',            Semantics::Equal,           TInlineForm::ifNone,          true},
    {CodeByte(0x82), Semantics::NotEqual,        TInlineForm::ifNone,          true},
    {'&',            Semantics::And,             TInlineForm::ifAnd},
    {'|',            Semantics::Or,              TInlineForm::ifOr},
    {'!',            Semantics::Not},
    {','},
    {'('},
    {')'},
});
// clang-format on
static_assert(OperatorEvaluation.size() == kCalcOperators.size(), "one evaluation for each row of kCalcOperators");

// The operator table: the language's rows with their evaluation.
inline constexpr auto OperatorTable = [] {
    std::array<TOperatorRec, kCalcOperators.size()> table{};
    for (std::size_t row = 0; row < table.size(); ++row) {
        const TCalcOperatorInfo& info = kCalcOperators[row];
        const TOperatorEvaluation& evaluation = OperatorEvaluation[row];
        // Not a constant expression, so the table does not compile, where the two lists part.
        if (evaluation.Code != info.Code) throw "OperatorEvaluation follows the order of kCalcOperators";
        table[row] = {info.Code,         info.Rank,         info.Name,        info.Arity,
                      evaluation.Unary,  evaluation.Binary, evaluation.Inline, evaluation.X87};
    }
    return table;
}();

inline constexpr int kOperatorCount = static_cast<int>(OperatorTable.size());

// Each row's function takes as many operands as the language's row; punctuation has none.
static_assert([] {
    for (std::size_t row = 0; row < kCalcOperators.size(); ++row)
        if (OperatorEvaluation[row].Arity != kCalcOperators[row].Arity) return false;
    return true;
}());

inline constexpr uint8_t kNoOperator = 255;

// The characters that make up numbers: the point and the digits, as a 256-bit set.
struct TCharSet {
    std::array<uint64_t, 4> Bits{};
    constexpr bool Contains(char ch) const {
        const auto c = static_cast<unsigned char>(ch);
        return (Bits[c >> 6] >> (c & 63)) & 1u;
    }
};

inline constexpr TCharSet NumberChars = [] {
    TCharSet set;
    for (char c : std::string_view(".0123456789")) set.Bits[static_cast<unsigned char>(c) >> 6] |= uint64_t{1} << (c & 63);
    return set;
}();

namespace OperatorTableDetail {

// Row index for each byte, kNoOperator where no row has that code.
inline constexpr std::array<uint8_t, 256> IndexByCode = [] {
    std::array<uint8_t, 256> index{};
    index.fill(kNoOperator);
    for (int row = kOperatorCount - 1; row >= 0; --row)
        index[static_cast<unsigned char>(OperatorTable[row].Code)] = static_cast<uint8_t>(row);
    return index;
}();

constexpr bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    for (size_t start = 0; start + part.size() <= text.size(); ++start) {
        size_t i = 0;
        while (i < part.size() && UpperAscii(text[start + i]) == UpperAscii(part[i])) ++i;
        if (i == part.size()) return true;
    }
    return false;
}

inline constexpr int kNamedCount = [] {
    int n = 0;
    for (const auto& row : OperatorTable) n += row.Name.empty() ? 0 : 1;
    return n;
}();

}  // namespace OperatorTableDetail

// The row whose Code is ch, or kNoOperator.
constexpr uint8_t FindOperator(char ch) {
    return OperatorTableDetail::IndexByCode[static_cast<unsigned char>(ch)];
}

// The rows of the punctuation, which the scanner and the precedence engine name.
inline constexpr uint8_t kCommaIndex = FindOperator(',');
inline constexpr uint8_t kOpenIndex = FindOperator('(');
inline constexpr uint8_t kCloseIndex = FindOperator(')');
static_assert(kCommaIndex < kOperatorCount && kOpenIndex < kOperatorCount && kCloseIndex < kOperatorCount);

// The functions (Min, Sin, Pow, ...): the rows of the rank that binds tightest after '('.
inline constexpr uint8_t kFunctionRank = 10;
constexpr bool IsFunctionRow(uint8_t row) { return OperatorTable[row].Priority == kFunctionRank; }

// The order in which names are replaced by their codes. A name that occurs inside longer names of the table is
// replaced only after all of those, so that every name written by itself ends up as its own row's code: down the
// table, and at a name with longer names still pending, those first (longest first, ties in table order).
inline constexpr auto SubstitutionOrder = [] {
    using namespace OperatorTableDetail;
    std::array<uint8_t, kNamedCount> order{};
    std::array<bool, kOperatorCount> taken{};
    int filled = 0;
    auto take = [&](int row) {
        taken[row] = true;
        order[filled++] = static_cast<uint8_t>(row);
    };
    for (int row = 0; row < kOperatorCount; ++row) {
        const std::string_view name = OperatorTable[row].Name;
        if (name.empty() || taken[row]) continue;
        for (;;) {
            int longest = -1;
            for (int other = 0; other < kOperatorCount; ++other) {
                const std::string_view candidate = OperatorTable[other].Name;
                if (taken[other] || other == row || candidate.size() <= name.size()) continue;
                if (!ContainsIgnoringCase(candidate, name)) continue;
                if (longest < 0 || candidate.size() > OperatorTable[longest].Name.size()) longest = other;
            }
            if (longest < 0) break;
            take(longest);
        }
        take(row);
    }
    return order;
}();

#endif
