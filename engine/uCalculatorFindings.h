// The findings of an expression: what it does that a reader may not expect, found from its text and the names
// that the parameter list holds, each placed in the host's text with a sentence that says what to write instead.
#ifndef EXPRCALC_UCALCULATORFINDINGS_H
#define EXPRCALC_UCALCULATORFINDINGS_H

#include <cstdint>
#include <string_view>
#include <vector>

#include "uCalculatorBuilder.h"
#include "uCalculatorPrepare.h"

// A finding or a note: its kind (CALC_FINDING_... or CALC_NOTE_...), its place in the host's text, its sentence.
struct TPlacedText {
    int32_t Kind;
    TTextSpan Place;
    const char* Text;
};

// What the findings are found from: the host's text, its prepared form with the origin of each byte, and the
// names of the moment.
struct TFindingSource {
    std::string_view Host;
    std::string_view Prepared;
    const TTextOrigins& Origins;
    const TParamList& Params;
};

// The findings, in order of place (and of kind at one place). Builder makes a traced program of its own to read
// them; Scratch receives it. Throws std::bad_alloc when memory runs out.
void FindFindings(const TFindingSource& Source, TProgramBuilder& Builder, TProgram& Scratch,
                  std::vector<TPlacedText>& Findings);

#endif
