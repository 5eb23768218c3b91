// The pass of Explain: a plain program (TBuildTrace::Plain) run step by step with each step checked, as the
// executor's last pass runs one, through the same rows; beside the value it records, in order of evaluation, the
// rules of the language that gave a step its value (uCalculatorNotes.h), each on its step's place.
#ifndef EXPRCALC_UCALCULATOREXPLAIN_H
#define EXPRCALC_UCALCULATOREXPLAIN_H

#include <vector>

#include "uCalculatorBuildTrace.h"
#include "uCalculatorExecutor.h"
#include "uCalculatorFindings.h"
#include "uCalculatorProgram.h"

// The run's outcome, its value not yet snapped to zero (the frame does that, and the note of it is here). Notes'
// places are in the prepared text. Operands is the pass's stack, kept for the next run. EmptyText: the prepared
// text is empty, whose 0 needs no note.
TOutcome RunExplained(const TProgram& Program, const TBuildTrace& Trace, const double* Params, bool EmptyText,
                      std::vector<double>& Operands, std::vector<TPlacedText>& Notes);

#endif
