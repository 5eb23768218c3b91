// The operators of the language as data: for each, the byte that stands for it in prepared text, its rank, the
// name a text may use, its arity and what it does, in one line. Data alone: the engine's operator table is built
// from these rows and its own columns of evaluation (and does not compile when the two lists differ), and the
// tool and the tests read the same rows, so that a row added here shows everywhere with its meaning.
#ifndef EXPRCALC_UCALCOPERATORS_H
#define EXPRCALC_UCALCOPERATORS_H

#include <array>
#include <cstdint>
#include <string_view>

struct TCalcOperatorInfo {
    char Code;                // stands for the operator in prepared text; unique within the table
    uint8_t Rank;             // precedence; a smaller rank binds tighter
    std::string_view Name;    // the word the text may use for it; empty where the code itself is written
    uint8_t Arity;            // 2, 1, or 0 for punctuation
    std::string_view Meaning; // what it gives, in one line: a, b are its operands, x its one operand

    // The code is written for itself where it is plain ASCII; the codes from 0x80 up have only their names.
    constexpr bool CodeIsWritten() const { return static_cast<unsigned char>(Code) < 0x80; }
};

constexpr char CodeByte(unsigned value) { return static_cast<char>(value); }

// clang-format off
inline constexpr std::array kCalcOperators = std::to_array<TCalcOperatorInfo>({
    {'^',             20, "",        2, "a raised to the power b"},
    {'*',             30, "",        2, "a times b"},
    {'/',             30, "Div",     2, "a divided by b; +inf when the magnitude of b is at most 1e-12, whatever a and the signs"},
    {'%',             30, "Mod",     2, "remainder of round(a) divided by round(b), with the sign of round(a); +inf when round(b) is 0. round takes halves to even"},
    {'+',             40, "Plus",    2, "a plus b"},
    {'-',             40, "Sub",     2, "a minus b (there is no unary minus)"},
    {CodeByte(0xB2),  10, "Min",     2, "the smaller of a and b"},
    {CodeByte(0xB3),  10, "Max",     2, "the larger of a and b"},
    {CodeByte(0xB4),  10, "ABS",     1, "the magnitude of x"},
    {CodeByte(0xB5),  10, "Pow",     2, "a raised to the power b, as ^ but binding tighter"},
    {CodeByte(0xB6),  10, "Sqr",     1, "the square of x"},
    {CodeByte(0xB7),  10, "Sqt",     1, "the square root of the magnitude of x"},
    {CodeByte(0xB8),  10, "Log2",    1, "the logarithm of x to base 2"},
    {CodeByte(0xB9),  10, "Log10",   1, "the logarithm of x to base 10"},
    {CodeByte(0xBA),  10, "Log",     2, "the logarithm of b to base a, computed as ln b / ln a"},
    {CodeByte(0xBB),  10, "Ln",      1, "the natural logarithm of x"},
    {CodeByte(0xBC),  10, "Ldexp",   2, "a times 2 to the power round(b)"},
    {CodeByte(0xBD),  10, "Fact",    1, "the factorial of round(x): 1 for 0, +inf from 171 on"},
    {CodeByte(0xBE),  10, "Hypot",   2, "the square root of a^2 + b^2, without overflow on the way"},
    {CodeByte(0x96),  10, "Sin",     1, "the sine of x"},
    {CodeByte(0x97),  10, "Cos",     1, "the cosine of x"},
    {CodeByte(0x98),  10, "Tan",     1, "the tangent of x"},
    {CodeByte(0x99),  10, "Cot",     1, "the cotangent, 1 / tan x"},
    {CodeByte(0x9A),  10, "Sec",     1, "the secant, 1 / cos x"},
    {CodeByte(0x9B),  10, "Csc",     1, "the cosecant, 1 / sin x"},
    {CodeByte(0x9C),  10, "ArcSin",  1, "the arcsine of x, from -pi/2 to pi/2"},
    {CodeByte(0x9D),  10, "ArcCos",  1, "the arccosine of x, from 0 to pi"},
    {CodeByte(0x9E),  10, "ArcTan",  1, "the arctangent of x, between -pi/2 and pi/2"},
    {CodeByte(0x9F),  10, "ArcCot",  1, "the arctangent of 1 / x"},
    {CodeByte(0xA0),  10, "ArcSec",  1, "the arccosine of 1 / x"},
    {CodeByte(0xA1),  10, "ArcCsc",  1, "the arcsine of 1 / x"},
    {CodeByte(0xA2),  10, "Cosh",    1, "the hyperbolic cosine of x"},
    {CodeByte(0xA3),  10, "Sinh",    1, "the hyperbolic sine of x"},
    {CodeByte(0xA4),  10, "Tanh",    1, "the hyperbolic tangent of x"},
    {CodeByte(0xA5),  10, "CotH",    1, "1 / tanh x"},
    {CodeByte(0xA6),  10, "SecH",    1, "1 / cosh x (0 where cosh x is beyond the double range)"},
    {CodeByte(0xA7),  10, "CscH",    1, "1 / sinh x (0 where sinh x is beyond the double range)"},
    {CodeByte(0xA8),  10, "ArcCosh", 1, "the inverse hyperbolic cosine of x"},
    {CodeByte(0xA9),  10, "ArcSinh", 1, "the inverse hyperbolic sine of x"},
    {CodeByte(0xAA),  10, "ArcTanh", 1, "the inverse hyperbolic tangent of x"},
    {CodeByte(0xAB),  10, "ArcCotH", 1, "the inverse hyperbolic tangent of 1 / x"},
    {CodeByte(0xAC),  10, "ArcSecH", 1, "the inverse hyperbolic cosine of 1 / x"},
    {CodeByte(0xAD),  10, "ArcCscH", 1, "the inverse hyperbolic sine of 1 / x"},
    {CodeByte(0xAF),  10, "RTD",     1, "radians to degrees, x times 180 / pi"},
    {CodeByte(0xB0),  10, "DTR",     1, "degrees to radians, x times pi / 180"},
    {'>',             50, "",        2, "1 if a > b, else 0"},
    {'<',             50, "",        2, "1 if a < b, else 0"},
    {CodeByte(0x80),  50, "<=",      2, "1 if a <= b, else 0"},
    {CodeByte(0x81),  50, ">=",      2, "1 if a >= b, else 0"},
    {'=',             60, "",        2, "1 if a and b are equal or differ by at most 1e-10, else 0"},
    {CodeByte(0x82),  60, "<>",      2, "0 if a and b are equal or differ by at most 1e-10, else 1"},
    {'&',             87, "and",     2, "1 if both a and b are greater than 1e-10, else 0"},
    {'|',             88, "or",      2, "1 if a or b is greater than 1e-10, else 0"},
    {'!',             15, "not",     1, "1 if the magnitude of x is at most 1e-10, else 0"},
    {',',             99, "",        0, "separates arguments: reduces everything back to the nearest ( to one value"},
    {'(',              0, "",        0, "opens a group; one left open at the end is closed there"},
    {')',            100, "",        0, "closes the group opened last"},
});
// clang-format on

// The row whose code is the byte, or nullptr.
constexpr const TCalcOperatorInfo* FindCalcOperator(char code) {
    for (const TCalcOperatorInfo& row : kCalcOperators)
        if (row.Code == code) return &row;
    return nullptr;
}

#endif
