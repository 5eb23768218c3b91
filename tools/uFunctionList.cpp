/*
 * Builds the operator listing as one string from kCalcOperators, so a row added to that table
 * appears here without further work. Padding alone lines up the columns.
 */
#include "uFunctionList.h"

#include "uCalcOperators.h"

namespace {

constexpr std::size_t kSpellingWidth = 14;

// "Div" and "/" for a row with both; the name or the code alone otherwise.
std::string Spelling(const TCalcOperatorInfo& row) {
    std::string spelling(row.Name);
    // The code comes first, as in "/ Div".
    if (row.CodeIsWritten()) spelling = spelling.empty() ? std::string(1, row.Code) : std::string(1, row.Code) + " " + spelling;
    return spelling;
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

std::string FunctionList() {
    std::string text = Padded("spelling", kSpellingWidth) + "rank  arity  meaning\n";
    for (const TCalcOperatorInfo& row : kCalcOperators) {
        // Widths 6 and 7 match "rank" and "arity" plus two spaces in the header, so change them
        // together. Padded never cuts, so a longer text shifts its row.
        text += Padded(Spelling(row), kSpellingWidth) + Padded(std::to_string(row.Rank), 6) +
                Padded(std::to_string(row.Arity), 7) + std::string(row.Meaning) + '\n';
    }
    text += "\nA smaller rank binds tighter; equal ranks apply from left to right. Names ignore letter case.\n"
            "A function takes the one operand after it, with or without parentheses: Sqr 3 is 9.\n";
    return text;
}
