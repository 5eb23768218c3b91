/* A host written in C: the interface through its table of methods, as a C program of a COM library uses it. The
 * same source runs on Linux against the shared object and under Wine against the DLL. */
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include "uCalcIntf.h"

/* Check alone changes these two counts; main prints both and derives the exit status from failed. */
static int passed = 0;
static int failed = 0;

/* A failed check is printed and counted but does not stop the program, so a caller that goes on to
   use a pointer must test it again and return by itself. */
static void Check(int condition, const char* what) {
    if (condition) {
        ++passed;
    } else {
        ++failed;
        printf("FAILED: %s\n", what);
    }
}

/* Compares constants only, so it needs no calculator and can run before main asks for one. */
static void ChecksTheVersion(void) {
    Check(EXPRCALC_VERSION_MAJOR == EXPECTED_VERSION_MAJOR, "EXPRCALC_VERSION_MAJOR is the project's");
    Check(EXPRCALC_VERSION_MINOR == EXPECTED_VERSION_MINOR, "EXPRCALC_VERSION_MINOR is the project's");
    Check(EXPRCALC_VERSION_PATCH == EXPECTED_VERSION_PATCH, "EXPRCALC_VERSION_PATCH is the project's");
}

/* Leaves the calculator with its predefined parameters only: the last ClearParams(true) drops rate
   and hours, so a later function has to add what it reads. */
static void EvaluatesThroughTheTable(ICalculator* calc) {
    /* C has no implicit object, so calc appears twice in each call: once to reach the table and
       once as the method's first argument. */
    calc->lpVtbl->AddParam(calc, "rate", 42.5);
    calc->lpVtbl->AddParam(calc, "hours", 8);
    /* 42.5*8 is 340, plus 12 is 352; these values are exact in a double, so == is enough. */
    Check(calc->lpVtbl->CalcExpression(calc, "rate*hours + 12") == 352, "CalcExpression gives 352");
    Check(strcmp(calc->lpVtbl->GetExpression(calc), "rate*hours + 12") == 0, "GetExpression gives the text set");
    Check(calc->lpVtbl->CalcExpressionBool(calc, "rate > 40"), "CalcExpressionBool gives true");
    /* 8/2 is 4, and that nonzero result is what CalculateBool then reports as true. */
    calc->lpVtbl->SetExpression(calc, "hours/2");
    Check(calc->lpVtbl->Calculate(calc) == 4, "SetExpression and Calculate give 4");
    Check(calc->lpVtbl->CalculateBool(calc), "CalculateBool gives true");
    /* Has to come before the failing "1+" below, which leaves a message behind. */
    Check(*calc->lpVtbl->GetErrorText(calc) == '\0', "no error yet");
    /* The plus has no right operand. A result of 0 could also be a real value, so the message is
       checked as well. */
    Check(calc->lpVtbl->CalcExpression(calc, "1+") == 0, "a failure gives 0");
    Check(strcmp(calc->lpVtbl->GetErrorText(calc), "Error: There's no data in the Stack!") == 0,
          "a failure leaves its message");
    /* With false the list ends up without even the predefined names, so PI evaluates to 0; with
       true they are put back. */
    calc->lpVtbl->ClearParams(calc, false);
    Check(calc->lpVtbl->CalcExpression(calc, "PI") == 0, "ClearParams(false) removes PI");
    calc->lpVtbl->ClearParams(calc, true);
    Check(calc->lpVtbl->CalcExpression(calc, "PI") > 3.14, "ClearParams(true) brings PI back");
}

/* Relies on calc holding exactly one reference on entry. Each successful QueryInterface raises the
   count to 2, so the Release after it must return 1, and the function ends with the count it began
   with. */
static void SharesItselfAsIUnknownAndICalculator(ICalculator* calc) {
    /* The standard COM identifier of IUnknown, written out here as a C host could do. */
    const GUID unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
    const GUID other = {0x117E6E53, 0x3B97, 0x46BC, {0xAF, 0xA7, 0x6B, 0xA9, 0x70, 0xE7, 0xE9, 0xFD}};
    void* out = NULL;
    Check(calc->lpVtbl->QueryInterface(calc, &IID_ICalculator, &out) == CALC_S_OK && out == calc,
          "QueryInterface(IID_ICalculator) gives the same pointer");
    Check(calc->lpVtbl->Release(calc) == 1, "its reference is released");
    Check(calc->lpVtbl->QueryInterface(calc, &unknown, &out) == CALC_S_OK && out == calc,
          "QueryInterface(IID_IUnknown) gives the same pointer");
    Check(calc->lpVtbl->Release(calc) == 1, "its reference is released");
    /* Set to a non-null value first, so that the null expected below can only have been written by
       the failing call. */
    out = calc;
    Check(calc->lpVtbl->QueryInterface(calc, &other, &out) == CALC_E_NOINTERFACE && out == NULL,
          "an unknown interface gives E_NOINTERFACE and null");
    Check(calc->lpVtbl->QueryInterface(calc, &IID_ICalculator, NULL) == CALC_E_POINTER, "a null out gives E_POINTER");
    /* && evaluates from left to right, so the count goes up to 2 before Release takes it back to
       1. */
    Check(calc->lpVtbl->AddRef(calc) == 2 && calc->lpVtbl->Release(calc) == 1, "AddRef and Release count");
}

