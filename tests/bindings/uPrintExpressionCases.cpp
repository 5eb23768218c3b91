// Prints the shared expression table as the C++ host evaluates it, for the tests of the other languages' bindings:
// each of them runs the same rows and must find the same bits and messages.
//
// Tab-separated lines: "param NAME BITS" for each parameter that every row's fresh calculator holds after the
// predefined ones, then "case TEXT BITS MESSAGE START LENGTH" per row, BITS being the 16 hex digits of the double,
// MESSAGE what GetErrorText held afterwards (empty for none), START and LENGTH the place of the failure in the text
// (0 and 0 for none). No text of the table holds a tab or a line break.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

#include "uCalcHost.h"
#include "uExpressionCases.h"

namespace {

unsigned long long BitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

bool HoldsSeparator(const char* text) { return std::strpbrk(text, "\t\r\n") != nullptr; }

// The place of the calculator's last failure, or 0 and 0 when its last evaluation did not fail.
std::pair<uint32_t, uint32_t> ErrorPlace(ICalculator& calc) {
    void* out = nullptr;
    std::pair<uint32_t, uint32_t> place{0, 0};
    if (calc.QueryInterface(IID_ICalculatorDiagnostics, &out) != CALC_S_OK) return place;
    auto* diagnostics = static_cast<ICalculatorDiagnostics*>(out);
    diagnostics->GetErrorPlace(&place.first, &place.second);
    diagnostics->Release();
    return place;
}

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
        const auto [start, length] = ErrorPlace(*calc);
        std::printf("case\t%s\t%016llx\t%s\t%u\t%u\n", row.Text, BitsOf(value), calc->GetErrorText(),
                    static_cast<unsigned>(start), static_cast<unsigned>(length));
    }
    return std::ferror(stdout) ? 1 : 0;
}
