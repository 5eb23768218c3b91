// A host's floating-point state changes no result of the library, and the library leaves that state as it found
// it (a host at the default settings may find the harmless flags raised). The same test runs under Wine against
// the DLL, and against the shared object on x86-64 Linux and on AArch64 Linux (under qemu-aarch64 when
// cross-built).
#if !defined(__aarch64__)
#include <xmmintrin.h>
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "uMathTable.h"
#include "uRowRun.h"

#if defined(_WIN32)
#include "uHostLibrary.h"
#endif

namespace {

#if defined(_WIN32)
using FloatState = THostTest;
#else
// Linked with the shared object: the export is called directly.
class FloatState : public ::testing::Test {
protected:
    TCalcIntf FCalcIntf = &CalcIntf;
};
#endif

#if defined(__aarch64__)

// FPCR (rounding, flush-to-zero, default NaN, trap enables) and FPSR (the cumulative flags).
struct TFpuState {
    uint64_t Fpcr;
    uint64_t Fpsr;

    bool operator==(const TFpuState&) const = default;
};

TFpuState ReadFpuState() {
    TFpuState state;
    __asm__ volatile("mrs %0, fpcr" : "=r"(state.Fpcr) : : "memory");
    __asm__ volatile("mrs %0, fpsr" : "=r"(state.Fpsr) : : "memory");
    return state;
}

void WriteFpuState(const TFpuState& state) {
    __asm__ volatile("msr fpcr, %0" : : "r"(state.Fpcr) : "memory");
    __asm__ volatile("msr fpsr, %0" : : "r"(state.Fpsr) : "memory");
}

std::string Describe(const TFpuState& state) {
    std::ostringstream text;
    text << std::hex << "FPCR " << state.Fpcr << ", FPSR " << state.Fpsr;
    return text.str();
}

struct THostState {
    const char* Name;
    TFpuState State;
};

// FPCR: bits 8-12 and 15 the trap enables (a processor without trapping reads them as 0), 22-23 rounding (01
// upward, 10 downward, 11 toward zero), 24 flush-to-zero, 25 default NaN. FPSR: bits 0-4 and 7 the flags.
const THostState kHostStates[] = {
    {"every trap enabled, rounding upward", {0x9F00 | 0x400000, 0x0}},
    {"rounding toward zero, flush-to-zero, default NaN, every flag up", {0xC00000 | 0x1000000 | 0x2000000, 0x9F}},
    {"rounding downward, flush-to-zero", {0x800000 | 0x1000000, 0x0}},
};

// The common host: every trap disabled, round-to-nearest, no flag up.
const THostState kDefaultStates[] = {{"the default settings", {0x0, 0x0}}};
// No host state beyond the hostile ones for the math table.
const THostState* const kMoreMathStates = nullptr;
constexpr size_t kMoreMathStateCount = 0;

// Underflow, inexact and input denormal: what any arithmetic of the host's own may raise.
bool OnlyHarmlessFlagsRose(const TFpuState& seen, const TFpuState& host) {
    constexpr uint64_t kHarmlessFlags = 0x98;
    TFpuState lowered = seen;
    lowered.Fpsr &= ~kHarmlessFlags | host.Fpsr;
    return lowered == host;
}

#else

// The x87 control word, the x87 exception flags and MXCSR (its flags included).
struct TFpuState {
    uint16_t X87Control;
    uint16_t X87Flags;
    uint32_t Mxcsr;

