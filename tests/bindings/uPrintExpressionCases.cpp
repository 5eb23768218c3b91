// Prints the shared expression table as the C++ host evaluates it, for the tests of the other languages' bindings:
// each of them runs the same rows and must find the same bits and messages.
//
// Tab-separated lines: "param NAME BITS" for each parameter that every row's fresh calculator holds after the
// predefined ones, then "case TEXT BITS MESSAGE" per row, BITS being the 16 hex digits of the double, MESSAGE what
// GetErrorText held afterwards (empty for none). No text of the table holds a tab or a line break.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "uCalcHost.h"
#include "uExpressionCases.h"

namespace {

unsigned long long BitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool HoldsSeparator(const char* text) { return std::strpbrk(text, "\t\r\n") != nullptr; }

}  // namespace

int main() {
    for (const TCaseParam& param : kCaseParams)
        std::printf("param\t%s\t%016llx\n", param.Name, BitsOf(param.Value));
    for (const TExpressionCase& row : kExpressionCases) {
        if (HoldsSeparator(row.Text)) {
            std::fprintf(stderr, "a row's text holds a tab or a line break: %s\n", row.Text);
            return 1;
        }
        exprcalc::CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
        for (const TCaseParam& param : kCaseParams) calc->AddParam(param.Name, param.Value);
        const double value = calc->CalcExpression(row.Text);
        std::printf("case\t%s\t%016llx\t%s\n", row.Text, BitsOf(value), calc->GetErrorText());
    }
    return std::ferror(stdout) ? 1 : 0;
}
