#include "uMessages.h"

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
    if (length <= kShownExpressionLength) {
        for (const std::string& piece : pieces) shown += piece;
        return shown;
    }
    for (std::size_t kept = 0; kept < pieces.size(); ++kept) {
        if (shown.size() + pieces[kept].size() > kShownExpressionLength - kEllipsis.size()) break;
        shown += pieces[kept];
    }
    return shown + std::string(kEllipsis);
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
