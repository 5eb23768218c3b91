// The pass of Explain. Each step applies its operator row checked, so that the first fault ends the run as its own,
// exactly as the executor's last pass ends one; since the rows are the same, so are the values.
#include "uCalculatorExplain.h"

#include "uCalcIntf.h"
#include "uCalculatorFaults.h"
#include "uCalculatorTolerance.h"
#include "uCalculatorNotes.h"
#include "uCalculatorTable.h"

namespace {

constexpr TFaultCheck kEachStep = TFaultCheck::fcEachStep;

void AddNote(std::vector<TPlacedText>& notes, int32_t kind, TTextSpan place) {
    notes.push_back(TPlacedText{kind, place, NoteText(kind)});
}

// The notes of the values left: none or more than one give 0 (placed where the second begins, or at the end);
// one within the tolerance of zero is snapped, on the step that made it.
void NoteTheEnd(const std::vector<double>& operands, const TBuildTrace& trace, bool empty,
                std::vector<TPlacedText>& notes) {
    const std::vector<TTextSpan>& places = trace.StepPlaces;
    if (operands.size() != 1) {
        if (operands.size() >= 2) AddNote(notes, CALC_NOTE_VALUE_COUNT, trace.EndValues[1]);
        else if (!empty) AddNote(notes, CALC_NOTE_VALUE_COUNT, places.back());
        return;
    }
    const double value = operands[0];
    if (value != 0.0 && IsZero(value)) AddNote(notes, CALC_NOTE_ZERO_SNAP, places[places.size() - 2]);
}

}  // namespace

TOutcome RunExplained(const TProgram& Program, const TBuildTrace& Trace, const double* Params, bool EmptyText,
                      std::vector<double>& Operands, std::vector<TPlacedText>& Notes) {
    TOutcome outcome;
    Operands.clear();
    ClearFaults();
    const std::vector<TStep>& steps = Program.Steps;
    for (uint32_t at = 0; at + 1 < steps.size(); ++at) {  // the last step is the end
        const TStep& step = steps[at];
        const TTextSpan place = Trace.StepPlaces[at];
        const uint8_t row = Trace.StepRows[at];
        if (step.Kind == TStepKind::skFail) {
            outcome.Failure = step.Message;
            outcome.FailedStep = at;
            return outcome;
        }
        if (row == kNoOperator) {  // a number or a parameter
            Operands.push_back(step.Kind == TStepKind::skParam ? Params[step.Slot] : step.Value);
            continue;
        }
        const TOperatorRec& rec = OperatorTable[row];
        const size_t count = rec.ArgCount;
        double* operands = Operands.data() + Operands.size() - count;
        const double value =
            Settled(count == 1 ? rec.Unary(operands[0], kEachStep) : rec.Binary(operands[0], operands[1], kEachStep));
        if (FaultRaised()) {
            outcome.Fault = PendingFault();
            outcome.FailedStep = at;
            return outcome;
        }
        const TRowNotes notes = NotesOfRow(row, operands, value);
        ClearFaults();  // no fault was up before the notes; none of theirs may pass for the next step's
        for (int i = 0; i < notes.Count; ++i) AddNote(Notes, notes.Kinds[i], place);
        Operands.resize(Operands.size() - count);
        Operands.push_back(value);
    }
    NoteTheEnd(Operands, Trace, EmptyText, Notes);
    outcome.Value = Operands.size() == 1 ? Operands[0] : 0.0;
    return outcome;
}
