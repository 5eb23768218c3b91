// A Linux host with COM declarations of its own (another COM-style library, or Wine's headers): the header's
// GUID, IUnknown and operators stay in namespace exprcalc and out of its way.
#include <gtest/gtest.h>

#include <type_traits>

// The host's own declarations, included first: they mark GUID as declared, as COM headers do.
#define GUID_DEFINED
struct GUID {
    unsigned long Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
};
struct IUnknown {
    virtual long QueryInterface(const GUID& iid, void** out) = 0;
};
inline bool operator==(const GUID&, const GUID&) { return false; }

#include "uCalcIntf.h"
#include "uForeignComLater.h"

namespace {

static_assert(!std::is_same_v<GUID, exprcalc::GUID>);
static_assert(std::is_base_of_v<exprcalc::IUnknown, ICalculator> && !std::is_base_of_v<IUnknown, ICalculator>);

TEST(ForeignCom, AHostWithItsOwnGuidAndIUnknownIncludesTheHeaderAfterThem) {
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    ASSERT_NE(calc, nullptr);
    void* out = nullptr;
    EXPECT_EQ(calc->QueryInterface(exprcalc::IID_IUnknown, &out), CALC_S_OK);
    EXPECT_EQ(out, static_cast<exprcalc::IUnknown*>(calc));
    EXPECT_TRUE(IID_ICalculator == IID_ICalculator);  // the header's operator, found with its GUID
    EXPECT_EQ(calc->Release(), 1u);
    EXPECT_EQ(calc->Release(), 0u);
}

TEST(ForeignCom, AHostWithItsOwnGuidAndIUnknownIncludesTheHeaderBeforeThem) {
    ICalculator* calc = nullptr;
    CalcIntf(&calc);
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(EvaluateWithForeignComNamesDeclaredLater(*calc, "6*7"), 42);
    EXPECT_EQ(calc->Release(), 0u);
}

}  // namespace
