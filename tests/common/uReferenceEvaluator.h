// A plain evaluator that follows the language's algorithm to the letter: every character of the prepared text
// through the scanner, real operator and operand stacks, each step checked as it is made. The library evaluates
// through a program made once; this one is the yardstick it is compared against.
#ifndef EXPRCALC_TESTS_UREFERENCEEVALUATOR_H
#define EXPRCALC_TESTS_UREFERENCEEVALUATOR_H

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct TReferenceParam {
    std::string Name;
    double Value;
};

// The result and the message of one evaluation of Text ("" when it did not fail).
std::pair<double, std::string> ReferenceEvaluate(std::string_view Text, const std::vector<TReferenceParam>& Params);

#endif
