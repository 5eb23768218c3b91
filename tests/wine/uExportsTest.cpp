// The DLL's image, its export table and its load and unload, as a Windows host finds them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "uHostLibrary.h"

namespace {

using Exports = THostTest;
using Lifecycle = THostTest;

// The DLLs that every Windows installation has; the DLL may need nothing else.
const char* const kSystemDlls[] = {"kernel32.dll", "msvcrt.dll", "user32.dll", "advapi32.dll"};

// The C runtime's math functions, in the names that msvcrt.dll exports them under: a result that came from one of
// them could change with the Windows version.
const char* const kMathFunctions[] = {
    "acos",  "asin",  "atan",   "atan2",   "ceil",    "cos",       "cosh",  "exp",    "fabs",   "floor", "fmod",
    "frexp", "ldexp", "log",    "log10",   "modf",    "pow",       "sin",   "sinh",   "sqrt",   "tan",   "tanh",
    "_hypot", "_cabs", "_copysign", "_chgsign", "_logb", "_nextafter", "_scalb", "_j0", "_j1", "_jn", "_y0",
    "_y1",   "_yn",   "acosh",  "asinh",   "atanh",   "cbrt",      "exp2",  "expm1",  "hypot",  "log1p", "log2",
    "nearbyint", "rint", "round", "trunc", "_CIacos", "_CIasin", "_CIatan", "_CIatan2", "_CIcos", "_CIcosh",
    "_CIexp", "_CIfmod", "_CIlog", "_CIlog10", "_CIpow", "_CIsin", "_CIsinh", "_CIsqrt", "_CItan", "_CItanh",
};

std::string Lowered(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a signed char gives for bytes above 127.
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return text;
}

// The loaded image's headers and tables, addressed by their RVAs.
class TImage {
public:
    // A module handle is the address at which the image is mapped, so an RVA needs only to be
    // added to it. The image is not owned: the module must stay loaded as long as this object is
    // used.
    explicit TImage(HMODULE module) : FBase(reinterpret_cast<const BYTE*>(module)) {}

    const IMAGE_NT_HEADERS32& Headers() const {
        // The DOS header stands at offset 0, and its e_lfanew field gives the offset of the NT
        // headers.
        const auto* dos = At<IMAGE_DOS_HEADER>(0);
        return *At<IMAGE_NT_HEADERS32>(static_cast<DWORD>(dos->e_lfanew));
    }
    const IMAGE_EXPORT_DIRECTORY& ExportDirectory() const {
        return *At<IMAGE_EXPORT_DIRECTORY>(Directory(IMAGE_DIRECTORY_ENTRY_EXPORT));
    }
    std::vector<std::string> ExportedNames() const {
        const IMAGE_EXPORT_DIRECTORY& exports = ExportDirectory();
        const DWORD* names = At<DWORD>(exports.AddressOfNames);
        std::vector<std::string> result;
        // The name table is an array of RVAs, each leading to a zero-terminated string, so two
        // lookups are needed per name.
        for (DWORD i = 0; i < exports.NumberOfNames; ++i) result.emplace_back(At<char>(names[i]));
        return result;
    }
    std::vector<std::string> ImportedDlls() const {
        std::vector<std::string> result;
        const auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(Directory(IMAGE_DIRECTORY_ENTRY_IMPORT));
        // The descriptors carry no count; an entry with a zero Name ends the array.
        for (; entry->Name != 0; ++entry) result.emplace_back(At<char>(entry->Name));
        return result;
    }
    // Every function imported by name, from every DLL.
    std::vector<std::string> ImportedFunctions() const {
        std::vector<std::string> result;
        const auto* entry = At<IMAGE_IMPORT_DESCRIPTOR>(Directory(IMAGE_DIRECTORY_ENTRY_IMPORT));
        for (; entry->Name != 0; ++entry) {
            // OriginalFirstThunk still leads to the names after loading, whereas the loader
            // overwrites the FirstThunk array with the functions' addresses.
            const auto* thunk = At<IMAGE_THUNK_DATA32>(entry->OriginalFirstThunk);
            for (; thunk->u1.AddressOfData != 0; ++thunk) {
                // An import by ordinal has its top bit set and holds a number instead of an RVA,
                // so following it would read a wrong address.
                if (IMAGE_SNAP_BY_ORDINAL32(thunk->u1.Ordinal)) continue;
                result.emplace_back(At<IMAGE_IMPORT_BY_NAME>(thunk->u1.AddressOfData)->Name);
            }
        }
        return result;
    }

private:
    template <class T>
    const T* At(DWORD rva) const {
        // The caller answers for both the RVA and the type: T must match the layout that the image
        // has at that place.
        return reinterpret_cast<const T*>(FBase + rva);
    }
    DWORD Directory(int index) const { return Headers().OptionalHeader.DataDirectory[index].VirtualAddress; }

