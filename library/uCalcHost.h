// ExprCalc host helpers, header-only C++17: CalcPtr owns one ICalculator reference, and CalcLibrary opens the
// library at run time and hands out calculators from it.
//
// A host that links the library directly:
//     exprcalc::CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
//     double v = calc->CalcExpression("1+2*3");
// A host that loads it at run time (no link-time dependency):
//     exprcalc::CalcLibrary lib;                      // or CalcLibrary("/path/to/libexprcalc.so.2")
//     exprcalc::CalcPtr calc = lib.NewCalculator();
//
// Every calculator must be released before the CalcLibrary that made it is destroyed: its code lives in the
// library, so a Release after the library is closed would call into unmapped memory.
#ifndef EXPRCALC_UCALCHOST_H
#define EXPRCALC_UCALCHOST_H

#include <new>
#include <stdexcept>
#include <string>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "uCalcIntf.h"

namespace exprcalc {

using CalcIntfProc = void(CALC_EXPORT_CALL*)(ICalculator** Intf);
using ClearSingletonsProc = void(CALC_EXPORT_CALL*)();

// Owns one reference of an ICalculator. Copying adds a reference, destruction and reassignment release it, so a
// calculator held here is released on every path out of a scope, an exception included.
class CalcPtr {
public:
    CalcPtr() noexcept = default;

    // Takes over a reference the caller already holds (as CalcIntf hands out); adds none.
    static CalcPtr Adopt(ICalculator* calculator) noexcept { return CalcPtr(calculator); }
    // Shares a reference the caller keeps: adds one.
    static CalcPtr Share(ICalculator* calculator) noexcept {
        if (calculator != nullptr) calculator->AddRef();
        return CalcPtr(calculator);
    }

    CalcPtr(const CalcPtr& other) noexcept : FCalc(other.FCalc) {
        if (FCalc != nullptr) FCalc->AddRef();
    }
    CalcPtr(CalcPtr&& other) noexcept : FCalc(std::exchange(other.FCalc, nullptr)) {}
    // One assignment for copy and move: the argument is built first, so self-assignment is safe.
    CalcPtr& operator=(CalcPtr other) noexcept {
        std::swap(FCalc, other.FCalc);
        return *this;
    }
    ~CalcPtr() { reset(); }

    ICalculator* get() const noexcept { return FCalc; }
    ICalculator* operator->() const noexcept { return FCalc; }
    ICalculator& operator*() const noexcept { return *FCalc; }
    explicit operator bool() const noexcept { return FCalc != nullptr; }

    // Releases the reference held, if any.
    void reset() noexcept {
        if (FCalc != nullptr) std::exchange(FCalc, nullptr)->Release();
    }
    // Gives up ownership without releasing: the caller now holds the reference.
    [[nodiscard]] ICalculator* detach() noexcept { return std::exchange(FCalc, nullptr); }

    friend bool operator==(const CalcPtr& a, const CalcPtr& b) noexcept { return a.FCalc == b.FCalc; }
    friend bool operator!=(const CalcPtr& a, const CalcPtr& b) noexcept { return a.FCalc != b.FCalc; }

private:
    explicit CalcPtr(ICalculator* calculator) noexcept : FCalc(calculator) {}

    ICalculator* FCalc = nullptr;
};

// A new calculator from the library's CalcIntf. Throws std::bad_alloc when none can be made, which only exhausted
// memory causes.
inline CalcPtr NewCalculator(CalcIntfProc calcIntf) {
    ICalculator* created = nullptr;
    calcIntf(&created);
    if (created == nullptr) throw std::bad_alloc();
    return CalcPtr::Adopt(created);
}

// The library could not be opened, or lacks one of its exports. what() names the file, the export and the
// platform's reason.
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The library opened at run time. Not copyable (one handle, closed once); movable.
class CalcLibrary {
public:
    // The file name the platform's loader searches for by default.
    static const char* DefaultName() noexcept {
#if defined(_WIN32)
        return "ExprCalc.dll";
#else
        return "libexprcalc.so.2";
#endif
    }

