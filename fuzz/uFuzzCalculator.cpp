// libFuzzer entry: the input is a program of calls on one calculator (see uFuzzProgram.h). A broken invariant
// aborts, so that the fuzzer keeps the input as a finding.
#include <cstdio>
#include <cstdlib>

#include "uFuzzProgram.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::string failure = RunFuzzProgram(Data, Size);
    if (failure.empty()) return 0;
    std::fprintf(stderr, "invariant broken: %s\n", failure.c_str());
    std::abort();
}
