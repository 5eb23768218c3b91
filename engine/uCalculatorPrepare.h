// Preparation of expression text: spaces removed, every operator name replaced by its row's code, as if name by
// name in the substitution order (uCalculatorTable.h).
#ifndef EXPRCALC_UCALCULATORPREPARE_H
#define EXPRCALC_UCALCULATORPREPARE_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where one byte of a prepared text came from: the bytes [Start, End) of the host's text (an operator's code
// stands for its whole name, spaces removed from inside it included).
struct TTextSpan {
    uint32_t Start = 0;
    uint32_t End = 0;
};
using TTextOrigins = std::vector<TTextSpan>;

// The prepared form of an expression text, into Prepared (whose room is reused) or a new text. Text must not lie
// in Prepared.
void PrepareExpression(std::string_view Text, std::string& Prepared);
std::string PrepareExpression(std::string_view Text);
// The same preparation, which also gives the origin of each byte of its result: made only when a place in the
// host's text is asked for, so that SetExpression pays nothing for it.
std::string PrepareExpression(std::string_view Text, TTextOrigins& Origins);
// The host's bytes that the prepared bytes [Place.Start, Place.End) came from; an empty place is the point before
// the prepared byte at Place.Start, or the end of the host's text.
TTextSpan HostSpan(const TTextOrigins& Origins, uint32_t HostSize, TTextSpan Place);

#endif
