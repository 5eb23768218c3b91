// ExprCalc host helpers, header-only C++17: CalcPtr owns one ICalculator reference, CalcLibrary opens the
// library at run time and hands out calculators from it, and Evaluator evaluates one expression on one calculator
// and tells each failure from a result of 0.
//
// A host that links the library directly:
//     exprcalc::CalcPtr calc = exprcalc::NewCalculator(&CalcIntf);
//     double v = calc->CalcExpression("1+2*3");
// A host that loads it at run time (no link-time dependency):
//     exprcalc::CalcLibrary lib;                      // or CalcLibrary("/path/to/libexprcalc.so.2")
//     exprcalc::CalcPtr calc = lib.NewCalculator();
// A host that evaluates one expression often:
//     exprcalc::Evaluator rate(exprcalc::NewCalculator(&CalcIntf), "rate*hours + 12");
//     const int32_t hours = rate.Set("hours", 8);   // by name once: the position
//     rate.Set("rate", 42.5);
//     rate.Set(hours, 9);                           // by position after
//     exprcalc::Result r = rate.Evaluate();         // r.ok() ? r.value() : r.error(), at r.place()
//
// Every calculator must be released before the CalcLibrary that made it is destroyed: its code lives in the
// library, so a Release after the library is closed would call into unmapped memory.
#ifndef EXPRCALC_UCALCHOST_H
#define EXPRCALC_UCALCHOST_H

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#if __cplusplus >= 202002L && __has_include(<span>)
#include <span>
#define EXPRCALC_HOST_HAS_SPAN 1
#endif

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

// Where in the expression's text something is: a byte offset and a length (0 for a point between two bytes), as
// ICalculatorDiagnostics gives places.
struct Place {
    uint32_t start = 0;
    uint32_t length = 0;
};

// The outcome of one evaluation: its value, or the library's message and the place of the failure. A failure is
// told from a result of 0 by the message alone, never by the value (a failure's is 0, as the library returns it).
class Result {
public:
    static Result Value(double value) noexcept { return Result(value, nullptr, Place{}); }
    // message is not null: a text of the library, valid until the library is unloaded.
    static Result Failure(const char* message, Place place = Place{}) noexcept { return Result(0, message, place); }

    bool ok() const noexcept { return FError == nullptr; }
    explicit operator bool() const noexcept { return ok(); }
    // The result, or 0 for a failure.
    double value() const noexcept { return FValue; }
    // The message of a failure, or null when the evaluation succeeded.
    const char* error() const noexcept { return FError; }
    // The operator, function, number or parenthesis whose step failed; {0, 0} for a success, and for a failure
    // where the library has no ICalculatorDiagnostics.
    Place place() const noexcept { return FPlace; }

private:
    Result(double value, const char* error, Place place) noexcept : FValue(value), FError(error), FPlace(place) {}

    double FValue;
    const char* FError;
    Place FPlace;
};

