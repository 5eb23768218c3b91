// A host of the ExprCalc library: evaluates an expression with named parameters.
//   host                     rate * hours + fee, with rate 42.5, hours 8 and fee 12
//   host "EXPRESSION"        another expression over the same parameters
#include <iostream>

#include "uCalcHost.h"

int main(int argc, char** argv) {
    const char* expression = argc > 1 ? argv[1] : "rate * hours + fee";

    // A fresh calculator per evaluation: its error text stays empty unless this evaluation fails.
    const exprcalc::CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
    calc->AddParam("rate", 42.5);
    calc->AddParam("hours", 8);
    calc->AddParam("fee", 12);

    const double result = calc->CalcExpression(expression);
    if (*calc->GetErrorText() != '\0') {
        std::cerr << "host: " << calc->GetErrorText() << ": " << expression << '\n';
        return 1;
    }
    std::cout << expression << " = " << result << '\n';
    return 0;
}