/* The second interface through its own table: the C declaration's slots against the library's. */
static void EvaluatesRowsThroughTheSecondInterface(ICalculator* calc) {
    ICalculatorRows* rows = NULL;
    /* With hours at 10, rate*hours + 1 gives 1*10+1 = 11, 2*10+1 = 21 and 4*10+1 = 41. */
    const double rates[3] = {1, 2, 4};
    double results[3] = {0, 0, 0};
    /* Filled with non-null texts, so that the nulls checked later show that CalculateRows wrote to
       the array. */
    const char* errors[3] = {"", "", ""};
    /* Index 0 is only a placeholder until the position of rate is known; stride 1 moves on by one
       double per row. */
    TCalcColumn column = {0, 1, rates};
    Check(calc->lpVtbl->QueryInterface(calc, &IID_ICalculatorRows, (void**)&rows) == CALC_S_OK && rows != NULL,
          "QueryInterface(IID_ICalculatorRows) gives the second interface");
    if (rows == NULL) return;
    /* Resets the list to INF and PI at positions 0 and 1, so that rate lands at 2. */
    calc->lpVtbl->ClearParams(calc, true);
    calc->lpVtbl->AddParam(calc, "rate", 0);
    calc->lpVtbl->SetExpression(calc, "rate*hours + 1");
    /* The parameter was added as "rate", so finding "RATE" shows that the lookup ignores case. */
    Check(rows->lpVtbl->ParamIndex(rows, "RATE") == 2, "ParamIndex finds rate after INF and PI");
    Check(rows->lpVtbl->ParamIndex(rows, "hours") == -1, "ParamIndex gives -1 for a name not in the list");
    /* hours is not a parameter yet but is counted here: the names come from the expression's text,
       not from the parameter list. */
    Check(rows->lpVtbl->GetNameCount(rows) == 2 && strcmp(rows->lpVtbl->GetName(rows, 1), "hours") == 0,
          "GetNameCount and GetName give the names the expression reads");
    Check(rows->lpVtbl->GetName(rows, 2) == NULL, "GetName gives null outside the range");
    /* Added only after the check for -1 above. It is not a column, so it keeps the value 10 for
       all three rows. */
    calc->lpVtbl->AddParam(calc, "hours", 10);
    column.ParamIndex = rows->lpVtbl->ParamIndex(rows, "rate");
    Check(rows->lpVtbl->CalculateRows(rows, 3, &column, 1, results, errors) == CALC_S_OK, "CalculateRows succeeds");
    Check(results[0] == 11 && results[1] == 21 && results[2] == 41, "CalculateRows gives each row's result");
    Check(errors[0] == NULL && errors[2] == NULL, "CalculateRows gives no message for a row that succeeded");
    Check(rows->lpVtbl->SetParamValue(rows, 99, 1) == CALC_E_INVALIDARG, "SetParamValue outside the list");
    /* 3*10+1 is 31; the value must be set first, which the order of && ensures. */
    Check(rows->lpVtbl->SetParamValue(rows, column.ParamIndex, 3) == CALC_S_OK && calc->lpVtbl->Calculate(calc) == 31,
          "SetParamValue changes the value that Calculate reads");
    /* A result of 1 here, where calc still holds its own reference, shows that both interfaces
       share one count. */
    Check(rows->lpVtbl->Release(rows) == 1, "the second interface's reference is released");
}

