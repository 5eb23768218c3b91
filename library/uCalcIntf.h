// ExprCalc public interface: the only header a host needs, in C++ or in C.
//
// A host calls the export CalcIntf to get an ICalculator on a new calculator, sets an expression, adds named
// numbers and reads the result as a double or a Boolean. The interface is COM-shaped: QueryInterface, AddRef and
// Release come first, and the calculator lives until its last reference is released.
//
// Rules that hold for every method:
// - Texts are NUL-terminated single-byte strings. A null text pointer is taken as the empty text.
// - No method throws, and only a CalcStatus reports an error of a call. A failed evaluation returns
//   0 (false) and leaves its message for GetErrorText.
// - A text returned by the calculator is owned by it; the host must not free it. See each method for how long it
//   stays valid.
// - One calculator serves one call at a time. Distinct calculators may be used on distinct threads at once, and
//   references may be added and released from any thread.
// - The caller's floating-point state (rounding, exception masks, flags, x87 precision) does not change a result.
//   Every method leaves the settings and the invalid, division-by-zero and overflow flags as it found them; a
//   caller at the default settings may find the inexact, underflow or denormal flag raised, as after any
//   arithmetic of its own.
//
// In C, each interface is a struct whose only member lpVtbl points to its table of methods, as in COM's C
// headers, and every method takes the interface itself first: calc->lpVtbl->Calculate(calc). In C++ the
// methods are called on the interface: calc->Calculate().
//
// On Linux the header brings its own GUID and IUnknown, declared in namespace exprcalc and made visible at global
// scope by using-declarations (C: GUID under the GUID_DEFINED guard). A host with COM declarations of its own
// includes them first (they define GUID_DEFINED) or defines EXPRCALC_NO_GLOBAL_COM_NAMES, and then names
// exprcalc::GUID and exprcalc::IUnknown where it means these.
#ifndef EXPRCALC_UCALCINTF_H
#define EXPRCALC_UCALCINTF_H

#include <stdint.h>
#if !defined(__cplusplus)
#include <stdbool.h>
#endif

// The version of this header and of the library it declares: a host built against 2.x runs with any later 2.x.
#define EXPRCALC_VERSION_MAJOR 2
#define EXPRCALC_VERSION_MINOR 0
#define EXPRCALC_VERSION_PATCH 0
// The build of this release: the fourth number of the DLL's file version, which ICalculatorDiagnostics::GetVersion
// gives too.
#define EXPRCALC_VERSION_BUILD 1

#if defined(_WIN32)
#include <unknwn.h>
// COM's standard calling convention for interface methods, and the platform's for the exports.
#define CALC_METHOD_CALL __stdcall
#define CALC_EXPORT_CALL __stdcall
// The platform's own status and count types, which are 32-bit integers.
typedef HRESULT CalcStatus;
typedef ULONG CalcCount;
#if defined(__cplusplus)
namespace exprcalc {
using ::GUID;
using ::IUnknown;
}  // namespace exprcalc
#endif
#else
#define CALC_METHOD_CALL
#define CALC_EXPORT_CALL
typedef int32_t CalcStatus;
typedef uint32_t CalcCount;

#if defined(__cplusplus)
namespace exprcalc {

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
    virtual CalcStatus QueryInterface(const GUID& iid, void** out) = 0;  // slot 0
    // Returns the new reference count.
    virtual CalcCount AddRef() = 0;  // slot 1
    // Returns the new reference count; at 0 the object is destroyed and must not be used again.
    virtual CalcCount Release() = 0;  // slot 2
};

}  // namespace exprcalc

#if !defined(EXPRCALC_NO_GLOBAL_COM_NAMES) && !defined(GUID_DEFINED)
using exprcalc::GUID;
using exprcalc::IID_IUnknown;
using exprcalc::IUnknown;
#endif
#else
#if !defined(GUID_DEFINED)
#define GUID_DEFINED
// Windows layout of a GUID, so that the same binary interface holds on every platform.
typedef struct _GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID;
#endif
#if !defined(EXPRCALC_NO_GLOBAL_COM_NAMES)
// {00000000-0000-0000-C000-000000000046}
static const GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
#endif
#endif
#endif

#if defined(__cplusplus)
// The GUID type of the interface identifiers below: the platform's, or this header's own.
#define EXPRCALC_IID_DECL inline constexpr exprcalc::GUID
#else
#define EXPRCALC_IID_DECL static const GUID
#endif

