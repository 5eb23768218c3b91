/*
 * Builds the text of a fuzzing dictionary in one pass, section by section. Operator names and code
 * bytes come from OperatorTable, the remaining entries are literals, and Entry quotes and escapes
 * each of them.
 */
#include "uFuzzDictionary.h"

#include <cstdio>
#include <string_view>

#include "uCalculatorTable.h"

namespace {

// One entry: printable ASCII as itself, every other byte as \xHH, quotes and backslashes escaped.
std::string Entry(std::string_view bytes) {
    std::string line = "\"";
    for (char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte == '"' || byte == '\\') {
            line += '\\';
            line += ch;
        } else if (byte >= 0x20 && byte < 0x7F) {
            line += ch;
        } else {
            // Room for the backslash, the x, two digits and the terminator; the unsigned byte
            // keeps 0xFF from printing as FFFFFFFF.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            line += hex;
        }
    }
    return line + "\"\n";
}

}  // namespace

std::string FuzzDictionary() {
    std::string dictionary = "# Operator names and the predefined parameters, as an expression may write them.\n";
    for (const TOperatorRec& row : OperatorTable)
        if (!row.Name.empty()) dictionary += Entry(row.Name);
    dictionary += Entry("INF") + Entry("PI");
    dictionary += "# The code bytes that stand for named operators in prepared text; an expression may hold them too.\n";
    for (const TOperatorRec& row : OperatorTable)
        if (static_cast<unsigned char>(row.Code) >= 0x80) dictionary += Entry(std::string_view(&row.Code, 1));
    dictionary += "# Numbers at the edges: a long fraction, a value past the double range, the tolerance.\n";
    // A 1 with 309 zeros is 1e309, above the largest double of about 1.8e308.
    dictionary += Entry("0.00000000001") + Entry("0.0000000001") + Entry("1" + std::string(309, '0')) + Entry("1..2");
    dictionary += "# Operand separators of the program format: the end of a text, and the raw double selector.\n";
    // The explicit length keeps the zero byte; as a plain C string it would give an empty view.
    dictionary += Entry(std::string_view("\0", 1)) + Entry("\xFF");
    return dictionary;
}