/* The third interface through its own table: a finding, Explain's note, the error place and the version. */
static void DiagnosesThroughTheThirdInterface(ICalculator* calc) {
    ICalculatorDiagnostics* diagnostics = NULL;
    TCalcFinding finding = {0, 0, 0, NULL};
    /* start and length begin at 9, so the zeros expected after a success must have been written by
       GetErrorPlace. */
    uint32_t start = 9, length = 9, major = 0, minor = 9, patch = 9, build = 0;
    Check(calc->lpVtbl->QueryInterface(calc, &IID_ICalculatorDiagnostics, (void**)&diagnostics) == CALC_S_OK &&
              diagnostics != NULL,
          "QueryInterface(IID_ICalculatorDiagnostics) gives the third interface");
    if (diagnostics == NULL) return;
    /* Offsets count from 0: the space is at 1 and the division sign at 3. The space yields the
       finding, the zero divisor the note. */
    calc->lpVtbl->SetExpression(calc, "2 3/0");
    Check(diagnostics->lpVtbl->GetFindingCount(diagnostics) == 1 &&
              diagnostics->lpVtbl->GetFinding(diagnostics, 0, &finding) == CALC_S_OK &&
              finding.Kind == CALC_FINDING_JOINED_BY_SPACE && finding.Start == 1 && finding.Length == 1 &&
              finding.Text != NULL,
          "GetFinding gives the space that joined two numbers");
    /* The notes read below are those of Explain, so this call has to come before them. */
    Check(diagnostics->lpVtbl->Explain(diagnostics) == calc->lpVtbl->Calculate(calc), "Explain gives Calculate's result");
    Check(diagnostics->lpVtbl->GetNoteCount(diagnostics) == 1 &&
              diagnostics->lpVtbl->GetNote(diagnostics, 0, &finding) == CALC_S_OK &&
              finding.Kind == CALC_NOTE_DIVISOR_GUARD && finding.Start == 3,
          "GetNote gives the divisor guard on its operator");
    Check(diagnostics->lpVtbl->GetErrorPlace(diagnostics, &start, &length) == CALC_S_FALSE && start == 0 && length == 0,
          "GetErrorPlace gives S_FALSE after a success");
    /* Ln starts at offset 2, after "1+", and its name is 2 characters long; the place covers the
       name without its argument. */
    calc->lpVtbl->SetExpression(calc, "1+Ln(0)");
    calc->lpVtbl->Calculate(calc);
    Check(diagnostics->lpVtbl->GetErrorPlace(diagnostics, &start, &length) == CALC_S_OK && start == 2 && length == 2,
          "GetErrorPlace gives the failing function");
    diagnostics->lpVtbl->GetVersion(diagnostics, &major, &minor, &patch, &build);
    Check(major == EXPRCALC_VERSION_MAJOR && minor == EXPRCALC_VERSION_MINOR && patch == EXPRCALC_VERSION_PATCH &&
              build == EXPRCALC_VERSION_BUILD,
          "GetVersion gives the header's four numbers");
    Check(diagnostics->lpVtbl->Release(diagnostics) == 1, "the third interface's reference is released");
}

static void DeclaresTheRowsInterfaceWithItsLayout(void) {
    /* The initializer goes by position, so swapped fields would show up as -2 and 1. */
    const TCalcColumn column = {1, -2, NULL};
    /* Two 4-byte integers and a pointer without padding: 16 bytes on a 64-bit platform, 12 on a
       32-bit one. */
    Check(sizeof(TCalcColumn) == 8 + sizeof(const double*), "TCalcColumn is two 32-bit integers and a pointer");
    Check(column.ParamIndex == 1 && column.Stride == -2, "TCalcColumn's fields in order");
    /* Three slots for QueryInterface, AddRef and Release, then the interface's own: 5 here, 9 for
       ICalculator and 7 for ICalculatorDiagnostics. A method added on one side only would shift
       the calls after it. */
    Check(sizeof(ICalculatorRowsVtbl) == 8 * sizeof(void (*)(void)), "ICalculatorRows has eight slots");
    Check(sizeof(ICalculatorVtbl) == 12 * sizeof(void (*)(void)), "ICalculator has twelve slots");
    Check(sizeof(ICalculatorDiagnosticsVtbl) == 10 * sizeof(void (*)(void)), "ICalculatorDiagnostics has ten slots");
    /* The three integers end at byte 12. An 8-byte pointer must be aligned, so Text moves to 16 on
       a 64-bit platform and stays at 12 on a 32-bit one. */
    Check(offsetof(TCalcFinding, Length) == 8 && offsetof(TCalcFinding, Text) == (sizeof(void*) == 8 ? 16 : 12),
          "TCalcFinding is three 32-bit integers and a pointer");
    Check(IID_ICalculatorDiagnostics.Data1 == 0x05D44F29u && IID_ICalculatorDiagnostics.Data4[7] == 0x97,
          "IID_ICalculatorDiagnostics");
    Check(IID_ICalculatorRows.Data1 == 0x33BC9256u && IID_ICalculatorRows.Data4[7] == 0x04, "IID_ICalculatorRows");
    Check(CALC_E_INVALIDARG == (CalcStatus)0x80070057u, "CALC_E_INVALIDARG");
}

int main(void) {
    ICalculator* calc = NULL;
    ChecksTheVersion();
    /* Hands over one reference, which main owns and gives back with the Release below. */
    CalcIntf(&calc);
    Check(calc != NULL, "CalcIntf gives a calculator");
    if (calc != NULL) {
        EvaluatesThroughTheTable(calc);
        SharesItselfAsIUnknownAndICalculator(calc);
        EvaluatesRowsThroughTheSecondInterface(calc);
        DiagnosesThroughTheThirdInterface(calc);
        /* Reaches 0 only if each function above released what it acquired, so this also catches a
           leaked reference. */
        Check(calc->lpVtbl->Release(calc) == 0, "the last Release gives 0");
    }
    /* Outside the if, because it looks at types and constants and can run even when no calculator
       was made. */
    DeclaresTheRowsInterfaceWithItsLayout();
    ClearSingletons();
    printf("%d passed, %d failed\n", passed, failed);
    /* A nonzero exit status lets a test runner see the failure without reading the output. */
    return failed == 0 ? 0 : 1;
}