// {117E6E53-3B97-46BC-AFA7-6BA970E7E9FC}
EXPRCALC_IID_DECL IID_ICalculator = {0x117E6E53, 0x3B97, 0x46BC, {0xAF, 0xA7, 0x6B, 0xA9, 0x70, 0xE7, 0xE9, 0xFC}};
// {33BC9256-D347-4ED5-B2F5-4B0FD0C3FA04}
EXPRCALC_IID_DECL IID_ICalculatorRows = {0x33BC9256, 0xD347, 0x4ED5, {0xB2, 0xF5, 0x4B, 0x0F, 0xD0, 0xC3, 0xFA, 0x04}};
// {05D44F29-CF33-40BB-A5B9-9131F92BAF97}
EXPRCALC_IID_DECL IID_ICalculatorDiagnostics = {0x05D44F29, 0xCF33, 0x40BB, {0xA5, 0xB9, 0x91, 0x31, 0xF9, 0x2B, 0xAF, 0x97}};
#undef EXPRCALC_IID_DECL

#if defined(__cplusplus)
enum : int32_t {
    CALC_S_OK = 0,
    CALC_S_FALSE = 1,
    CALC_E_NOINTERFACE = static_cast<int32_t>(0x80004002u),
    CALC_E_POINTER = static_cast<int32_t>(0x80004003u),
    CALC_E_INVALIDARG = static_cast<int32_t>(0x80070057u),
};
#else
enum {
    CALC_S_OK = 0,
    CALC_S_FALSE = 1,
    CALC_E_NOINTERFACE = (int32_t)0x80004002u,
    CALC_E_POINTER = (int32_t)0x80004003u,
    CALC_E_INVALIDARG = (int32_t)0x80070057u
};
#endif

// One parameter's values over the rows of a CalculateRows call: row r reads Values[r * Stride]. Stride is counted
// in doubles and may be 0 (one value for every row) or negative.
typedef struct TCalcColumn {
    int32_t ParamIndex;
    int32_t Stride;
    const double* Values;
} TCalcColumn;

// A place in the text that the host gave to SetExpression (bytes, before spaces are removed and names replaced),
// and what is there. Start + Length never passes the end of that text; Length 0 is the place between two bytes
// (the end of the text, for example). Text is one English sentence that says what the language does there and
// how to write what was probably meant: a text of the library, valid until it is unloaded.
typedef struct TCalcFinding {
    int32_t Kind;
    uint32_t Start;
    uint32_t Length;
    const char* Text;
} TCalcFinding;

// The kinds of ICalculatorDiagnostics' findings: what an expression does that a reader may not expect, found from
// its text and the parameter list. New kinds may come in later releases: a host shows Text for a kind it does not
// know.
enum {
    CALC_FINDING_UNKNOWN_NAME = 1,      // a name that no parameter holds: it gives no value (y+1 fails, y alone is 0)
    CALC_FINDING_VALUE_COUNT = 2,       // the evaluation ends with no value or with two or more: the result is 0;
                                        // placed on the second value (2(3+4)), or at the end when none is left
    CALC_FINDING_MISSING_OPERAND = 3,   // an operator with no operand before or after it: the evaluation fails
                                        // there (2*-3: the language has no unary minus)
    CALC_FINDING_EXTRA_ARGUMENT = 4,    // a function given more arguments than it takes (Max(1,2,3))
    CALC_FINDING_UNCLOSED_GROUP = 5,    // a ( that no ) closes: it is closed at the end ((1+2)
    CALC_FINDING_UNOPENED_GROUP = 6,    // a ) with no ( before it: the evaluation fails there (1+2))
    CALC_FINDING_JOINED_BY_SPACE = 7,   // a space whose removal joined two numbers or two names (2 3 is 23)
    CALC_FINDING_OPERATOR_IN_NAME = 8,  // a word that holds an operator's name, read as that operator and the rest
                                        // (sqrt is Sqr and the name t)
    CALC_FINDING_OPERATOR_BYTE = 9,     // a byte from 0x80 up read as an operator's code (the second byte of the
                                        // UTF-8 ×)
    CALC_FINDING_COMMA_OUTSIDE = 10,    // a comma outside a function's parentheses: it separates values (1,000)
    CALC_FINDING_OPERAND_BEFORE = 11,   // a function or not that takes the value before it, having none after it
                                        // (5! is not 5)
    CALC_FINDING_INVALID_NUMBER = 12,   // a run of digits and points that is no number: the evaluation fails there
};

