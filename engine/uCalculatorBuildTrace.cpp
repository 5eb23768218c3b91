// The program builder's tracing: the place of each step in the prepared text, and what its listener hears. Only a
// traced build reaches these; an ordinary one tests for the trace and goes on.
#include <algorithm>
#include <cstddef>

#include "uCalculatorBuilder.h"
#include "uCalculatorTable.h"

// The pending token: the characters just before the one the scanner is at.
TTextSpan TProgramBuilder::TokenPlace() const {
    return TTextSpan{FTokenStart, FAt};
}

// The operator character the scanner is at; the comma that ends the text stands at its end, with no width.
TTextSpan TProgramBuilder::OperatorPlace() const {
    return TTextSpan{FAt, FAt < FTextSize ? FAt + 1 : FAt};
}

void TProgramBuilder::TracePushedValue(TTextSpan place) {
    TraceStep(place, kNoOperator);
    FValuePlaces.push_back(place);
}

void TProgramBuilder::TraceStep(TTextSpan place, uint8_t row) {
    FTrace->StepPlaces.push_back(place);
    FTrace->StepRows.push_back(row);
    FTrace->PowerPlaces.push_back(place);
}

// Whatever became of the operands' steps (computed, fused into the step or kept), the steps from the first that
// changed are the operator's now; its value spans the operands and the operator.
void TProgramBuilder::TraceApplied(uint8_t index, TTextSpan place) {
    const size_t steps = FProgram->Steps.size();
    const TStepKind kind = FProgram->Steps.back().Kind;
    // A step that took in the power step before it (the top value and a power of a parameter) keeps that step's
    // place for the power.
    const bool addsPower = ReadsParamPowered(kind) && ValuesTaken(kind) == 1 && steps == FTrace->StepPlaces.size();
    const TTextSpan power = addsPower ? FTrace->StepPlaces.back() : place;
    FTrace->StepPlaces.resize(steps, place);
    FTrace->StepRows.resize(steps, index);
    FTrace->PowerPlaces.resize(steps, place);
    FTrace->StepPlaces.back() = place;
    FTrace->StepRows.back() = index;
    FTrace->PowerPlaces.back() = power;
    const size_t operands = OperatorTable[index].ArgCount;
    const auto first = FValuePlaces.end() - static_cast<ptrdiff_t>(operands);
    if (FTrace->Listener != nullptr) FTrace->Listener->Applied(index, place, operands > 0 ? &*first : nullptr);
    TTextSpan whole = place;
    for (auto it = first; it != FValuePlaces.end(); ++it) {
        whole.Start = std::min(whole.Start, it->Start);
        whole.End = std::max(whole.End, it->End);
    }
    FValuePlaces.erase(first, FValuePlaces.end());
    FValuePlaces.push_back(whole);
}

void TProgramBuilder::TraceFailure(TTextSpan place) { TraceStep(place, kNoOperator); }

// A comma inside a function's parentheses: the group it closes back to opened right after a function.
void TProgramBuilder::TraceComma(TTextSpan place) {
    if (FTrace->Listener == nullptr || place.Start == place.End) return;  // the end of the text is no comma
    const size_t count = FOperatorPlaces.size();
    if (count >= 2 && FOperatorPlaces[count - 1].Row == kOpenIndex) {
        const TStackedOperator& below = FOperatorPlaces[count - 2];
        if (IsFunctionRow(below.Row) && below.Place.End == FOperatorPlaces[count - 1].Place.Start) {
            FTrace->Listener->Comma(place, below.Row, below.Place);
            return;
        }
    }
    FTrace->Listener->Comma(place, kNoOperator, TTextSpan{});
}

// A group's value, where it has one, spans its parentheses.
void TProgramBuilder::TraceClosedGroup(TTextSpan place) {
    const TStackedOperator& open = FOperatorPlaces.back();
    if (FValuePlaces.size() <= open.Values) return;
    FValuePlaces.back().Start = std::min(FValuePlaces.back().Start, open.Place.Start);
    FValuePlaces.back().End = std::max(FValuePlaces.back().End, place.End);
}

void TProgramBuilder::TraceEnd() {
    FTrace->EndValues = FValuePlaces;
    if (FTrace->Listener != nullptr) FTrace->Listener->Ended(FValuePlaces);
}
