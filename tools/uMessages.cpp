/*
 * Builds the tool's messages and prints them to standard error. ShownByte turns each byte into
 * printable ASCII, so one character takes one column; the cutting in ShownText and the marks in
 * ShownAround both rest on that. The Report functions escape the message themselves and leave the
 * expression to those two, so nothing is escaped twice.
 */
#include "uMessages.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <vector>

namespace {

constexpr std::string_view kEllipsis = "...";

// One byte as shown: itself, or its escape.
std::string ShownByte(unsigned char byte) {
    switch (byte) {
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\r': return "\\r";
        // Escaped too, so that a typed backslash and 'n' differ from a real line break.
        case '\\': return "\\\\";
        default: break;
    }
    if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

}  // namespace

std::string EscapedText(std::string_view text) {
    std::string shown;
    for (char c : text) shown += ShownByte(static_cast<unsigned char>(c));
    return shown;
}

std::string ShownText(std::string_view text) {
    std::vector<std::string> pieces;  // one per byte, so that a cut never splits an escape
    std::size_t length = 0;
    for (char c : text) {
        pieces.push_back(ShownByte(static_cast<unsigned char>(c)));
        length += pieces.back().size();
    }
    std::string shown;
    // The limit counts shown characters, not bytes: 30 bytes of 0x80 take four each, 120 in all,
    // and are cut.
    if (length <= kShownExpressionLength) {
        for (const std::string& piece : pieces) shown += piece;
        return shown;
    }
    for (std::size_t kept = 0; kept < pieces.size(); ++kept) {
        // Leaves room for the ellipsis, so at most 77 characters are kept. With pieces of four, 19
        // fit (76) and a twentieth would make 80.
        if (shown.size() + pieces[kept].size() > kShownExpressionLength - kEllipsis.size()) break;
        shown += pieces[kept];
    }
    return shown + std::string(kEllipsis);
}

namespace {

// Widens [first, last) of the shown pieces around the place, one piece to each side in turn, while the shown text
// stays within width.
void WidenWithin(const std::vector<std::string>& pieces, std::size_t width, std::size_t& first, std::size_t& last) {
    std::size_t used = 0;
    for (std::size_t i = first; i < last; ++i) used += pieces[i].size();
    // Goes on until neither side can grow, so when one side reaches the end of the text the other
    // gets the remaining room.
    for (bool grew = true; grew;) {
        grew = false;
        if (first > 0 && used + pieces[first - 1].size() <= width) {
            used += pieces[--first].size();
            grew = true;
        }
        if (last < pieces.size() && used + pieces[last].size() <= width) {
            used += pieces[last++].size();
            grew = true;
        }
    }
}

}  // namespace

TShownPlace ShownAround(std::string_view text, TTextPlace place) {
    std::vector<std::string> pieces;
    for (char c : text) pieces.push_back(ShownByte(static_cast<unsigned char>(c)));
    // There is one piece per byte, so byte offsets serve as indexes here. A place beyond the text
    // is moved to its end, and one that is too long is shortened.
    const std::size_t start = std::min(place.Start, pieces.size());
    const std::size_t end = std::min(start + place.Length, pieces.size());
    // The place first, as much of it as fits beside the two ellipses; then what lies around it.
    const std::size_t width = kShownExpressionLength - 2 * kEllipsis.size();
    // For 100 plain bytes and a place at 50 of length 2, width is 74. The place takes 2 and each
    // side gets 36, so the window is [14, 88), and two ellipses bring the line to 80.
    std::size_t first = start, last = start, used = 0;
    while (last < end && used + pieces[last].size() <= width) used += pieces[last++].size();
    WidenWithin(pieces, width, first, last);
    std::size_t whole = 0;
    for (const std::string& piece : pieces) whole += piece.size();
    // A text of 75 to 80 characters exceeds width but fits without ellipses, so it is shown whole.
    if (whole <= kShownExpressionLength) first = 0, last = pieces.size();
    TShownPlace shown;
    if (first > 0) shown.Line = std::string(kEllipsis);
    for (std::size_t i = first; i < start; ++i) shown.Line += pieces[i];
    // The line so far, ellipsis included, gives the column of the place. '^' is set even for
    // Length 0 or a place at the end of the text.
    shown.Marks = std::string(shown.Line.size(), ' ') + '^';
    std::size_t marked = 0;
    for (std::size_t i = start; i < last; ++i) {
        shown.Line += pieces[i];
        // Counts characters, not bytes, so one byte shown as \x80 is marked "^~~~". Only the part
        // of the place inside the window counts.
        if (i < end) marked += pieces[i].size();
    }
    if (marked > 1) shown.Marks += std::string(marked - 1, '~');
    if (last < pieces.size()) shown.Line += std::string(kEllipsis);
    return shown;
}

void ReportAt(std::string_view message, std::string_view expression, TTextPlace place, bool isWarning) {
    const TShownPlace shown = ShownAround(expression, place);
    // Line and Marks get the same indent, which keeps the marks under their characters.
    std::cerr << "exprcalc: " << (isWarning ? "warning: " : "") << EscapedText(message) << "\n  " << shown.Line
              << "\n  " << shown.Marks << '\n';
}

void ReportFailure(std::string_view message, std::string_view expression) {
    std::cerr << "exprcalc: " << EscapedText(message) << ": " << ShownText(expression) << '\n';
}

void ReportWarning(std::string_view message, std::string_view expression) {
    std::cerr << "exprcalc: warning: " << EscapedText(message) << ": " << ShownText(expression) << '\n';
}

void ReportMessage(std::string_view message, bool isWarning) {
    std::cerr << "exprcalc: " << (isWarning ? "warning: " : "") << EscapedText(message) << '\n';
}
