/*
 * Exercises the singleton registry through its get, release and free calls and checks when
 * instances are made, initialized and destroyed. The template singletons append a line to one
 * shared journal at each of these steps, and the tests compare the journal with the exact sequence
 * they expect. The fixture rebuilds the registry and empties the journal before each test, so
 * order matters only within a test. The last test needs no registry and tries the name list alone.
 */
#include "uSingleton.h"
#include "uSingletonTestAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "uException.h"

namespace {

// What the test singletons did, in order.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// The parameter is a pointer, so each name array makes a distinct class, even when two arrays
// differ only in letter case.
template <const char* TName>
class TTestSingleton : public TSingleton {
public:
    static const char* ClassNameOf() { return TName; }
    TTestSingleton() { Journal().push_back(std::string("create ") + TName); }
    ~TTestSingleton() override { Journal().push_back(std::string("destroy ") + TName); }
    void Initialize() override { Journal().push_back(std::string("initialize ") + TName); }
};

constexpr char kAlpha[] = "TAlpha";
constexpr char kBeta[] = "TBeta";
constexpr char kGamma[] = "tgamma";
constexpr char kAlphaOtherCase[] = "TALPHA";
using TAlpha = TTestSingleton<kAlpha>;
using TBeta = TTestSingleton<kBeta>;
using TGamma = TTestSingleton<kGamma>;
using TAlphaOtherCase = TTestSingleton<kAlphaOtherCase>;

// A singleton whose Initialize gets its own class.
class TSelfGetter : public TSingleton {
public:
    static const char* ClassNameOf() { return "TSelfGetter"; }
    // Runs inside the first get, so the nested request can return this object only if the registry
    // already knows it before calling Initialize.
    void Initialize() override { Seen = SingletonAccess(SingletonClassOf<TSelfGetter>(), TSingletonMode::smGetInstance); }
    TSingleton* Seen = nullptr;
};

// A descendant that names itself once, for its descriptor, as every descendant does.
class TNamedOnce : public TSingleton {
public:
    static const char* ClassNameOf() { return "TNamedOnce"; }
    ~TNamedOnce() override { Journal().push_back("destroy TNamedOnce"); }
};

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        // Freeing first drops whatever is still registered. The journal is cleared last because
        // that free may itself write destroy entries.
        FreeSingletonRegistry();
        InitializeSingletonModule();
        Journal().clear();
    }
    void TearDown() override { FreeSingletonRegistry(); }
};

}  // namespace

TEST_F(Registry, TwoGetsReturnOneInstanceMadeAndInitializedOnce) {
    TSingleton* first = GetSingleton<TAlpha>();
    EXPECT_EQ(GetSingleton<TAlpha>(), first);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create TAlpha", "initialize TAlpha"}));
}

// The registry files an instance under the name it finds it by: a second get finds the first instance, and
// freeing the registry frees it and ends.
TEST_F(Registry, AnInstanceIsFoundUnderTheNameItWasFiledUnder) {
    TSingleton* first = GetSingleton<TNamedOnce>();
    EXPECT_EQ(GetSingleton<TNamedOnce>(), first);
    FreeSingletonRegistry();
    // Only the destruction appears, since TNamedOnce records neither its creation nor its
    // initialization.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"destroy TNamedOnce"}));
}

TEST_F(Registry, InitializeThatGetsItsOwnClassReceivesTheSameInstance) {
    auto* instance = static_cast<TSelfGetter*>(GetSingleton<TSelfGetter>());
    EXPECT_EQ(instance->Seen, instance);
}

TEST_F(Registry, NamesDifferingOnlyInCaseShareOneEntry) {
    TSingleton* alpha = GetSingleton<TAlpha>();
    EXPECT_EQ(GetSingleton<TAlphaOtherCase>(), alpha);
}

TEST_F(Registry, ReleaseOfAnAbsentClassDoesNothingAndReleaseThenGetMakesANewInstance) {
    ReleaseSingleton<TBeta>();
    EXPECT_TRUE(Journal().empty());
    GetSingleton<TBeta>();
    ReleaseSingleton<TBeta>();
    GetSingleton<TBeta>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create TBeta", "initialize TBeta", "destroy TBeta",
                                                   "create TBeta", "initialize TBeta"}));
}

TEST_F(Registry, FreeDestroysInDescendingNameOrderIgnoringCase) {
    GetSingleton<TBeta>();
    GetSingleton<TGamma>();
    GetSingleton<TAlpha>();
    Journal().clear();
    FreeSingletonRegistry();
    // The gets ran in the order TBeta, tgamma, TAlpha, so neither creation order nor its reverse
    // would give this sequence.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"destroy tgamma", "destroy TBeta", "destroy TAlpha"}));
    EXPECT_EQ(SingletonList, nullptr);
}

TEST_F(Registry, FreeTwiceAndFreeOfAnEmptyRegistryRunNoDestructor) {
    FreeSingletonRegistry();
    FreeSingletonRegistry();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Registry, GetAndReleaseAfterFreeRaiseAClearError) {
    FreeSingletonRegistry();
    EXPECT_THROW(GetSingleton<TAlpha>(), Exception);
    EXPECT_THROW(ReleaseSingleton<TAlpha>(), Exception);
}

TEST_F(Registry, TwoThreadsGettingOneClassAtOnceReceiveOneInstance) {
    // Each thread writes its own slot, and both are joined before the slots and the journal are
    // read.
    TSingleton* seen[2] = {};
    std::thread first([&] { seen[0] = GetSingleton<TAlpha>(); });
    std::thread second([&] { seen[1] = GetSingleton<TAlpha>(); });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create TAlpha", "initialize TAlpha"}));
}

TEST(NameList, FindsNamesIgnoringCaseAndIgnoresDuplicates) {
    TNameList<int> names;
    int a = 1, b = 2;
    EXPECT_EQ(names.Add("beta", &b), 0);
    EXPECT_EQ(names.Add("Alpha", &a), 0);
    // "Alpha" sorted in front at 0 and moved "beta" to 1, so adding "BETA" returns the existing
    // entry's index, 1. The count stays 2 and the entry keeps &b, not the &a offered here.
    EXPECT_EQ(names.Add("BETA", &a), 1);
    EXPECT_EQ(names.Count(), 2);
    EXPECT_EQ(names.IndexOf("ALPHA"), 0);
    EXPECT_EQ(names.Object(names.IndexOf("Beta")), &b);
    EXPECT_EQ(names.IndexOf("gamma"), -1);
}