// One expression on one calculator, evaluated through ICalculatorRows: each evaluation reports its own message, so
// the never-cleared error text of ICalculator plays no part. Where the library has ICalculatorDiagnostics, a
// failure comes with its place, and the expression's findings and Explain's notes are at hand. A parameter is set by name once, which gives its
// position, and by position after, which neither compares names nor prepares the expression again. Not copyable
// (two owners would interleave their settings on the one calculator); movable. One call at a time, as for the
// calculator itself.
class Evaluator {
public:
    // Sets expression on calculator, whose parameters stay as they are. Throws LibraryError when the calculator
    // has no ICalculatorRows (a library older than this header), std::invalid_argument when calculator is null.
    Evaluator(CalcPtr calculator, const char* expression) : FCalc(std::move(calculator)) {
        if (!FCalc) throw std::invalid_argument("exprcalc::Evaluator needs a calculator");
        void* rows = nullptr;
        if (FCalc->QueryInterface(IID_ICalculatorRows, &rows) != CALC_S_OK || rows == nullptr)
            throw LibraryError("the ExprCalc library's calculator has no ICalculatorRows interface");
        FRows = static_cast<ICalculatorRows*>(rows);
        void* diagnostics = nullptr;
        if (FCalc->QueryInterface(IID_ICalculatorDiagnostics, &diagnostics) == CALC_S_OK)
            FDiagnostics = static_cast<ICalculatorDiagnostics*>(diagnostics);
        FCalc->SetExpression(expression);
    }
    Evaluator(const Evaluator&) = delete;
    Evaluator& operator=(const Evaluator&) = delete;
    Evaluator(Evaluator&& other) noexcept
        : FCalc(std::move(other.FCalc)),
          FRows(std::exchange(other.FRows, nullptr)),
          FDiagnostics(std::exchange(other.FDiagnostics, nullptr)) {}
    Evaluator& operator=(Evaluator&& other) noexcept {
        if (this != &other) {
            ReleaseRows();
            FCalc = std::move(other.FCalc);
            FRows = std::exchange(other.FRows, nullptr);
            FDiagnostics = std::exchange(other.FDiagnostics, nullptr);
        }
        return *this;
    }
    ~Evaluator() { ReleaseRows(); }

    // Gives value to the entry that the expression reads as name: the first of that name (case-insensitive, PI
    // and INF included), or a new one appended when the list has none. The position, for the Set and the columns
    // that follow; -1 for a null or empty name, for a name that no expression can read as that one name (it holds
    // a space or an operator, "cost" holds "Cos", or it reads as a number: nothing is added or changed then), or
    // when memory ran out (every evaluation then fails with "Out of memory" until a ClearParams).
    int32_t Set(const char* name, double value) {
        if (!Readable(name)) return -1;
        int32_t position = FRows->ParamIndex(name);
        if (position < 0 && name != nullptr && *name != '\0') {
            FCalc->AddParam(name, value);
            return FRows->ParamIndex(name);
        }
        if (position >= 0) FRows->SetParamValue(position, value);
        return position;
    }
    // Gives value to the entry at position; false for a position outside the list.
    bool Set(int32_t position, double value) { return FRows->SetParamValue(position, value) == CALC_S_OK; }

    // One evaluation with the values set. A failure returns 0, so any other result is a success as Calculate gives
    // it; only a 0 is evaluated again as one row of CalculateRows, whose message (or null) is this evaluation's
    // own. That row costs several Calculates, which a result of 0 alone pays.
    Result Evaluate() {
        const double value = FCalc->Calculate();
        if (value != 0) return Result::Value(value);
        return Checked(value);
    }

    // The evaluation of Evaluate through ICalculatorDiagnostics::Explain: the same result, and Notes() then
    // names each rule of the language that changed a value on the way. Without that interface, Evaluate.
    Result Explain() {
        if (FDiagnostics == nullptr) return Evaluate();
        const double value = FDiagnostics->Explain();
        if (value != 0) return Result::Value(value);
        return Checked(value);
    }
    // The notes of the last Explain (each a kind, a place in the expression and a sentence), in order of
    // evaluation.
    std::vector<TCalcFinding> Notes() const {
        return Collect(true);
    }
    // What the expression does that a reader may not expect, found from its text and the parameters of the
    // moment (a name no parameter holds, two values where one was meant, a comma, a space that joined two
    // numbers, ...), in order of place. Empty where the library has no ICalculatorDiagnostics.
    std::vector<TCalcFinding> Findings() const {
        return Collect(false);
    }

