#include "uSingleton.h"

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

template <const char* TName>
class TTestSingleton : public TSingleton {
public:
    static const char* ClassNameOf() { return TName; }
    TTestSingleton() { Journal().push_back(std::string("create ") + TName); }
    ~TTestSingleton() override { Journal().push_back(std::string("destroy ") + TName); }
    void Initialize() override { Journal().push_back(std::string("initialize ") + TName); }
    const char* ClassName() const override { return TName; }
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
    const char* ClassName() const override { return "TSelfGetter"; }
    void Initialize() override { Seen = SingletonAccess(SingletonClassOf<TSelfGetter>(), TSingletonMode::smGetInstance); }
    TSingleton* Seen = nullptr;
};

template <class T>
TSingleton* Get() {
    return SingletonAccess(SingletonClassOf<T>(), TSingletonMode::smGetInstance);
}
template <class T>
void Release() {
    SingletonAccess(SingletonClassOf<T>(), TSingletonMode::smReleaseInstance);
}
void FreeRegistry() { SingletonAccess(nullptr, TSingletonMode::smFreeRegistry); }

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        FreeRegistry();
        InitializeSingletonModule();
        Journal().clear();
    }
    void TearDown() override { FreeRegistry(); }
};

}  // namespace

TEST_F(Registry, TwoGetsReturnOneInstanceMadeAndInitializedOnce) {
    TSingleton* first = Get<TAlpha>();
    EXPECT_EQ(Get<TAlpha>(), first);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create TAlpha", "initialize TAlpha"}));
}

TEST_F(Registry, InitializeThatGetsItsOwnClassReceivesTheSameInstance) {
    auto* instance = static_cast<TSelfGetter*>(Get<TSelfGetter>());
    EXPECT_EQ(instance->Seen, instance);
}

TEST_F(Registry, NamesDifferingOnlyInCaseShareOneEntry) {
    TSingleton* alpha = Get<TAlpha>();
    EXPECT_EQ(Get<TAlphaOtherCase>(), alpha);
}

TEST_F(Registry, ReleaseOfAnAbsentClassDoesNothingAndReleaseThenGetMakesANewInstance) {
    Release<TBeta>();
    EXPECT_TRUE(Journal().empty());
    Get<TBeta>();
    Release<TBeta>();
    Get<TBeta>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"create TBeta", "initialize TBeta", "destroy TBeta",
                                                   "create TBeta", "initialize TBeta"}));
}

TEST_F(Registry, FreeDestroysInDescendingNameOrderIgnoringCase) {
    Get<TBeta>();
    Get<TGamma>();
    Get<TAlpha>();
    Journal().clear();
    FreeRegistry();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"destroy tgamma", "destroy TBeta", "destroy TAlpha"}));
    EXPECT_EQ(SingletonList, nullptr);
}

TEST_F(Registry, FreeTwiceAndFreeOfAnEmptyRegistryRunNoDestructor) {
    FreeRegistry();
    FreeRegistry();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(Registry, GetAndReleaseAfterFreeRaiseAClearError) {
    FreeRegistry();
    EXPECT_THROW(Get<TAlpha>(), Exception);
    EXPECT_THROW(Release<TAlpha>(), Exception);
}

TEST_F(Registry, TwoThreadsGettingOneClassAtOnceReceiveOneInstance) {
    TSingleton* seen[2] = {};
    std::thread first([&] { seen[0] = Get<TAlpha>(); });
    std::thread second([&] { seen[1] = Get<TAlpha>(); });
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
    EXPECT_EQ(names.Add("BETA", &a), 1);
    EXPECT_EQ(names.Count(), 2);
    EXPECT_EQ(names.IndexOf("ALPHA"), 0);
    EXPECT_EQ(names.Object(names.IndexOf("Beta")), &b);
    EXPECT_EQ(names.IndexOf("gamma"), -1);
}
