// A host of the ExprCalc library: evaluates an expression with named parameters.
//   host                     rate * hours + fee, with rate 42.5, hours 8 and fee 12
//   host "EXPRESSION"        another expression over the same parameters
#include <iostream>

#include "uCalcHost.h"

int main(int argc, char** argv) {
    const char* expression = argc > 1 ? argv[1] : "rate * hours + fee";

    // The Evaluator reports each evaluation's own message, so a failure is never taken for a result of 0.
    exprcalc::Evaluator evaluator(exprcalc::NewCalculator(&CalcIntf), expression);
    evaluator.Set("rate", 42.5);
    evaluator.Set("hours", 8);
    evaluator.Set("fee", 12);

    const exprcalc::Result result = evaluator.Evaluate();
    if (!result) {
        std::cerr << "host: " << result.error() << ": " << expression << '\n';
        return 1;
    }
    std::cout << expression << " = " << result.value() << '\n';
    return 0;
}
