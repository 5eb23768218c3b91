// Prints, for each line of arguments read from standard input ("name x-bits", "pow x-bits y-bits", "ldexp x-bits
// exponent", as in tests/math/cases/), the line, the routine's result bits and its fault flags: I invalid,
// Z divide-by-zero, O overflow (underflow and inexact are unspecified). Built for every platform, so that their
// outputs, NaNs included, can be compared line by line. Exits with 2 on a line it cannot read.
#include <cfenv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "uMathRoutines.h"

namespace {

using CalcMath::FromBits;

enum class TOperand { None, Double, Exponent };

struct TRoutine {
    const char* name;
    TOperand second;
    double (*call)(double, double);
};

template <auto F>
double Unary(double x, double) { return F(x); }
template <auto F>
double Binary(double x, double y) { return F(x, y); }
double Ldexp(double x, double n) { return CalcMath::Ldexp(x, static_cast<int32_t>(n)); }

const TRoutine kRoutines[] = {
    {"sin", TOperand::None, Unary<CalcMath::Sin>},     {"cos", TOperand::None, Unary<CalcMath::Cos>},
    {"tan", TOperand::None, Unary<CalcMath::Tan>},     {"asin", TOperand::None, Unary<CalcMath::Asin>},
    {"acos", TOperand::None, Unary<CalcMath::Acos>},   {"atan", TOperand::None, Unary<CalcMath::Atan>},
    {"sinh", TOperand::None, Unary<CalcMath::Sinh>},   {"cosh", TOperand::None, Unary<CalcMath::Cosh>},
    {"tanh", TOperand::None, Unary<CalcMath::Tanh>},   {"asinh", TOperand::None, Unary<CalcMath::Asinh>},
    {"acosh", TOperand::None, Unary<CalcMath::Acosh>}, {"atanh", TOperand::None, Unary<CalcMath::Atanh>},
    {"log", TOperand::None, Unary<CalcMath::Log>},     {"log2", TOperand::None, Unary<CalcMath::Log2>},
    {"log10", TOperand::None, Unary<CalcMath::Log10>}, {"pow", TOperand::Double, Binary<CalcMath::Pow>},
    {"hypot", TOperand::Double, Binary<CalcMath::Hypot>}, {"ldexp", TOperand::Exponent, Ldexp},
};

const TRoutine* RoutineNamed(const char* name) {
    for (const TRoutine& r : kRoutines)
        if (std::strcmp(r.name, name) == 0) return &r;
    return nullptr;
}

// One line's routine and operands; false if the line is not one of the forms above.
bool ReadLine(char* line, const TRoutine*& routine, double& x, double& y) {
    char* rest = std::strchr(line, ' ');
    if (rest == nullptr) return false;
    *rest++ = '\0';
    routine = RoutineNamed(line);
    if (routine == nullptr) return false;
    char* end;
    x = FromBits(std::strtoull(rest, &end, 16));
    if (end == rest) return false;
    y = 0.0;
    if (routine->second == TOperand::None) return true;
    rest = end;
    if (routine->second == TOperand::Double) y = FromBits(std::strtoull(rest, &end, 16));
    else y = static_cast<double>(std::strtol(rest, &end, 10));
    return end != rest;
}

}  // namespace

int main() {
#if defined(_WIN32)
    // The same bytes as on Linux: no carriage returns written, none expected.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    static char outputBuffer[1 << 16];
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    std::fesetenv(FE_DFL_ENV);
    char line[256];
    long number = 0;
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        ++number;
        line[std::strcspn(line, "\r\n")] = '\0';
        char text[sizeof line];
        std::memcpy(text, line, sizeof line);
        const TRoutine* routine;
        double x, y;
        if (!ReadLine(line, routine, x, y)) {
            std::fprintf(stderr, "line %ld: cannot read '%s'\n", number, text);
            return 2;
        }
        std::feclearexcept(FE_ALL_EXCEPT);
        const double result = routine->call(x, y);
        const int faults = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        std::printf("%s %016" PRIx64 " %c%c%c\n", text, CalcMath::BitsOf(result), faults & FE_INVALID ? 'I' : '-',
                    faults & FE_DIVBYZERO ? 'Z' : '-', faults & FE_OVERFLOW ? 'O' : '-');
    }
    return 0;
}
