// What the tool says on standard error: one prefix, "exprcalc: ", before every message, and an expression shown
// so that a terminal displays it as one short line.
#ifndef EXPRCALC_TOOLS_UMESSAGES_H
#define EXPRCALC_TOOLS_UMESSAGES_H

#include <string>
#include <string_view>

// At most this many characters of an expression are shown; a longer one is cut and ends with "...".
inline constexpr std::size_t kShownExpressionLength = 80;

// The text with its control bytes, its bytes from 0x80 up and its backslashes escaped (\t, \n, \r, \\, \xNN):
// the language reads a byte from 0x80 up as an operator's code or a name's byte, never as part of a character,
// so it is shown as the byte it is.
std::string EscapedText(std::string_view text);

// EscapedText cut to kShownExpressionLength characters, never inside an escape.
std::string ShownText(std::string_view text);

// A place in an expression's text, in bytes, as the library gives it: Length 0 is the point between two bytes.
struct TTextPlace {
    std::size_t Start = 0;
    std::size_t Length = 0;
};

// The expression shown around a place, and under it the marks of the place: '^' under its first character and
// '~' under the rest. A long expression is cut around the place, with "..." where it was cut.
struct TShownPlace {
    std::string Line;
    std::string Marks;
};
TShownPlace ShownAround(std::string_view text, TTextPlace place);

// "exprcalc: [warning: ]MESSAGE", then the expression and the marks of the place, each indented by two spaces.
void ReportAt(std::string_view message, std::string_view expression, TTextPlace place, bool isWarning);

// "exprcalc: MESSAGE: EXPRESSION": an evaluation that failed, where no place is known.
void ReportFailure(std::string_view message, std::string_view expression);

// "exprcalc: warning: MESSAGE: EXPRESSION": an expression whose result may not be what its writer meant.
void ReportWarning(std::string_view message, std::string_view expression);

// "exprcalc: MESSAGE", or "exprcalc: warning: MESSAGE" for a warning. The message is escaped: it may quote what
// the user gave.
void ReportMessage(std::string_view message, bool isWarning = false);

#endif
