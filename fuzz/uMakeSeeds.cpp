// Writes the seed corpus: one program per row of the shared expression table, on a calculator that holds the
// table's parameters, plus a few programs that exercise the other calls and the math routines; and, when asked,
// the fuzzer's dictionary, made from the operator table. Usage: exprcalc_fuzz_seeds DIR [DICTIONARY]
#include <cstdio>
#include <fstream>
#include <string>

#include "uExpressionCases.h"
#include "uFuzzDictionary.h"
#include "uFuzzProgram.h"

namespace {

TFuzzProgramWriter WithCaseParams() {
    TFuzzProgramWriter program;
    for (const TCaseParam& param : kCaseParams) program.AddParam(param.Name, param.Value);
    return program;
}

bool WriteSeed(const std::string& Dir, const std::string& Name, const TFuzzProgramWriter& Program) {
    std::ofstream out(Dir + "/" + Name, std::ios::binary);
    out << Program.Bytes();
    return static_cast<bool>(out);
}

bool WriteDictionary(const std::string& Path) {
    std::ofstream out(Path, std::ios::binary);
    out << FuzzDictionary();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s DIR [DICTIONARY]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    bool written = true;
    int row = 0;
    for (const TExpressionCase& expressionCase : kExpressionCases) {
        TFuzzProgramWriter program = WithCaseParams();
        program.CalcExpression(expressionCase.Text).Calculate().CalculateBool().Diagnose();
        written = WriteSeed(dir, "seed-row-" + std::to_string(row++), program) && written;
    }
    // The calls around an evaluation: parameters cleared and added again, the expression set apart, a new object.
    TFuzzProgramWriter params = WithCaseParams();
    params.ClearParams(false).CalcExpression("PI*x").AddParam("x", 3).ClearParams(true).SetExpression("x*PI");
    written = WriteSeed(dir, "seed-params", params.Calculate()) && written;
    // The findings, notes and places of texts the language reads otherwise than a reader may expect.
    TFuzzProgramWriter diagnose = WithCaseParams();
    for (const char* text : {"2(3+4)", "max(1,2,3)", "1,000", "(((", "5!", "2 3", "sqrt(16)", "7.5%2", "x+big^2",
                             "5\xC3\x97" "2", "2*-3", "1+2)", "Sin()", "Fact(171.4)", "1=1.00000000001", "my rate*3"})
        diagnose.SetExpression(text).Diagnose();
    written = WriteSeed(dir, "seed-diagnose", diagnose) && written;
    TFuzzProgramWriter renew;
    renew.CalcExpression("1+").Renew().CalcExpressionBool("2>1").CalculateBool();
    written = WriteSeed(dir, "seed-renew", renew) && written;
    // Each math routine on a few arguments of its domain, against the C library.
    for (uint8_t routine = 0; routine < 17; ++routine) {
        TFuzzProgramWriter math;
        for (double x : {0.5, 1.5, -3.0, 1e-5, 700.0}) math.MathRoutine(routine, x, 1.5);
        written = WriteSeed(dir, "seed-math-" + std::to_string(routine), math) && written;
    }
    if (argc == 3) written = WriteDictionary(argv[2]) && written;
    return written ? 0 : 1;
}
