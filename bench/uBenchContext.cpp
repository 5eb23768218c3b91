#include "uBenchContext.h"

#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <muParser.h>

namespace {

// The first "model name" line of the kernel's CPU list; elsewhere than on Linux it is simply not known.
std::string CpuModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    const std::string key = "model name";
    for (std::string line; std::getline(cpuinfo, line);) {
        const size_t colon = line.find(':');
        if (line.compare(0, key.size(), key) == 0 && colon != std::string::npos) return line.substr(colon + 2);
    }
    return "unknown";
}

std::string Compiler() {
#if defined(__clang__)
    return "clang " __clang_version__;
#elif defined(__GNUC__)
    return "g++ " __VERSION__;
#else
    return "unknown";
#endif
}

}  // namespace

void AddMachineContext() {
    benchmark::AddCustomContext("cpu_model", CpuModel());
    benchmark::AddCustomContext("compiler", Compiler());
    benchmark::AddCustomContext("muparser", mu::ParserVersion);
}