    // Opens the library and finds CalcIntf and ClearSingletons; throws LibraryError if either step fails.
    explicit CalcLibrary(const std::string& path = DefaultName()) : FHandle(Open(path)) {
        try {
            FCalcIntf = reinterpret_cast<CalcIntfProc>(Find(path, "CalcIntf", 4));
            FClearSingletons = reinterpret_cast<ClearSingletonsProc>(Find(path, "ClearSingletons", 0));
        } catch (...) {
            Close(FHandle);
            throw;
        }
    }
    CalcLibrary(const CalcLibrary&) = delete;
    CalcLibrary& operator=(const CalcLibrary&) = delete;
    CalcLibrary(CalcLibrary&& other) noexcept
        : FHandle(std::exchange(other.FHandle, nullptr)),
          FCalcIntf(std::exchange(other.FCalcIntf, nullptr)),
          FClearSingletons(std::exchange(other.FClearSingletons, nullptr)) {}
    CalcLibrary& operator=(CalcLibrary&& other) noexcept {
        if (this != &other) {
            Close(FHandle);
            FHandle = std::exchange(other.FHandle, nullptr);
            FCalcIntf = std::exchange(other.FCalcIntf, nullptr);
            FClearSingletons = std::exchange(other.FClearSingletons, nullptr);
        }
        return *this;
    }
    ~CalcLibrary() { Close(FHandle); }

    CalcPtr NewCalculator() const { return exprcalc::NewCalculator(FCalcIntf); }
    // Frees the library's module-wide registry; calculators are not affected.
    void ClearSingletons() const { FClearSingletons(); }
    CalcIntfProc CalcIntfFunction() const noexcept { return FCalcIntf; }

private:
#if defined(_WIN32)
    using THandle = HMODULE;
    using TProc = void (*)();

    static std::string LastErrorText() { return "Windows error " + std::to_string(GetLastError()); }

    static THandle Open(const std::string& path) {
        const THandle handle = LoadLibraryA(path.c_str());
        if (handle == nullptr)
            throw LibraryError("cannot load the ExprCalc library '" + path + "': " + LastErrorText());
        return handle;
    }

    // The plain name first, then the decorated __stdcall name that a DLL built without a .def file exports.
    TProc Find(const std::string& path, const std::string& name, int argBytes) const {
        for (const std::string& candidate : {name, name + "@" + std::to_string(argBytes),
                                             "_" + name + "@" + std::to_string(argBytes)}) {
            // Through the generic function type, so that the cast to the export's own type is not flagged.
            if (const TProc proc = reinterpret_cast<TProc>(GetProcAddress(FHandle, candidate.c_str())))
                return proc;
        }
        throw LibraryError("the library '" + path + "' has no export " + name + ": " + LastErrorText());
    }

    static void Close(THandle handle) noexcept {
        if (handle != nullptr) FreeLibrary(handle);
    }
#else
    using THandle = void*;
    using TProc = void*;

    static std::string LastErrorText() {
        const char* reason = dlerror();
        return reason != nullptr ? reason : "unknown reason";
    }

    static THandle Open(const std::string& path) {
        const THandle handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            throw LibraryError("cannot load the ExprCalc library '" + path + "': " + LastErrorText());
        return handle;
    }

    TProc Find(const std::string& path, const std::string& name, int /*argBytes*/) const {
        const TProc proc = dlsym(FHandle, name.c_str());
        if (proc == nullptr)
            throw LibraryError("the library '" + path + "' has no export " + name + ": " + LastErrorText());
        return proc;
    }

    static void Close(THandle handle) noexcept {
        if (handle != nullptr) dlclose(handle);
    }
#endif

    THandle FHandle = nullptr;
    CalcIntfProc FCalcIntf = nullptr;
    ClearSingletonsProc FClearSingletons = nullptr;
};

}  // namespace exprcalc

#endif
