// The benchmark program: checks that every form of every expression agrees, then runs the figures.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "uBenchCheck.h"
#include "uBenchContext.h"
#include "uBenchRows.h"
#include "uBenchMath.h"
#include "uBenchScaling.h"
#include "uBenchSideBySide.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Figures of forms that compute different things would compare nothing.
    if (!AllFormsAgree(stderr)) {
        std::fputs("bench: the forms of an expression disagree; nothing was measured\n", stderr);
        return 1;
    }
    AddMachineContext();
    RegisterSideBySide();
    RegisterScaling();
    RegisterRows();
    RegisterMath();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
