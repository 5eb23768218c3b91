// The operator table: one row per operator of the language. Everything else is derived from it: the lookup by
// code, the order of the name substitutions and the evaluation of each row.
#ifndef EXPRCALC_UCALCULATORTABLE_H
#define EXPRCALC_UCALCULATORTABLE_H

#include <array>
#include <cstdint>
#include <string_view>

#include "uCalculatorSemantics.h"
#include "uCalculatorText.h"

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

constexpr char CodeByte(unsigned value) { return static_cast<char>(value); }

// clang-format off
inline constexpr std::array OperatorTable = std::to_array<TOperatorRec>({
    {'^',            20, "",        2, nullptr,       Semantics::Power,          TInlineForm::ifPower},
    {'*',            30, "",        2, nullptr,       Semantics::Multiply,       TInlineForm::ifMultiply},
    {'/',            30, "Div",     2, nullptr,       Semantics::Divide,         TInlineForm::ifDivide},
    {'%',            30, "Mod",     2, nullptr,       Semantics::Remainder,      TInlineForm::ifNone, true},
    {'+',            40, "Plus",    2, nullptr,       Semantics::Add,            TInlineForm::ifAdd},
    {'-',            40, "Sub",     2, nullptr,       Semantics::Subtract,       TInlineForm::ifSubtract},
    {CodeByte(0xB2), 10, "Min",     2, nullptr,       Semantics::Min,            TInlineForm::ifMin},
    {CodeByte(0xB3), 10, "Max",     2, nullptr,       Semantics::Max,            TInlineForm::ifMax},
    {CodeByte(0xB4), 10, "ABS",     1, Semantics::Abs,        nullptr,                   TInlineForm::ifAbs},
    {CodeByte(0xB5), 10, "Pow",     2, nullptr,       Semantics::Power,          TInlineForm::ifPower},
    {CodeByte(0xB6), 10, "Sqr",     1, Semantics::Square},
    {CodeByte(0xB7), 10, "Sqt",     1, Semantics::SquareRoot, nullptr,                   TInlineForm::ifSquareRoot},
    {CodeByte(0xB8), 10, "Log2",    1, Semantics::Log2},
    {CodeByte(0xB9), 10, "Log10",   1, Semantics::Log10},
    {CodeByte(0xBA), 10, "Log",     2, nullptr,       Semantics::LogN},
    {CodeByte(0xBB), 10, "Ln",      1, Semantics::Ln},
    {CodeByte(0xBC), 10, "Ldexp",   2, nullptr,       Semantics::Ldexp},
    {CodeByte(0xBD), 10, "Fact",    1, Semantics::Fact},
    {CodeByte(0xBE), 10, "Hypot",   2, nullptr,       Semantics::Hypot},
    {CodeByte(0x96), 10, "Sin",     1, Semantics::Sin},
    {CodeByte(0x97), 10, "Cos",     1, Semantics::Cos},
    {CodeByte(0x98), 10, "Tan",     1, Semantics::Tan},
    {CodeByte(0x99), 10, "Cot",     1, Semantics::Cot},
    {CodeByte(0x9A), 10, "Sec",     1, Semantics::Sec},
    {CodeByte(0x9B), 10, "Csc",     1, Semantics::Csc},
    {CodeByte(0x9C), 10, "ArcSin",  1, Semantics::ArcSin},
    {CodeByte(0x9D), 10, "ArcCos",  1, Semantics::ArcCos},
    {CodeByte(0x9E), 10, "ArcTan",  1, Semantics::ArcTan},
    {CodeByte(0x9F), 10, "ArcCot",  1, Semantics::ArcCot},
    {CodeByte(0xA0), 10, "ArcSec",  1, Semantics::ArcSec},
    {CodeByte(0xA1), 10, "ArcCsc",  1, Semantics::ArcCsc},
    {CodeByte(0xA2), 10, "Cosh",    1, Semantics::Cosh},
    {CodeByte(0xA3), 10, "Sinh",    1, Semantics::Sinh},
    {CodeByte(0xA4), 10, "Tanh",    1, Semantics::Tanh},
    {CodeByte(0xA5), 10, "CotH",    1, Semantics::CotH},
    {CodeByte(0xA6), 10, "SecH",    1, Semantics::SecH},
    {CodeByte(0xA7), 10, "CscH",    1, Semantics::CscH},
    {CodeByte(0xA8), 10, "ArcCosh", 1, Semantics::ArcCosh},
    {CodeByte(0xA9), 10, "ArcSinh", 1, Semantics::ArcSinh},
    {CodeByte(0xAA), 10, "ArcTanh", 1, Semantics::ArcTanh},
    {CodeByte(0xAB), 10, "ArcCotH", 1, Semantics::ArcCotH},
    {CodeByte(0xAC), 10, "ArcSecH", 1, Semantics::ArcSecH},
    {CodeByte(0xAD), 10, "ArcCscH", 1, Semantics::ArcCscH},
    {CodeByte(0xAF), 10, "RTD",     1, Semantics::RadToDeg},
    {CodeByte(0xB0), 10, "DTR",     1, Semantics::DegToRad},
    {'>',            50, "",        2, nullptr,       Semantics::Greater,        TInlineForm::ifGreater},
    {'<',            50, "",        2, nullptr,       Semantics::Less,           TInlineForm::ifLess},
    {CodeByte(0x80), 50, "<=",      2, nullptr,       Semantics::LessOrEqual,    TInlineForm::ifLessOrEqual},
    {CodeByte(0x81), 50, ">=",      2, nullptr,       Semantics::GreaterOrEqual, TInlineForm::ifGreaterOrEqual},
    {'=',            60, "",        2, nullptr,       Semantics::Equal,          TInlineForm::ifNone, true},
    {CodeByte(0x82), 60, "<>",      2, nullptr,       Semantics::NotEqual,       TInlineForm::ifNone, true},
    {'&',            87, "and",     2, nullptr,       Semantics::And,            TInlineForm::ifAnd},
    {'|',            88, "or",      2, nullptr,       Semantics::Or,             TInlineForm::ifOr},
    {'!',            15, "not",     1, Semantics::Not},
    {',',            99, "",        0},
    {'(',             0, "",        0},
    {')',           100, "",        0},
});
// clang-format on

inline constexpr int kOperatorCount = static_cast<int>(OperatorTable.size());

// A row with operands has the function of its arity and no other; punctuation has none.
static_assert([] {
    for (const TOperatorRec& row : OperatorTable)
        if ((row.Unary != nullptr) != (row.ArgCount == 1) || (row.Binary != nullptr) != (row.ArgCount == 2))
            return false;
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
