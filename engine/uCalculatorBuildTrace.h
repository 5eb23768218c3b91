// What a traced build tells beside its program, for the diagnostics: the place of each step in the prepared text,
// and what a listener hears of the text as the builder reads it. An ordinary build traces nothing and pays for
// none of it: the places are made only when a place is first asked for.
#ifndef EXPRCALC_UCALCULATORBUILDTRACE_H
#define EXPRCALC_UCALCULATORBUILDTRACE_H

#include <cstdint>
#include <vector>

#include "uCalculatorPrepare.h"

// What the builder meets, in the order it meets it; every span is one of the prepared text.
class TBuildListener {
public:
    // A name that no parameter holds: it pushes nothing.
    virtual void UnknownName(TTextSpan name) = 0;
    // Row `row` at `place` applied to the values whose spans are `operands` (ArgCount of them, the left first).
    virtual void Applied(uint8_t row, TTextSpan place, const TTextSpan* operands) = 0;
    // Row `row` at `place` found fewer operands than it takes: the program fails there.
    virtual void MissingOperand(uint8_t row, TTextSpan place) = 0;
    // A ')' that found no '(': the program fails there.
    virtual void UnopenedGroup(TTextSpan place) = 0;
    // A run of digits and points that is no number: the program fails there.
    virtual void InvalidNumber(TTextSpan place) = 0;
    // A comma of the text. Where it stands in the parentheses right after a function, that function's row and
    // place; otherwise kNoOperator.
    virtual void Comma(TTextSpan place, uint8_t function, TTextSpan functionPlace) = 0;
    // A '(' still open at the end, closed there.
    virtual void UnclosedGroup(TTextSpan place) = 0;
    // The text read to its end without failing: the spans of the values left, the deepest first.
    virtual void Ended(const std::vector<TTextSpan>& values) = 0;

protected:
    ~TBuildListener() = default;
};

struct TBuildTrace {
    // A plain program: no number folded, no push fused, no check step; one step for each number, known name and
    // applied operator, in the order of evaluation, which a pass that looks at every step reads.
    bool Plain = false;
    TBuildListener* Listener = nullptr;
    // For each step of the program: its place in the prepared text, and the operator row it applies
    // (kNoOperator for a push).
    std::vector<TTextSpan> StepPlaces;
    std::vector<uint8_t> StepRows;
    // For a sum with a power fused into it, the power's place; for any other step, its own.
    std::vector<TTextSpan> PowerPlaces;
    // The spans of the values left at the end, the deepest first, where the build did not fail.
    std::vector<TTextSpan> EndValues;
};

#endif
