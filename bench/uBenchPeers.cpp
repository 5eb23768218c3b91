/*
 * Creates and releases our calculator, and gives both engines the five parameters under the same
 * names, in the same order.
 */
#include "uBenchPeers.h"

#include <cstdio>
#include <cstdlib>

TOurCalculator::TOurCalculator() {
    CalcIntf(&FIntf);
    // Later calls go straight through the pointer, so the program ends here without one.
    if (FIntf == nullptr) {
        std::fputs("bench: CalcIntf gave no calculator\n", stderr);
        std::exit(EXIT_FAILURE);
    }
}

TOurCalculator::~TOurCalculator() { FIntf->Release(); }

void SetOurParams(ICalculator* calc, const TBenchParams& values) {
    calc->ClearParams(true);
    calc->AddParam(kParamNames[0], values.a);
    calc->AddParam(kParamNames[1], values.b);
    calc->AddParam(kParamNames[2], values.c);
    calc->AddParam(kParamNames[3], values.d);
    calc->AddParam(kParamNames[4], values.e);
}

// The parser keeps the addresses of FBound's fields, so a value written there reaches the next
// evaluation without a new DefineVar.
TMuparser::TMuparser(const TBenchParams& values) : FBound(values) {
    FParser.DefineVar(kParamNames[0], &FBound.a);
    FParser.DefineVar(kParamNames[1], &FBound.b);
    FParser.DefineVar(kParamNames[2], &FBound.c);
    FParser.DefineVar(kParamNames[3], &FBound.d);
    FParser.DefineVar(kParamNames[4], &FBound.e);
}

// A muparser exception passes through to the caller; MuparserValue turns it into an error text.
void TMuparser::Prepare(const char* text) {
    FParser.SetExpr(text);
    FParser.Eval();
}