// The kinds of ICalculatorDiagnostics' notes: each time an evaluation's value differs from what plain arithmetic
// on the operands would give, because a rule of the language says so.
enum {
    CALC_NOTE_DIVISOR_GUARD = 1,      // a divisor within 1e-12 of zero, or a remainder's that rounds to 0: +inf
    CALC_NOTE_ZERO_SNAP = 2,          // a result within 1e-10 of zero, other than 0, returned as 0
    CALC_NOTE_ROUNDED_OPERAND = 3,    // an operand rounded to an integer first (%, Fact, Ldexp)
    CALC_NOTE_ROOT_OF_MAGNITUDE = 4,  // Sqt of a negative value: the root of its magnitude
    CALC_NOTE_EQUAL_WITHIN_TOLERANCE = 5,  // = or <> found two different values equal, within 1e-10
    CALC_NOTE_TRUTH_OF_NUMBER = 6,    // and, or, not read a value other than 0 and 1 as a truth value
    CALC_NOTE_FACTORIAL_RANGE = 7,    // Fact beyond the double range: +inf
    CALC_NOTE_VALUE_COUNT = 8,        // the evaluation ended with no value or with two or more: the result is 0
};

#if defined(__cplusplus)

#if defined(_MSC_VER)
struct __declspec(uuid("117E6E53-3B97-46BC-AFA7-6BA970E7E9FC")) ICalculator;
struct __declspec(uuid("33BC9256-D347-4ED5-B2F5-4B0FD0C3FA04")) ICalculatorRows;
struct __declspec(uuid("05D44F29-CF33-40BB-A5B9-9131F92BAF97")) ICalculatorDiagnostics;
#endif

// The calculator. The slot order is part of the binary interface and never changes; each method's comment numbers
// its slot, the index of its entry in the table of methods (the C form below lists the same order).
struct ICalculator : public exprcalc::IUnknown {
    // Appends a parameter. A null or empty Name is ignored. The name is kept as given (case, spaces and all) and
    // found case-insensitively when an expression names it; the first of several equal names wins. A signalling
    // NaN is stored quieted (its sign and payload kept), so that it gives NaN and no fault. When memory runs out
    // the parameter is not added, and every evaluation fails with "Out of memory" until a ClearParams completes.
    virtual void CALC_METHOD_CALL AddParam(const char* Name, double Value) = 0;  // slot 3
    // Empties the parameter list; with KeepDefaults, "INF" (+infinity) and "PI" are added again. When it completes,
    // an earlier AddParam that ran out of memory no longer fails evaluations (one that runs out itself does).
    virtual void CALC_METHOD_CALL ClearParams(bool KeepDefaults) = 0;  // slot 4
    // The expression exactly as last set. Valid until the next SetExpression/CalcExpression/CalcExpressionBool
    // or the last Release.
    virtual const char* CALC_METHOD_CALL GetExpression() = 0;  // slot 5
    // Stores and prepares an expression. Any text is accepted; errors show only when it is evaluated. When memory
    // runs out before the text is stored, the expression becomes the empty text and every evaluation fails with
    // "Out of memory" until a SetExpression completes: no result of the previous expression is ever returned.
    virtual void CALC_METHOD_CALL SetExpression(const char* Text) = 0;  // slot 6
    // Evaluates the expression set last (the empty text before any). On failure returns 0 and GetErrorText holds
    // the message. A result within 1e-10 of zero is returned as +0.
    virtual double CALC_METHOD_CALL Calculate() = 0;  // slot 7
    // Calculate, read as a truth value: true when the result is more than 1e-10 from zero (NaN is false).
    virtual bool CALC_METHOD_CALL CalculateBool() = 0;  // slot 8
    // SetExpression(Text), then Calculate.
    virtual double CALC_METHOD_CALL CalcExpression(const char* Text) = 0;  // slot 9
    // SetExpression(Text), then CalculateBool.
    virtual bool CALC_METHOD_CALL CalcExpressionBool(const char* Text) = 0;  // slot 10
    // The message of the most recent failed evaluation, or the empty text if none failed yet. It is never cleared:
    // a later successful evaluation leaves it as it is, and two failures in a row may leave the same text, so it
    // cannot tell which evaluation failed. A host that must tell a failure from a result of 0 evaluates through
    // ICalculatorRows::CalculateRows, whose Errors give each row its own message (one row for one evaluation), or
    // through exprcalc::Evaluator of uCalcHost.h. Valid until the next evaluation or the last Release.
    virtual const char* CALC_METHOD_CALL GetErrorText() = 0;  // slot 11
};

