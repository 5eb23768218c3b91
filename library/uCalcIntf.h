// ExprCalc public interface: the only header a host needs.
//
// A host calls the export CalcIntf to get an ICalculator on a new calculator, sets an expression, adds named
// numbers and reads the result as a double or a Boolean. The interface is COM-shaped: QueryInterface, AddRef and
// Release come first, and the calculator lives until its last reference is released.
//
// Rules that hold for every method:
// - Texts are NUL-terminated single-byte strings. A null text pointer is taken as the empty text.
// - No method throws and no method reports an error except QueryInterface's status. A failed evaluation returns
//   0 (false) and leaves its message for GetErrorText.
// - A text returned by the calculator is owned by it; the host must not free it. See each method for how long it
//   stays valid.
// - One calculator serves one call at a time. Distinct calculators may be used on distinct threads at once, and
//   references may be added and released from any thread.
// - The caller's floating-point state (rounding, exception masks, flags, x87 precision) does not change a result.
//   Every method leaves the settings and the invalid, division-by-zero and overflow flags as it found them; a
//   caller at the default settings may find the inexact, underflow or denormal flag raised, as after any
//   arithmetic of its own.
#ifndef EXPRCALC_UCALCINTF_H
#define EXPRCALC_UCALCINTF_H

#include <stdint.h>

#if defined(_WIN32)
#include <unknwn.h>
// COM's standard calling convention for interface methods, and the platform's for the exports.
#define CALC_METHOD_CALL __stdcall
#define CALC_EXPORT_CALL __stdcall
// The platform's own status and count types, which are 32-bit integers.
typedef HRESULT CalcStatus;
typedef ULONG CalcCount;
#else
#define CALC_METHOD_CALL
#define CALC_EXPORT_CALL
typedef int32_t CalcStatus;
typedef uint32_t CalcCount;

// Windows layout of a GUID, so that the same binary interface holds on every platform.
struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};

inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }

// {00000000-0000-0000-C000-000000000046}
inline constexpr GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The base interface, with COM's three slots.
struct IUnknown {
    // S_OK (0) and one more reference for a known interface; E_NOINTERFACE (0x80004002) and *out set to null for
    // any other; E_POINTER (0x80004003) when out is null.
    virtual CalcStatus QueryInterface(const GUID& iid, void** out) = 0;
    // Returns the new reference count.
    virtual CalcCount AddRef() = 0;
    // Returns the new reference count; at 0 the object is destroyed and must not be used again.
    virtual CalcCount Release() = 0;
};
#endif

// {117E6E53-3B97-46BC-AFA7-6BA970E7E9FC}
inline constexpr GUID IID_ICalculator = {0x117E6E53, 0x3B97, 0x46BC, {0xAF, 0xA7, 0x6B, 0xA9, 0x70, 0xE7, 0xE9, 0xFC}};

enum : int32_t {
    CALC_S_OK = 0,
    CALC_E_NOINTERFACE = static_cast<int32_t>(0x80004002u),
    CALC_E_POINTER = static_cast<int32_t>(0x80004003u),
};

#if defined(_MSC_VER)
struct __declspec(uuid("117E6E53-3B97-46BC-AFA7-6BA970E7E9FC")) ICalculator;
#endif

// The calculator. The slot order is part of the binary interface and never changes.
struct ICalculator : public IUnknown {
    // Appends a parameter. A null or empty Name is ignored. The name is kept as given (case, spaces and all) and
    // found case-insensitively when an expression names it; the first of several equal names wins. When memory
    // runs out the parameter is not added, and every evaluation fails with "Out of memory" until a ClearParams
    // completes.
    virtual void CALC_METHOD_CALL AddParam(const char* Name, double Value) = 0;
    // Empties the parameter list; with KeepDefaults, "INF" (+infinity) and "PI" are added again. When it completes,
    // an earlier AddParam that ran out of memory no longer fails evaluations (one that runs out itself does).
    virtual void CALC_METHOD_CALL ClearParams(bool KeepDefaults) = 0;
    // The expression exactly as last set. Valid until the next SetExpression/CalcExpression/CalcExpressionBool
    // or the last Release.
    virtual const char* CALC_METHOD_CALL GetExpression() = 0;
    // Stores and prepares an expression. Any text is accepted; errors show only when it is evaluated. When memory
    // runs out before the text is stored, the expression becomes the empty text and every evaluation fails with
    // "Out of memory" until a SetExpression completes: no result of the previous expression is ever returned.
    virtual void CALC_METHOD_CALL SetExpression(const char* Text) = 0;
    // Evaluates the expression set last (the empty text before any). On failure returns 0 and GetErrorText holds
    // the message. A result within 1e-10 of zero is returned as +0.
    virtual double CALC_METHOD_CALL Calculate() = 0;
    // Calculate, read as a truth value: true when the result is more than 1e-10 from zero (NaN is false).
    virtual bool CALC_METHOD_CALL CalculateBool() = 0;
    // SetExpression(Text), then Calculate.
    virtual double CALC_METHOD_CALL CalcExpression(const char* Text) = 0;
    // SetExpression(Text), then CalculateBool.
    virtual bool CALC_METHOD_CALL CalcExpressionBool(const char* Text) = 0;
    // The message of the most recent failed evaluation, or the empty text if none failed yet. It is never cleared:
    // a later successful evaluation leaves it as it is, so a host that must tell a failure from a result of 0 uses
    // a fresh calculator, or compares the text before and after. Valid until the next evaluation or the last
    // Release.
    virtual const char* CALC_METHOD_CALL GetErrorText() = 0;
};

#if defined(__MINGW32__) && defined(__CRT_UUID_DECL)
__CRT_UUID_DECL(ICalculator, 0x117E6E53, 0x3B97, 0x46BC, 0xAF, 0xA7, 0x6B, 0xA9, 0x70, 0xE7, 0xE9, 0xFC)
#endif

#if defined(EXPRCALC_BUILDING_LIBRARY) && !defined(_WIN32)
#define CALC_EXPORT __attribute__((visibility("default")))
#else
#define CALC_EXPORT
#endif

extern "C" {
// Creates a new calculator and stores its interface, holding one reference, in *Intf. The interface that *Intf
// held before (null or a valid reference) is released after the new one is stored. A null Intf does nothing.
// When no calculator can be made, *Intf keeps its content.
CALC_EXPORT void CALC_EXPORT_CALL CalcIntf(ICalculator** Intf);
// Frees the library's module-wide registry. Calculators are not affected. A second call does nothing.
CALC_EXPORT void CALC_EXPORT_CALL ClearSingletons();
}

#endif
