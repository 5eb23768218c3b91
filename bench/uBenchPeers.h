// The two libraries under test, set up in the same way for the start-up check and for the timing loops.
#ifndef EXPRCALC_UBENCHPEERS_H
#define EXPRCALC_UBENCHPEERS_H

#include <muParser.h>

#include "uBenchExpressions.h"
#include "uCalcIntf.h"

// One calculator of ours, obtained through the library's export and released at the end of the scope.
class TOurCalculator {
public:
    TOurCalculator();
    ~TOurCalculator();
    TOurCalculator(const TOurCalculator&) = delete;
    TOurCalculator& operator=(const TOurCalculator&) = delete;

    ICalculator* Get() const { return FIntf; }
    ICalculator* operator->() const { return FIntf; }

private:
    ICalculator* FIntf = nullptr;
};

// The host's way of giving new values: the list emptied (the defaults kept) and the five parameters added.
void SetOurParams(ICalculator* calc, const TBenchParams& values);

// A muparser whose variables a to e are bound to values of its own.
class TMuparser {
public:
    explicit TMuparser(const TBenchParams& values);
    TMuparser(const TMuparser&) = delete;
    TMuparser& operator=(const TMuparser&) = delete;

    // The values that the next evaluation reads.
    TBenchParams& Bound() { return FBound; }
    mu::Parser& Parser() { return FParser; }
    // Sets the expression and evaluates it once, since muparser parses on its first evaluation.
    void Prepare(const char* text);

private:
    TBenchParams FBound;
    mu::Parser FParser;
};

#endif