// The second interface of the same calculator, for hosts that evaluate one expression for many sets of values:
// parameters by position, many rows in one call, and the names the expression reads. QueryInterface of either
// interface gives the other with one more reference; both share one object and one reference count. Part of the
// binary interface: the slot order never changes.
struct ICalculatorRows : public exprcalc::IUnknown {
    // The position (from 0) in the parameter list of the entry that an expression naming Name reads (the first
    // match, case-insensitive as for expressions), or -1 when there is none or Name is null or empty. After
    // ClearParams(true), INF is at 0 and PI at 1. A position stays valid until the next ClearParams.
    virtual int32_t CALC_METHOD_CALL ParamIndex(const char* Name) = 0;  // slot 3
    // Replaces the value of the entry at Index (a signalling NaN is stored quieted, as AddParam does): CALC_S_OK,
    // or CALC_E_INVALIDARG for a position outside the list. It changes no name, so the expression is not prepared
    // again.
    virtual CalcStatus CALC_METHOD_CALL SetParamValue(int32_t Index, double Value) = 0;  // slot 4
    // Exactly what this sequence would do, row by row from 0: for each column in order,
    // SetParamValue(ParamIndex, Values[r * Stride]); then Results[r] = Calculate(); and where Errors is not null,
    // Errors[r] is null for a row that succeeded and otherwise points to its message (a text of the library, valid
    // until it is unloaded). The results are bit-identical to the sequence's, the error text afterwards is the
    // same, and the parameters hold the last row's values. Checked before any row, and then nothing is evaluated or
    // changed: Results null with rows to do, Columns null with ColumnCount > 0, or a column's Values null give
    // CALC_E_POINTER; a position outside the list gives CALC_E_INVALIDARG. RowCount 0 does nothing and succeeds.
    // Results may lie over a column's values: exactly in place (Values == Results, Stride 1) the rows run in blocks
    // as usual; any other overlap gives the sequence too, each row reading what the rows before it wrote
    // (Results = Values + 1 gives x, f(x), f(f(x)), ...), but row by row, at the cost of a Calculate a row.
    // One row binds a host's variables by address: columns of any stride (0, say) on the host's own doubles, and
    // CalculateRows(1, Columns, ColumnCount, &Result, &Error) costs a Calculate and a check and a load of each
    // column, with Error null or the row's message, never a stale one. The values are read during the call only:
    // change them and call again; the calculator keeps no pointer.
    virtual CalcStatus CALC_METHOD_CALL CalculateRows(  // slot 5
        uint32_t RowCount, const TCalcColumn* Columns, uint32_t ColumnCount, double* Results, const char** Errors) = 0;
    // The number of distinct parameter names that the prepared expression reads.
    virtual uint32_t CALC_METHOD_CALL GetNameCount() = 0;  // slot 6
    // Those names, in order of first appearance, case-insensitively distinct (the first spelling kept), whether or
    // not the list holds a parameter of that name: a host finds the unknown ones with ParamIndex(GetName(i)) < 0.
    // Null outside the range; valid until the next SetExpression or the last Release.
    virtual const char* CALC_METHOD_CALL GetName(uint32_t Index) = 0;  // slot 7
};