    bool operator==(const TFpuState&) const = default;
};

// The layout that fnstenv stores and fldenv loads.
struct TX87Environment {
    uint16_t Control, ControlHigh;
    uint16_t Status, StatusHigh;
    uint32_t Rest[5];
};

constexpr uint16_t kX87FlagBits = 0x003F;

TFpuState ReadFpuState() {
    TFpuState state;
    uint16_t status;
    __asm__ volatile("fnstcw %0" : "=m"(state.X87Control));
    __asm__ volatile("fnstsw %0" : "=m"(status));
    state.X87Flags = status & kX87FlagBits;
    state.Mxcsr = _mm_getcsr();
    return state;
}

void WriteFpuState(const TFpuState& state) {
    TX87Environment environment;
    __asm__ volatile("fnstenv %0" : "=m"(environment));
    environment.Control = state.X87Control;
    environment.Status = static_cast<uint16_t>((environment.Status & ~0x00FF) | state.X87Flags);
    __asm__ volatile("fldenv %0" : : "m"(environment) : "memory");
    _mm_setcsr(state.Mxcsr);
}

struct THostState {
    const char* Name;
    TFpuState State;
};

// x87 control: bits 0-5 masks, 8-9 precision (00 24-bit, 10 53-bit), 10-11 rounding (01 down, 10 up, 11 toward
// zero). MXCSR: bits 0-5 flags, 6 denormals-are-zero, 7-12 masks, 13-14 rounding, 15 flush-to-zero.
const THostState kHostStates[] = {
    {"every exception unmasked, 53-bit precision, rounding upward", {0x0A40, 0x0000, 0x4000}},
    {"unmasked, rounding upward, SSE flags up", {0x0A40, 0x0000, 0x403F}},
    {"masked with every flag up, 24-bit precision, toward zero, flush-to-zero", {0x0C7F, 0x003F, 0xBFFF}},
};

// MSVC's default: every exception masked, round-to-nearest, the x87 unit at 53-bit precision.
constexpr THostState kMsvcDefault = {"MSVC's 53-bit x87 precision", {0x027F, 0x0000, 0x1F80}};

// The common hosts: exceptions masked, round-to-nearest, no flag up, the x87 unit at 64-bit precision or at
// MSVC's default of 53 bits.
const THostState kDefaultStates[] = {{"64-bit x87 precision", {0x037F, 0x0000, 0x1F80}}, kMsvcDefault};
// The math table also runs at MSVC's default.
const THostState* const kMoreMathStates = &kMsvcDefault;
constexpr size_t kMoreMathStateCount = 1;

// Denormal operand, underflow and inexact: what any arithmetic of the host's own may raise.
constexpr uint32_t kHarmlessMxcsrFlags = 0x32;

bool OnlyHarmlessFlagsRose(const TFpuState& seen, const TFpuState& host) {
    TFpuState lowered = seen;
    lowered.Mxcsr &= ~kHarmlessMxcsrFlags | host.Mxcsr;
    return lowered == host;
}

std::string Describe(const TFpuState& state) {
    std::ostringstream text;
    text << std::hex << "x87 control " << state.X87Control << ", x87 flags " << state.X87Flags << ", MXCSR "
         << state.Mxcsr;
    return text.str();
}

#endif

bool SameValue(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Runs the whole table in the given host state. Between the calls the host does no floating-point arithmetic (an
// unmasked inexact would trap in its own code): it only records, and compares after its state is back.
struct TTableRun {
    std::vector<TRowResult> Results;
    int CallsThatChangedTheState = 0;
    int FirstRow = -1;
    TFpuState FirstSeen{};
};

TTableRun RunTableIn(TCalcIntf calcIntf, const TFpuState& host, bool harmlessFlagsMayRise = false) {
    TTableRun run;
    run.Results.reserve(std::size(kExpressionCases));
    const TFpuState plain = ReadFpuState();
    WriteFpuState(host);
    // The state as the processor holds it: one that cannot trap reads its trap enables as 0.
    const TFpuState held = ReadFpuState();
    int row = 0;
    for (const TExpressionCase& expression : kExpressionCases) {
        auto checkState = [&] {
            const TFpuState seen = ReadFpuState();
            if (seen == held) return;
            const bool allowed = harmlessFlagsMayRise && OnlyHarmlessFlagsRose(seen, held);
            if (!allowed && run.CallsThatChangedTheState++ == 0) {
                run.FirstRow = row;
                run.FirstSeen = seen;
            }
            WriteFpuState(host);
        };
        run.Results.push_back(RunRow(calcIntf, expression.Text, checkState));
        ++row;
    }
    WriteFpuState(plain);
    return run;
}

TEST_F(FloatState, AHostileHostStateChangesNoResultAndSurvivesEveryCall) {
    const TTableRun plain = RunTableIn(FCalcIntf, ReadFpuState());
    for (const THostState& host : kHostStates) {
        SCOPED_TRACE(host.Name);
        const TTableRun run = RunTableIn(FCalcIntf, host.State);
        EXPECT_EQ(run.CallsThatChangedTheState, 0)
            << "first after row " << (run.FirstRow >= 0 ? kExpressionCases[run.FirstRow].Text : "") << ": "
            << Describe(run.FirstSeen);
        for (size_t i = 0; i < std::size(kExpressionCases); ++i) {
            SCOPED_TRACE(kExpressionCases[i].Text);
            EXPECT_TRUE(SameValue(run.Results[i].Value, plain.Results[i].Value))
                << testing::PrintToString(run.Results[i].Value) << " against "
                << testing::PrintToString(plain.Results[i].Value);
            EXPECT_EQ(run.Results[i].Truth, plain.Results[i].Truth);
            EXPECT_EQ(run.Results[i].Error, plain.Results[i].Error);
        }
    }
}

// The math table's arguments run through every function row in each hostile state give the bits of the plain
// state: the routines compute in the library's own settings whatever the host set.
TEST_F(FloatState, AHostileHostStateChangesNoBitOfTheMathTable) {
    const std::vector<TMathOutcome> plain = RunMathTable(FCalcIntf);
    std::vector<THostState> hosts(std::begin(kHostStates), std::end(kHostStates));
    hosts.insert(hosts.end(), kMoreMathStates, kMoreMathStates + kMoreMathStateCount);
    for (const THostState& host : hosts) {
        SCOPED_TRACE(host.Name);
        const TFpuState before = ReadFpuState();
        WriteFpuState(host.State);
        const std::vector<TMathOutcome> run = RunMathTable(FCalcIntf);
        WriteFpuState(before);
        ASSERT_EQ(run.size(), plain.size());
        int differing = 0;
        for (size_t i = 0; i < run.size(); ++i) {
            const bool same = SameMathResult(run[i].Result, plain[i].Result) && run[i].Fault == plain[i].Fault;
            if (!same && differing++ < 10) {
                ADD_FAILURE() << kMathFunctions[kMathCases[i].Function].Expression << " x=" << std::hex
                              << kMathCases[i].X << " y=" << kMathCases[i].Y;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

// The common hosts (kDefaultStates). Their calls take the path that reads the state once and sets nothing; still
// no fault of any row (the table has them all) may leave a fault flag up, nor any setting changed, nor any result
// differ.
TEST_F(FloatState, AHostAtTheDefaultSettingsFindsNoFaultFlagRaised) {
    const TTableRun plain = RunTableIn(FCalcIntf, ReadFpuState());
    for (const THostState& host : kDefaultStates) {
        SCOPED_TRACE(host.Name);
        const TTableRun run = RunTableIn(FCalcIntf, host.State, true);
        EXPECT_EQ(run.CallsThatChangedTheState, 0)
            << "first after row " << (run.FirstRow >= 0 ? kExpressionCases[run.FirstRow].Text : "") << ": "
            << Describe(run.FirstSeen);
        for (size_t i = 0; i < std::size(kExpressionCases); ++i) {
            EXPECT_TRUE(SameValue(run.Results[i].Value, plain.Results[i].Value)) << kExpressionCases[i].Text;
            EXPECT_EQ(run.Results[i].Error, plain.Results[i].Error) << kExpressionCases[i].Text;
        }
    }
}

}  // namespace
