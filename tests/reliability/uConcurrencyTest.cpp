// Calculators used on many threads at once, one calculator's references taken and dropped from many threads,
// and the registry's get and release from many threads. Under ThreadSanitizer these also show data races.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "uCalcIntf.h"
#include "uExpressionCases.h"
#include "uSingleton.h"
#include "uSingletonTestAccess.h"

namespace {

constexpr int kThreads = 8;

// Runs Body(threadIndex) on Count threads that all start at the same moment.
template <class TBody>
void RunTogether(int Count, TBody Body) {
    std::latch start(Count);
    std::vector<std::thread> threads;
    for (int i = 0; i < Count; ++i)
        threads.emplace_back([&start, &Body, i] {
            start.arrive_and_wait();
            Body(i);
        });
    for (std::thread& thread : threads) thread.join();
}

constexpr size_t kRowCount = sizeof kExpressionCases / sizeof kExpressionCases[0];

// Whether a row evaluates to its value and leaves its message (or, for a row without one, the text it found).
bool RowHolds(ICalculator* Calc, const TExpressionCase& Row) {
    const std::string before = Calc->GetErrorText();
    const double value = Calc->CalcExpression(Row.Text);
    const std::string expectedError = *Row.Error != '\0' ? Row.Error : before;
    return MatchesExpected(Row, value) && Calc->GetErrorText() == expectedError;
}

ICalculator* NewCaseCalculator() {
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    for (const TCaseParam& param : kCaseParams) calc->AddParam(param.Name, param.Value);
    return calc;
}

// Each thread starts at its own row, so that different expressions run at the same moment.
int WrongRowsOnOwnCalculators(int Thread, int Rounds) {
    int wrong = 0;
    for (int round = 0; round < Rounds; ++round) {
        ICalculator* calcs[2] = {NewCaseCalculator(), NewCaseCalculator()};
        for (size_t n = 0; n < kRowCount; ++n) {
            const TExpressionCase& row = kExpressionCases[(n + static_cast<size_t>(Thread) * 17) % kRowCount];
            if (!RowHolds(calcs[n % 2], row)) ++wrong;
        }
        for (ICalculator* calc : calcs) calc->Release();
    }
    return wrong;
}

TEST(Concurrency, ThreadsWithTheirOwnCalculatorsGetTheTableResults) {
    std::atomic<int> wrong{0};
    RunTogether(kThreads, [&](int thread) { wrong += WrongRowsOnOwnCalculators(thread, 10); });
    EXPECT_EQ(wrong.load(), 0);
}

// Every thread holds a reference of its own, handed over before it starts; the main thread's goes first, so the
// last thread to let go destroys the calculator, after the others have used it (one call at a time, in turn).
TEST(Concurrency, ReferencesTakenAndDroppedFromManyThreads) {
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    calc->SetExpression("2*3+1");
    for (int i = 0; i < kThreads; ++i) calc->AddRef();
    EXPECT_EQ(calc->Release(), static_cast<CalcCount>(kThreads));

    std::mutex oneCallAtATime;
    std::atomic<int> wrong{0};
    std::atomic<int> destroyed{0};
    RunTogether(kThreads, [&](int) {
        for (int i = 0; i < 2000; ++i) {
            void* other = nullptr;
            if (calc->QueryInterface(IID_ICalculator, &other) != CALC_S_OK || other != calc) ++wrong;
            auto* shared = static_cast<ICalculator*>(other);
            // This thread holds its own, the queried and the added reference: the count cannot be below 3.
            if (shared->AddRef() < 3) ++wrong;
            if (shared->Release() < 2) ++wrong;
            if (shared->Release() < 1) ++wrong;
            if (i % 100 == 0) {
                const std::lock_guard<std::mutex> lock(oneCallAtATime);
                if (calc->Calculate() != 7.0) ++wrong;
            }
        }
        if (calc->Release() == 0) ++destroyed;
    });
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(destroyed.load(), 1);
}

// A singleton that counts its instances: the registry must never hold two of one class at once.
template <const char* TName>
class TCountedSingleton : public TSingleton {
public:
    static const char* ClassNameOf() { return TName; }
    TCountedSingleton() {
        if (Alive.fetch_add(1) != 0) Overlapped = true;
    }
    ~TCountedSingleton() override { Alive.fetch_sub(1); }
    void Initialize() override { ++Initialized; }

    static inline std::atomic<int> Alive{0};
    static inline std::atomic<int> Initialized{0};
    static inline std::atomic<bool> Overlapped{false};
};

constexpr char kRed[] = "TConcurrentRed";
constexpr char kBlue[] = "TConcurrentBlue";
using TRed = TCountedSingleton<kRed>;
using TBlue = TCountedSingleton<kBlue>;



class RegistryConcurrency : public testing::Test {
protected:
    void SetUp() override {
        if (SingletonList == nullptr) InitializeSingletonModule();
    }
};

TEST_F(RegistryConcurrency, ThreadsGettingAtOnceShareOneInstance) {
    std::vector<TSingleton*> seen(kThreads);
    RunTogether(kThreads, [&](int thread) { seen[static_cast<size_t>(thread)] = GetSingleton<TRed>(); });
    for (TSingleton* instance : seen) EXPECT_EQ(instance, seen[0]);
    EXPECT_NE(seen[0], nullptr);
    EXPECT_EQ(TRed::Initialized.load(), 1);

    RunTogether(kThreads, [](int) { ReleaseSingleton<TRed>(); });
    EXPECT_EQ(TRed::Alive.load(), 0);
}

// Gets and releases of two classes interleaved on every thread; a got instance is never used, since another
// thread may release it at any moment.
TEST_F(RegistryConcurrency, GetAndReleaseFromManyThreadsKeepOneInstancePerClass) {
    std::atomic<int> nullGets{0};
    RunTogether(kThreads, [&](int thread) {
        for (int i = 0; i < 500; ++i) {
            if (GetSingleton<TRed>() == nullptr) ++nullGets;
            if (GetSingleton<TBlue>() == nullptr) ++nullGets;
            if ((i + thread) % 2 == 0) ReleaseSingleton<TRed>();
            if ((i + thread) % 3 == 0) ReleaseSingleton<TBlue>();
        }
    });
    EXPECT_EQ(nullGets.load(), 0);
    EXPECT_FALSE(TRed::Overlapped.load());
    EXPECT_FALSE(TBlue::Overlapped.load());
    ReleaseSingleton<TRed>();
    ReleaseSingleton<TBlue>();
    EXPECT_EQ(TRed::Alive.load(), 0);
    EXPECT_EQ(TBlue::Alive.load(), 0);
}

// Every thread frees the registry at the same moment: one deletes it, the others find it gone, and each instance
// is destroyed once. Many rounds, since a lost race shows only now and then outside ThreadSanitizer; then the same
// through the export, whose registry is the shared library's.
TEST_F(RegistryConcurrency, ThreadsFreeingAtOnceFreeItOnce) {
    for (int round = 0; round < 50; ++round) {
        InitializeSingletonModule();
        ASSERT_NE(GetSingleton<TRed>(), nullptr);
        RunTogether(kThreads, [](int) { FreeSingletonRegistry(); });
        ASSERT_EQ(TRed::Alive.load(), 0);
        ASSERT_EQ(SingletonList.load(), nullptr);
    }
    RunTogether(kThreads, [](int) { ClearSingletons(); });
}

}  // namespace
