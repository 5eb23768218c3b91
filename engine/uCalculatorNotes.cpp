// Which rule of the language gave a row its value. Each test reads the same predicate as the row it explains
// (Plain's, the rounding's, the tolerance's), so that the note and the value cannot disagree; every comparison is
// a quiet one, since a NaN operand must raise no flag that the next step would read as its fault.
#include "uCalculatorNotes.h"

#include <cmath>
#include <iterator>

#include "uCalcIntf.h"
#include "uCalculatorFaults.h"
#include "uCalculatorTolerance.h"
#include "uCalculatorSemantics.h"
#include "uCalculatorTable.h"

namespace {

// A value that rounding changes: finite and not an integer.
bool IsRounded(double v) { return std::isfinite(v) && NearestWhole(v) != v; }

// A truth operator's operand that is neither 0 nor 1.
bool IsOtherThanTruth(double v) { return v != 0.0 && v != 1.0; }

void DivideNotes(const double* x, double, TRowNotes& notes) {
    if (Plain::IsZeroDivisor(x[1])) notes.Add(CALC_NOTE_DIVISOR_GUARD);
}

void RemainderNotes(const double* x, double value, TRowNotes& notes) {
    if (std::isinf(value) && RoundsToZero(x[1])) {
        notes.Add(CALC_NOTE_DIVISOR_GUARD);
        return;
    }
    if (IsRounded(x[0]) || IsRounded(x[1])) notes.Add(CALC_NOTE_ROUNDED_OPERAND);
}

void LdexpNotes(const double* x, double, TRowNotes& notes) {
    if (IsRounded(x[1])) notes.Add(CALC_NOTE_ROUNDED_OPERAND);
}

void FactNotes(const double* x, double value, TRowNotes& notes) {
    if (IsRounded(x[0])) notes.Add(CALC_NOTE_ROUNDED_OPERAND);
    // The one +Infinity of the row: a factorial beyond the range (an operand that cannot be rounded gives NaN).
    if (std::isinf(value)) notes.Add(CALC_NOTE_FACTORIAL_RANGE);
}

void SquareRootNotes(const double* x, double, TRowNotes& notes) {
    if (std::isless(x[0], 0.0)) notes.Add(CALC_NOTE_ROOT_OF_MAGNITUDE);
}

void EqualNotes(const double* x, double value, TRowNotes& notes) {
    if (x[0] != x[1] && value == 1.0) notes.Add(CALC_NOTE_EQUAL_WITHIN_TOLERANCE);
}

void NotEqualNotes(const double* x, double value, TRowNotes& notes) {
    if (x[0] != x[1] && value == 0.0) notes.Add(CALC_NOTE_EQUAL_WITHIN_TOLERANCE);
}

void TruthNotes(const double* x, double, TRowNotes& notes) {
    if (IsOtherThanTruth(x[0]) || IsOtherThanTruth(x[1])) notes.Add(CALC_NOTE_TRUTH_OF_NUMBER);
}

void NotNotes(const double* x, double, TRowNotes& notes) {
    if (IsOtherThanTruth(x[0])) notes.Add(CALC_NOTE_TRUTH_OF_NUMBER);
}

// The rows whose value a rule may give, known by their semantics.
struct TNoteRule {
    TBinaryFn Binary;
    TUnaryFn Unary;
    void (*Notes)(const double* operands, double value, TRowNotes& notes);
};

const TNoteRule kNoteRules[] = {
    {Semantics::Divide, nullptr, DivideNotes},
    {Semantics::Remainder, nullptr, RemainderNotes},
    {Semantics::Ldexp, nullptr, LdexpNotes},
    {nullptr, Semantics::Fact, FactNotes},
    {nullptr, Semantics::SquareRoot, SquareRootNotes},
    {Semantics::Equal, nullptr, EqualNotes},
    {Semantics::NotEqual, nullptr, NotEqualNotes},
    {Semantics::And, nullptr, TruthNotes},
    {Semantics::Or, nullptr, TruthNotes},
    {nullptr, Semantics::Not, NotNotes},
};

struct TNoteText {
    int32_t Kind;
    const char* Text;
};

const TNoteText kNoteTexts[] = {
    {CALC_NOTE_DIVISOR_GUARD,
     "The divisor is within 1e-12 of zero (for a remainder, it rounds to 0), so the result is +inf whatever the "
     "signs: test the divisor first where that is not meant."},
    {CALC_NOTE_ZERO_SNAP,
     "The result lies within 1e-10 of zero and is returned as 0: compute in larger units (times 1e12) to see it."},
    {CALC_NOTE_ROUNDED_OPERAND,
     "An operand that is no integer was rounded to the nearest one, halves to even, before the operator applied "
     "(7.5%2 is 8%2): round it yourself where another rounding is meant."},
    {CALC_NOTE_ROOT_OF_MAGNITUDE,
     "The operand is negative, and Sqt gives the root of its magnitude (Sqt(0-4) is 2), not a failure."},
    {CALC_NOTE_EQUAL_WITHIN_TOLERANCE,
     "The two values differ by at most 1e-10 and count as equal: compare with < and > for an exact test."},
    {CALC_NOTE_TRUTH_OF_NUMBER,
     "A value other than 0 and 1 was read as a truth value (and, or: true above 1e-10; not: true beyond 1e-10 "
     "either side): compare it first (x>0) where another truth is meant; for a factorial write Fact(5), not 5!."},
    {CALC_NOTE_FACTORIAL_RANGE,
     "The factorial is beyond the range of a double, from 171 on, and is returned as +inf, not as a failure."},
    {CALC_NOTE_VALUE_COUNT,
     "The evaluation ended with no value or with more than one, so the result is 0 without an error: join the "
     "values with an operator."},
};

}  // namespace

TRowNotes NotesOfRow(uint8_t row, const double* operands, double value) {
    TRowNotes notes;
    const TOperatorRec& rec = OperatorTable[row];
    for (const TNoteRule& rule : kNoteRules) {
        const bool same = rec.ArgCount == 2 ? rule.Binary == rec.Binary : rule.Unary == rec.Unary;
        if (same && (rule.Binary != nullptr || rule.Unary != nullptr)) {
            rule.Notes(operands, value, notes);
            break;
        }
    }
    return notes;
}

const char* NoteText(int32_t kind) {
    for (const TNoteText& note : kNoteTexts)
        if (note.Kind == kind) return note.Text;
    return nullptr;
}
