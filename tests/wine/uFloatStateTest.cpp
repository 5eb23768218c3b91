// A host's floating-point state changes no result of the library, and the library leaves that state as it found
// it (a host at the default settings may find the harmless MXCSR flags raised). The same test runs under Wine against the DLL and on x86-64 Linux against the shared object.
#include <xmmintrin.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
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

// Denormal operand, underflow and inexact: what any arithmetic of the host's own may raise.
constexpr uint32_t kHarmlessMxcsrFlags = 0x32;

bool OnlyHarmlessFlagsRose(const TFpuState& seen, const TFpuState& host) {
    TFpuState lowered = seen;
    lowered.Mxcsr &= ~kHarmlessMxcsrFlags | host.Mxcsr;
    return lowered == host;
}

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
    int row = 0;
    for (const TExpressionCase& expression : kExpressionCases) {
        auto checkState = [&] {
            const TFpuState seen = ReadFpuState();
            if (seen == host) return;
            const bool allowed = harmlessFlagsMayRise && OnlyHarmlessFlagsRose(seen, host);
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
            << "first after row " << (run.FirstRow >= 0 ? kExpressionCases[run.FirstRow].Text : "") << ": x87 control "
            << std::hex << run.FirstSeen.X87Control << ", x87 flags " << run.FirstSeen.X87Flags << ", MXCSR "
            << run.FirstSeen.Mxcsr;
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
    hosts.push_back(kMsvcDefault);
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

// The common hosts: exceptions masked, round-to-nearest, no flag up, the x87 unit at 64-bit precision or at
// MSVC's default of 53 bits. Their calls take the path that reads the state once and sets nothing; still no fault
// of any row (the table has them all) may leave a fault flag up, nor any setting changed, nor any result differ.
TEST_F(FloatState, AHostAtTheDefaultSettingsFindsNoFaultFlagRaised) {
    const TTableRun plain = RunTableIn(FCalcIntf, ReadFpuState());
    const THostState defaults[] = {{"64-bit x87 precision", {0x037F, 0x0000, 0x1F80}},
                                   kMsvcDefault};
    for (const THostState& host : defaults) {
        SCOPED_TRACE(host.Name);
        const TTableRun run = RunTableIn(FCalcIntf, host.State, true);
        EXPECT_EQ(run.CallsThatChangedTheState, 0)
            << "first after row " << (run.FirstRow >= 0 ? kExpressionCases[run.FirstRow].Text : "")
            << ": x87 control " << std::hex << run.FirstSeen.X87Control << ", x87 flags " << run.FirstSeen.X87Flags
            << ", MXCSR " << run.FirstSeen.Mxcsr;
        for (size_t i = 0; i < std::size(kExpressionCases); ++i) {
            EXPECT_TRUE(SameValue(run.Results[i].Value, plain.Results[i].Value)) << kExpressionCases[i].Text;
            EXPECT_EQ(run.Results[i].Error, plain.Results[i].Error) << kExpressionCases[i].Text;
        }
    }
}

}  // namespace