// The third interface of the same calculator: where an expression does what a reader may not expect (findings,
// from the text), which rules of the language changed a value (notes, from an evaluation), and where the last
// failed evaluation failed. QueryInterface of any of the three gives the others; one object, one reference count.
// Part of the binary interface: the slot order never changes. Every place is a TCalcFinding's Start and Length, in
// bytes of the text as the host gave it to SetExpression.
struct ICalculatorDiagnostics : public exprcalc::IUnknown {
    // How many findings the expression set last has, found when first asked for (SetExpression pays nothing for
    // them) from the text and the parameter list. They stand until the next SetExpression, CalcExpression,
    // CalcExpressionBool, AddParam or ClearParams. Memory that runs out while they are found gives 0.
    virtual uint32_t CALC_METHOD_CALL GetFindingCount() = 0;  // slot 3
    // Finding Index (from 0), in order of place: CALC_S_OK; CALC_E_POINTER for a null Finding, CALC_E_INVALIDARG
    // for an Index outside the range (Finding is then left as it is).
    virtual CalcStatus CALC_METHOD_CALL GetFinding(uint32_t Index, TCalcFinding* Finding) = 0;  // slot 4
    // Evaluates exactly as Calculate does (the same result, bit for bit, the same error text and error place, the
    // same parameters read) and records, in order of evaluation, a note each time a rule of the language gave a
    // value other than plain arithmetic on the operands would, placed on the operator or function that applied
    // it. Slower than Calculate: for showing a user, not for every evaluation.
    virtual double CALC_METHOD_CALL Explain() = 0;  // slot 5
    // The notes of the last Explain. They stand until the next Explain, SetExpression, CalcExpression or
    // CalcExpressionBool; the other evaluations leave them.
    virtual uint32_t CALC_METHOD_CALL GetNoteCount() = 0;  // slot 6
    // Note Index (from 0): CALC_S_OK; CALC_E_POINTER for a null Note, CALC_E_INVALIDARG outside the range.
    virtual CalcStatus CALC_METHOD_CALL GetNote(uint32_t Index, TCalcFinding* Note) = 0;  // slot 7
    // The place of the last failed evaluation (Calculate, CalculateBool, CalcExpression, CalcExpressionBool,
    // Explain, or the last failing row of CalculateRows): the operator, function, number or parenthesis whose step
    // failed, a malformed number as a whole. CALC_S_OK and the place; CALC_S_FALSE with 0 and 0 when the last
    // evaluation did not fail; CALC_E_POINTER when either pointer is null. A failure that has no place in the text
    // (memory ran out) gives the whole text. After a SetExpression the place stays that of the text it failed in,
    // cut to the new text's end.
    virtual CalcStatus CALC_METHOD_CALL GetErrorPlace(uint32_t* Start, uint32_t* Length) = 0;  // slot 8
    // The library's version: EXPRCALC_VERSION_MAJOR, _MINOR, _PATCH and _BUILD of the header it was built with,
    // which the DLL's version resource holds as its file version. A null pointer is skipped.
    virtual void CALC_METHOD_CALL GetVersion(  // slot 9
        uint32_t* Major, uint32_t* Minor, uint32_t* Patch, uint32_t* Build) = 0;
};

#if defined(__MINGW32__) && defined(__CRT_UUID_DECL)
__CRT_UUID_DECL(ICalculator, 0x117E6E53, 0x3B97, 0x46BC, 0xAF, 0xA7, 0x6B, 0xA9, 0x70, 0xE7, 0xE9, 0xFC)
__CRT_UUID_DECL(ICalculatorRows, 0x33BC9256, 0xD347, 0x4ED5, 0xB2, 0xF5, 0x4B, 0x0F, 0xD0, 0xC3, 0xFA, 0x04)
__CRT_UUID_DECL(ICalculatorDiagnostics, 0x05D44F29, 0xCF33, 0x40BB, 0xA5, 0xB9, 0x91, 0x31, 0xF9, 0x2B, 0xAF, 0x97)
#endif

#else

// The same three interfaces in C: the tables of methods in slot order, each method taking its interface first.
typedef struct ICalculator ICalculator;
typedef struct ICalculatorRows ICalculatorRows;
typedef struct ICalculatorDiagnostics ICalculatorDiagnostics;