    // rowCount rows in one call: row r gives each column's entry (at its ParamIndex) Values[r * Stride], then
    // results[r] its value and, where errors is not null, errors[r] null or its message. False when nothing was
    // evaluated: a null pointer, a position outside the list, or more rows than one call takes (2^32 - 1).
    bool EvaluateRows(const TCalcColumn* columns, std::size_t columnCount, double* results, const char** errors,
                      std::size_t rowCount) {
        if (rowCount > UINT32_MAX || columnCount > UINT32_MAX) return false;
        return FRows->CalculateRows(static_cast<uint32_t>(rowCount), columns, static_cast<uint32_t>(columnCount),
                                    results, errors) == CALC_S_OK;
    }
#if defined(EXPRCALC_HOST_HAS_SPAN)
    // The same over spans (C++20): one row per result; errors empty, or one per result.
    bool EvaluateRows(std::span<const TCalcColumn> columns, std::span<double> results,
                      std::span<const char*> errors = {}) {
        if (!errors.empty() && errors.size() != results.size()) return false;
        return EvaluateRows(columns.data(), columns.size(), results.data(), errors.empty() ? nullptr : errors.data(),
                            results.size());
    }
#endif

    // The names that the expression reads and no parameter holds, in order of first appearance: an expression
    // skips such a name silently ('sqrt(16)' is Sqr of 16 and the unknown 't').
    std::vector<std::string> UnknownNames() const {
        std::vector<std::string> unknown;
        for (uint32_t i = 0, count = FRows->GetNameCount(); i < count; ++i) {
            const char* name = FRows->GetName(i);
            if (name != nullptr && FRows->ParamIndex(name) < 0) unknown.emplace_back(name);
        }
        return unknown;
    }

    // The calculator, for what this class does not cover (ClearParams, CalculateBool, ...).
    ICalculator& Calculator() const noexcept { return *FCalc; }
    ICalculatorRows& Rows() const noexcept { return *FRows; }
    // Null where the library has none (one older than this header).
    ICalculatorDiagnostics* Diagnostics() const noexcept { return FDiagnostics; }

private:
    // Whether an expression can read name as that one name, as the calculator reads it: set as the expression, it
    // reads exactly that name. The expression is set again after.
    bool Readable(const char* name) {
        if (name == nullptr || *name == '\0') return false;
        const std::string expression = FCalc->GetExpression();
        FCalc->SetExpression(name);
        const char* read = FRows->GetNameCount() == 1 ? FRows->GetName(0) : nullptr;
        const bool readable = read != nullptr && std::string(read) == name;
        FCalc->SetExpression(expression.c_str());
        return readable;
    }

    void ReleaseRows() noexcept {
        if (FRows != nullptr) std::exchange(FRows, nullptr)->Release();
        if (FDiagnostics != nullptr) std::exchange(FDiagnostics, nullptr)->Release();
    }

    // A result of 0, which a failure also gives: evaluated again as one row of CalculateRows, whose message (or
    // null) is this evaluation's own, and whose failure leaves its place.
    Result Checked(double value) {
        const char* error = nullptr;
        FRows->CalculateRows(1, nullptr, 0, &value, &error);
        if (error == nullptr) return Result::Value(value);
        Place place;
        if (FDiagnostics != nullptr) FDiagnostics->GetErrorPlace(&place.start, &place.length);
        return Result::Failure(error, place);
    }

    std::vector<TCalcFinding> Collect(bool notes) const {
        std::vector<TCalcFinding> found;
        if (FDiagnostics == nullptr) return found;
        const uint32_t count = notes ? FDiagnostics->GetNoteCount() : FDiagnostics->GetFindingCount();
        for (uint32_t i = 0; i < count; ++i) {
            TCalcFinding finding{};
            const CalcStatus status = notes ? FDiagnostics->GetNote(i, &finding) : FDiagnostics->GetFinding(i, &finding);
            if (status == CALC_S_OK) found.push_back(finding);
        }
        return found;
    }

    CalcPtr FCalc;
    ICalculatorRows* FRows = nullptr;  // one reference, released before FCalc's
    ICalculatorDiagnostics* FDiagnostics = nullptr;  // likewise, where the library has the interface
};

}  // namespace exprcalc

#endif