    const BYTE* FBase;
};

TEST_F(Exports, BothAreFoundByNameAndByOrdinal) {
    const FARPROC clearByName = GetProcAddress(FModule, "ClearSingletons");
    const FARPROC calcByName = GetProcAddress(FModule, "CalcIntf");
    ASSERT_NE(clearByName, nullptr);
    ASSERT_NE(calcByName, nullptr);
    // MAKEINTRESOURCEA puts the number where the name pointer goes, and GetProcAddress then looks
    // it up as an ordinal. Hosts that bind by ordinal depend on these two numbers staying as they
    // are.
    EXPECT_EQ(GetProcAddress(FModule, MAKEINTRESOURCEA(1)), clearByName);
    EXPECT_EQ(GetProcAddress(FModule, MAKEINTRESOURCEA(2)), calcByName);
}

TEST_F(Exports, TheTableHoldsTheTwoUndecoratedNamesAndNothingElse) {
    const TImage image(FModule);
    const IMAGE_EXPORT_DIRECTORY& exports = image.ExportDirectory();
    EXPECT_EQ(exports.Base, 1u);
    EXPECT_EQ(exports.NumberOfFunctions, 2u);
    // The name table is sorted by name, not by ordinal, so CalcIntf comes first although its
    // ordinal is 2.
    EXPECT_EQ(image.ExportedNames(), (std::vector<std::string>{"CalcIntf", "ClearSingletons"}));
    // With base 1 and two functions the valid ordinals are 1 and 2, so 3 is the first beyond the
    // table.
    EXPECT_EQ(GetProcAddress(FModule, MAKEINTRESOURCEA(3)), nullptr);
    // The stdcall decorations: the number after @ is the size of the arguments in bytes, 4 for
    // CalcIntf's single pointer and 0 for no arguments.
    for (const char* decorated : {"CalcIntf@4", "_CalcIntf@4", "ClearSingletons@0", "_ClearSingletons@0"})
        EXPECT_EQ(GetProcAddress(FModule, decorated), nullptr) << decorated;
}

TEST_F(Exports, TheImageIsA32BitDllThatNeedsOnlySystemDlls) {
    const TImage image(FModule);
    const IMAGE_NT_HEADERS32& headers = image.Headers();
    EXPECT_EQ(headers.Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(headers.FileHeader.Machine, IMAGE_FILE_MACHINE_I386);
    EXPECT_NE(headers.FileHeader.Characteristics & IMAGE_FILE_DLL, 0);
    // The magic number confirms that the optional header has the 32-bit layout through which
    // TImage reads the data directories.
    EXPECT_EQ(headers.OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    for (const std::string& dll : image.ImportedDlls()) {
        bool isSystem = false;
        // The import table may spell a DLL name in either case, such as KERNEL32.dll, while the
        // list is in lower case.
        for (const char* system : kSystemDlls) isSystem = isSystem || Lowered(dll) == system;
        EXPECT_TRUE(isSystem) << "imports " << dll;
    }
}

// Every function row computes with the library's own routines, the same code as on Linux.
TEST_F(Exports, TheImageImportsNoMathFunction) {
    const TImage image(FModule);
    const std::vector<std::string> imported = image.ImportedFunctions();
    // Without a single imported name the loop below would pass without having compared anything.
    EXPECT_FALSE(imported.empty());
    for (const std::string& name : imported) {
        for (const char* math : kMathFunctions) EXPECT_NE(name, math) << "imports " << name;
    }
}

TEST_F(Lifecycle, ClearSingletonsTwiceLeavesCalculatorsWorking) {
    // This calculator is created before the clearing and used after it, while the later one has to
    // be built once the singletons are gone.
    ICalculator* before = NewCalculator();
    FClearSingletons();
    FClearSingletons();
    EXPECT_EQ(before->CalcExpression("1+2*3"), 7);
    ICalculator* after = NewCalculator();
    EXPECT_EQ(after->CalcExpression("Max(2,3)"), 3);
    EXPECT_EQ(after->Release(), 0u);
    EXPECT_EQ(before->Release(), 0u);
}

TEST_F(Lifecycle, TheDllUnloadsAndLoadsAgain) {
    ASSERT_TRUE(FreeLibrary(FModule));
    FModule = nullptr;
    // GetModuleHandleA neither loads the DLL nor adds a reference, so null means that it has
    // really left the process.
    EXPECT_EQ(GetModuleHandleA(kLibraryName), nullptr);
    // The framework runs SetUp only once before the test body, so the second load is made by hand.
    // It must come before the next call, because function addresses taken before the unload may no
    // longer be valid.
    SetUp();
    ICalculator* calc = NewCalculator();
    EXPECT_EQ(calc->CalcExpression("2^10"), 1024);
    EXPECT_EQ(calc->Release(), 0u);
    FClearSingletons();
}

}  // namespace