typedef struct ICalculatorVtbl {
    CalcStatus(CALC_METHOD_CALL* QueryInterface)(ICalculator* This, const GUID* iid, void** out);
    CalcCount(CALC_METHOD_CALL* AddRef)(ICalculator* This);
    CalcCount(CALC_METHOD_CALL* Release)(ICalculator* This);
    void(CALC_METHOD_CALL* AddParam)(ICalculator* This, const char* Name, double Value);
    void(CALC_METHOD_CALL* ClearParams)(ICalculator* This, bool KeepDefaults);
    const char*(CALC_METHOD_CALL* GetExpression)(ICalculator* This);
    void(CALC_METHOD_CALL* SetExpression)(ICalculator* This, const char* Text);
    double(CALC_METHOD_CALL* Calculate)(ICalculator* This);
    bool(CALC_METHOD_CALL* CalculateBool)(ICalculator* This);
    double(CALC_METHOD_CALL* CalcExpression)(ICalculator* This, const char* Text);
    bool(CALC_METHOD_CALL* CalcExpressionBool)(ICalculator* This, const char* Text);
    const char*(CALC_METHOD_CALL* GetErrorText)(ICalculator* This);
} ICalculatorVtbl;

struct ICalculator {
    const ICalculatorVtbl* lpVtbl;
};

typedef struct ICalculatorRowsVtbl {
    CalcStatus(CALC_METHOD_CALL* QueryInterface)(ICalculatorRows* This, const GUID* iid, void** out);
    CalcCount(CALC_METHOD_CALL* AddRef)(ICalculatorRows* This);
    CalcCount(CALC_METHOD_CALL* Release)(ICalculatorRows* This);
    int32_t(CALC_METHOD_CALL* ParamIndex)(ICalculatorRows* This, const char* Name);
    CalcStatus(CALC_METHOD_CALL* SetParamValue)(ICalculatorRows* This, int32_t Index, double Value);
    CalcStatus(CALC_METHOD_CALL* CalculateRows)(ICalculatorRows* This, uint32_t RowCount, const TCalcColumn* Columns,
                                                uint32_t ColumnCount, double* Results, const char** Errors);
    uint32_t(CALC_METHOD_CALL* GetNameCount)(ICalculatorRows* This);
    const char*(CALC_METHOD_CALL* GetName)(ICalculatorRows* This, uint32_t Index);
} ICalculatorRowsVtbl;

struct ICalculatorRows {
    const ICalculatorRowsVtbl* lpVtbl;
};

typedef struct ICalculatorDiagnosticsVtbl {
    CalcStatus(CALC_METHOD_CALL* QueryInterface)(ICalculatorDiagnostics* This, const GUID* iid, void** out);
    CalcCount(CALC_METHOD_CALL* AddRef)(ICalculatorDiagnostics* This);
    CalcCount(CALC_METHOD_CALL* Release)(ICalculatorDiagnostics* This);
    uint32_t(CALC_METHOD_CALL* GetFindingCount)(ICalculatorDiagnostics* This);
    CalcStatus(CALC_METHOD_CALL* GetFinding)(ICalculatorDiagnostics* This, uint32_t Index, TCalcFinding* Finding);
    double(CALC_METHOD_CALL* Explain)(ICalculatorDiagnostics* This);
    uint32_t(CALC_METHOD_CALL* GetNoteCount)(ICalculatorDiagnostics* This);
    CalcStatus(CALC_METHOD_CALL* GetNote)(ICalculatorDiagnostics* This, uint32_t Index, TCalcFinding* Note);
    CalcStatus(CALC_METHOD_CALL* GetErrorPlace)(ICalculatorDiagnostics* This, uint32_t* Start, uint32_t* Length);
    void(CALC_METHOD_CALL* GetVersion)(ICalculatorDiagnostics* This, uint32_t* Major, uint32_t* Minor,
                                       uint32_t* Patch, uint32_t* Build);
} ICalculatorDiagnosticsVtbl;

struct ICalculatorDiagnostics {
    const ICalculatorDiagnosticsVtbl* lpVtbl;
};

#endif

#if defined(EXPRCALC_BUILDING_LIBRARY) && !defined(_WIN32)
#define CALC_EXPORT __attribute__((visibility("default")))
#else
#define CALC_EXPORT
#endif

#if defined(__cplusplus)
extern "C" {
#endif
// Creates a new calculator and stores its interface, holding one reference, in *Intf. The interface that *Intf
// held before (null or a valid reference) is released after the new one is stored. A null Intf does nothing.
// When no calculator can be made, *Intf keeps its content.
CALC_EXPORT void CALC_EXPORT_CALL CalcIntf(ICalculator** Intf);
// Frees the library's module-wide registry. Calculators are not affected. A second call does nothing.
CALC_EXPORT void CALC_EXPORT_CALL ClearSingletons(void);
#if defined(__cplusplus)
}
#endif

#endif
