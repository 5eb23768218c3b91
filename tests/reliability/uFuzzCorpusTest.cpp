// Every program of the fuzz corpus, the seeds and the inputs the fuzzer once failed on, replayed with the fuzz
// target's invariants; under the sanitizers of the build it runs in, they also must leave no report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "uFuzzProgram.h"

namespace {

std::string ReadFile(const std::filesystem::path& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FuzzCorpus, EveryProgramKeepsTheInvariants) {
    int programs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(EXPRCALC_FUZZ_CORPUS_DIR)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string program = ReadFile(entry.path());
        EXPECT_EQ(RunFuzzProgram(reinterpret_cast<const uint8_t*>(program.data()), program.size()), "");
        ++programs;
    }
    EXPECT_GT(programs, 0) << "no corpus in " << EXPRCALC_FUZZ_CORPUS_DIR;
}

}  // namespace
