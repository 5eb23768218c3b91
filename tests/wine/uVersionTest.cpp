// The DLL's version resource, read as Windows tools read it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uHostLibrary.h"

namespace {

using VersionResource = THostTest;

// Copies a loaded module's version resource into FData once, in the constructor, and answers later
// queries from that copy. The tests build one from FModule, check Loaded() first because Value and
// Text query the buffer without checking that it is empty, then compare the fixed block, the
// translation and the strings with the expected version. Value returns a pointer into FData, so it
// must not outlive the object.
class TVersionInfo {
public:
    explicit TVersionInfo(HMODULE module) {
        char path[MAX_PATH] = {};
        // The version functions take a file name, not a module handle, so the path is asked of the
        // module itself.
        GetModuleFileNameA(module, path, MAX_PATH);
        DWORD handle = 0;
        // The size is 0 when there is no version resource, which leaves FData empty. A failed read
        // clears it too, so emptiness is the one sign of failure.
        FData.resize(GetFileVersionInfoSizeA(path, &handle));
        if (!FData.empty() && !GetFileVersionInfoA(path, 0, static_cast<DWORD>(FData.size()), FData.data()))
            FData.clear();
    }
    bool Loaded() const { return !FData.empty(); }
    // The value under a VerQueryValue path, or null when there is none.
    const void* Value(const std::string& path, UINT* size) const {
        void* value = nullptr;
        if (!VerQueryValueA(FData.data(), path.c_str(), &value, size)) return nullptr;
        return value;
    }
    std::string Text(const char* key) const {
        UINT size = 0;
        // The block name is the language 0804 followed by the code page 04B0, in hex, the same
        // pair that the translation test expects.
        const void* value = Value(std::string("\\StringFileInfo\\080404B0\\") + key, &size);
        return value != nullptr ? std::string(static_cast<const char*>(value)) : std::string("(missing)");
    }

private:
    std::vector<char> FData;
};

TEST_F(VersionResource, TheFixedPartNamesBothVersionsAnd32BitWindows) {
    const TVersionInfo info(FModule);
    ASSERT_TRUE(info.Loaded());
    UINT size = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(info.Value("\\", &size));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00020000u);  // 2.0
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);  // .0.1
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00020000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000000u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
}

// GetVersion and the header's macros say what the file version says.
TEST_F(VersionResource, GetVersionGivesTheFileVersion) {
    const TVersionInfo info(FModule);
    ASSERT_TRUE(info.Loaded());
    UINT size = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(info.Value("\\", &size));
    ASSERT_NE(fixed, nullptr);
    ICalculator* calc = NewCalculator();
    void* out = nullptr;
    ASSERT_EQ(calc->QueryInterface(IID_ICalculatorDiagnostics, &out), CALC_S_OK);
    auto* diagnostics = static_cast<ICalculatorDiagnostics*>(out);
    uint32_t major = 0, minor = 9, patch = 9, build = 0;
    diagnostics->GetVersion(&major, &minor, &patch, &build);
    // Each DWORD packs two parts, the first in the high word: 2 and 0 give 0x00020000, 0 and 1
    // give 0x00000001.
    EXPECT_EQ(fixed->dwFileVersionMS, (major << 16) | minor);
    EXPECT_EQ(fixed->dwFileVersionLS, (patch << 16) | build);
    EXPECT_EQ(major, static_cast<uint32_t>(EXPRCALC_VERSION_MAJOR));
    EXPECT_EQ(minor, static_cast<uint32_t>(EXPRCALC_VERSION_MINOR));
    EXPECT_EQ(patch, static_cast<uint32_t>(EXPRCALC_VERSION_PATCH));
    EXPECT_EQ(build, static_cast<uint32_t>(EXPRCALC_VERSION_BUILD));
    // QueryInterface added a reference, which must go first for the calculator's own Release to
    // reach 0.
    diagnostics->Release();
    EXPECT_EQ(calc->Release(), 0u);
}

TEST_F(VersionResource, TheOneTranslationIsChineseUnicode) {
    const TVersionInfo info(FModule);
    ASSERT_TRUE(info.Loaded());
    UINT size = 0;
    const auto* translation = static_cast<const WORD*>(info.Value("\\VarFileInfo\\Translation", &size));
    ASSERT_NE(translation, nullptr);
    // One language and code page pair is 4 bytes; a second translation would make it 8.
    ASSERT_EQ(size, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_EQ(translation[1], 0x04B0);
}

TEST_F(VersionResource, TheStringTableHoldsEveryEntry) {
    const TVersionInfo info(FModule);
    ASSERT_TRUE(info.Loaded());
    EXPECT_EQ(info.Text("FileVersion"), "2.0.0.1");
    EXPECT_EQ(info.Text("ProductVersion"), "2.0.0.0");
    EXPECT_EQ(info.Text("ProductName"), "ExprCalc");
    EXPECT_EQ(info.Text("InternalName"), "ExprCalc");
    EXPECT_EQ(info.Text("OriginalFilename"), "ExprCalc.dll");
    for (const char* key : {"CompanyName", "FileDescription", "LegalCopyright"}) {
        const std::string text = info.Text(key);
        EXPECT_TRUE(!text.empty() && text != "(missing)") << key;
    }
}

}  // namespace
