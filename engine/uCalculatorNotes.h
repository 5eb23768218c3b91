// The notes of an evaluation: each time a rule of the language gave a row a value other than plain arithmetic on
// its operands would. The rules themselves stay in the rows (uCalculatorSemantics.cpp); this tells, from a row's
// operands and value, which of them answered.
#ifndef EXPRCALC_UCALCULATORNOTES_H
#define EXPRCALC_UCALCULATORNOTES_H

#include <cstdint>

// At most two rules answer for one row's value (Fact of 171.4: rounded, and beyond the range).
struct TRowNotes {
    int32_t Kinds[2] = {0, 0};
    int Count = 0;
    void Add(int32_t kind) { Kinds[Count++] = kind; }
};

// The rules that gave row `row` its value from its operands (ArgCount of them, the left first).
TRowNotes NotesOfRow(uint8_t row, const double* operands, double value);

// The sentence of each note kind, a text of the library; null for a kind there is none of.
const char* NoteText(int32_t kind);

#endif
